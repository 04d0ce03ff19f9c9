#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the game the way players and packagers build it: a plain Release build (no preset, so
# -O3, and without the tests, so GoogleTest is not needed) with warnings as errors,
# `cmake --install` into a staging folder, and the .deb (scripts/build-deb.sh: Debian's hardening
# flags, cpack), installed on this machine (as root or with sudo). Each installed copy plays a
# recorded level solution headless from a foreign folder and must win it. What a distribution
# and a software centre check is checked too: lintian --pedantic on the .deb (no error, no
# warning), the AppStream metadata (appstreamcli validate --pedantic, compose into one
# component), the desktop entry, the manual page (and that it names every option --help does)
# and --version. The package is removed again at the end. Run by scripts/test.sh.
# scripts/check-debian-root.sh does the same install in a fresh Debian 12 root.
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

# --version names the project's version (CMakeLists.txt), with git describe's part after a "+".
check_version() {
  local exe="$1" label="$2" line
  line="$("$exe" --version)" || fail "$label: --version failed"
  [[ "$line" == "emberfrost $project_version" || "$line" == "emberfrost $project_version+"* ]] ||
    fail "$label: --version printed \"$line\", not version $project_version"
  echo "$label: $line"
}

echo "== plain Release build (no preset, no tests, warnings as errors)"
# (-U: a folder configured before the program moved to games/ forgets its old place.)
cmake -S . -B "$build" -UCMAKE_INSTALL_BINDIR -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DEF_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
grep -q '^BUILD_TESTING:BOOL=OFF' "$build/CMakeCache.txt" || fail "the build was configured with its tests"
grep -q '^GTest_DIR:' "$build/CMakeCache.txt" && fail "a build without tests looked for GoogleTest"
project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
app_id="$(sed -n 's/^EF_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
check_version "$build/emberfrost" "the build"

echo "== cmake --install"
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in games/emberfrost share/emberfrost/assets/scenes.json "share/applications/$app_id.desktop" \
         "share/metainfo/$app_id.metainfo.xml" share/man/man6/emberfrost.6.gz share/icons/hicolor/scalable/apps/emberfrost.svg \
         share/doc/emberfrost/README share/doc/emberfrost/copyright share/doc/emberfrost/changelog.gz \
         share/doc/emberfrost/changelog.Debian.gz; do
  [ -e "$stage/usr/$f" ] || fail "cmake --install did not install $f"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$stage/usr/share/icons/hicolor/${size}x${size}/apps/emberfrost.png" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$stage/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate found faults"
echo "the desktop entry: desktop-file-validate passes"

# AppStream: the network is not asked (the screenshots are on the home page, which a build
# machine may not reach); every issue, pedantic hints too, fails the check.
metainfo="$stage/usr/share/metainfo/$app_id.metainfo.xml"
report="$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1)" || { echo "$report" >&2; fail "appstreamcli validate failed"; }
if grep -Eq '^[EWIP]: ' <<<"$report"; then
  echo "$report" >&2
  fail "appstreamcli validate --pedantic reported issues"
fi
echo "the AppStream metadata: appstreamcli validate --pedantic passes"
appstreamcli compose --no-net --no-color --origin=emberfrost --result-root="$work/compose" "$stage" >"$work/compose.txt" 2>&1 ||
  { cat "$work/compose.txt" >&2; fail "appstreamcli compose failed"; }
catalogue="$work/compose/usr/share/swcatalog/xml/emberfrost.xml.gz"
[ -s "$catalogue" ] || { cat "$work/compose.txt" >&2; fail "appstreamcli compose wrote no catalogue"; }
components="$(zcat "$catalogue" | grep -c '<component ' || true)"
[ "$components" = 1 ] || fail "appstreamcli compose made $components components, not 1"
zcat "$catalogue" | grep -q "<id>$app_id</id>" || fail "the composed component is not $app_id"
ls "$work/compose/usr/share/swcatalog/icons/emberfrost/"*/"$app_id.png" >/dev/null 2>&1 || fail "compose found no icon"
echo "appstreamcli compose: one component, $app_id, with its icon"

# The manual page: man formats it without a warning, and it tells every option --help tells.
man_page="$stage/usr/share/man/man6/emberfrost.6.gz"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >"$work/man.txt")"
[ -z "$man_warnings" ] || { echo "$man_warnings" >&2; fail "man warns about the manual page"; }
for option in $("$stage/usr/games/emberfrost" --help | grep -oE '^  (-h, )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
  grep -q -- "$option" "$work/man.txt" || fail "the manual page does not tell $option"
done
grep -q '^KEYS' "$work/man.txt" && grep -q '^FILES' "$work/man.txt" || fail "the manual page has no KEYS or no FILES"
echo "the manual page: man shows it without a warning, with every option"
check_version "$stage/usr/games/emberfrost" "staged install"
play_level "$stage/usr/games/emberfrost" "staged install"

echo "== the .deb (scripts/build-deb.sh)"
deb="$(JOBS="$jobs" ./scripts/build-deb.sh build/deb | tail -1)"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; $(dpkg-deb -f "$deb" Depends)"
lintian_report="$(lintian --pedantic --info --display-experimental "$deb" 2>&1 | grep -v '^running with root privileges' || true)"
[ -z "$lintian_report" ] || echo "$lintian_report"
if grep -Eq '^[EW]: ' <<<"$lintian_report"; then fail "lintian --pedantic found errors or warnings"; fi
echo "lintian --pedantic: no error, no warning"

if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
  echo "check-install: neither root nor sudo: the .deb is built but not installed here"
  exit 0
fi
if dpkg-query -W -f='${Status}' emberfrost 2>/dev/null | grep -q "install ok installed"; then
  fail "emberfrost is already installed on this machine; remove it first (dpkg --purge emberfrost)"
fi
installed=yes
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$(realpath "$deb")" >/dev/null
[ -x /usr/games/emberfrost ] || fail "the package did not install /usr/games/emberfrost"
check_version /usr/games/emberfrost "installed .deb"
play_level /usr/games/emberfrost "installed .deb"
if command -v xvfb-run >/dev/null; then
  # A short run in a window on a virtual screen: the installed game opens its window and closes.
  (cd "$work" && env -u EMBERFROST_ASSETS SDL_AUDIODRIVER=dummy xvfb-run -a /usr/games/emberfrost --window --frames 30 --settings "$work/settings.json") ||
    fail "installed .deb: the game did not run in a window"
  echo "installed .deb: the game ran 30 frames in a window"
fi
"${sudo_cmd[@]}" dpkg --purge emberfrost >/dev/null
installed=""
[ ! -e /usr/games/emberfrost ] && [ ! -e /usr/share/emberfrost ] && [ ! -e /usr/share/doc/emberfrost ] || fail "removing the package left files behind"
echo "== install checks passed"
