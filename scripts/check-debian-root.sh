#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the game's .deb in a clean Debian 12 root, the way a player's machine gets it: the root
# is made with debootstrap (minbase) from the Debian mirror this machine's apt uses, the package
# is installed there with apt (which brings its dependencies), a fresh user plays the recorded
# solution of a level headless and runs the game as a player would with no display (the demo),
# then the package is purged (with what it brought) and nothing of it may be left. Needs root (or sudo) and the network
# to the mirror; takes a few minutes.
#   scripts/check-debian-root.sh [--play-sh] [DEB]
# DEB: the package to try (default: built now by scripts/build-deb.sh). --play-sh also copies the
# source tree into the root and runs ./scripts/play.sh there as a non-root user with sudo: it must
# build and play with only the build and play packages (no test tool is installed).
# EF_DEBIAN_MIRROR names another mirror; EF_KEEP_ROOT=1 keeps the root folder for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
play_sh=""
if [ "${1:-}" = "--play-sh" ]; then
  play_sh=yes
  shift
fi
deb="${1:-}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "check-debian-root: needs root or sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
say() { echo "== $*"; }
fail() {
  echo "check-debian-root: $*" >&2
  exit 1
}

if [ -z "$deb" ]; then
  say "building the .deb (scripts/build-deb.sh)"
  deb="$(./scripts/build-deb.sh build/deb 2>/dev/null | tail -1)"
fi
[ -f "$deb" ] || fail "no package at $deb"
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends debootstrap >/dev/null

# The mirror this machine's apt takes bookworm's main component from.
mirror="${EF_DEBIAN_MIRROR:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 2>/dev/null |
  awk '$2 == "bookworm" && $3 == "main" { print $1; exit }')}"
mirror="${mirror:-http://deb.debian.org/debian/}"

root="$(mktemp -d /var/tmp/emberfrost-root.XXXXXX)"
chmod 755 "$root"  # the root directory of the new system: every user must reach it
cleanup() {
  "${sudo_cmd[@]}" umount "$root/dev/pts" 2>/dev/null || true
  "${sudo_cmd[@]}" umount "$root/proc" 2>/dev/null || true
  if [ -z "${EF_KEEP_ROOT:-}" ]; then "${sudo_cmd[@]}" rm -rf "$root"; else echo "the root is kept in $root"; fi
}
trap cleanup EXIT
in_root() { "${sudo_cmd[@]}" chroot "$root" "$@"; }
as_player() { "${sudo_cmd[@]}" chroot --userspec=player:player "$root" env -i HOME=/home/player PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 "$@"; }

say "debootstrap bookworm (minbase) from $mirror"
"${sudo_cmd[@]}" debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -20 "$root.log" >&2; fail "debootstrap failed (its log: $root.log)"; }
rm -f "$root.log"
"${sudo_cmd[@]}" mount -t proc proc "$root/proc"
"${sudo_cmd[@]}" mount -t devpts devpts "$root/dev/pts"
"${sudo_cmd[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root useradd --create-home --shell /bin/bash player
in_root apt-get update -qq
echo "a clean root: $(in_root dpkg-query -W -f='.\n' | wc -l) packages"

say "apt install $(basename "$deb")"
"${sudo_cmd[@]}" cp "$deb" "$root/tmp/emberfrost.deb"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/emberfrost.deb >"$root/tmp/apt.log" 2>&1 ||
  { tail -20 "$root/tmp/apt.log" >&2; fail "apt could not install the package"; }
echo "installed, with $(in_root dpkg-query -W -f='.\n' | wc -l) packages in the root now"
as_player emberfrost --version
as_player sh -c 'command -v emberfrost'

say "a player plays a level headless"
"${sudo_cmd[@]}" cp "$source_dir/assets/solutions/fixture-door.txt" "$root/tmp/solution.txt"
as_player sh -c 'cd && emberfrost --headless --scene fixture-door --frames 1500 --input /tmp/solution.txt --dump dump.json --screenshot shot.png 2>err.txt' ||
  { in_root cat /home/player/err.txt >&2; fail "the headless run failed"; }
if in_root grep -qi error /home/player/err.txt; then
  in_root cat /home/player/err.txt >&2
  fail "the headless run reported an error"
fi
in_root grep -Eq '"OpenDoor\.opdoor\.openFire": *true' /home/player/dump.json || fail "the recorded solution did not win the level"
[ -s "$root/home/player/shot.png" ] || fail "no screenshot"
echo "the recorded solution won the level; screenshot $(stat -c %s "$root/home/player/shot.png") bytes"

say "a player runs emberfrost with no display"
as_player sh -c 'cd && emberfrost' | tail -1

say "apt purge emberfrost"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove emberfrost >/dev/null
left="$(cd "$root" && ls -d usr/games/emberfrost usr/share/emberfrost usr/share/doc/emberfrost usr/share/man/man6/emberfrost.6.gz \
  usr/share/metainfo/*emberfrost* usr/share/applications/*emberfrost* usr/share/icons/hicolor/*/apps/emberfrost.* 2>/dev/null || true)"
[ -z "$left" ] || fail "purging left: $left"
echo "purged (with the packages it brought); nothing of the package is left, $(in_root dpkg-query -W -f='.\n' | wc -l) packages"
if [ -n "$play_sh" ]; then
  say "./scripts/play.sh as a non-root user with sudo"
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo >"$root/tmp/apt.log" 2>&1
  echo "player ALL=(ALL) NOPASSWD: ALL" | "${sudo_cmd[@]}" tee "$root/etc/sudoers.d/player" >/dev/null
  in_root mkdir -p /home/player/src
  git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - | "${sudo_cmd[@]}" tar -xf - -C "$root/home/player/src"
  in_root chown -R player:player /home/player/src
  as_player JOBS="${JOBS:-$(nproc)}" sh -c 'cd ~/src && ./scripts/play.sh --demo' >"$root/tmp/play.log" 2>&1 ||
    { tail -30 "$root/tmp/play.log" >&2; fail "./scripts/play.sh failed"; }
  grep -E "^Installing:|Demo finished" "$root/tmp/play.log" | cut -c1-400
  for tool in libgtest-dev tiled heaptrack clang-14 xvfb lintian; do
    if in_root dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed"; then
      fail "play.sh installed the test tool $tool"
    fi
  done
  echo "play.sh built and played; no test tool was installed"
fi

say "the Debian 12 root check passed"
