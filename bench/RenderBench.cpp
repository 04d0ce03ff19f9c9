// One rendered frame at 1280x720 of the busiest level (the one with the most objects), a second
// into its solution: SDL's software renderer onto a surface, and where a display is reachable
// (Xvfb) the OpenGL renderer of a hidden window. Warm: the renderer has drawn the scene before;
// cold: a new scene renderer each frame (text, terrain and background caches empty).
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
  } else {
    for (auto _ : state) {
      platform::sdl::SceneRenderer scene(renderer);
      scene.draw(*game.engine, kWidth, kHeight);
      finish(renderer);
    }
  }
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

void openGlFrame(benchmark::State& state, bool warm) {
  GlWindow gl;
  if (!gl.renderer) {
    state.SkipWithError("no OpenGL renderer (run under xvfb-run)");
    for (auto _ : state) {
    }
    return;
  }
  renderFrames(state, gl.renderer, warm);
}

}  // namespace

void registerRendering() {
  benchmark::RegisterBenchmark("RenderFrame/software/warm", softwareFrame, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("RenderFrame/software/cold", softwareFrame, false)->Unit(benchmark::kMillisecond);
  if (std::getenv("DISPLAY")) {
    benchmark::RegisterBenchmark("RenderFrame/opengl/warm", openGlFrame, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderFrame/opengl/cold", openGlFrame, false)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
