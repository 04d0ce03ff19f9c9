// SPDX-License-Identifier: MIT
// emberfrost: the game, its headless driver and its demo (see docs/automation.md).
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/Dump.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/HostChoice.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/RecordingHeader.h"
#include "app/Version.h"
#include "art/Art.h"
#include "menu/SaveNotice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/time/StartupTiming.h"

namespace fs = std::filesystem;

namespace {

// Where a player's settings live: $EMBERFROST_SETTINGS, else the XDG data directory.
fs::path defaultSettingsFile() {
  // A variable that is set but empty counts as unset. With none of the three usable, the file
  // lands in the working directory.
  if (const char* env = std::getenv("EMBERFROST_SETTINGS"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "emberfrost" / "settings.json";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "emberfrost" / "settings.json";
  return "emberfrost-settings.json";
}

// Prints the line and gives exit code 2, which main returns for bad usage, failed setup and output
// it could not write. A failed monkey run returns 3 instead, and a window run's own nonzero code
// is passed on.
int fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

// The assets folder: --assets, else where findAssets() finds it; empty with `error` set when neither.
fs::path assetsFolder(const CommandLine& cl, const char* argv0, std::string& error) {
  if (!cl.assets.empty()) return cl.assets;
  std::vector<fs::path> tried;
  if (std::optional<fs::path> found = findAssets(argv0, &tried)) return *found;
  std::string places;
  for (const fs::path& p : tried) places += (places.empty() ? "" : ", ") + p.string();
  if (places.empty()) places = "the program's own folder is unknown";
  error = "emberfrost: the game's assets are not where it looked (" + places + "); set EMBERFROST_ASSETS or pass --assets DIR";
  return {};
}

// --list-scenes: the scene list, a line a scene.
int listScenes(const fs::path& assets) {
  try {
    platform::EngineConfig config;
    config.assets = assets;
    platform::Engine engine(config);
    for (auto& e : engine.sceneList().entries()) std::printf("%d %s %s\n", e.index, e.name.c_str(), e.file.c_str());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}

std::optional<std::string> loadStartScene(platform::Engine& engine, const std::string& scene) {
  if (scene.empty()) return engine.loadSceneNow(kDefaultStartScene);
  int index = 0;
  auto r = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (r.ec == std::errc() && r.ptr == scene.data() + scene.size()) return engine.loadSceneNow(index);
  std::error_code ec;  // a name the file system refuses is no file
  if (!engine.sceneList().byName(scene) && fs::exists(scene, ec)) return engine.loadSceneNow(fs::absolute(scene).string());
  if (!engine.sceneList().byName(scene) && scene.find(".json") == std::string::npos)
    return "no scene named \"" + scene + "\" in the scene list " +
           (engine.missingAssets().empty() ? "(see --list-scenes)" : "(" + engine.missingAssets() + ")");
  return engine.loadSceneNow(scene);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  if (auto err = CommandLine::parse(argc, argv, cl)) {
    std::fprintf(stderr, "emberfrost: %s\n%s(emberfrost --help tells every option)\n", err->c_str(), CommandLine::usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::helpText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("emberfrost %.*s\n", static_cast<int>(gameVersion().size()), gameVersion().data());
    return 0;
  }
  if (cl.listPictures) {  // needs no assets: the pictures are drawn in code
    for (const auto& [gallery, name] : art::pictureGalleries()) std::printf("%s %s\n", gallery.c_str(), name.c_str());
    return 0;
  }
  platform::StartupTiming& timing = platform::StartupTiming::instance();
  if (cl.timing) timing.enable();
  timing.mark("program start");
  std::string assetsError;
  const fs::path assets = assetsFolder(cl, argv[0], assetsError);
  if (assets.empty()) return fail(assetsError);

  if (cl.listScenes) return listScenes(assets);
  if (cl.demo) return runDemo(assets, std::cout);
  // The display is reached once, here, and the window opens on it. Only where there is no display
  // at all does the game run without one unasked; a display that fails is an error that says why.
  std::optional<platform::sdl::Display> display;
  if (!cl.headless) display.emplace();
  timing.mark("display");
  const bool noDisplay = display && display->state() == platform::sdl::Display::State::None;
  if (display && display->state() == platform::sdl::Display::State::Failed && !cl.window)
    return fail("emberfrost: cannot open a window: " + display->error() + "; --headless or --demo run without one");
  const bool scripted = cl.frames >= 0 || !cl.input.empty() || !cl.dump.empty();
  if (noDisplay && !cl.window && !scripted) {
    std::printf("No display found: running the headless demo instead.\n");
    return runDemo(assets, std::cout);
  }
  if (noDisplay && !cl.record.empty() && !cl.window) return fail("emberfrost: --record records a play in a window, and there is no display here");
  const bool headless = cl.headless || (noDisplay && !cl.window);
  if (headless && cl.frames < 0) return fail("emberfrost: no display here; a run without a window needs --frames K");

  platform::EngineConfig config;
  config.assets = assets;
  config.seed = cl.seed;
  config.settingsFile = !cl.settings.empty() ? fs::path(cl.settings) : headless ? fs::path() : defaultSettingsFile();

  InputScript script;
  if (!cl.input.empty()) {
    try {
      script = InputScript::fromFile(cl.input);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
  }

  ChosenHost host;  // declared first: it goes after the engine that calls it
  std::unique_ptr<platform::Engine> engine;
  try {
    engine = std::make_unique<platform::Engine>(config);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // The log goes to the dump; the terminal gets it only when asked.
  engine->log().setEcho(cl.verbose);
  if (auto warning = engine->settings().load()) engine->log().write(*warning);
  registerGame(*engine);
  engine->setRecordHostCalls(!cl.dump.empty());
  engine->mixer().setRecording(!cl.dump.empty());
  host = chooseHost(*engine, cl, headless, assets);
  engine->setHostTransport(host.transport.get());
  timing.mark("assets (scene list, texts, settings, host)");
  if (auto err = loadStartScene(*engine, cl.scene)) return fail(*err);
  timing.mark("first scene");

  std::unique_ptr<InputRecorder> recorder;
  if (!cl.record.empty()) {
    try {
      recorder = std::make_unique<InputRecorder>(cl.record, recordingHeader(*engine, cl, host.name, config.settingsFile));
    } catch (const std::exception& e) {
      return fail(std::string("emberfrost: ") + e.what());
    }
    recorder->attach(*engine);
  }

  platform::RunOptions run;
  run.frames = cl.frames;
  // A recorded play steps the replay's frame time, so the replay meets the same game.
  run.fixedFrameTime = recorder != nullptr;
  // In a window, scripted pointers arrive as touches through SDL, like real fingers.
  std::unique_ptr<Monkey> monkey;
  if (cl.monkey) monkey = std::make_unique<Monkey>(*engine, cl.seed, cl.frames);
  run.beforeFrame = [&](long frame) {
    if (recorder) recorder->beginFrame(frame);
    if (monkey) monkey->beforeFrame(frame);
    script.post(*engine, frame, headless);
  };
  if (!headless) run.touches = [&](long frame) { return script.pointers(frame); };
  run.screenshot = cl.screenshot;
  if (headless) {
    if (auto error = runHeadless(*engine, run, cl, monkey.get())) return fail(*error);
  } else {
    const int rc = platform::sdl::runWindow(*engine, run, *display);
    if (recorder) recorder->finish();
    if (rc != 0) return rc;
  }
  engine->settings().save();
  // A save that still fails at the end means this run's progress is lost: the player is told.
  if (const std::string notice = SaveNotice::text(*engine); !notice.empty()) std::fprintf(stderr, "%s\n", notice.c_str());
  timing.printMarks();
  timing.printMemory();
  if (monkey && !monkey->finish(std::cout)) return 3;

  if (!cl.dump.empty()) {
    std::ofstream out(cl.dump, std::ios::binary);
    out << makeDump(*engine).dump(1) << "\n";
    if (!out) return fail("emberfrost: cannot write the dump to " + cl.dump);
  }
  return platform::headless::terminated() ? 128 + SIGTERM : 0;
}
