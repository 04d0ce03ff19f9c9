// SPDX-License-Identifier: MIT
// Throwaway: writes every level's scene document to $EF_SCENE_DUMP (not committed).
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "level/LevelMap.h"
#include "support/TestEngine.h"
TEST(ZzSceneDump, All) {
  const char* out = std::getenv("EF_SCENE_DUMP");
  if (!out) GTEST_SKIP();
  auto engine = test::makeEngine(EF_SOURCE_ASSETS);
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(EF_SOURCE_ASSETS) / "levels")) {
    if (e.path().extension() != ".tmj") continue;
    std::ofstream(std::filesystem::path(out) / (e.path().stem().string() + ".json")) << level::sceneFromMapFile(*engine, "levels/" + e.path().filename().string()).dump(1);
  }
}
