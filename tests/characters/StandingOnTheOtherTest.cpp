// SPDX-License-Identifier: MIT
// A character standing on the other goes where the other goes: it is carried along as the one
// under it walks, either way, and left behind once it has stepped or jumped off.
#include <gtest/gtest.h>

#include <cmath>

#include "support/CharacterGround.h"

using namespace platform;

namespace {

const std::vector<std::vector<Vec2>> kFlat{{{-20, -1}, {20, -1}, {20, 0}, {-20, 0}}};

TEST(StandingOnTheOther, TheOneOnTopIsCarriedAsTheOneUnderItWalks) {
  for (int side : {1, -1}) {
    SCOPED_TRACE(side > 0 ? "walking right" : "walking left");
    // The ice character stands on the fire character's head; the fire character is steered.
    test::CharacterGround g(test::terrainObject(kFlat, 0.4f), {0, 1.6f}, {0, 0.53f}, "carried");
    g.frames(30);
    ASSERT_GT(g.pos().y, 1.2f) << "the ice character stands on the fire character";
    const float iceFrom = g.pos().x, fireFrom = g.fire->transform().position().x;
    CharacterLevel::steersFire = true;
    g.key(side > 0 ? Key::Right : Key::Left, true);
    g.frames(40);
    const float fireWent = g.fire->transform().position().x - fireFrom;
    ASSERT_GT(std::fabs(fireWent), 1.2f) << "the fire character walks";
    EXPECT_NEAR(g.pos().x - iceFrom, fireWent, 0.15f) << "the ice character goes along";
    EXPECT_GT(g.pos().y, 1.2f) << "still on top";
    g.key(side > 0 ? Key::Right : Key::Left, false);
  }
}

TEST(StandingOnTheOther, OffItTheOneThatStoodOnItStaysWhereItIs) {
  test::CharacterGround g(test::terrainObject(kFlat, 0.4f), {0, 1.6f}, {0, 0.53f}, "carried");
  g.frames(30);
  // The ice character walks off the fire character's head onto the ground.
  g.key(Key::Right, true);
  g.frames(40);
  g.key(Key::Right, false);
  g.frames(30);
  ASSERT_LT(g.pos().y, 0.7f) << "down on the ground";
  const float iceAt = g.pos().x;
  CharacterLevel::steersFire = true;
  g.key(Key::Left, true);
  g.frames(40);
  EXPECT_NEAR(g.pos().x, iceAt, 0.02f) << "the fire character walking away no longer moves it";
}

}  // namespace
