#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memory the game itself owns, in a window under Xvfb: the menu and one level played through by
# its recorded solution, without an audio device and with SDL's dummy one. Prints the peak heap
# (heaptrack) split into the GL libraries' part and the game's, the game's own peak, its own
# mappings at exit (smaps) and the budget figure. Medians of interleaved runs; docs/performance.md.
#
#   scripts/memory.sh [RUNS] [LEVEL] [OTHER_EXE...]   default: 3 runs of each, level easy-01; other
#                                                     builds of the game interleave with this one
# Needs heaptrack (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
level="${2:-easy-01}"
shift 2 || shift $# || true
command -v heaptrack >/dev/null || { echo "memory.sh: heaptrack is not installed (scripts/install-deps.sh)" >&2; exit 1; }
cmake --preset dev >/dev/null
cmake --build --preset dev -j"${JOBS:-3}" --target emberfrost >/dev/null
xvfb-run -a -s "-screen 0 1280x720x24" python3 scripts/memory.py "$runs" "$level" build/dev/emberfrost "$@"
