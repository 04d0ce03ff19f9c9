// SPDX-License-Identifier: MIT
// A scene made ready while another runs (Engine::prepareScene): read in one frame, built in the
// next, adopted as built by its load unless a reference out of its file no longer finds what it
// found; a missing or broken one is one error line and the scene shown goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/ui/UI.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

struct Preparation : ::testing::Test {
  test::TempDir dir{"prepare"};
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    std::ofstream(dir / "scenes.json") << R"([{"index": 0, "name": "here", "file": "here.json"},
      {"index": 1, "name": "next", "file": "next.json"},
      {"index": 2, "name": "broken", "file": "broken.json"},
      {"index": 3, "name": "absent", "file": "absent.json"}])";
    std::ofstream(dir / "strings.json") << R"({"menu.play": ["开始", "Play"]})";
    std::ofstream(dir / "here.json") << R"({"objects": [{"name": "Target"}]})";
    // A button whose click reaches out of its file, into the scene shown when it is built.
    std::ofstream(dir / "next.json") << R"({"objects": [{"name": "Panel", "children": [
      {"name": "Label", "components": [{"type": "Text", "key": "menu.play"}]},
      {"name": "Go", "components": [{"type": "Button", "onClick": [{"call": "Ping", "target": "/Target"}]}]}]}]})";
    std::ofstream(dir / "broken.json") << "{\"objects\": [\n  {\"name\": \"A\",,}\n]}";
    engine = test::makeEngine(dir.path.string());
    ASSERT_EQ(engine->loadSceneNow("here"), std::nullopt);
  }
  std::size_t errorLines() const {
    const auto& lines = engine->log().lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
  }
};

}  // namespace

TEST_F(Preparation, TheSceneIsReadThenBuiltAndItsLoadAdoptsThoseObjects) {
  engine->prepareScene("next");
  test::frames(*engine);
  const PreparedScene* prepared = engine->preparedScene();
  ASSERT_NE(prepared, nullptr);
  EXPECT_NE(prepared->document, nullptr);
  EXPECT_FALSE(prepared->ready());
  test::frames(*engine);
  ASSERT_TRUE(prepared->ready());
  GameObject* panel = prepared->built.roots.front();
  const auto* label = panel->transform().find("Label")->getComponent<Text>();
  // Built, but nothing has run on it: the label has not looked up its word yet.
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(engine->scene().findPath("Panel"), nullptr);
  EXPECT_EQ(engine->scene().name(), "here");

  engine->loadScene("next");
  test::frames(*engine);
  EXPECT_EQ(engine->scene().name(), "next");
  EXPECT_EQ(engine->scene().findPath("Panel"), panel);
  EXPECT_TRUE(engine->scenePrepared());
  EXPECT_EQ(engine->preparedScene(), nullptr);
  test::frames(*engine);
  EXPECT_EQ(label->text, engine->word("menu.play"));

  // A scene loaded without preparing is built at its load.
  engine->loadScene("here");
  test::frames(*engine);
  EXPECT_EQ(engine->scene().name(), "here");
  EXPECT_FALSE(engine->scenePrepared());
}

TEST_F(Preparation, AReferenceOutOfTheFileThatNoLongerHoldsMakesTheLoadBuildAgain) {
  engine->prepareScene("next");
  test::frames(*engine, 2);
  ASSERT_TRUE(engine->preparedScene() && engine->preparedScene()->ready());
  // The object the button's click names goes: the objects built ahead would point at nothing.
  engine->scene().destroy(engine->scene().findPath("Target"));
  test::frames(*engine);
  engine->loadScene("next");
  test::frames(*engine);
  // As a load never prepared: the file is built again and refused for the missing target.
  EXPECT_EQ(engine->scene().name(), "here");
  EXPECT_FALSE(engine->scenePrepared());
  const auto& lines = engine->log().lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no object at \"/Target\"") != std::string::npos; }),
            lines.end());
}

TEST_F(Preparation, AMissingOrBrokenSceneIsOneLineAndTheSceneShownGoesOn) {
  struct Case {
    std::string scene, expected;
  };
  const Case cases[] = {
      {"broken", (dir / "broken.json").string() + ": line 2 column"},
      {"absent", (dir / "absent.json").string()},
      {"nowhere", "no scene named \"nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SetUp();
    const std::size_t before = errorLines();
    engine->prepareScene(c.scene);
    test::frames(*engine, 5);
    EXPECT_EQ(engine->preparedScene(), nullptr);
    EXPECT_EQ(errorLines(), before + 1);
    EXPECT_NE(engine->log().lines().back().find(c.expected), std::string::npos) << engine->log().lines().back();
    EXPECT_EQ(engine->scene().name(), "here");
    // Another scene is prepared and loaded as if nothing had happened.
    engine->prepareScene("next");
    test::frames(*engine, 2);
    engine->loadScene("next");
    test::frames(*engine);
    EXPECT_EQ(engine->scene().name(), "next");
    EXPECT_TRUE(engine->scenePrepared());
  }
}
