// SPDX-License-Identifier: MIT
// Scene load, file to first frame: the scene's file read and built, its objects brought to life
// and its first frame simulated (the previous copy of the scene is torn down first, as a load does).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace bench {
namespace {

void sceneLoad(benchmark::State& state, int sceneIndex) {
  Game game;
  for (auto _ : state) {
    if (auto error = game.engine->loadSceneNow(sceneIndex)) {
      state.SkipWithError(error->c_str());
      break;
    }
    game.engine->frame(kFrameTime);
  }
}

}  // namespace

void registerSceneLoads() {
  Game game;
  if (const auto* menu = game.engine->sceneList().byName("lv0"))
    benchmark::RegisterBenchmark("SceneLoad/menu", sceneLoad, menu->index)->Unit(benchmark::kMillisecond);
  for (const ShippedLevel& level : shippedLevels())
    benchmark::RegisterBenchmark(("SceneLoad/" + level.name).c_str(), sceneLoad, level.sceneIndex)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
