// SPDX-License-Identifier: MIT
#include "BenchSupport.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/GameSetup.h"
#include "publisher/hosts/ScriptedHost.h"

namespace fs = std::filesystem;

namespace bench {

fs::path assetsFolder() { return fs::path(EF_SOURCE_DIR) / "assets"; }

Game::Game() {
  platform::EngineConfig config;
  config.assets = assetsFolder();
  engine = std::make_unique<platform::Engine>(config);
  registerGame(*engine);
  host = std::make_unique<ScriptedHost>(*engine);
  engine->setHostTransport(host.get());
}

Game::~Game() {
  // The engine was given a bare pointer to the host, so it is detached and destroyed here while
  // the host still exists.
  engine->setHostTransport(nullptr);
  engine.reset();
}

namespace {

// The last line that parses to an event decides, even if an earlier one names a later frame; a
// file without events gives 0.
long lastEventFrame(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  long last = 0;
  for (int n = 1; std::getline(in, line); ++n)
    if (auto event = InputScript::parseLine(line, file.string(), n)) last = event->first;
  return last;
}

constexpr long kMostFrames = 3000;

/// Frames until the level's victory popup opens (the solution has won), at most kMostFrames.
long framesToWin(const ShippedLevel& level) {
  Game game;
  if (game.engine->loadSceneNow(level.sceneIndex)) return kMostFrames;
  InputScript script = InputScript::fromFile(level.solution.string());
  for (long f = 1; f <= kMostFrames; ++f) {
    script.post(*game.engine, f, true);
    game.engine->frame(kFrameTime);
    const platform::GameObject* popup = game.engine->scene().findPath("Level/CanvasController/PopVic");
    if (popup && popup->activeInHierarchy()) return f;
  }
  return kMostFrames;
}

}  // namespace

const std::vector<ShippedLevel>& shippedLevels() {
  static const std::vector<ShippedLevel> levels = [] {
    std::vector<ShippedLevel> out;
    Game game;
    const fs::path solutions = fs::path(EF_SOURCE_DIR) / "assets" / "solutions";
    for (const auto& entry : game.engine->sceneList().entries()) {
      const fs::path solution = solutions / (entry.name + ".txt");
      if (!fs::exists(solution)) continue;
      ShippedLevel level{entry.name, entry.index, solution, 0};
      level.frames = std::max(lastEventFrame(solution), framesToWin(level)) + 60;
      out.push_back(level);
    }
    return out;
  }();
  return levels;
}

InputScript loadLevel(Game& game, const ShippedLevel& level) {
  if (auto error = game.engine->loadSceneNow(level.sceneIndex)) throw std::runtime_error(*error);
  return InputScript::fromFile(level.solution.string());
}

void play(Game& game, InputScript& script, long frames) {
  for (long f = 1; f <= frames; ++f) {
    script.post(*game.engine, f, true);
    game.engine->frame(kFrameTime);
  }
}

void replay(Game& game, const ShippedLevel& level, long frames) {
  InputScript script = loadLevel(game, level);
  play(game, script, frames);
}

}  // namespace bench
