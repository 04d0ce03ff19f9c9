// SPDX-License-Identifier: MIT
// The characters' reach, measured on the real characters and the real physics: how fast they run,
// how high and how far they jump, the highest step they walk up and how fast they fall. Levels are
// drawn to these figures (docs/level-format.md lists them); the test prints what it measured and
// fails when a figure drifts away from the one the levels were built to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

/// A solid rectangle as the level terrain makes it: a closed edge loop, counter-clockwise.
std::string block(const char* name, float x0, float y0, float x1, float y1) {
  auto pt = [](float x, float y) { return std::string("[").append(std::to_string(x)) + ", " + std::to_string(y) + "]"; };
  return std::string(R"({"name": ")") + name + R"(", "tag": "Ground", "components": [{"type": "EdgeCollider", "loop": true, "points": [)" +
         pt(x0, y0) + "," + pt(x1, y0) + "," + pt(x1, y1) + "," + pt(x0, y1) + "]}]},";
}

std::string character(const char* prefab, const char* cls, float x, float y) {
  return std::string(R"({"prefab": "prefabs/)") + prefab + R"(.json", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "overrides": {"": {"components": {")" + cls +
         R"(": {"btnA": "Controls/ButtonLeft", "btnD": "Controls/ButtonRight", "btnW": "Controls/ButtonJump"}}}}})";
}

/// A floor at y 0 from x -10 to 60, drawn like level terrain (closed edge loops), the ice character
/// at x 0 standing on it (or `dropFrom` above it), the fire character far off; when `step` > 0 a
/// block that high from x 2 to x 4; when `gap` > 0 the floor has a pit from x 2 to x 2 + gap.
struct Track {
  test::TempDir dir{"metrics"};
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject* ice = nullptr;

  explicit Track(float step = 0, float dropFrom = 0, float gap = 0) {
    std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"prefab": "prefabs/controls.json"},)";
    const float pitEnd = 2 + gap;
    objects += gap > 0 ? block("Floor", -10, -1, 2, 0) + block("FarFloor", pitEnd, -1, 60, 0) : block("Floor", -10, -1, 60, 0);
    if (step > 0) objects += block("Step", 2, 0, 4, step);
    objects += character("fire", "FireController", -8, 0.52f) + "," + character("ice", "IceController", 0, 0.52f + dropFrom);
    std::ofstream(dir / "track.json") << R"({"objects": [)" << objects << "]}";
    EXPECT_EQ(engine->loadSceneNow((dir / "track.json").string()), std::nullopt);
    ice = engine->scene().findWithTag("PlayerIce");
    CharacterLevel::steersFire = false;
    frames(30);  // settle on the floor
  }
  void key(int code, bool down) { engine->post(PlatformEvent::key(code, down)); }
  void frames(int n = 1) { test::frames(*engine, n); }
  Vec3 pos() const { return ice->transform().position(); }
  float vy() const { return ice->getComponent<RigidBody>()->velocity().y; }
  bool ground() const { return ice->getComponent<IceController>()->ground; }
  float seconds() const { return static_cast<float>(engine->time().frameCount()) / 60.0f; }
};

struct Jump {
  float rise = 0, length = 0, seconds = 0;
};

/// Runs for `runUp` frames (0: from standing), then jumps while still running; measures the rise
/// of the pivot, the distance from take-off to landing on the same floor, and the time in the air.
Jump jump(int runUp) {
  Track t;
  t.key(Key::Right, true);
  t.frames(runUp);
  const Vec3 start = t.pos();
  const float t0 = t.seconds();
  t.key(Key::Up, true);
  t.frames(2);
  t.key(Key::Up, false);
  Jump j;
  bool left = false;
  for (int i = 0; i < 300; ++i) {
    t.frames();
    j.rise = std::max(j.rise, t.pos().y - start.y);
    if (!t.ground()) left = true;
    if (left && t.ground()) break;
  }
  j.length = t.pos().x - start.x;
  j.seconds = t.seconds() - t0;
  return j;
}

/// Whether the ice character clears a pit `gap` wide, taking off with its pivot `short` of the edge:
/// from standing there (`runUp` false) it runs and jumps at once; with a run-up it jumps on the
/// frame it gets there. It has cleared the pit when it stands on the far side (a landing that
/// catches the far corner with the round foot counts: the foot rides up onto it).
bool clears(float gap, bool runUp, float before) {
  Track t(0, 0, gap);
  if (!runUp) {
    t.ice->transform().setPosition({2 - before, t.pos().y, 0});
    t.frames(10);
  }
  t.key(Key::Right, true);
  for (int i = 0; i < 120 && t.pos().x < 2 - before; ++i) t.frames();
  t.key(Key::Up, true);
  t.frames(2);
  t.key(Key::Up, false);
  t.frames(120);
  return t.pos().x > 2 + gap && t.pos().y > 0;
}

/// The widest pit cleared, to 0.05.
float longestGap(bool runUp, float before) {
  float best = 0;
  for (float g = 1; g < 6; g += 0.05f)
    if (clears(g, runUp, before)) best = g;
    else break;
  return best;
}

/// Whether the ice character, running at a block `height` high, ends up on top of it.
bool walksUp(float height) {
  Track t(height);
  t.key(Key::Right, true);
  t.frames(120);
  return t.pos().x > 2.5f;
}

TEST(CharacterMetrics, RunJumpStepAndFallMatchTheFiguresTheLevelsAreDrawnTo) {
  // Running: steady speed over two seconds.
  Track run;
  run.key(Key::Right, true);
  run.frames(30);
  const float x0 = run.pos().x;
  run.frames(120);
  const float speed = (run.pos().x - x0) / 2.0f;

  const Jump standing = jump(0), running = jump(30), still = [] {
    // Straight up, no run: the pure height and time.
    Track t;
    const float y0 = t.pos().y, t0 = t.seconds();
    t.key(Key::Up, true);
    t.frames(2);
    t.key(Key::Up, false);
    Jump j;
    bool left = false;
    for (int i = 0; i < 300; ++i) {
      t.frames();
      j.rise = std::max(j.rise, t.pos().y - y0);
      if (!t.ground()) left = true;
      if (left && t.ground()) break;
    }
    j.seconds = t.seconds() - t0;
    return j;
  }();

  float step = 0;
  for (float h = 0.02f; h < 0.6f; h += 0.02f)
    if (walksUp(h)) step = h;
    else break;

  // Taking off a quarter unit short of the edge (a comfortable take-off) and at the edge itself.
  const float gapStanding = longestGap(false, 0.25f), gapRunning = longestGap(true, 0.25f), gapAtEdge = longestGap(true, 0.02f);

  // Falling from 16 units (the set-up frames already drop it a little): speed after 2, 4 and 8 units.
  Track fall(0, 16);
  float v2 = 0, v4 = 0, v8 = 0;
  const float top = 16.52f;
  for (int i = 0; i < 300 && !fall.ground(); ++i) {
    fall.frames();
    const float d = top - fall.pos().y;
    if (d < 2) v2 = -fall.vy();
    if (d < 4) v4 = -fall.vy();
    if (d < 8) v8 = -fall.vy();
  }
  std::printf("run %.2f u/s\njump straight up: rise %.2f, %.2f s in the air\n", speed, still.rise, still.seconds);
  std::printf("jump from standing: rise %.2f, length %.2f, %.2f s\njump running: rise %.2f, length %.2f, %.2f s\n", standing.rise, standing.length,
              standing.seconds, running.rise, running.length, running.seconds);
  std::printf("longest pit cleared taking off 0.25 short of its edge: from standing %.2f, from a run %.2f; at the edge %.2f\n", gapStanding,
              gapRunning, gapAtEdge);
  std::printf("highest step walked up %.2f\nfall speed after 2, 4, 8 units: %.2f %.2f %.2f u/s\n", step, v2, v4, v8);

  EXPECT_NEAR(speed, 2.5f, 0.05f);
  EXPECT_NEAR(still.rise, 2.15f, 0.1f);
  EXPECT_NEAR(still.seconds, 1.33f, 0.1f);
  EXPECT_NEAR(running.length, 3.3f, 0.15f);
  EXPECT_NEAR(standing.length, running.length, 0.15f) << "the run starts at full speed";
  EXPECT_NEAR(gapStanding, 3.3f, 0.35f);
  EXPECT_NEAR(gapRunning, gapStanding, 0.1f) << "the run starts at full speed";
  // Taking off at the very edge the foot meets the far corner lower down, and the box's bevelled
  // lower corner lets it ride up onto it.
  EXPECT_NEAR(gapAtEdge, gapRunning + 0.15f, 0.1f);
  // A step is walked up only while its corner meets the round foot low enough to stand on (the
  // contact's normal at least 0.5 up); a higher one is a wall to hop.
  EXPECT_NEAR(step, 0.18f, 0.05f);
  // Free fall under gravity 9.81: about 6.3, 8.9 and 12.5 units a second.
  EXPECT_NEAR(v2, 6.3f, 0.6f);
  EXPECT_NEAR(v8, 12.5f, 1.0f);
}

}  // namespace

// The display's rate does not change the reach: a second's run and a running jump cover the same
// ground at 30, 60, 120 and 144 frames a second (levels drawn to the 60 Hz figures stay solvable).
TEST(CharacterMetrics, RunAndRunningJumpAreTheSameAtAnyFrameRate) {
  for (float rate : {30.0f, 60.0f, 120.0f, 144.0f}) {
    SCOPED_TRACE(rate);
    Track t;
    const auto seconds = [&](float s) {
      for (int i = 0; i < static_cast<int>(std::lround(s * rate)); ++i) t.engine->frame(1.0f / rate);
    };
    const float x0 = t.pos().x;
    t.key(Key::Right, true);
    seconds(2);
    EXPECT_NEAR(t.pos().x - x0, 5.0f, 0.1f) << "2.5 units a second";
    const float takeOff = t.pos().x;
    t.key(Key::Up, true);
    seconds(0.05f);
    t.key(Key::Up, false);
    seconds(0.2f);
    for (int i = 0; i < 600 && !t.ground(); ++i) t.engine->frame(1.0f / rate);
    EXPECT_NEAR(t.pos().x - takeOff, 3.3f, 0.15f) << "the running jump";
  }
}
