// SPDX-License-Identifier: MIT
// A missing assets folder, scene list or string table is named: the scene load that fails for it
// says which, and labels without their words are explained in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

TEST(MissingAssets, TheLoadThatFailsNamesWhatIsMissing) {
  test::TempDir dir("missing-assets");
  const struct {
    fs::path assets;
    std::string missing;
  } cases[] = {
      {dir / "nowhere", "the assets folder " + (dir / "nowhere").string() + " does not exist"},
      {dir.path, "the scene list " + (dir / "scenes.json").string() + " is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assets.string());
    auto engine = test::makeEngine(c.assets.string());
    EXPECT_EQ(engine->missingAssets(), c.missing);
    EXPECT_EQ(engine->loadSceneNow("splash"), "no scene named \"splash\": " + c.missing);
    EXPECT_EQ(engine->loadSceneNow(0), "no scene with index 0 in the scene list (" + c.missing + ")");
  }
}

TEST(MissingAssets, AMissingStringTableIsLogged) {
  test::TempDir dir("missing-strings");
  std::ofstream(dir / "scenes.json") << R"([{"index": 0, "name": "only", "file": "only.json"}])";
  std::ofstream(dir / "only.json") << R"({"objects": [{"name": "Label", "components": [{"type": "Text", "key": "menu.play"}]}]})";
  auto engine = test::makeEngine(dir.path.string());
  EXPECT_EQ(engine->missingAssets(), "");
  const auto& lines = engine->log().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), (dir / "strings.json").string() + ": (top): the strings are missing; labels show their keys"), 1);
  EXPECT_EQ(engine->loadSceneNow("only"), std::nullopt);
}
