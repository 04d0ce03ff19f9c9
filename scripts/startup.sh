#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up figures of the game in a window under Xvfb: launch -> first presented frame (the splash,
# and the menu directly, so the splash's 2 s wait is left out) with the game's own --timing
# breakdown, click -> level on screen, render work and CPU per frame and peak memory over a level
# played through, and the installed size. Medians of interleaved launches; docs/performance.md.
#
#   scripts/startup.sh [LAUNCHES] [OTHER_EXE...]   default: 9 of each; other builds of the game
#                                                  (an older one, say) interleave with this one
# SDL_AUDIODRIVER=dummy times the sound start-up on a machine without an audio device.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-9}"
shift || true
cmake --preset dev >/dev/null
cmake --build --preset dev -j"${JOBS:-4}" --target emberfrost >/dev/null
xvfb-run -a -s "-screen 0 1280x720x24" python3 scripts/startup.py "$runs" build/dev/emberfrost "$@"
