// SPDX-License-Identifier: MIT
// The characters on real Box2D colliders: landing, standing, walking and jumping in small scenes,
// with the contact handlers fed by the physics engine instead of by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

/// One contact callback as a character received it, with the character's pivot and vertical
/// velocity at that moment and the obstacle its own handler left behind.
struct Seen {
  enum Phase { Begin, Continue, End } phase;
  std::string other;
  int points;
  Vec2 p0, p1, normal;
  float pivotY, vy;
};

/// Added after the character's controller, so it sees each contact once the controller has handled
/// it; also counts physics steps.
class PhysRecorder : public Behaviour {
  EF_COMPONENT(PhysRecorder)
 public:
  std::vector<Seen> seen;
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
  void onContactBegin(const Contact& c) override { keep(Seen::Begin, c); }
  void onContactContinue(const Contact& c) override { keep(Seen::Continue, c); }
  void onContactEnd(const Contact& c) override { keep(Seen::End, c); }
  std::vector<Seen> with(const std::string& other, Seen::Phase phase) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.other == other && s.phase == phase) out.push_back(s);
    return out;
  }

 private:
  void keep(Seen::Phase phase, const Contact& c) {
    seen.push_back({phase, c.other->name(), c.pointCount, c.points[0].point, c.points[1].point, c.points[0].normal, transform().position().y,
                    gameObject().getComponent<RigidBody>()->velocity().y});
  }
};
void PhysRecorder::describe(TypeBuilder<PhysRecorder>&) {}

/// The fields of either character class, read through one shape.
struct State {
  bool ground, jumped, faceRight;
  Vec2 moveDirection, move;
  GameObject* objCan;
  Vec3 hs;
};

template <class C>
State stateOf(const C& c) {
  return {c.ground, c.jumped, c.faceRight, c.MoveDirection, c.move, c.ObjCan.get(), c.hs};
}

enum class Who { Fire, Ice };
const char* nameOf(Who w) { return w == Who::Fire ? "Fire" : "Ice"; }

/// One engine running one fixture scene, with both characters recorded.
struct World {
  std::unique_ptr<Engine> engine = test::makeEngine();

  GameObject* chars[2] = {nullptr, nullptr};  // kept: a riding character's path changes

  void load(const std::string& scene) {
    ASSERT_EQ(engine->loadSceneNow(test::fixture("scenes/" + scene)), std::nullopt);
    for (Who w : {Who::Fire, Who::Ice}) {
      chars[static_cast<int>(w)] = engine->scene().findPath(nameOf(w));
      ASSERT_NE(obj(w), nullptr);
      obj(w)->addComponent<PhysRecorder>();
    }
  }
  GameObject* obj(Who w) const { return chars[static_cast<int>(w)]; }
  GameObject* find(const char* path) const { return engine->scene().findPath(path); }
  PhysRecorder& rec(Who w) const { return *obj(w)->getComponent<PhysRecorder>(); }
  State state(Who w) const {
    return w == Who::Fire ? stateOf(*obj(w)->getComponent<FireController>()) : stateOf(*obj(w)->getComponent<IceController>());
  }
  Vec3 pos(Who w) const { return obj(w)->transform().position(); }
  float vy(Who w) const { return obj(w)->getComponent<RigidBody>()->velocity().y; }
  GameObject* parent(Who w) const { return obj(w)->transform().parent(); }
  void steer(Who w) { CharacterLevel::steersFire = w == Who::Fire; }
  void key(int code, bool down) { engine->post(PlatformEvent::key(code, down)); }
  void frames(int n = 1) { test::frames(*engine, n); }
  /// Runs frames until done() holds after one; false if it never does within limit frames.
  bool runUntil(const std::function<bool()>& done, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      frames();
      if (done()) return true;
    }
    return false;
  }
};

bool near(Vec2 a, Vec2 b, float tol = 1e-3f) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

std::string str(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

const float kSlopeNx = 1 / std::sqrt(5.0f), kSlopeNy = 2 / std::sqrt(5.0f);  // gradient 1/2

// ------------------------------------------------------------------------------------------------
// Landing on chains: ground, the surface's normal and the riding parent come from the real contact,
// and standing there keeps the revival point 1 unit above the latest contact point.

struct LandingCase {
  const char* name;
  const char* scene;
  Who who;
  const char* surface;
  Vec2 normal;  // the surface's normal, pointing up out of it
};

void checkLanding(const LandingCase& c) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load(c.scene));
  ASSERT_FALSE(w.state(c.who).ground);
  ASSERT_TRUE(w.runUntil([&] { return w.state(c.who).ground; })) << "never landed";
  const std::vector<Seen> begins = w.rec(c.who).with(c.surface, Seen::Begin);
  ASSERT_EQ(begins.size(), 1u) << "landed on something else";
  EXPECT_LT(begins[0].p0.y, begins[0].pivotY);
  EXPECT_TRUE(near(w.state(c.who).moveDirection, c.normal)) << "MoveDirection " << str(w.state(c.who).moveDirection);
  EXPECT_EQ(w.parent(c.who), w.find(c.surface));
  w.frames(3);
  const std::vector<Seen> standing = w.rec(c.who).with(c.surface, Seen::Continue);
  ASSERT_FALSE(standing.empty());
  EXPECT_NEAR(w.state(c.who).hs.x, standing.back().p0.x, 1e-5f);
  EXPECT_NEAR(w.state(c.who).hs.y, standing.back().p0.y + 1, 1e-5f);
  EXPECT_TRUE(w.state(c.who).ground);
  EXPECT_TRUE(near(w.state(c.who).moveDirection, c.normal)) << "MoveDirection " << str(w.state(c.who).moveDirection);
  EXPECT_EQ(w.parent(c.who), w.find(c.surface));
}

TEST(CharacterPhysicsLanding, TakesGroundNormalAndParentFromTheChainBelow) {
  const LandingCase cases[] = {
      {"flat floor", "phys-floor.json", Who::Ice, "Floor", {0, 1}},
      {"slope rising to the right", "phys-slopes.json", Who::Ice, "SlopeUp", {-kSlopeNx, kSlopeNy}},
      {"slope rising to the left", "phys-slopes.json", Who::Fire, "SlopeDown", {kSlopeNx, kSlopeNy}},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    checkLanding(c);
  }
}

// ------------------------------------------------------------------------------------------------
// Running on a slope follows its tangent. The characters have no friction and slide down slopes,
// so the run is measured against a twin world that gets no input: the difference is the run alone.

struct SlopeRunCase {
  const char* name;
  Who who;
  int runKey;
  Vec2 tangent;  // unit direction of the run along the slope
};

void checkSlopeRun(const SlopeRunCase& c) {
  World w, twin;  // the steering flag is class-wide: set it once both engines exist
  ASSERT_NO_FATAL_FAILURE(w.load("phys-slopes.json"));
  ASSERT_NO_FATAL_FAILURE(twin.load("phys-slopes.json"));
  w.steer(c.who);
  ASSERT_TRUE(w.runUntil([&] { return w.state(c.who).ground; }));
  twin.frames(static_cast<int>(w.engine->time().frameCount()));
  ASSERT_EQ(twin.pos(c.who), w.pos(c.who));
  w.key(c.runKey, true);
  w.frames();  // the key arrives with this frame, after its physics steps
  twin.frames();
  const int stepsBefore = w.rec(c.who).steps;
  w.frames(15);
  twin.frames(15);
  const float steps = static_cast<float>(w.rec(c.who).steps - stepsBefore);
  ASSERT_TRUE(w.state(c.who).ground);
  const Vec3 d = w.pos(c.who) - twin.pos(c.who);
  // Each physics step moves playerSpeed x the smoothed frame time (3 / 60) along the tangent.
  EXPECT_NEAR(d.x, steps * 0.05f * c.tangent.x, 0.01f) << "y moved by " << d.y;
  EXPECT_NEAR(d.y, steps * 0.05f * c.tangent.y, 0.01f) << "x moved by " << d.x;
}

TEST(CharacterPhysicsSlope, RunningUphillMovesAlongTheTangent) {
  const SlopeRunCase cases[] = {
      {"ice runs right up the slope rising to the right", Who::Ice, Key::Right, {kSlopeNy, kSlopeNx}},
      {"fire runs left up the slope rising to the left", Who::Fire, Key::Left, {-kSlopeNy, kSlopeNx}},
  };
  for (const SlopeRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    checkSlopeRun(c);
  }
}

// ------------------------------------------------------------------------------------------------
// Boxes: the round foot touches a box at one point, which gives ground; the box's normal only counts
// when the pivot is at least 0.5 above the point, as it is for a full-size character on a flat top
// and is not for a half-size one.

struct BoxCase {
  const char* name;
  Who who;
  const char* box;
  bool normalTaken;  // the pivot stands at least 0.5 above the contact point
  Vec2 faceNormal;   // the touched top face's normal
};

void checkBoxLanding(const BoxCase& c) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-boxes.json"));
  ASSERT_FALSE(w.state(c.who).ground);
  ASSERT_EQ(w.state(c.who).moveDirection, (Vec2{0, 0}));
  const Vec3 spawn = w.obj(c.who)->transform().position();  // the revival point until it stands on ground
  ASSERT_TRUE(w.runUntil([&] { return w.state(c.who).ground; })) << "never landed";
  w.frames(4);
  const std::vector<Seen> begins = w.rec(c.who).with(c.box, Seen::Begin);
  const std::vector<Seen> standing = w.rec(c.who).with(c.box, Seen::Continue);
  ASSERT_EQ(begins.size(), 1u) << "landed on something else";
  ASSERT_FALSE(standing.empty());
  const Vec2 boxNormal = begins[0].normal;
  for (const Seen& s : standing) {
    ASSERT_EQ(s.points, 1) << "the fixture should touch the box at one point";
    ASSERT_EQ(s.pivotY - s.p0.y >= 0.5f, c.normalTaken) << "the fixture's geometry: pivot " << s.pivotY - s.p0.y << " above the point";
  }
  EXPECT_TRUE(near(boxNormal, c.faceNormal, 0.01f)) << "the top face's normal " << str(boxNormal);
  const State s = w.state(c.who);
  EXPECT_TRUE(s.ground);
  EXPECT_EQ(w.parent(c.who), nullptr) << "a box is never a parent";
  EXPECT_EQ(s.hs, spawn) << "a box is never a revival point";
  if (c.normalTaken) EXPECT_TRUE(near(s.moveDirection, boxNormal)) << "MoveDirection " << str(s.moveDirection);
  else EXPECT_EQ(s.moveDirection, (Vec2{0, 0})) << "MoveDirection " << str(s.moveDirection);
}

TEST(CharacterPhysicsBox, LandingOnABoxGivesGroundAndItsNormalOnlyFromWellAbove) {
  const BoxCase cases[] = {
      {"full-size fire character on a flat top: pivot 0.5 above the point", Who::Fire, "Crate", true, {0, 1}},
      {"half-size ice character on a tilted top: pivot 0.25 above the point",
       Who::Ice,
       "SmallCrate",
       false,
       {-std::sin(20 * std::numbers::pi_v<float> / 180), std::cos(20 * std::numbers::pi_v<float> / 180)}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    checkBoxLanding(c);
  }
}

// Boxes stand upright in the levels (rotation locked). A character dropping flat onto one should
// find ground there, as on the tilted ones, and be able to jump off again.
TEST(CharacterPhysicsBox, LandingFlatOnAnUprightBoxGivesGroundToJumpAgain) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-box-upright.json"));
  w.steer(Who::Fire);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Fire).with("Block", Seen::Begin).empty(); })) << "never reached the box";
  w.frames(10);
  EXPECT_NEAR(w.pos(Who::Fire).y, 1.32f, 0.03f) << "not standing on the box";
  const Seen landing = w.rec(Who::Fire).with("Block", Seen::Begin)[0];
  EXPECT_TRUE(w.state(Who::Fire).ground) << "Box2D reported " << landing.points << " contact points, p0.y " << landing.p0.y << ", pivot "
                                         << landing.pivotY;
  EXPECT_TRUE(near(w.state(Who::Fire).moveDirection, {0, 1})) << "MoveDirection " << str(w.state(Who::Fire).moveDirection);
  EXPECT_EQ(w.parent(Who::Fire), nullptr);
  w.key(Key::Up, true);
  w.frames();
  EXPECT_FLOAT_EQ(w.vy(Who::Fire), 6.5f) << "no jump from the box";
}

// ------------------------------------------------------------------------------------------------
// The other character: something to stand on, never a parent, never a revival point.

/// The ice character stands on the floor, jumps, drifts right over the fire character's head and
/// lands there. `takeOffPoint` is the revival point once the floor contact has ended: the contact's
/// last report, on the jump's first step, still moves it.
void jumpIceOntoFire(World& w, Vec3* takeOffPoint = nullptr) {
  ASSERT_NO_FATAL_FAILURE(w.load("phys-stack.json"));
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Ice).ground && w.rec(Who::Ice).with("Floor", Seen::Continue).size() > 2; }));
  w.key(Key::Up, true);
  w.frames();
  w.key(Key::Up, false);
  ASSERT_FALSE(w.state(Who::Ice).ground);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Ice).with("Floor", Seen::End).empty(); }));
  if (takeOffPoint) *takeOffPoint = w.state(Who::Ice).hs;
  ASSERT_TRUE(w.runUntil([&] { return w.pos(Who::Ice).y > 1.6f; }));  // clear of the fire character's top
  w.key(Key::Right, true);
  ASSERT_TRUE(w.runUntil([&] { return w.pos(Who::Ice).x >= w.pos(Who::Fire).x - 0.1f; }));
  w.key(Key::Right, false);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Ice).with("Fire", Seen::Begin).empty(); })) << "missed the head";
  w.frames(10);
  ASSERT_GT(w.pos(Who::Ice).y, w.pos(Who::Fire).y + 0.9f) << "not on top";
  ASSERT_FALSE(w.rec(Who::Ice).with("Fire", Seen::Continue).empty());
}

TEST(CharacterPhysicsOtherCharacter, StandingOnItNeitherParentsNorMovesTheRevivalPoint) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-stack.json"));
  w.runUntil([&] { return w.state(Who::Ice).ground; });
  w.frames(3);
  ASSERT_NEAR(w.state(Who::Ice).hs.y, 1.0f, 0.02f) << "the floor should have set the revival point";
  World stacked;
  Vec3 floorPoint;
  ASSERT_NO_FATAL_FAILURE(jumpIceOntoFire(stacked, &floorPoint));
  ASSERT_NEAR(floorPoint.y, 1.0f, 0.1f) << "the revival point should still be over the floor";
  const State s = stacked.state(Who::Ice);
  EXPECT_EQ(stacked.parent(Who::Ice), nullptr);
  EXPECT_EQ(s.hs, floorPoint) << "moved to (" << s.hs.x << ", " << s.hs.y << ")";
  EXPECT_TRUE(near(s.moveDirection, {0, 1}));
  // The fire character underneath is not affected either.
  EXPECT_EQ(stacked.parent(Who::Fire), stacked.find("Floor"));
  EXPECT_NEAR(stacked.state(Who::Fire).hs.y, 1.0f, 0.02f);
}

TEST(CharacterPhysicsOtherCharacter, StandingOnItGivesGroundToJumpAgain) {
  World w;
  ASSERT_NO_FATAL_FAILURE(jumpIceOntoFire(w));
  const Seen landing = w.rec(Who::Ice).with("Fire", Seen::Begin)[0];
  EXPECT_TRUE(w.state(Who::Ice).ground) << "Box2D reported " << landing.points << " contact points, p0.y " << landing.p0.y << ", pivot "
                                        << landing.pivotY;
  w.key(Key::Up, true);
  w.frames();
  EXPECT_FLOAT_EQ(w.vy(Who::Ice), 6.5f) << "no jump from the other character's head";
}

// ------------------------------------------------------------------------------------------------
// A wall touching the character at two heights becomes the side obstacle and blocks running into
// it; running away forgets it.

TEST(CharacterPhysicsWall, RunningIntoAWallStopsThereAndRunningAwayForgetsIt) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-wall.json"));
  GameObject* wall = w.find("Wall");
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Ice).ground; }));
  w.key(Key::Right, true);
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Ice).objCan == wall; })) << "the wall never became the obstacle";
  const std::vector<Seen> hit = w.rec(Who::Ice).with("Wall", Seen::Begin);
  ASSERT_EQ(hit.size(), 1u);
  ASSERT_EQ(hit[0].points, 2);
  EXPECT_NE(hit[0].p0.y, hit[0].p1.y) << "the fixture should touch at two heights";
  const float stoppedAt = w.pos(Who::Ice).x;
  for (int f = 0; f < 20; ++f) {
    w.frames();
    EXPECT_LE(w.pos(Who::Ice).x, stoppedAt + 1e-4f) << "frame " << f;
    EXPECT_EQ(w.state(Who::Ice).objCan, wall) << "frame " << f;
  }
  EXPECT_TRUE(w.state(Who::Ice).ground);
  EXPECT_EQ(w.parent(Who::Ice), w.find("Floor"));
  EXPECT_TRUE(near(w.state(Who::Ice).moveDirection, {0, 1})) << "the wall's normal was taken";
  w.key(Key::Right, false);
  w.key(Key::Left, true);
  w.frames(2);
  EXPECT_EQ(w.state(Who::Ice).objCan, nullptr);
  EXPECT_LT(w.pos(Who::Ice).x, stoppedAt - 0.04f);
  EXPECT_EQ(w.rec(Who::Ice).with("Wall", Seen::End).size(), 1u);
}

// ------------------------------------------------------------------------------------------------
// Head bumps. The contact begins above the pivot, so it neither lands nor blocks; ground stays
// false until the character lands again.

TEST(CharacterPhysicsCeiling, AHeadBumpChangesNothingUntilTheCharacterLandsAgain) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-ceiling.json"));
  GameObject* ceiling = w.find("Ceiling");
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Ice).ground && w.rec(Who::Ice).with("Floor", Seen::Continue).size() > 2; }));
  w.key(Key::Up, true);
  w.frames();
  w.key(Key::Up, false);
  ASSERT_FALSE(w.state(Who::Ice).ground);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Ice).with("Floor", Seen::End).empty(); }, 5));
  const Vec3 hs = w.state(Who::Ice).hs;  // the floor's last report, on the jump's first step, moved it
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Ice).with("Ceiling", Seen::Begin).empty(); }, 40)) << "never reached the ceiling";
  const Seen bump = w.rec(Who::Ice).with("Ceiling", Seen::Begin)[0];
  ASSERT_EQ(bump.points, 2);
  ASSERT_GT(bump.p0.y, bump.pivotY);
  ASSERT_GT(bump.p1.y, bump.pivotY);
  const long bumpFrame = w.engine->time().frameCount();
  bool landed = false;
  for (int f = 0; f < 90 && !landed; ++f) {
    const State s = w.state(Who::Ice);
    landed = s.ground;
    if (landed) break;
    EXPECT_TRUE(near(s.moveDirection, {0, 1})) << "frame " << f << ": MoveDirection " << str(s.moveDirection);
    EXPECT_NE(w.parent(Who::Ice), ceiling) << "frame " << f;
    EXPECT_NE(s.objCan, ceiling) << "frame " << f << ": the bump stopped the rise, so no rising contact with it";
    EXPECT_EQ(s.hs, hs) << "frame " << f;
    w.frames();
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(w.engine->time().frameCount(), bumpFrame + 5);
  EXPECT_EQ(w.parent(Who::Ice), w.find("Floor"));
  EXPECT_EQ(w.rec(Who::Ice).with("Floor", Seen::Begin).size(), 2u);
}

// A ceiling that rises itself keeps touching the character while the character still moves up:
// two points at one height and a rising body make it the side obstacle until the contact ends.
TEST(CharacterPhysicsCeiling, ARisingCeilingBecomesTheObstacleWhileTheCharacterStillRises) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-ceiling.json"));
  GameObject* lift = w.find("Lift");
  w.steer(Who::Fire);
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Fire).ground; }));
  w.key(Key::Up, true);
  w.frames();
  w.key(Key::Up, false);
  ASSERT_FALSE(w.state(Who::Fire).ground);
  bool blocked = false;
  ASSERT_TRUE(w.runUntil([&] {
    blocked = blocked || (w.state(Who::Fire).objCan == lift && w.vy(Who::Fire) > 0.1f);
    return !w.rec(Who::Fire).with("Lift", Seen::End).empty();
  })) << "never touched the lift";
  const std::vector<Seen> touching = w.rec(Who::Fire).with("Lift", Seen::Continue);
  ASSERT_FALSE(touching.empty());
  for (const Seen& s : touching) {
    ASSERT_EQ(s.points, 2);
    ASSERT_EQ(s.p0.y, s.p1.y);
    ASSERT_GT(s.p0.y, s.pivotY);
  }
  EXPECT_TRUE(blocked) << "the lift never became the obstacle while the character rose";
  EXPECT_FALSE(w.state(Who::Fire).ground);
  EXPECT_EQ(w.state(Who::Fire).objCan, nullptr) << "the ended contact should clear the obstacle";
  EXPECT_EQ(w.parent(Who::Fire), nullptr);
}

// ------------------------------------------------------------------------------------------------
// A moving platform (a kinematic body shuttled by aroundMe) carries the character standing on it;
// jumping off leaves it behind.

TEST(CharacterPhysicsPlatform, RidesTheMovingPlatformAndJumpingOffDetaches) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-platform.json"));
  GameObject* platform = w.find("Platform");
  ASSERT_TRUE(w.runUntil([&] { return w.parent(Who::Ice) == platform; }, 60)) << "never got onto the platform";
  EXPECT_TRUE(w.state(Who::Ice).ground);
  EXPECT_TRUE(near(w.state(Who::Ice).moveDirection, {0, 1}));
  w.frames(2);
  const float iceX = w.pos(Who::Ice).x, platformX = platform->transform().position().x;
  w.frames(20);  // no key held
  const float carried = w.pos(Who::Ice).x - iceX, moved = platform->transform().position().x - platformX;
  ASSERT_GT(std::fabs(moved), 0.3f) << "the platform did not move";
  EXPECT_NEAR(carried, moved, 1e-3f);
  EXPECT_EQ(w.parent(Who::Ice), platform);
  w.key(Key::Up, true);
  w.frames();
  w.key(Key::Up, false);
  EXPECT_FLOAT_EQ(w.vy(Who::Ice), 6.5f);
  EXPECT_EQ(w.parent(Who::Ice), nullptr);
  const float leftAt = w.pos(Who::Ice).x, platformAt = platform->transform().position().x;
  w.frames(15);
  EXPECT_GT(std::fabs(platform->transform().position().x - platformAt), 0.2f);
  EXPECT_FLOAT_EQ(w.pos(Who::Ice).x, leftAt) << "still carried after the jump";
  EXPECT_EQ(w.parent(Who::Ice), nullptr);
}

// ------------------------------------------------------------------------------------------------
// Walking off a ledge ends the floor contact but keeps ground: one jump is left in mid-air.

TEST(CharacterPhysicsLedge, WalkingOffAnEdgeKeepsGroundForOneMidAirJump) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-floor.json"));
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Ice).ground; }));
  w.key(Key::Right, true);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(Who::Ice).with("Floor", Seen::End).empty(); })) << "never left the floor";
  w.key(Key::Right, false);
  w.frames(8);
  ASSERT_LT(w.pos(Who::Ice).y, 0.45f) << "not falling";
  ASSERT_LT(w.vy(Who::Ice), -0.5f);
  EXPECT_TRUE(w.state(Who::Ice).ground);
  EXPECT_EQ(w.parent(Who::Ice), nullptr);
  w.key(Key::Up, true);
  w.frames();
  EXPECT_FLOAT_EQ(w.vy(Who::Ice), 6.5f) << "no jump in mid-air";
  EXPECT_FALSE(w.state(Who::Ice).ground);
  // Up stays held: no second jump before landing, the body just rises and falls (6.5 / 9.8 s up).
  float previous = w.vy(Who::Ice);
  for (int f = 0; f < 50; ++f) {
    w.frames();
    EXPECT_LE(w.vy(Who::Ice), previous) << "jumped again, frame " << f;
    previous = w.vy(Who::Ice);
  }
  EXPECT_LT(previous, 0.0f);
}

// ------------------------------------------------------------------------------------------------
// The character that is not steered is pushed by the steered one, but never runs, flips or jumps.

struct PushCase {
  const char* name;
  Who steered, pushed;
  int runKey, backKey;
  float dir;  // sign of the push in x
};

void checkPush(const PushCase& c) {
  World w;
  ASSERT_NO_FATAL_FAILURE(w.load("phys-push.json"));
  w.steer(c.steered);
  ASSERT_TRUE(w.runUntil([&] { return w.state(Who::Fire).ground && w.state(Who::Ice).ground; }));
  GameObject* pushed = w.obj(c.pushed);
  auto* anim = pushed->getComponent<Animator>();
  const float startX = w.pos(c.pushed).x;
  // Checked every frame: the pushed character's own rules never act.
  auto idle = [&](const char* when) {
    const State s = w.state(c.pushed);
    EXPECT_EQ(s.move, (Vec2{0, 0})) << when;
    EXPECT_FALSE(anim->getBool("isRun")) << when;
    EXPECT_TRUE(s.faceRight) << when;
    EXPECT_GT(pushed->transform().localScale().x, 0) << when;
    EXPECT_LT(w.vy(c.pushed), 0.5f) << when;
    EXPECT_TRUE(s.ground) << when;
  };
  w.key(c.runKey, true);
  ASSERT_TRUE(w.runUntil([&] { return !w.rec(c.pushed).with(nameOf(c.steered), Seen::Begin).empty(); }, 60)) << "never touched";
  for (int f = 0; f < 30; ++f) {
    w.frames();
    idle("while pushed");
    EXPECT_NE(w.state(c.steered).objCan, pushed) << "the other character is never a side obstacle";
  }
  EXPECT_GT((w.pos(c.pushed).x - startX) * c.dir, 0.3f) << "not pushed along";
  w.key(c.runKey, false);
  w.key(c.backKey, true);
  w.frames(2);
  EXPECT_NE(w.state(c.steered).faceRight, c.dir > 0) << "the steered character should have turned";
  idle("while the steered one turns");
  w.key(c.backKey, false);
  w.key(Key::Up, true);
  w.frames();
  EXPECT_FLOAT_EQ(w.vy(c.steered), 6.5f) << "the steered character should have jumped";
  for (int f = 0; f < 20; ++f) {
    idle("while the steered one jumps");
    w.frames();
  }
}

TEST(CharacterPhysicsPush, TheCharacterNotSteeredIsPushedButNeverRunsFlipsOrJumps) {
  const PushCase cases[] = {
      {"ice steered pushes fire to the right", Who::Ice, Who::Fire, Key::Right, Key::Left, 1},
      {"fire steered pushes ice to the left", Who::Fire, Who::Ice, Key::Left, Key::Right, -1},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    checkPush(c);
  }
}

}  // namespace
