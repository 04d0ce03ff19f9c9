#!/usr/bin/env bash
# Checks the game the way players and packagers build it: a plain Release build (no preset, so
# warnings do not stop it, and without the tests, so GoogleTest is not needed), `cmake --install`
# into a staging folder, and the .deb made by cpack, installed on this machine (as root or with
# sudo). Each installed copy plays a recorded level solution headless from a foreign folder and
# must win it; the package is removed again at the end. Run by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build="build/release"
jobs="${JOBS:-$(nproc)}"
work="$(mktemp -d)"
installed=""
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
cleanup() {
  if [ -n "$installed" ]; then "${sudo_cmd[@]}" dpkg --purge emberfrost >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# The first fixture level's recorded solution, played headless by the given program: it must win,
# draw its last frame, and print no error (a missing font or asset would say so on stderr).
play_level() {
  local exe="$1" label="$2" out="$work/$2"
  mkdir -p "$out"
  if ! (cd "$out" && env -u EMBERFROST_ASSETS "$exe" --headless --scene fixture-door --frames 1500 \
          --input "$source_dir/assets/solutions/fixture-door.txt" --dump dump.json --screenshot shot.png 2>stderr.txt); then
    cat "$out/stderr.txt" >&2
    fail "$label: the headless run failed"
  fi
  if grep -qi "error" "$out/stderr.txt"; then
    cat "$out/stderr.txt" >&2
    fail "$label: the headless run reported an error"
  fi
  grep -Eq '"OpenDoor\.opdoor\.openFire": *true' "$out/dump.json" || fail "$label: the recorded solution did not win the level"
  [ -s "$out/shot.png" ] || fail "$label: no screenshot"
  echo "$label: the installed game won the level headless"
}

echo "== plain Release build (no preset, no tests)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs"
grep -q '^BUILD_TESTING:BOOL=OFF' "$build/CMakeCache.txt" || fail "the build was configured with its tests"
grep -q '^GTest_DIR:' "$build/CMakeCache.txt" && fail "a build without tests looked for GoogleTest"

echo "== cmake --install"
stage="$work/stage"
cmake --install "$build" --prefix "$stage/usr" >/dev/null
for f in bin/emberfrost share/emberfrost/assets/scenes.json share/applications/emberfrost.desktop \
         share/doc/emberfrost/README.md; do
  [ -e "$stage/usr/$f" ] || fail "cmake --install did not install $f"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$stage/usr/share/icons/hicolor/${size}x${size}/apps/emberfrost.png" ] || fail "no ${size}x${size} icon"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$stage/usr/share/applications/emberfrost.desktop"
fi
play_level "$stage/usr/bin/emberfrost" "staged install"

echo "== cpack: the .deb"
rm -f "$build"/emberfrost_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/emberfrost_*.deb)"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; $(dpkg-deb -f "$deb" Depends)"

if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
  echo "check-install: neither root nor sudo: the .deb is built but not installed here"
  exit 0
fi
if dpkg-query -W -f='${Status}' emberfrost 2>/dev/null | grep -q "install ok installed"; then
  fail "emberfrost is already installed on this machine; remove it first (dpkg --purge emberfrost)"
fi
installed=yes
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$(realpath "$deb")" >/dev/null
[ -x /usr/bin/emberfrost ] || fail "the package did not install /usr/bin/emberfrost"
play_level /usr/bin/emberfrost "installed .deb"
if command -v xvfb-run >/dev/null; then
  # A short run in a window on a virtual screen: the installed game opens its window and closes.
  (cd "$work" && env -u EMBERFROST_ASSETS SDL_AUDIODRIVER=dummy xvfb-run -a /usr/bin/emberfrost --window --frames 30 --settings "$work/settings.json") ||
    fail "installed .deb: the game did not run in a window"
  echo "installed .deb: the game ran 30 frames in a window"
fi
"${sudo_cmd[@]}" dpkg --purge emberfrost >/dev/null
installed=""
[ ! -e /usr/bin/emberfrost ] && [ ! -e /usr/share/emberfrost ] || fail "removing the package left files behind"
echo "== install checks passed"
