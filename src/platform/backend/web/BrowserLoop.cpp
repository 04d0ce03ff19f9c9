// SPDX-License-Identifier: MIT
#include "platform/backend/web/BrowserLoop.h"

#include <emscripten.h>

#include "platform/backend/sdl/AudioStart.h"
#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/WindowLoop.h"
#include "platform/time/StartupTiming.h"

namespace platform::web {

namespace {
// Animation frames come about every 16.7 ms: an interval due within this is due now.
constexpr double kSlack = 0.008;
}  // namespace

BrowserLoop::BrowserLoop(Engine& engine, RunOptions& options) : engine_(engine), options_(options) {
  StartupTiming& timing = StartupTiming::instance();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // No thread renders the sounds here: they are made in place after the first frame is shown.
  audio_ = std::make_unique<sdl::AudioStart>(engine.assets().root(), true);
  game_ = std::make_unique<sdl::GameWindow>();
  if (!game_->error().empty()) {
    error_ = game_->error();
    return;
  }
  timing.mark("window and renderer");
  scene_ = std::make_unique<sdl::SceneRenderer>(game_->renderer());
  timing.mark("fonts");
  options_.hostPaces = true;
  options_.drawFrame = [this](long) { return drawing_; };
  loop_ = std::make_unique<sdl::WindowLoop>(engine, options_, *game_, *scene_, *audio_);
}

BrowserLoop::~BrowserLoop() {
  loop_.reset();
  scene_.reset();
  game_.reset();
  audio_.reset();
}

void BrowserLoop::start() {
  // 0 frames a second: on the browser's animation frames. Returns at once (no simulated
  // infinite loop): the page's runtime stays up and calls tick.
  emscripten_set_main_loop_arg(&BrowserLoop::tick, this, 0, 0);
}

void BrowserLoop::tick(void* self) {
  auto* me = static_cast<BrowserLoop*>(self);
  // A paused game or a still screen is drawn less often, as in a window: its animation frames
  // pass by until the loop's interval is up, or input comes.
  const double now = emscripten_get_now() / 1000;
  if (me->steps_ == 1 && me->frames_ > 0 && now - me->lastStep_ < me->loop_->frameInterval() - kSlack &&
      !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
    return;
  me->lastStep_ = now;
  // One picture a browser frame: the steps before the last are not drawn.
  for (int i = 0; i < me->steps_; ++i) {
    me->drawing_ = i == me->steps_ - 1;
    if (me->loop_->step()) {
      if (++me->frames_ == 1) {
        EM_ASM({
          if (Module.onFirstFrame) Module.onFirstFrame();
        });
        me->audio_->start();
      }
      continue;
    }
    if (me->engine_.quitRequested()) {
      me->engine_.log().write("a page does not quit: the game goes on");
      me->engine_.relaunched();
    }
    break;
  }
}

}  // namespace platform::web
