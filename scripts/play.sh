#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and playing need (only that: the test tools are scripts/test.sh's),
# builds the game and plays it: in a window when there is a display, otherwise the headless
# demo. Extra arguments go to the game (`emberfrost --help`, docs/automation.md); JOBS sets how
# many compilers run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh play
# A build of the game alone (no tests, so GoogleTest is not needed), optimised like a release.
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/play -j"${JOBS:-$(nproc)}" --target emberfrost
exec ./build/play/emberfrost "$@"
