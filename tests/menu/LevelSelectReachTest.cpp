// SPDX-License-Identifier: MIT
// On the game's own scene list, with every level open, each button of the two level selects loads
// the level it names: easy level k is the map easy-k at scene k + 1, normal level m the map normal-m
// at scene 21 + m; normal levels 21 to 30 say "coming soon" and load nothing. Each page shows the
// world its levels are drawn in.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/pictures/Camera.h"
#include "platform/ui/UI.h"
#include "support/MenuFixture.h"

using namespace platform;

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

// The page a level's button is on names the world the level is drawn in (the scenery its camera
// gets from the map) and the button wears that world's tint: one tint a world, none shared.
TEST_F(LevelSelectReach, EveryLevelButtonLoadsItsOwnLevelAndShowsItsWorld) {
  std::map<std::string, std::set<std::string>> tintsOfWorld;
  for (bool easy : {true, false}) {
    for (int level = 1; level <= 20; ++level) {
      SCOPED_TRACE(mapName(easy, level));
      engine.reset();
      openSelectAt(easy, level);
      ASSERT_TRUE(shown(slot(easy, level, "Level")));
      const std::string page = slot(easy, level, "Level").substr(0, slot(easy, level, "Level").rfind('/'));
      ASSERT_TRUE(shown(page + "/World"));
      const std::string shownWorld = at(page + "/World")->getComponent<Text>()->key;
      const Color tint = at(slot(easy, level, "Level"))->getComponent<Image>()->color;
      click(slot(easy, level, "Level"));
      EXPECT_EQ(e().activeSceneIndex(), easy ? level + 1 : level + 21);
      EXPECT_EQ(e().scene().name(), mapName(easy, level));
      const Camera* camera = e().mainCamera();
      ASSERT_NE(camera, nullptr);
      EXPECT_FALSE(camera->scenery.empty());
      EXPECT_EQ(shownWorld, "world." + camera->scenery);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", tint.r, tint.g, tint.b);
      tintsOfWorld[camera->scenery].insert(hex);
    }
  }
  std::set<std::string> allTints;
  for (const auto& [world, tints] : tintsOfWorld) {
    EXPECT_EQ(tints.size(), 1u) << world << ": one tint";
    allTints.insert(tints.begin(), tints.end());
  }
  EXPECT_EQ(tintsOfWorld.size(), 4u) << "the forty levels go through four worlds";
  EXPECT_EQ(allTints.size(), tintsOfWorld.size()) << "each world its own tint";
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
