#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, if any are missing.
#   install-deps.sh          the desktop build, its tests and tools
#   install-deps.sh web      the web build (scripts/build-web.sh): emscripten, the tools that fetch
#                            and unpack Debian's source packages, the font cutter
#   install-deps.sh browser  the web build's browser test (scripts/test-web.sh): Chromium, node
set -euo pipefail

packages=(
  build-essential cmake pkg-config git file
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-wqy-microhei fontconfig
  xvfb xauth xdotool desktop-file-utils
  # the fuzz targets (libFuzzer) and the soak's figures
  clang-14 libclang-rt-14-dev time
  # the benchmarks (bench/, scripts/bench.sh)
  libbenchmark-dev
  # the memory figures (scripts/memory.sh); zstd reads heaptrack's files
  heaptrack zstd
  # the level editor: the tests save every map again with it (21 packages, 14.9 MB, 50 MB on disk,
  # about 8 s to install)
  tiled
)

case "${1:-}" in
  "") ;;
  web) packages=(emscripten ninja-build cmake pkg-config dpkg-dev python3 python3-fonttools fonts-wqy-microhei) ;;
  browser) packages=(chromium) ;;
  *) echo "usage: $0 [web|browser]" >&2; exit 2 ;;
esac
# node and npm: Debian's, unless the machine has its own.
if [ "${1:-}" = browser ] || [ "${1:-}" = web ]; then
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
fi
if [ "${1:-}" = browser ]; then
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
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
