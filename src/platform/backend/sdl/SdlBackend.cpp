// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdio>

#include "platform/backend/sdl/AudioStart.h"
#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/WindowLoop.h"
#include "platform/time/StartupTiming.h"

namespace platform::sdl {

namespace {

int cannotOpenWindow(const std::string& why) {
  std::fprintf(stderr, "emberfrost: cannot open a window: %s\n", why.c_str());
  return 1;
}

}  // namespace

int runWindow(Engine& engine, const RunOptions& options) {
  const Display display;
  return runWindow(engine, options, display);
}

int runWindow(Engine& engine, const RunOptions& options, const Display& display) {
  if (!display.ready()) return cannotOpenWindow(display.error());
  StartupTiming& timing = StartupTiming::instance();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Sound is optional: without a device the game runs silent. It arrives a few frames in.
  AudioStart audio(engine.assets().root());
  timing.mark("audio device and sounds started on their thread");
  GameWindow game;
  if (!game.error().empty()) return cannotOpenWindow(game.error());
  timing.mark("window and renderer");
  // The scene renderer's textures go before the renderer does.
  SceneRenderer scene(game.renderer());
  timing.mark("fonts");
  WindowLoop loop(engine, options, game, scene, audio);
  while (loop.step()) {
  }
  return loop.finish();
}

}  // namespace platform::sdl
