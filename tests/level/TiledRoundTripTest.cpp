// SPDX-License-Identifier: MIT
// Every map of assets/levels/ saved again by the Tiled editor (Debian's `tiled`, run headless)
// loads with the game's own loader into the same scene: the same objects where they were, the
// same terrain and pool outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Dump.h"
#include "platform/physics/Physics.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

double rounded(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

// What a scene is made of: every object as the dump tells it, and every collider's outline.
nlohmann::json snapshot(platform::Engine& engine) {
  nlohmann::json out;
  out["objects"] = makeDump(engine)["objects"];
  nlohmann::json outlines = nlohmann::json::object();
  for (auto& object : engine.scene().objects())
    for (auto& c : object->components())
      if (auto* collider = dynamic_cast<const platform::Collider*>(c.get())) {
        nlohmann::json points = nlohmann::json::array();
        for (platform::Vec2 p : collider->worldOutline()) points.push_back({rounded(p.x), rounded(p.y)});
        outlines[object->path()].push_back(points);
      }
  out["colliders"] = outlines;
  return out;
}

std::vector<fs::path> levelMaps() {
  std::vector<fs::path> maps;
  for (const auto& e : fs::directory_iterator(fs::path(EF_SOURCE_ASSETS) / "levels"))
    if (e.path().extension() == ".tmj") maps.push_back(e.path());
  std::sort(maps.begin(), maps.end());
  return maps;
}

}  // namespace

TEST(TiledRoundTrip, EveryLevelMapSavedAgainByTiledLoadsIntoTheSameScene) {
  const auto tiled = test::findProgram("tiled");
  if (!tiled)
    GTEST_SKIP() << "the Tiled editor (Debian package tiled) is not installed, so the round trip of assets/levels/ through it is not checked: "
                    "apt-get install tiled (scripts/install-deps.sh installs it)";
  test::TempDir dir{"tiled-round-trip"};
  // Tiled runs without a display and keeps its settings in the scratch folder.
  test::ScopedEnv qt("QT_QPA_PLATFORM", "offscreen"), config("XDG_CONFIG_HOME", (dir / "config").string()),
      runtime("XDG_RUNTIME_DIR", (dir / "runtime").string());
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  // The tileset lies next to the maps, as they name it ("terrain.tsj").
  for (const char* f : {"terrain.tsj", "terrain.png"}) fs::copy_file(fs::path(EF_SOURCE_ASSETS) / "levels" / f, dir / f);

  const std::vector<fs::path> maps = levelMaps();
  ASSERT_GE(maps.size(), 7u) << "the fixture levels at least";
  auto engine = test::makeEngine();
  for (const fs::path& original : maps) {
    const std::string name = original.filename().string();
    SCOPED_TRACE(name);
    const fs::path source = dir / ("source-" + name), saved = dir / name;
    fs::copy_file(original, source);
    const auto r = test::runProcess({*tiled, "--export-map", "json", source.string(), saved.string()}, (dir / "tiled").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(saved)) << r.err;

    ASSERT_EQ(engine->loadSceneNow(original.string()), std::nullopt);
    const nlohmann::json before = snapshot(*engine);
    const auto error = engine->loadSceneNow(saved.string());
    ASSERT_EQ(error, std::nullopt) << *error;
    const nlohmann::json after = snapshot(*engine);
    EXPECT_GT(before["objects"].size(), 10u);
    EXPECT_EQ(before, after) << "saved by Tiled: " << test::readFile(saved.string()).substr(0, 400);
  }
}
