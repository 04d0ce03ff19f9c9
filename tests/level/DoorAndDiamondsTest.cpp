// SPDX-License-Identifier: MIT
// The diamond counter, the diamonds and the exit door, in the shared level template on a flat floor
// with three diamonds.
#include <gtest/gtest.h>

#include "support/LevelFixture.h"

namespace {

using DoorAndDiamonds = test::LevelFixture;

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
    engine.reset();
    startLevel();
    takeAllDiamonds();
    platform::GameObject& first = fireFirst ? fire() : ice();
    platform::GameObject& second = fireFirst ? ice() : fire();
    enterDoor(first);
    EXPECT_EQ(door().fireOpenDoor, fireFirst);
    EXPECT_EQ(door().iceOpenDoor, !fireFirst);
    run(120);
    EXPECT_FALSE(door().openFire);
    EXPECT_FALSE(first.activeSelf()) << "its exit animation ended and took it out of play";
    enterDoor(second);
    run(1);
    EXPECT_TRUE(door().openFire);
  }
}

}  // namespace
