#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package the way Debian builds its own: a plain Release build (no preset, no
# tests) with the hardening flags dpkg-buildflags gives (fortified functions, stack protector,
# read-only relocations bound now), then cpack. Prints the .deb's path on the last line.
#   scripts/build-deb.sh [BUILD-DIR]        (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/deb}"
jobs="${JOBS:-$(nproc)}"
command -v dpkg-buildflags >/dev/null || { echo "build-deb: dpkg-buildflags is missing (package dpkg-dev)" >&2; exit 1; }
# CMake reads CXXFLAGS and LDFLAGS when it first configures a folder (it has no CPPFLAGS); the
# Release type's -O3 comes after them, so it is the level the game is built at.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
export CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DEF_WERROR="${EF_WERROR:-ON}" >/dev/null
cmake --build "$build" -j"$jobs" >&2
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/emberfrost_*.deb
