// SPDX-License-Identifier: MIT
// The on-screen controls as a level's characters and manager read them: a held control counts
// from the second frame of its press; a key tapped between two frames still counts for the frame
// it went down; a character revived before it ever stood comes back where it started.
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "support/LevelFixture.h"

namespace {

using ControlsInALevel = test::LevelFixture;
using platform::PlatformEvent;
using Kind = PlatformEvent::Kind;

float upSpeed(platform::GameObject& o) { return o.getComponent<platform::RigidBody>()->velocity().y; }

TEST_F(ControlsInALevel, AHeldJumpLiftsTheCharacterOnTheSecondFrameOfThePress) {
  startLevel();
  run(30);  // standing
  e().post(PlatformEvent::control(Kind::Press, "Level/Controls/ButtonJump"));
  run();
  EXPECT_LT(upSpeed(ice()), 1) << "the first frame reads the press as just pressed";
  run();
  EXPECT_GT(upSpeed(ice()), 5) << "the second reads it as held: the jump starts";
}

TEST_F(ControlsInALevel, TheSwapHappensOnTheSecondFrameOfThePress) {
  startLevel();
  ASSERT_FALSE(InputManager::fire);
  e().post(PlatformEvent::control(Kind::Press, "Level/Controls/ButtonSwap"));
  run();
  EXPECT_FALSE(InputManager::fire);
  run();
  EXPECT_TRUE(InputManager::fire);
}

TEST_F(ControlsInALevel, AKeyTappedBetweenTwoFramesCountsAsHeldForTheFrameItWentDown) {
  startLevel();
  run(30);
  // A jump tapped faster than a frame.
  e().post(PlatformEvent::key(platform::Key::Up, true));
  e().post(PlatformEvent::key(platform::Key::Up, false));
  run();
  EXPECT_GT(upSpeed(ice()), 5);
  run(60);
  // The back key tapped the same way opens the pause.
  e().post(PlatformEvent::key(platform::Key::Escape, true));
  e().post(PlatformEvent::key(platform::Key::Escape, false));
  run();
  EXPECT_TRUE(active(test::inCanvas("PopPause")));
}

// The swap key is a press of its own however short (the on-screen swap button still needs to be
// held into a second frame): tapped between two frames it swaps once, and held it swaps once.
TEST_F(ControlsInALevel, TheSwapKeySwapsOnceHoweverShortThePress) {
  startLevel();
  ASSERT_FALSE(InputManager::fire);
  e().post(PlatformEvent::key(platform::Key::Tab, true));
  e().post(PlatformEvent::key(platform::Key::Tab, false));
  run(3);
  EXPECT_TRUE(InputManager::fire) << "a tap between two frames was lost";
  run(3);
  EXPECT_TRUE(InputManager::fire) << "one tap swapped twice";
  e().post(PlatformEvent::key(platform::Key::Tab, true));
  run();
  e().post(PlatformEvent::key(platform::Key::Tab, false));
  run(3);
  EXPECT_FALSE(InputManager::fire) << "a press of one frame was lost";
  e().post(PlatformEvent::key(platform::Key::Tab, true));
  run(20);
  e().post(PlatformEvent::key(platform::Key::Tab, false));
  run(3);
  EXPECT_TRUE(InputManager::fire) << "a long press swaps once";
  // A finger's tap on the swap button between two frames still does nothing.
  e().post(PlatformEvent::control(Kind::Press, "Level/Controls/ButtonSwap"));
  e().post(PlatformEvent::control(Kind::Release, "Level/Controls/ButtonSwap"));
  run(3);
  EXPECT_TRUE(InputManager::fire);
}

TEST_F(ControlsInALevel, ACharacterThatDiesBeforeEverStandingIsRevivedWhereItStarted) {
  makeEngine({{1, "scenes/level-door.json"}, {2, "scenes/level-door.json"}, {3, "scenes/level-door.json"}});
  ASSERT_EQ(engine->loadSceneNow(2), std::nullopt);
  fire_.reset(scene().findWithTag("Player"));
  // Put high up before its first frame: it has stood nowhere yet when it dies.
  const platform::Vec3 start{3, 6, 0};
  teleport(fire(), start);
  run(3);
  EXPECT_EQ(fireCharacter().hs, start);
  e().callOperation(fire(), "hoisinh");
  EXPECT_EQ(fire().transform().position(), start);
}

// When one character goes through the door the level hands the controls to the other: what was
// held for the first is not the player's wish for the second. A held direction or jump waits for
// its release; pressed again, it steers the new character.
TEST_F(ControlsInALevel, ControlsHeldWhenTheDoorHandsThemOverWaitForTheirRelease) {
  struct Case {
    const char* name;
    PlatformEvent down, up;
    bool jump;
    bool swappedBefore;  // the fire character was steered for a while before the door
  };
  const Case cases[] = {
      {"right key", PlatformEvent::key(platform::Key::Right, true), PlatformEvent::key(platform::Key::Right, false), false, false},
      {"right button", PlatformEvent::control(Kind::Press, "Level/Controls/ButtonRight"),
       PlatformEvent::control(Kind::Release, "Level/Controls/ButtonRight"), false, false},
      {"jump key", PlatformEvent::key(platform::Key::Up, true), PlatformEvent::key(platform::Key::Up, false), true, false},
      {"right key, swapped before", PlatformEvent::key(platform::Key::Right, true), PlatformEvent::key(platform::Key::Right, false), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    startLevel();
    takeAllDiamonds();
    if (c.swappedBefore)
      for (int swap = 0; swap < 2; ++swap) {
        e().post(PlatformEvent::key(platform::Key::Tab, true));
        e().post(PlatformEvent::key(platform::Key::Tab, false));
        run(5);
      }
    ASSERT_FALSE(InputManager::fire);
    e().post(c.down);
    enterDoor(ice());
    ASSERT_TRUE(runUntil([&] { return !ice().activeSelf(); }));
    ASSERT_TRUE(InputManager::fire) << "the controls passed to the fire character";
    const platform::Vec3 at = fire().transform().position();
    run(30);
    EXPECT_NEAR(fire().transform().position().x, at.x, 0.01f) << "still held from the door: no step";
    EXPECT_LT(upSpeed(fire()), 1) << "and no jump";
    e().post(c.up);
    run(2);
    e().post(c.down);
    run(c.jump ? 3 : 30);
    if (c.jump) EXPECT_GT(upSpeed(fire()), 5) << "pressed again, it jumps";
    else EXPECT_GT(fire().transform().position().x, at.x + 1) << "pressed again, it walks";
    e().post(c.up);
    run();
  }
}

// The door taking the character not steered (it stood in the doorway as the last diamond opened
// the door) hands nothing over: the steered one keeps walking on the key it holds.
TEST_F(ControlsInALevel, TheDoorTakingTheOtherOneLeavesTheSteeredOneItsControls) {
  startLevel();
  takeAllDiamonds();
  ASSERT_FALSE(InputManager::fire);
  e().post(PlatformEvent::key(platform::Key::Right, true));
  run(5);
  enterDoor(fire());
  ASSERT_TRUE(runUntil([&] { return !fire().activeSelf(); }));
  ASSERT_FALSE(InputManager::fire) << "still steering the ice character";
  const float at = ice().transform().position().x;
  run(20);
  EXPECT_GT(ice().transform().position().x, at + 0.5f) << "it walks on";
  e().post(PlatformEvent::key(platform::Key::Right, false));
  run();
}

}  // namespace
