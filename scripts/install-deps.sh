#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing, with sudo when not run as root:
#   scripts/install-deps.sh play     what building and playing the game need (scripts/play.sh)
#   scripts/install-deps.sh          those and what the tests and the project's other tools need
#                                    (scripts/test.sh, fuzz.sh, soak.sh, bench.sh, memory.sh)
#   scripts/install-deps.sh web      the web build (scripts/build-web.sh): emscripten, the tools that
#                                    fetch and unpack Debian's source packages, the font cutter
#   scripts/install-deps.sh browser  the web build's browser test (scripts/test-web.sh): Chromium, node
set -euo pipefail

set_name="${1:-test}"
# Building and playing: the compiler and CMake, the libraries, the font the text is drawn in.
play=(
  build-essential cmake pkg-config
  libbox2d-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-wqy-microhei fontconfig
)
test=(
  git file libgtest-dev libgmock-dev
  # the format check (scripts/check-format.sh) and the generators (scripts/check-generated.sh)
  clang-format python3
  xvfb xauth xdotool
  # the fuzz targets (libFuzzer) and the soak's figures
  clang-14 libclang-rt-14-dev time
  # the benchmarks (bench/, scripts/bench.sh)
  libbenchmark-dev
  # the memory figures (scripts/memory.sh); zstd reads heaptrack's files
  heaptrack zstd
  # the level editor: the tests save every map again with it (21 packages, 14.9 MB, 50 MB on disk,
  # about 8 s to install)
  tiled
  # the package checks (scripts/check-install.sh): the desktop entry, the AppStream metadata,
  # lintian, the manual page
  desktop-file-utils appstream appstream-compose lintian man-db
)
case "$set_name" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  web) packages=(emscripten ninja-build cmake pkg-config dpkg-dev python3 python3-fonttools fonts-wqy-microhei) ;;
  browser) packages=(chromium) ;;
  *)
    echo "usage: $0 [play|test|web|browser]" >&2
    exit 2
    ;;
esac
# node and npm: Debian's, unless the machine has its own.
if [ "$set_name" = browser ] || [ "$set_name" = web ]; then
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
fi
if [ "$set_name" = browser ]; then
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
    echo "       (as root: apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
