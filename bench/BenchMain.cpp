// SPDX-License-Identifier: MIT
// The game's benchmarks (scripts/bench.sh runs them all): simulated frames beside bare Box2D,
// scene loads and rendered frames.
#include <benchmark/benchmark.h>

namespace bench {
void registerSimulation();
void registerSceneLoads();
void registerRendering();
void registerLevelFrames();
}  // namespace bench

int main(int argc, char** argv) {
  bench::registerSimulation();
  bench::registerSceneLoads();
  bench::registerRendering();
  bench::registerLevelFrames();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
