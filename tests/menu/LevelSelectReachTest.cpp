// On the game's own scene list, with every level open, each button of the two level selects loads
// the level it names: easy level k is the map easy-k at scene k + 1, normal level m the map normal-m
// at scene 21 + m; normal levels 21 to 30 say "coming soon" and load nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/MenuFixture.h"

namespace {

struct LevelSelectReach : test::MenuFixture {
  /// Opens the menu with every level of both modes open, then `easy`'s select at `level`'s page.
  void openSelectAt(bool easy, int level) {
    makeShippedEngine();
    store().set("saveEasyModeScence", 21);
    store().set("saveNormalModeScence", 131);
    openMenu();
    click("Canvas/Main/BtnPlay");
    click(easy ? "Canvas/PopSLM/Frame/BtnEasy" : "Canvas/PopSLM/Frame/BtnNormal");
    const std::string popup = easy ? "Canvas/PopEasy" : "Canvas/PopNormal";
    for (int page = 1; page < (level - 1) / 10 + 1; ++page) click(popup + "/Frame/BtnNext");
  }
};

std::string mapName(bool easy, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%s-%02d", easy ? "easy" : "normal", level);
  return name;
}

}  // namespace

TEST_F(LevelSelectReach, EveryLevelButtonLoadsItsOwnLevel) {
  for (bool easy : {true, false}) {
    for (int level = 1; level <= 20; ++level) {
      SCOPED_TRACE(mapName(easy, level));
      engine.reset();
      openSelectAt(easy, level);
      ASSERT_TRUE(shown(slot(easy, level, "Level")));
      click(slot(easy, level, "Level"));
      EXPECT_EQ(e().activeSceneIndex(), easy ? level + 1 : level + 21);
      EXPECT_EQ(e().scene().name(), mapName(easy, level));
    }
  }
}

TEST_F(LevelSelectReach, NormalLevelsPastTwentySayComingSoon) {
  for (int level : {21, 25, 30}) {
    SCOPED_TRACE(level);
    engine.reset();
    openSelectAt(false, level);
    click(slot(false, level, "Level"));
    EXPECT_TRUE(shown("Canvas/PopComingSoon"));
    EXPECT_EQ(e().activeSceneIndex(), 1);
  }
}
