// SPDX-License-Identifier: MIT
// Ramps on the real characters and the real physics, the terrain traced from a drawing as a level
// map traces it: a character walks up and down them at about its running speed, never stalling at
// the foot, hopping at the top or stepping off into the air, and stands on one without sliding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "level/LevelMap.h"
#include "support/CharacterGround.h"

using namespace platform;

namespace {

level::CellShape shapeOf(char c) {
  switch (c) {
    case '#': return level::CellShape::Square;
    case '/': return level::CellShape::RampUpRight;
    case '\\': return level::CellShape::RampUpLeft;
    case 'r': return level::CellShape::GentleUpRightLow;
    case 'R': return level::CellShape::GentleUpRightHigh;
    case 'l': return level::CellShape::GentleUpLeftLow;
    case 'L': return level::CellShape::GentleUpLeftHigh;
    default: return level::CellShape::None;
  }
}

/// The terrain object of a drawing, as a level map makes it.
std::string terrain(const std::vector<std::string>& rows) {
  std::vector<level::CellShape> cells;
  for (auto& r : rows)
    for (char c : r) cells.push_back(shapeOf(c));
  return test::terrainObject(level::solidOutlines(cells, static_cast<int>(rows[0].size()), static_cast<int>(rows.size())), 0.4f);
}

/// The drawing's terrain and both characters, the ice character steered.
struct Ground : test::CharacterGround {
  Ground(const std::vector<std::string>& rows, Vec2 iceAt, Vec2 fireAt) : CharacterGround(terrain(rows), iceAt, fireAt, "ramps") {}
};

/// A drawing read right to left: a ramp rising to the right becomes one rising to the left.
std::vector<std::string> mirrored(std::vector<std::string> rows) {
  for (auto& r : rows) {
    std::reverse(r.begin(), r.end());
    for (char& c : r) c = c == '/' ? '\\' : c == '\\' ? '/' : c == 'r' ? 'l' : c == 'l' ? 'r' : c == 'R' ? 'L' : c == 'L' ? 'R' : c;
  }
  return rows;
}

// Flat ground at y 1, a ramp up to a ledge at y 4 (45 degrees: x 5 to 8) or y 3 (1:2: x 5 to 9).
const std::vector<std::string> kSteep{"................", "................", "......./########",
                                      "....../#########", "...../##########", "################"};
const std::vector<std::string> kGentle{"................", "................", "................",
                                       ".......rR#######", ".....rR#########", "################"};

struct RampWalk {
  const char* name;
  bool gentle;
  bool leftward;  // the drawing mirrored, walked the other way
  bool down;      // from the ledge down to the flat
};
void PrintTo(const RampWalk& c, std::ostream* os) { *os << c.name; }
class RampWalks : public ::testing::TestWithParam<RampWalk> {};

}  // namespace

TEST_P(RampWalks, TheCharacterWalksTheRampWithoutStoppingOrLeavingIt) {
  const RampWalk& c = GetParam();
  const float top = c.gentle ? 3 : 4, end = c.gentle ? 9 : 8;
  // The ground's outline in the unmirrored drawing.
  const std::vector<Vec2> outline{{0, 1}, {5, 1}, {end, top}, {16, top}};
  auto toGround = [&](Vec2 p) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
      const Vec2 a = outline[i], ab{outline[i + 1].x - a.x, outline[i + 1].y - a.y};
      const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
      d = std::min(d, std::hypot(p.x - a.x - t * ab.x, p.y - a.y - t * ab.y));
    }
    return d;
  };
  const float width = 16;
  auto unmirror = [&](float x) { return c.leftward ? width - x : x; };
  const float startX = c.down ? 12 : 2, goalX = c.down ? 2 : 12;
  const float startY = (c.down ? top : 1) + 0.53f;
  Ground g(c.leftward ? mirrored(c.gentle ? kGentle : kSteep) : (c.gentle ? kGentle : kSteep), {unmirror(startX), startY},
           {unmirror(c.down ? 14.5f : 0.5f), startY});
  const bool right = (goalX > startX) != c.leftward;
  g.key(right ? Key::Right : Key::Left, true);
  // The round foot: 0.36 across, its centre 0.16 under the pivot.
  constexpr float kFootRadius = 0.36f, kFootBelow = 0.16f;
  float worst = 0, rampTime = 0, rampPath = 0, flatTime = 0, flatPath = 0;
  Vec3 last = g.pos();
  int frames = 0;
  for (; frames < 600; ++frames) {
    g.frames();
    const Vec3 p = g.pos();
    const float x = unmirror(p.x);
    const bool onRamp = x > 5.3f && x < end - 0.3f;
    const bool onFlat = x < 4.5f || x > end + 0.5f;
    worst = std::max(worst, toGround({x, p.y - kFootBelow}) - kFootRadius);
    const float step = std::hypot(p.x - last.x, p.y - last.y);
    if (onRamp) rampTime += 1.0f / 60, rampPath += step;
    if (onFlat) flatTime += 1.0f / 60, flatPath += step;
    last = p;
    if ((goalX > startX) == (x >= goalX)) break;
  }
  ASSERT_LT(frames, 600) << "stopped at x " << unmirror(g.pos().x);
  const float rampSpeed = rampPath / rampTime, flatSpeed = flatPath / flatTime;
  std::printf("%s: %.2f units a second along the ramp, %.2f on the flat; at most %.3f between foot and ground\n", c.name, rampSpeed, flatSpeed,
              worst);
  // Standing, the physics keeps the foot about 0.01 off the ground; at a 45-degree ramp's top the
  // walk carries it up to 0.04 more before it settles on the ledge.
  EXPECT_LT(worst, 0.06f) << "the foot left the ground (launched up or off the ramp's top)";
  EXPECT_NEAR(rampSpeed, flatSpeed, 0.15f * flatSpeed) << "walks the ramp as fast as the flat, along the slope";
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampWalks,
                         ::testing::Values(RampWalk{"SteepUp", false, false, false}, RampWalk{"SteepDown", false, false, true},
                                           RampWalk{"SteepUpLeftward", false, true, false}, RampWalk{"SteepDownLeftward", false, true, true},
                                           RampWalk{"GentleUp", true, false, false}, RampWalk{"GentleDown", true, false, true},
                                           RampWalk{"GentleUpLeftward", true, true, false}, RampWalk{"GentleDownLeftward", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ramps, ACharacterStandsStillOnARamp) {
  for (const auto* rows : {&kSteep, &kGentle}) {
    // Halfway up the ramp, dropped just over it.
    const bool steep = rows == &kSteep;
    Ground g(*rows, {6.5f, steep ? 3.3f : 2.4f}, {0.5f, 1.53f});
    const Vec3 settled = g.pos();
    g.frames(120);
    EXPECT_NEAR(g.pos().x, settled.x, 0.02f) << (steep ? "45 degrees" : "1:2") << ": slid down";
    EXPECT_NEAR(g.pos().y, settled.y, 0.02f) << (steep ? "45 degrees" : "1:2") << ": slid down";
  }
}
