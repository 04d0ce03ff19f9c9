#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the game's benchmarks (bench/) and prints their medians: a simulated frame of each shipped
# level while its solution replays, beside the same world's bare Box2D stepping (the engine's
# overhead as a ratio), scene loads (file to first frame), and one rendered frame at 1280x720
# (software and, under Xvfb, OpenGL; text cache cold and warm). See docs/performance.md.
#
#   scripts/bench.sh [REPETITIONS] [benchmark options...]     default: 9 repetitions, interleaved
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions="${1:-9}"
shift || true
cmake --preset dev >/dev/null
cmake --build --preset dev -j"${JOBS:-4}" --target emberfrost_bench >/dev/null
out="build/dev/bench.json"
run=(build/dev/emberfrost_bench --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
     --benchmark_out="$out" --benchmark_out_format=json --benchmark_format=json "$@")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" >/dev/null
else
  "${run[@]}" >/dev/null
fi
python3 scripts/bench_summary.py "$out"
