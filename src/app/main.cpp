// emberfrost: the game, its headless driver and its demo (see docs/automation.md).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/Dump.h"
#include "app/GameSetup.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/Preview.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/time/StartupTiming.h"
#include "publisher/hosts/DesktopHost.h"
#include "publisher/hosts/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// Where a player's settings live: $EMBERFROST_SETTINGS, else the XDG data directory.
fs::path defaultSettingsFile() {
  if (const char* env = std::getenv("EMBERFROST_SETTINGS"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "emberfrost" / "settings.json";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "emberfrost" / "settings.json";
  return "emberfrost-settings.json";
}

int fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

std::optional<std::string> loadStartScene(platform::Engine& engine, const std::string& scene) {
  if (scene.empty()) return engine.loadSceneNow(kDefaultStartScene);
  int index = 0;
  auto r = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (r.ec == std::errc() && r.ptr == scene.data() + scene.size()) return engine.loadSceneNow(index);
  std::error_code ec;  // a name the file system refuses is no file
  if (!engine.sceneList().byName(scene) && fs::exists(scene, ec)) return engine.loadSceneNow(fs::absolute(scene).string());
  if (!engine.sceneList().byName(scene) && scene.find(".json") == std::string::npos)
    return "no scene named \"" + scene + "\" in the scene list (see --list-scenes)";
  return engine.loadSceneNow(scene);
}

// The header of a recording: what was played, when, and how to replay it.
std::vector<std::string> recordingHeader(platform::Engine& engine, const CommandLine& cl, const std::string& host, const fs::path& settings) {
  char date[64] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  const platform::Scene& scene = engine.scene();
  std::vector<std::string> header{
      std::string("Ember & Frost play recorded with --record on ") + date,
      "scene: " + scene.name() + " (index " + std::to_string(scene.index()) + ", " + scene.file() + ")" +
          (cl.scene.empty() ? ": the game from its start" : ""),
      "seed " + std::to_string(cl.seed) + ", host " + host +
          (host == "desktop" ? " (its answers are host lines here for the replay's scripted host; its advert and video panels are not in a replay)"
                             : ""),
      "replay: emberfrost --headless" + (cl.scene.empty() ? std::string() : " --scene " + cl.scene) + " --frames K --input " + cl.record +
          (cl.seedGiven ? " --seed " + std::to_string(cl.seed) : std::string()),
  };
  if (!settings.empty())
    header.push_back("settings at the start from " + settings.string() + " (the menu shows the progress and language kept there)");
  return header;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  if (auto err = CommandLine::parse(argc, argv, cl)) {
    std::fprintf(stderr, "emberfrost: %s\n%s", err->c_str(), CommandLine::usage());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  platform::StartupTiming& timing = platform::StartupTiming::instance();
  if (cl.timing) timing.enable();
  timing.mark("program start");
  fs::path assets = cl.assets;
  if (assets.empty()) {
    std::vector<fs::path> tried;
    if (std::optional<fs::path> found = findAssets(argv[0], &tried)) {
      assets = *found;
    } else {
      std::string places;
      for (const fs::path& p : tried) places += (places.empty() ? "" : ", ") + p.string();
      if (places.empty()) places = "the program's own folder is unknown";
      return fail("emberfrost: the game's assets are not where it looked (" + places + "); set EMBERFROST_ASSETS or pass --assets DIR");
    }
  }

  if (cl.listScenes) {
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

  std::unique_ptr<platform::HostTransport> host;  // declared first: it goes after the engine that calls it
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
  // A recorded play gets the scripted host unless asked: the desktop host's advert and video
  // panels would take taps that a headless replay does not see.
  const std::string hostName = !cl.host.empty() ? cl.host : headless || !cl.record.empty() ? "script" : "desktop";
  if (hostName == "desktop") {
    std::optional<std::string> configError;
    const fs::path configFile = !cl.hostConfig.empty() ? fs::path(cl.hostConfig) : assets / "host" / "desktop.json";
    DesktopHostConfig hostConfig = DesktopHostConfig::load(configFile, &configError);
    if (configError) engine->log().write(*configError);
    host = std::make_unique<DesktopHost>(*engine, std::move(hostConfig));
  } else {
    auto scripted = std::make_unique<ScriptedHost>(*engine);
    scripted->keepCalls = false;
    host = std::move(scripted);
  }
  engine->setHostTransport(host.get());
  timing.mark("assets (scene list, texts, settings, host)");
  if (auto err = loadStartScene(*engine, cl.scene)) return fail(*err);
  timing.mark("first scene");

  std::unique_ptr<InputRecorder> recorder;
  if (!cl.record.empty()) {
    try {
      recorder = std::make_unique<InputRecorder>(cl.record, recordingHeader(*engine, cl, hostName, config.settingsFile));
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
    platform::headless::run(*engine, run);
    // The monkey plays on past a quit (the back key on the main screen), from a fresh start.
    while (monkey && engine->quitRequested() && monkey->lastFrame() < cl.frames) {
      const long done = monkey->lastFrame();
      monkey->restartAfterQuit();
      platform::RunOptions rest = run;
      rest.frames = cl.frames - done;
      rest.beforeFrame = [&, done](long frame) { monkey->beforeFrame(done + frame); };
      platform::headless::run(*engine, rest);
    }
    if (!cl.screenshot.empty()) {
      std::string error;
      if (!platform::sdl::saveScreenshot(*engine, cl.screenshot, &error)) return fail("emberfrost: screenshot: " + error);
    }
    if (!cl.preview.empty())
      if (auto error = preview::save(*engine, cl.preview, cl.previewWidth)) return fail("emberfrost: " + *error);
  } else {
    const int rc = platform::sdl::runWindow(*engine, run, *display);
    if (recorder) recorder->finish();
    if (rc != 0) return rc;
  }
  engine->settings().save();
  timing.printMarks();
  timing.printMemory();
  if (monkey && !monkey->finish(std::cout)) return 3;

  if (!cl.dump.empty()) {
    std::ofstream out(cl.dump, std::ios::binary);
    out << makeDump(*engine).dump(1) << "\n";
    if (!out) return fail("emberfrost: cannot write the dump to " + cl.dump);
  }
  return 0;
}
