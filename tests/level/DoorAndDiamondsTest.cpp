// SPDX-License-Identifier: MIT
// The diamond counter, the diamonds and the exit door, in the shared level template on a flat floor
// with three diamonds.
#include <gtest/gtest.h>

#include "level/cameraFollowPlayer.h"
#include "platform/pictures/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/UI.h"
#include "support/LevelFixture.h"

namespace {

using DoorAndDiamonds = test::LevelFixture;

// Plays a small level through to its exit: diamonds are taken, the counter falls, the door opens
// at zero, and the characters go in. Each test begins with `startLevel` and then places the
// characters with the fixture's helpers, running frames so that the contacts are noticed. `keyOK`
// links the two halves: it turns true with the last diamond, and the door admits nobody before
// that.
TEST_F(DoorAndDiamonds, CounterCountsDownAndTheDoorOpensWithItsSoundOnce) {
  startLevel();
  EXPECT_EQ(counterText(), " 3");
  EXPECT_FALSE(counter().keyOK);
  const platform::AudioSource* sound = object("Level/Door").getComponent<platform::AudioSource>();

  const char* expected[] = {" 2", " 1", " 0"};
  const char* diamonds[] = {"Diamond1", "Diamond2", "Diamond3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(active("Level/Door/Closed"));
    takeDiamond(diamonds[i], fire(), -2);
    EXPECT_EQ(counterText(), expected[i]);
    EXPECT_EQ(scene().findPath(diamonds[i]), nullptr) << "a taken diamond is gone";
  }
  EXPECT_TRUE(counter().keyOK);
  run(120);
  EXPECT_FALSE(active("Level/Door/Closed"));
  EXPECT_TRUE(active("Level/Door/Open"));
  EXPECT_EQ(sound->playCount(), 1);
}

TEST_F(DoorAndDiamonds, TwoCharactersTouchingOneDiamondTogetherCountItOnce) {
  startLevel();
  const platform::Vec3 at = object("Diamond2").transform().position();
  // Both stand 0.2 from the diamond, on opposite sides, so they reach it together. Three diamonds
  // less one leaves 2; counting both touches would leave 1.
  teleport(fire(), at + platform::Vec3{-0.2f, 0, 0});
  teleport(ice(), at + platform::Vec3{0.2f, 0, 0});
  run(3);
  EXPECT_EQ(counter().key, 2);
  EXPECT_EQ(counterText(), " 2");
  EXPECT_FALSE(counter().keyOK);
}

// A character waiting in the doorway goes in as soon as the last diamond is taken: the player
// need not step out and back in.
TEST_F(DoorAndDiamonds, ACharacterWaitingInTheDoorGoesInOnceItOpens) {
  startLevel();
  // Fire enters while the door is shut and isn't moved again, so the door has to notice a
  // character that is already there.
  enterDoor(fire());
  for (const char* d : {"Diamond1", "Diamond2"}) takeDiamond(d, ice(), -4);
  run(5);
  ASSERT_FALSE(counter().keyOK);
  EXPECT_FALSE(door().fireOpenDoor) << "a shut door lets nobody in";
  takeDiamond("Diamond3", ice(), -4);
  run(5);
  ASSERT_TRUE(counter().keyOK);
  EXPECT_TRUE(door().fireOpenDoor);
  EXPECT_FALSE(door().openFire) << "the ice character is still out";
}

TEST_F(DoorAndDiamonds, TheLevelIsWonOnlyWhenBothAreThroughInEitherOrder) {
  for (bool fireFirst : {true, false}) {
    SCOPED_TRACE(fireFirst ? "fire first" : "ice first");
    // Each order needs a new level, because the first pass has used up the diamonds and sent the
    // characters out. The references below are taken only after the restart for the same reason.
    engine.reset();
    startLevel();
    takeAllDiamonds();
    platform::GameObject& first = fireFirst ? fire() : ice();
    platform::GameObject& second = fireFirst ? ice() : fire();
    enterDoor(first);
    EXPECT_EQ(door().fireOpenDoor, fireFirst);
    EXPECT_EQ(door().iceOpenDoor, !fireFirst);
    // Long enough for the exit animation to finish. The character is then inactive but not
    // destroyed, so `first` can still be read.
    run(120);
    EXPECT_FALSE(door().openFire);
    EXPECT_FALSE(first.activeSelf()) << "its exit animation ended and took it out of play";
    enterDoor(second);
    run(1);
    EXPECT_TRUE(door().openFire);
  }
}

// A character at the shut door is told why it stays shut: a label over the door with the count of
// diamonds still missing, in the player's language, for a few seconds; the door's rule is unchanged.
TEST_F(DoorAndDiamonds, AShutDoorSaysHowManyDiamondsAreStillMissing) {
  struct Case {
    int takenBefore;
    bool byFire;
    int language;
    const char* shown;
    const char* afterOneMore;
  };
  for (const Case& c : {Case{0, true, 1, "Door shut: 3 diamonds to go", "Door shut: 2 diamonds to go"},
                        Case{1, false, 1, "Door shut: 2 diamonds to go", "Door shut: 1 diamond to go"},
                        Case{1, true, 0, "门还关着：还差 2 颗钻石", "门还关着：还差 1 颗钻石"}}) {
    SCOPED_TRACE(c.shown);
    engine.reset();
    startLevel();
    e().settings().set("language", c.language);
    const char* diamonds[] = {"Diamond1", "Diamond2", "Diamond3"};
    for (int i = 0; i < c.takenBefore; ++i) takeDiamond(diamonds[i], ice(), -4);
    run(30);
    EXPECT_FALSE(active("Level/Door/Notice/Board")) << "nothing is said before anyone reaches the door";

    enterDoor(c.byFire ? fire() : ice());
    ASSERT_TRUE(active("Level/Door/Notice/Board"));
    const auto& label = *object("Level/Door/Notice/Board/Label").getComponent<platform::Text>();
    EXPECT_EQ(label.text, c.shown);
    EXPECT_FALSE(c.byFire ? door().fireOpenDoor : door().iceOpenDoor) << "the shut door still lets nobody in";
    // Over the door, and wholly on the screen (this door stands near its right edge).
    const auto& camera = *scene().findWithTag("MainCamera")->getComponent<platform::Camera>();
    const platform::Vec3 at = object("Level/Door").transform().position();
    const platform::Vec2 doorTop = camera.worldToScreen({at.x, at.y + 1, 0});
    const platform::Rect board = object("Level/Door/Notice/Board").getComponent<platform::UIRect>()->screenRect();
    EXPECT_LT(board.x, doorTop.x);
    EXPECT_GT(board.x + board.w, doorTop.x);
    EXPECT_GE(board.x, 0);
    EXPECT_LE(board.x + board.w, platform::kReferenceWidth);
    EXPECT_LE(board.y + board.h, doorTop.y);

    // The count follows a diamond taken meanwhile (the other character takes it).
    platform::GameObject& other = c.byFire ? ice() : fire();
    takeDiamond(diamonds[c.takenBefore], other, c.byFire ? -4 : -2);
    EXPECT_EQ(label.text, c.afterOneMore);
    run(200);
    EXPECT_FALSE(active("Level/Door/Notice/Board")) << "it goes after a few seconds";
  }
}

TEST_F(DoorAndDiamonds, TheOpenDoorSaysNothing) {
  startLevel();
  takeAllDiamonds();
  run(5);
  enterDoor(ice());
  run(2);
  EXPECT_TRUE(door().iceOpenDoor);
  EXPECT_FALSE(active("Level/Door/Notice/Board"));
}

// The label already showing goes when the last diamond opens the door.
TEST_F(DoorAndDiamonds, TheLabelGoesWhenTheDoorOpens) {
  startLevel();
  for (const char* d : {"Diamond1", "Diamond2"}) takeDiamond(d, fire(), -2);
  enterDoor(ice());
  ASSERT_TRUE(active("Level/Door/Notice/Board"));
  takeDiamond("Diamond3", fire(), -2);
  EXPECT_FALSE(active("Level/Door/Notice/Board"));
}

// A door at the top of the view has the heads-up display's row over it: the label goes under it.
TEST_F(DoorAndDiamonds, AtTheTopOfTheViewTheLabelGoesUnderTheDoor) {
  startLevel();
  platform::GameObject& rig = *scene().findWithTag("MainCamera");
  rig.getComponent<cameraFollowPlayer>()->setEnabled(false);
  const platform::Vec3 at = object("Level/Door").transform().position();
  rig.transform().setPosition({at.x, at.y - 4.5f, rig.transform().position().z});
  enterDoor(ice());
  ASSERT_TRUE(active("Level/Door/Notice/Board"));
  const auto& camera = *rig.getComponent<platform::Camera>();
  const platform::Rect board = object("Level/Door/Notice/Board").getComponent<platform::UIRect>()->screenRect();
  EXPECT_GE(board.y, camera.worldToScreen({at.x, at.y - 1, 0}).y) << "below the door's foot";
  EXPECT_LE(board.y + board.h, platform::kReferenceHeight);
}

}  // namespace
