#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The monkey soak: the game under ASan + UBSan, headless from the splash, for FRAMES frames of
# random touches, drags, keys, back keys, app pauses and host callbacks (see docs/reliability.md).
# It fails on a crash, a sanitizer report, a leak at exit or a broken check of the monkey's.
#
#   scripts/soak.sh [FRAMES] [SEED]      default: 50000 frames (CI), seed 1
#   scripts/soak.sh 1000000 7            the long run
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-50000}"
seed="${2:-1}"

./scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)" --target emberfrost

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A player part-way through the easy levels: the soak must never lower this progress.
printf '{\n  "OpenNormalMode": 0,\n  "itemSkip": 2,\n  "saveEasyModeScence": 3,\n  "saveNormalModeScence": 100\n}\n' > "$work/settings.json"

echo "== monkey soak: $frames frames from the splash, seed $seed"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
/usr/bin/time -f "monkey: wall time %e s, peak resident memory (whole process) %M KB" \
  ./build/asan/emberfrost --headless --scene 0 --frames "$frames" --seed "$seed" --monkey --settings "$work/settings.json"
