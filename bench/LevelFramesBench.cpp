// SPDX-License-Identifier: MIT
// Every shipped level's frames along its recorded solution, drawn at 1280×720 by SDL's software
// renderer (onto a surface) and, where a display is reachable (Xvfb), by the OpenGL renderer of a
// hidden window: one iteration is one drawn frame (the simulation between them not timed), and a
// run is one pass over the whole solution. Counters: triangles and draw calls a frame, the
// frames' median and 95th percentile (ms, each frame finished by a one-pixel read back), the
// most the renderer's kept textures came to (MB: the atlas, the layers, the background).
//
// The software renderer draws every EF_BENCH_SOFTWARE_STRIDE-th frame (default 8: it takes
// 20–50 ms a frame, and a pass over every level's every frame would take half an hour); the
// OpenGL renderer every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/backend/sdl/SceneRenderer.h"

namespace bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

long softwareStride() {
  const char* s = std::getenv("EF_BENCH_SOFTWARE_STRIDE");
  return s && std::atol(s) > 0 ? std::atol(s) : 8;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

void finish(SDL_Renderer* renderer) {
  SDL_Rect one{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void alongTheSolution(benchmark::State& state, const ShippedLevel& level, SDL_Renderer* renderer, long stride) {
  Game game;
  InputScript script = loadLevel(game, level);
  platform::sdl::SceneRenderer scene(renderer);
  std::vector<double> ms;
  double triangles = 0, calls = 0;
  std::size_t atlas = 0;
  long f = 0;
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  for (auto _ : state) {
    state.PauseTiming();
    do {
      if (++f > level.frames) {
        script = loadLevel(game, level);
        f = 1;
      }
      script.post(*game.engine, f, true);
      game.engine->frame(kFrameTime);
    } while (f % stride != 0);
    state.ResumeTiming();
    const Uint64 start = SDL_GetPerformanceCounter();
    scene.draw(*game.engine, kWidth, kHeight);
    finish(renderer);
    ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) / tick);
    triangles += static_cast<double>(scene.trianglesDrawn());
    calls += static_cast<double>(scene.drawCalls());
    atlas = std::max(atlas, scene.keptTextureBytes());
  }
  state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
  state.counters["median_ms"] = quantile(ms, 0.5);
  state.counters["p95_ms"] = quantile(ms, 0.95);
  state.counters["textures_MB"] = static_cast<double>(atlas) / 1e6;
}

void softwareLevel(benchmark::State& state, const ShippedLevel* level) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  alongTheSolution(state, *level, renderer, softwareStride());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void openGlLevel(benchmark::State& state, const ShippedLevel* level) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    for (auto _ : state) {
    }
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = nullptr;
  for (int i = 0; window && !renderer && i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    SDL_GetRenderDriverInfo(i, &info);
    if (std::strcmp(info.name, "opengl") == 0) renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
  }
  if (renderer) {
    alongTheSolution(state, *level, renderer, 1);
  } else {
    state.SkipWithError("no OpenGL renderer (run under xvfb-run)");
    for (auto _ : state) {
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

void registerLevelFrames() {
  for (const ShippedLevel& level : shippedLevels()) {
    if (level.name.rfind("fixture-", 0) == 0) continue;
    benchmark::RegisterBenchmark(("LevelFrames/software/" + level.name).c_str(), softwareLevel, &level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(std::max(1L, level.frames / softwareStride()));
    if (std::getenv("DISPLAY"))
      benchmark::RegisterBenchmark(("LevelFrames/opengl/" + level.name).c_str(), openGlLevel, &level)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(level.frames);
  }
}

}  // namespace bench
