// SPDX-License-Identifier: MIT
// One rendered frame at 1280x720 of the busiest level (the one with the most objects), a second
// into its solution (warm, cold) or played on by it (playing): SDL's software renderer onto a surface, and where a display is reachable
// (Xvfb) the OpenGL renderer of a hidden window. Warm: the renderer has drawn the scene before;
// cold: a new scene renderer each frame (text, terrain and background caches empty). The floors:
// what clearing the output, and one full-output copy, cost the same renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "platform/backend/sdl/SceneRenderer.h"

namespace bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

const ShippedLevel* busiestLevel() {
  static const ShippedLevel* busiest = [] {
    const ShippedLevel* best = nullptr;
    std::size_t most = 0;
    for (const ShippedLevel& level : shippedLevels()) {
      Game game;
      replay(game, level, 1);
      if (game.engine->scene().objects().size() > most) {
        most = game.engine->scene().objects().size();
        best = &level;
      }
    }
    return best;
  }();
  return busiest;
}

/// Waits until the renderer has drawn everything it was given (a one-pixel read back).
void finish(SDL_Renderer* renderer) {
  SDL_Rect one{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void renderFrames(benchmark::State& state, SDL_Renderer* renderer, bool warm) {
  const ShippedLevel* level = busiestLevel();
  Game game;
  replay(game, *level, 60);
  state.SetLabel(level->name);
  if (warm) {
    platform::sdl::SceneRenderer scene(renderer);
    scene.draw(*game.engine, kWidth, kHeight);
    for (auto _ : state) {
      scene.draw(*game.engine, kWidth, kHeight);
      finish(renderer);
    }
    state.counters["texts"] = static_cast<double>(scene.cachedTextCount());
    state.counters["triangles"] = static_cast<double>(scene.trianglesDrawn());
  } else {
    for (auto _ : state) {
      platform::sdl::SceneRenderer scene(renderer);
      scene.draw(*game.engine, kWidth, kHeight);
      finish(renderer);
    }
  }
}

// The busiest level played on by its solution, a simulated frame between drawn ones (the
// simulation not timed): what a frame costs while things move and animate, which a still
// frame's caches do not show. Starts again from the top when the solution ends.
void playingFrames(benchmark::State& state, SDL_Renderer* renderer) {
  const ShippedLevel* level = busiestLevel();
  Game game;
  InputScript script = loadLevel(game, *level);
  long f = 0;
  platform::sdl::SceneRenderer scene(renderer);
  double triangles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++f > level->frames) {
      script = loadLevel(game, *level);
      f = 1;
    }
    script.post(*game.engine, f, true);
    game.engine->frame(kFrameTime);
    state.ResumeTiming();
    scene.draw(*game.engine, kWidth, kHeight);
    finish(renderer);
    triangles += static_cast<double>(scene.trianglesDrawn());
  }
  state.SetLabel(level->name);
  state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
}

void softwareFrame(benchmark::State& state, bool warm) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  renderFrames(state, renderer, warm);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  GlWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    for (int i = 0; window && !renderer && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      SDL_GetRenderDriverInfo(i, &info);
      if (std::strcmp(info.name, "opengl") == 0) renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
    }
  }
  ~GlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

/// Runs `frames` with an OpenGL renderer, or marks the benchmark skipped where there is none.
template <class Frames>
void withOpenGl(benchmark::State& state, Frames&& frames) {
  GlWindow gl;
  if (!gl.renderer) {
    state.SkipWithError("no OpenGL renderer (run under xvfb-run)");
    for (auto _ : state) {
    }
    return;
  }
  frames(gl.renderer);
}

void openGlFrame(benchmark::State& state, bool warm) {
  withOpenGl(state, [&](SDL_Renderer* renderer) { renderFrames(state, renderer, warm); });
}

void openGlPlaying(benchmark::State& state) {
  withOpenGl(state, [&](SDL_Renderer* renderer) { playingFrames(state, renderer); });
}

// What any frame costs the renderer before the scene's own drawing: clearing the output, and
// clearing it then copying one opaque picture over all of it (the least a frame with a
// background does).
void openGlFloor(benchmark::State& state, bool copy) {
  withOpenGl(state, [&](SDL_Renderer* renderer) {
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      if (copy) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      finish(renderer);
    }
    SDL_DestroyTexture(picture);
  });
}

}  // namespace

void registerRendering() {
  benchmark::RegisterBenchmark("RenderFrame/software/warm", softwareFrame, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("RenderFrame/software/cold", softwareFrame, false)->Unit(benchmark::kMillisecond);
  if (std::getenv("DISPLAY")) {
    benchmark::RegisterBenchmark("RenderFrame/opengl/warm", openGlFrame, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderFrame/opengl/cold", openGlFrame, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderFrame/opengl/playing", openGlPlaying)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderFrame/opengl/floor-clear", openGlFloor, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderFrame/opengl/floor-one-copy", openGlFloor, true)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
