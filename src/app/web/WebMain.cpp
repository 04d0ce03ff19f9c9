// SPDX-License-Identifier: MIT
// The game in a web page (the web build): the saves read back from the browser's storage, then
// the game from the splash, its frames on the browser's animation frames. The page reaches the
// game through the exported entries below (site/js/page.js uses them; the browser test too).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Demo.h"
#include "app/Dump.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "platform/backend/sdl/SdlDisplay.h"
#include "platform/backend/web/BrowserLoop.h"
#include "platform/backend/web/BrowserServices.h"
#include "platform/backend/web/BrowserStorage.h"
#include "platform/backend/web/PageHost.h"
#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/time/StartupTiming.h"
#include "publisher/hosts/WebHost.h"

namespace {

constexpr const char* kSaves = "/save";
constexpr const char* kSettingsFile = "/save/settings.json";
constexpr const char* kAssets = "/assets";

/// A recorded play fed through the page: its frames step the headless 1/60 s, as a scripted
/// window run's do, so it meets the game its recording met.
struct Replay {
  InputScript script;
  long firstFrame = 0;  // the loop's frame that is the play's frame 1
  long frames = 0;      // the play's length; then the game runs in real time again
};

// Everything lives as long as the page: the browser calls on after main has returned.
struct Game {
  platform::RunOptions run;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<WebHost> host;
  platform::web::BrowserServices services;
  std::unique_ptr<platform::sdl::Display> display;
  std::unique_ptr<platform::web::BrowserLoop> loop;
  std::optional<Replay> replay;
  std::string dump;
};
Game* game = nullptr;

long replayFrame(long frame) { return game->replay ? frame - game->replay->firstFrame + 1 : 0; }

void endReplayAfter(long frame) {
  if (!game->replay || replayFrame(frame) < game->replay->frames) return;
  game->replay.reset();
  game->run.fixedFrameTime = false;
  game->loop->setStepsPerFrame(1);
}

int fail(const std::string& line) {
  std::fprintf(stderr, "emberfrost: %s\n", line.c_str());
  EM_ASM(
      {
        if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0));
      },
      line.c_str());
  return 1;
}

void startGame() {
  platform::StartupTiming& timing = platform::StartupTiming::instance();
  timing.mark("saves read back");
  game = new Game;
  platform::EngineConfig config;
  config.assets = kAssets;
  config.settingsFile = kSettingsFile;
  try {
    game->engine = std::make_unique<platform::Engine>(config);
  } catch (const std::exception& e) {
    fail(e.what());
    return;
  }
  platform::Engine& engine = *game->engine;
  // A corrupt store is moved aside and the game starts from the defaults, as on the desktop.
  if (auto warning = engine.settings().load()) {
    engine.log().write(*warning);
    std::fprintf(stderr, "%s\n", warning->c_str());
  }
  engine.settings().setAfterSave(&platform::web::BrowserStorage::flush);
  registerGame(engine);
  std::optional<std::string> configError;
  DesktopHostConfig standIn = DesktopHostConfig::load(std::string(kAssets) + "/host/desktop.json", &configError);
  if (configError) engine.log().write(*configError);
  game->host = std::make_unique<WebHost>(engine, &platform::web::callPageHost, std::move(standIn));
  engine.setHostTransport(game->host.get());
  engine.setServices(&game->services);
  timing.mark("assets (scene list, texts, settings, host)");
  if (auto err = engine.loadSceneNow(kDefaultStartScene)) {
    fail(*err);
    return;
  }
  timing.mark("first scene");

  game->run.beforeFrame = [](long frame) {
    if (game->replay) game->replay->script.post(*game->engine, replayFrame(frame), false);
  };
  game->run.touches = [](long frame) {
    std::vector<platform::PlatformEvent> pointers;
    if (game->replay) pointers = game->replay->script.pointers(replayFrame(frame));
    endReplayAfter(frame);
    return pointers;
  };
  game->display = std::make_unique<platform::sdl::Display>();
  if (!game->display->ready()) {
    fail("cannot open the game on the page: " + game->display->error());
    return;
  }
  game->loop = std::make_unique<platform::web::BrowserLoop>(engine, game->run);
  if (!game->loop->error().empty()) {
    fail("cannot open the game on the page: " + game->loop->error());
    return;
  }
  game->loop->start();
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
}

}  // namespace

extern "C" {

/// The game's state as the command line's --dump writes it (docs/automation.md), as JSON text.
EMSCRIPTEN_KEEPALIVE const char* emberfrost_dump() {
  if (!game || !game->engine) return "null";
  game->dump = makeDump(*game->engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return game->dump.c_str();
}

/// Loads scene `scene` and plays the input file `text` (the command line's format) on it for
/// `frames` frames at the headless frame time, `stepsPerFrame` frames to each of the browser's.
/// Returns 1, or 0 with the line on stderr when the text or the scene is refused.
EMSCRIPTEN_KEEPALIVE int emberfrost_replay(int scene, const char* text, int frames, int stepsPerFrame) {
  if (!game || !game->loop) return 0;
  Replay replay;
  try {
    replay.script = InputScript::fromText(text, "the page's input");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "emberfrost: %s\n", e.what());
    return 0;
  }
  // A recording starts from a fresh game (the command line's --scene): the class-wide values a
  // played level leaves behind (which character is steered, ...) go back to their start.
  platform::ClassState::resetAll();
  if (auto err = game->engine->loadSceneNow(scene)) {
    std::fprintf(stderr, "emberfrost: %s\n", err->c_str());
    return 0;
  }
  replay.firstFrame = game->loop->frames() + 1;
  replay.frames = frames;
  game->replay = std::move(replay);
  game->run.fixedFrameTime = true;
  game->loop->setStepsPerFrame(stepsPerFrame);
  return 1;
}

/// Whether a replay is still playing.
EMSCRIPTEN_KEEPALIVE int emberfrost_replaying() { return game && game->replay ? 1 : 0; }

/// Frames run since the game started.
EMSCRIPTEN_KEEPALIVE int emberfrost_frames() { return game && game->loop ? static_cast<int>(game->loop->frames()) : 0; }

/// An answer of the page's host (window.emberfrostHost): a named operation on a named object with
/// one string, let through only if the gate lets a native host's through.
EMSCRIPTEN_KEEPALIVE void emberfrost_host_answer(const char* object, const char* operation, const char* argument) {
  if (game && game->host) game->host->answer(object ? object : "", operation ? operation : "", argument ? argument : "");
}

}  // extern "C"

int main() {
  // The page's address ending in #timing prints where start-up goes, as --timing does.
  if (EM_ASM_INT({ return location.hash.indexOf("timing") >= 0 ? 1 : 0; })) platform::StartupTiming::instance().enable();
  platform::StartupTiming::instance().mark("program start");
  // SDL opens its window on the page's canvas; there is no display variable to find it by.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  platform::web::BrowserStorage::mount(kSaves, &startGame);
  return 0;
}
