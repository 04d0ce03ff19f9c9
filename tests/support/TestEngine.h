// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

namespace test {

/// An engine with the game's types registered and the real assets folder, for tests.
inline std::unique_ptr<platform::Engine> makeEngine(const std::string& assets = EF_SOURCE_ASSETS) {
  platform::EngineConfig config;
  config.assets = assets;
  auto e = std::make_unique<platform::Engine>(config);
  registerGame(*e);
  return e;
}

/// Runs n frames at the headless frame time.
inline void frames(platform::Engine& e, int n = 1) {
  for (int i = 0; i < n; ++i) e.frame(platform::headless::kFrameTime);
}

/// Path of a file under tests/fixtures.
std::string fixture(const std::string& name);

}  // namespace test
