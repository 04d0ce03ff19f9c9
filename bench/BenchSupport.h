// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks share: an engine with the game registered on the source tree's assets, the
// shipped levels with their recorded solutions, and replaying one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/engine/Engine.h"

namespace bench {

/// A level of the scene list with the recorded solution that wins it.
struct ShippedLevel {
  std::string name;
  int sceneIndex = 0;
  std::filesystem::path solution;
  /// Frames to replay: until the solution has won the level (and its last event is played), and
  /// one more second.
  long frames = 0;
};

/// An engine and the scripted host it calls, torn down in the right order.
struct Game {
  std::unique_ptr<platform::HostTransport> host;
  std::unique_ptr<platform::Engine> engine;
  Game();
  ~Game();
};

std::filesystem::path assetsFolder();
/// Every level in the scene list that has a solution in assets/solutions/, in scene order.
const std::vector<ShippedLevel>& shippedLevels();

/// Loads the level and returns its solution, ready to play from frame 1.
InputScript loadLevel(Game& game, const ShippedLevel& level);
/// Plays frames 1 to `frames` of a solution at the headless frame time.
void play(Game& game, InputScript& script, long frames);
/// Both.
void replay(Game& game, const ShippedLevel& level, long frames);

/// The frame time of the benchmarks' simulated frames.
inline constexpr float kFrameTime = 1.0f / 60.0f;

}  // namespace bench
