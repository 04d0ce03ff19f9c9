// SPDX-License-Identifier: MIT
// The victory popup shows the diamonds the level held and the player took, not a fixed three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelFixture.h"

namespace {

// Reads the victory popup as the player sees it. win() plays a level to its end by taking the
// diamonds and entering both doors, while the other tests just switch the popup on.
struct VictoryDiamonds : test::LevelFixture {
  /// The diamonds shown in the victory popup, in order: true when lit.
  std::vector<bool> shownDiamonds() {
    std::vector<bool> lit;
    for (const char* star : {"Star1", "Star2", "Star3"}) {
      platform::GameObject& o = object(test::inCanvas(std::string("PopVic/ImageKhung/Stars/") + star));
      // Hidden stars are left out, so the list's length is the number of places shown. Full alpha
      // means lit; any lower value counts as unlit.
      if (o.activeSelf()) lit.push_back(o.getComponent<platform::Image>()->color.a == 255);
    }
    return lit;
  }
  std::string countLabel() { return object(test::inCanvas("PopVic/ImageKhung/Stars/Count")).getComponent<platform::Text>()->text; }
  void win() {
    takeAllDiamonds();
    enterDoor(ice());
    enterDoor(fire());
    ASSERT_TRUE(runUntil([&] { return active(test::inCanvas("PopVic")); }));
  }
};

}  // namespace

TEST_F(VictoryDiamonds, AWonLevelShowsEachDiamondItHeldLit) {
  startLevel(2, "scenes/level-door.json");
  ASSERT_EQ(counter().held(), 3);
  win();
  EXPECT_EQ(shownDiamonds(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(countLabel(), "");
}

TEST_F(VictoryDiamonds, ALevelOfOneDiamondShowsOneCentredAndUnlitUntilTaken) {
  startLevel(2, "scenes/level-hazards.json");
  ASSERT_EQ(counter().held(), 1);
  // No frame runs before the checks, so the stars must be set up by the activation itself.
  object(test::inCanvas("PopVic")).setActive(true);
  EXPECT_EQ(shownDiamonds(), std::vector<bool>{false});
  EXPECT_EQ(object(test::inCanvas("PopVic/ImageKhung/Stars/Star1")).getComponent<platform::UIRect>()->position.x, 0);
}

TEST_F(VictoryDiamonds, MoreDiamondsThanPlacesAreCountedInTheLabel) {
  startLevel(2, "scenes/level-door.json");
  // Each call adds a diamond to the three the scene holds. Five do not fit the three places, so
  // the label gives taken and held, 0/5; with three it stays empty.
  counter().InitKc(0);
  counter().InitKc(0);
  object(test::inCanvas("PopVic")).setActive(true);
  EXPECT_EQ(shownDiamonds(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(countLabel(), "0/5");
}
