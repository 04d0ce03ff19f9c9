// SPDX-License-Identifier: MIT
// Walls, step corners and one-tile notches on the real characters and the real physics: a jump
// goes as high beside a wall or a step as in the open, and a character in a notch always gets out.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/CharacterGround.h"

using namespace platform;

namespace {

/// One scene of terrain and both characters, the ice character steered.
using Ground = test::CharacterGround;

/// The level's terrain as the map makes it (the colliders' own friction).
std::string terrain(const std::vector<std::vector<Vec2>>& outlines) { return test::terrainObject(outlines); }

// ------------------------------------------------------------------------------------------------
// Jump height. Running at a wall or a step holding the jump key, the pivot rises as far as on open
// ground before the jump turns to fall: brushing the step's corner on the way up neither lands the
// character (re-arming the held jump in mid-air) nor lets the run climb the corner's slant.

struct JumpCase {
  const char* name;
  float stepHeight;  // 0: open ground; else a block that high 2 units ahead
  bool slope;        // running up a 1:2 slope instead
  bool holdJump;     // the jump key held all along, or tapped for 3 frames
};

/// The rise of the pivot from take-off to the top of the first jump.
float riseOfTheFirstJump(const JumpCase& c) {
  std::vector<Vec2> outline{{-10, -1}, {40, -1}, {40, 0}};
  if (c.slope) outline = {{-10, -1}, {40, -1}, {40, 6}, {12, 6}, {0, 0}};
  else if (c.stepHeight > 0) outline.insert(outline.end(), {{4, 0}, {4, c.stepHeight}, {2, c.stepHeight}, {2, 0}});
  outline.push_back({-10, 0});
  Ground g(terrain({outline}), c.slope ? Vec2{3, 2.1f} : Vec2{0, 0.53f}, {-8, 0.53f});
  g.key(Key::Right, true);
  g.frames(c.slope ? 20 : 25);  // at the wall, or up the slope
  EXPECT_TRUE(g.ice->getComponent<IceController>()->ground) << "not standing before the jump";
  const float takeOff = g.pos().y;
  g.key(Key::Up, true);
  float top = takeOff;
  bool up = false;
  for (int f = 0; f < 90; ++f) {
    if (f == 3 && !c.holdJump) g.key(Key::Up, false);
    g.frames();
    if (g.vy() > 1) up = true;
    top = std::max(top, g.pos().y);
    if (up && g.vy() <= 0) break;  // the top of the jump
  }
  EXPECT_TRUE(up) << "never jumped";
  return top - takeOff;
}

TEST(CornersAndWalls, AJumpRisesAsHighBesideAWallOrAStepAndOnASlopeAsInTheOpen) {
  const float open = riseOfTheFirstJump({"open", 0, false, true});
  EXPECT_NEAR(open, 2.09f, 0.05f);
  const JumpCase cases[] = {
      {"open, tapped", 0, false, false},          {"wall higher than the jump, held", 3.0f, false, true},
      {"step 2.5 high, held", 2.5f, false, true}, {"step 2.5 high, tapped", 2.5f, false, false},
      {"step 2 high, held", 2.0f, false, true},   {"step 2 high, tapped", 2.0f, false, false},
      {"step 1.5 high, held", 1.5f, false, true}, {"step 1.5 high, tapped", 1.5f, false, false},
      {"step 1 high, held", 1.0f, false, true},   {"step 1 high, tapped", 1.0f, false, false},
      {"1:2 slope, held", 0, true, true},         {"1:2 slope, tapped", 0, true, false},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(riseOfTheFirstJump(c), open, 0.05f);
  }
}

// ------------------------------------------------------------------------------------------------
// A one-tile notch (1 wide, 1 deep: the characters are 0.8 wide and about as tall as it is deep).
// From inside, holding a way out and tapping the jump gets the character onto the floor on that
// side; a character standing on the other one in the notch walks straight on.

std::string notch() { return terrain({{{-10, -3}, {12, -3}, {12, 0}, {1, 0}, {1, -1}, {0, -1}, {0, 0}, {-10, 0}}}); }

struct NotchCase {
  const char* name;
  int key;
  float outside;  // the x it must pass: beyond the notch's rim on that side, on the floor
};

TEST(Notch, TappingTheJumpOutOfANotchLandsOnTheFloorOnEitherSide) {
  const NotchCase cases[] = {{"right", Key::Right, 1.5f}, {"left", Key::Left, -0.5f}};
  for (const NotchCase& c : cases) {
    for (int runFirst : {1, 20}) {  // jumping at once, or after pressing against the notch's wall
      SCOPED_TRACE(std::string(c.name) + ", jumping after " + std::to_string(runFirst) + " frames");
      Ground g(notch(), {0.5f, -0.45f}, {-6, 0.55f});
      ASSERT_LT(g.pos().y, 0) << "not in the notch";
      g.key(c.key, true);
      g.frames(runFirst);
      g.key(Key::Up, true);
      g.frames(3);
      g.key(Key::Up, false);
      g.frames(90);
      EXPECT_GT(g.pos().y, 0.4f) << "still in the notch, or hanging on its rim, at x " << g.pos().x;
      EXPECT_LT(g.pos().y, 0.6f) << "not standing on the floor, at x " << g.pos().x;
      EXPECT_GT((g.pos().x - c.outside) * (c.key == Key::Right ? 1 : -1), 0) << "at x " << g.pos().x;
    }
  }
}

TEST(Notch, StandingOnTheOtherCharacterInANotchWalksOnEitherWay) {
  for (int k : {Key::Right, Key::Left}) {
    SCOPED_TRACE(k == Key::Right ? "right" : "left");
    Ground g(notch(), {0.5f, 0.6f}, {0.5f, -0.45f});
    ASSERT_GT(g.pos().y, 0.5f) << "not on the fire character";
    g.key(k, true);
    g.frames(60);
    EXPECT_GT(std::fabs(g.pos().x - 0.5f), 1.5f) << "stuck at x " << g.pos().x;
    EXPECT_NEAR(g.pos().y, 0.53f, 0.05f);
    EXPECT_NEAR(g.fire->transform().position().x, 0.5f, 0.1f) << "the one below should stay in the notch";
  }
}

// Walking down a step under a shelf whose underside is as high above the step as the character is
// tall: the shelf's side, met on the way down, must not hold it back once it only grazes the
// character's head (the first normal level's low doorway is such a place).
TEST(Notch, WalkingDownAStepUnderAShelfGoesOnUnderIt) {
  const std::vector<Vec2> ground{{-10, -1}, {20, -1}, {20, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {-10, 2}};
  const std::vector<Vec2> shelf{{2, 2}, {8, 2}, {8, 3}, {2, 3}};
  Ground g(terrain({ground, shelf}), {0, 2.53f}, {-6, 2.53f});
  g.key(Key::Right, true);
  g.frames(180);
  EXPECT_GT(g.pos().x, 4) << "held back at x " << g.pos().x << ", y " << g.pos().y;
  EXPECT_NEAR(g.pos().y, 0.53f, 0.05f);
}

// The notch of the fifteenth easy level, in front of the ice character's crate: the ice character
// in it, pressing right against the notch's wall, jumps (it used to be held down under the rim).
TEST(Notch, InTheFifteenthEasyLevelTheIceCharacterJumpsOutOfTheNotchBeforeItsCrate) {
  std::unique_ptr<Engine> engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-15"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  test::frames(*engine, 2);
  CharacterLevel::steersFire = false;
  ice->transform().setPosition({14.5f, 5.0f, 0});
  test::frames(*engine, 60);
  ASSERT_NEAR(ice->transform().position().y, 4.53f, 0.05f) << "not in the notch";
  engine->post(PlatformEvent::key(Key::Right, true));
  test::frames(*engine, 20);
  engine->post(PlatformEvent::key(Key::Up, true));
  float top = 0;
  for (int f = 0; f < 40; ++f) {
    test::frames(*engine);
    top = std::max(top, ice->transform().position().y);
  }
  EXPECT_GT(top, 6.0f) << "the jump was held down in the notch";
}

}  // namespace
