// SPDX-License-Identifier: MIT
// The notice of a failed save: shown in the running scene in the player's language at the first
// failure of a run of them, once, for a few seconds; the next save points try again, and a run
// that ends with saves failing says so on stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "menu/Progress.h"
#include "menu/SaveNotice.h"
#include "platform/data/Strings.h"
#include "platform/ui/UI.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

struct SaveNoticeInAScene : ::testing::Test {
  test::TempDir dir{"save-notice"};
  fs::path file = dir / "settings.json";
  // A folder where this process writes its temporary file: every save fails until it goes.
  fs::path blocker = fs::path(file.string() + ".tmp-" + std::to_string(::getpid()));
  std::unique_ptr<platform::Engine> engine;

  void start(const std::string& scene, int language) {
    platform::EngineConfig config;
    config.assets = EF_SOURCE_ASSETS;
    config.settingsFile = file;
    engine = std::make_unique<platform::Engine>(config);
    registerGame(*engine);
    ASSERT_EQ(engine->settings().load(), std::nullopt);
    engine->settings().set(platform::Strings::kLanguageKey, language);
    ASSERT_EQ(engine->loadSceneNow(scene), std::nullopt);
  }
  platform::GameObject* panel() {
    for (const char* path : {"Level/SaveNotice/Panel", "SaveNotice/Panel"})
      if (platform::GameObject* p = engine->scene().findPath(path)) return p;
    return nullptr;
  }
  bool shown() { return panel() && panel()->activeInHierarchy(); }
  std::string shownText() { return panel()->transform().find("Text")->getComponent<platform::Text>()->text; }
};

}  // namespace

TEST_F(SaveNoticeInAScene, AFailedSaveInALevelShowsOnceAndGoesAway) {
  fs::create_directories(blocker);
  start("easy-01", platform::Strings::English);
  test::frames(*engine, 2);  // the level's first frame writes the defaults: the save fails
  ASSERT_NE(panel(), nullptr) << "the level has no notice";
  ASSERT_TRUE(shown());
  EXPECT_EQ(shownText(), "Progress could not be saved: Is a directory");
  test::frames(*engine, 6 * 60);
  EXPECT_FALSE(shown()) << "the notice stays a few seconds";

  // More failures of the same run stay quiet; each save point still tries.
  EXPECT_FALSE(engine->settings().save());
  test::frames(*engine, 2);
  EXPECT_FALSE(shown());

  // Saving works again, then fails again: a new run, a new notice.
  fs::remove(blocker);
  ASSERT_TRUE(engine->settings().save());
  EXPECT_EQ(SaveNotice::text(*engine), "");
  fs::create_directories(blocker);
  EXPECT_FALSE(engine->settings().save());
  test::frames(*engine, 2);
  EXPECT_TRUE(shown());
}

TEST_F(SaveNoticeInAScene, TheMenuShowsItInChinese) {
  fs::create_directories(blocker);
  start("lv0", platform::Strings::Chinese);
  test::frames(*engine, 2);  // the menu's first frame writes the defaults
  ASSERT_NE(panel(), nullptr) << "the menu has no notice";
  ASSERT_TRUE(shown());
  EXPECT_EQ(shownText(), "进度无法保存：Is a directory");
}

TEST(SaveNoticeAtExit, ARunEndingWithSavesFailingSaysSoOnStderr) {
  test::TempDir dir("save-notice-exit");
  std::ofstream(dir / "blocker") << "a file where the settings folder should be";
  const auto r = test::runProcess(
      {EF_EMBERFROST_EXE, "--headless", "--scene", "easy-01", "--frames", "3", "--settings", (dir / "blocker" / "settings.json").string()},
      (dir / "run").string());
  EXPECT_EQ(r.exitCode, 0);
  const bool english = r.err.find("Progress could not be saved: Not a directory\n") != std::string::npos;
  const bool chinese = r.err.find("进度无法保存：Not a directory\n") != std::string::npos;
  EXPECT_TRUE(english || chinese) << r.err;
}
