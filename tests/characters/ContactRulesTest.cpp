// SPDX-License-Identifier: MIT
// The characters' contact handlers, fed contacts by hand so each rule is seen on its own.
#include <gtest/gtest.h>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/LoggedErrors.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Checks, row by row, how a character controller reacts to one contact it is handed, without
// letting the physics make that contact. The fixture loads a scene and keeps the Fire object with
// its controller; `make` turns a table row into a `Contact` placed around Fire's position. The
// table test sets the controller's fields to known values, calls the begin or the continue
// handler, and compares ground flag, surface normal, parent, obstacle and revival point with the
// row. The tests after the table build their contacts directly, for the end handler and for the
// ice character. The first frame must have run and the fields must be reset before a handler is
// called, or an earlier value could pass for a result.
enum class Phase { Begin, Continue };

// One row of the table: the contact to build, the vertical speed it arrives at, and the state
// expected after a single handler call. The rows are aggregate initialisers, so the order of these
// fields is the order of the columns; moving a field silently shifts neighbouring values of the
// same type.
struct ContactCase {
  const char* name;
  Phase phase;
  const char* other;         // object name in floating.json
  std::vector<Vec2> points;  // relative to the character's pivot (y < 0: below it)
  Vec2 normal;
  bool enabled;
  float vy;  // vertical velocity of the character when the contact arrives
  // Expected afterwards:
  bool ground;
  // The normal that the handler stores, not a direction of travel: a flat floor gives (0, 1).
  Vec2 moveDirection;  // (9, 9): left as it was
  bool parented;
  // True when the touched object ends up in `ObjCan`, which the movement step consults before
  // moving the character sideways.
  bool obstacle;
  bool revivalPointMoved;
};

constexpr Vec2 kUnchanged{9, 9};
constexpr Vec2 kUp{0, 1};
constexpr Vec2 kSlope{-0.6f, 0.8f};
// The steepest slope still stood on (60 degrees), a steeper one, and a step's corner met from the
// side: almost level, never exactly.
constexpr Vec2 kSteepest{-0.866f, 0.5f};
constexpr Vec2 kTooSteep{-0.906f, 0.423f};
constexpr Vec2 kCorner{-0.984f, 0.176f};

struct ContactRules : ::testing::TestWithParam<ContactCase> {
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject* fire = nullptr;
  FireController* ctl = nullptr;
  void SetUp() override {
    ASSERT_EQ(engine->loadSceneNow(test::fixture("scenes/floating.json")), std::nullopt);
    test::frames(*engine);
    fire = engine->scene().findPath("Fire");
    ctl = fire->getComponent<FireController>();
  }
  void TearDown() override { EXPECT_EQ(test::loggedErrors(*engine), ""); }
  Contact make(const ContactCase& c) {
    Contact k;
    k.other = engine->scene().findPath(c.other);
    k.pointCount = static_cast<int>(c.points.size());
    const Vec3 at = fire->transform().position();
    for (std::size_t i = 0; i < c.points.size() && i < 2; ++i) k.points[i] = {at.xy() + c.points[i], c.normal};
    k.enabled = c.enabled;
    return k;
  }
};

TEST_P(ContactRules, SetGroundNormalParentAndObstacle) {
  const ContactCase& c = GetParam();
  ctl->ground = false;
  ctl->MoveDirection = kUnchanged;
  // Zero marks the revival point as untouched: the check below takes any other value as a move.
  ctl->hs = {0, 0, 0};
  // Sideways speed is zero, so the rows differ only in `vy`: 0 for standing, 2 for rising.
  fire->getComponent<RigidBody>()->setVelocity({0, c.vy});
  const Contact k = make(c);
  if (c.phase == Phase::Begin) ctl->onContactBegin(k);
  else ctl->onContactContinue(k);
  EXPECT_EQ(ctl->ground, c.ground);
  EXPECT_EQ(ctl->MoveDirection, c.moveDirection);
  // Compares with the touched object itself, so a false result only says that Fire is not a child
  // of that object.
  EXPECT_EQ(fire->transform().parent() == k.other, c.parented);
  EXPECT_EQ(ctl->ObjCan.get() == k.other, c.obstacle);
  EXPECT_EQ(ctl->hs != (Vec3{0, 0, 0}), c.revivalPointMoved);
  if (c.revivalPointMoved) {
    // The revival point is one unit above the first contact point, with z at 0. For a point 0.5
    // below the pivot this comes to 0.5 above the pivot.
    EXPECT_EQ(ctl->hs, (Vec3{k.points[0].point.x, k.points[0].point.y + 1, 0}));
  }
}

const Vec2 below{0, -0.5f}, below2{0.3f, -0.5f}, above{0, 0.5f}, above2{0.3f, 0.5f}, side1{0.4f, -0.3f}, side2{0.4f, 0.3f};
const Vec2 wallN{-1, 0};
using P = Phase;
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRules,
    ::testing::Values(
        // begin: surfaces
        ContactCase{"flatFloorTwoPoints", P::Begin, "Thing", {below, below2}, kUp, true, 0, true, kUp, true, false, false},
        ContactCase{"slopeOnePoint", P::Begin, "Thing", {below}, kSlope, true, 0, true, kSlope, true, false, false},
        ContactCase{"wallOnePointBelow", P::Begin, "Thing", {below}, wallN, true, 0, false, kUnchanged, false, true, false},
        // Only a surface to stand on is ground: a steeper slope or a corner is a side obstacle.
        ContactCase{"steepestSlopeStood", P::Begin, "Thing", {below}, kSteepest, true, 0, true, kSteepest, true, false, false},
        ContactCase{"tooSteepIsObstacle", P::Begin, "Thing", {below}, kTooSteep, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"cornerIsObstacle", P::Begin, "Thing", {below}, kCorner, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"cornerTwoPointsIsObstacle", P::Begin, "Thing", {below, below2}, kCorner, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"boxCornerNoGround", P::Begin, "Crate", {below}, kCorner, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"otherCharacterSideNoGround", P::Begin, "Ice", {below}, kTooSteep, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"risingPastACornerTopNoGround", P::Begin, "Thing", {below}, kSteepest, true, 2, false, kUnchanged, false, false, false},
        ContactCase{"risingPastABoxNoGround", P::Begin, "Crate", {below}, kUp, true, 2, false, kUnchanged, false, false, false},
        ContactCase{"onePointAtHeight", P::Begin, "Thing", {{0, 0}}, kUp, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"wallTwoHeights", P::Begin, "Thing", {side1, side2}, wallN, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"ceilingTwoPoints", P::Begin, "Thing", {above, above2}, {0, -1}, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"disabledFloor", P::Begin, "Thing", {below, below2}, kUp, false, 0, false, kUnchanged, false, false, false},
        ContactCase{"ownPoolNoParent", P::Begin, "Lava", {below, below2}, kUp, true, 0, true, kUp, false, false, false},
        // begin: boxes and the other character
        ContactCase{"boxWellBelow", P::Begin, "Crate", {below}, kSlope, true, 0, true, kSlope, false, false, false},
        ContactCase{"boxJustBelow", P::Begin, "Crate", {{0, -0.4f}}, kSlope, true, 0, true, kUnchanged, false, false, false},
        ContactCase{"boxTwoPoints", P::Begin, "Crate", {below, below2}, kUp, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"boxDisabledStillCounts", P::Begin, "Crate", {below}, kUp, false, 0, true, kUp, false, false, false},
        ContactCase{"otherCharacterLikeABox", P::Begin, "Ice", {below}, kUp, true, 0, true, kUp, false, false, false},
        // continue
        // Coming to rest on a surface is a landing too (one brushed on the way up gave no ground).
        ContactCase{"standRides", P::Continue, "Thing", {below}, kSlope, true, 0, true, kSlope, true, false, true},
        ContactCase{"risingOnlyMovesRevivalPoint", P::Continue, "Thing", {below}, kSlope, true, 2, false, kUnchanged, false, false, true},
        // A wall's side is no place to be revived: the revival point stays over ground.
        ContactCase{"wallWhileStanding", P::Continue, "Thing", {below}, wallN, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"cornerWhileStanding", P::Continue, "Thing", {below}, kCorner, true, 0, false, kUnchanged, false, true, false},
        ContactCase{"tooSteepTwoPoints", P::Continue, "Thing", {below, below2}, kTooSteep, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"boxCornerKeepsNormal", P::Continue, "Crate", {below}, kCorner, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"twoPointsRideFlat", P::Continue, "Thing", {below, below2}, kUp, true, 0, true, kUp, true, false, true},
        ContactCase{"headBumpRising", P::Continue, "Thing", {above, above2}, {0, -1}, true, 2, false, kUnchanged, false, true, false},
        ContactCase{"ceilingNotRising", P::Continue, "Thing", {above, above2}, {0, -1}, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"deadlyPoolIgnored", P::Continue, "Water", {below}, kUp, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"blackIgnored", P::Continue, "Goo", {below}, kUp, true, 0, false, kUnchanged, false, false, false},
        ContactCase{"otherCharacterGroundOnly", P::Continue, "Ice", {below}, kUp, true, 0, true, kUnchanged, false, false, false},
        ContactCase{"boxSetsNormalAndGround", P::Continue, "Crate", {below}, kSlope, true, 0, true, kSlope, false, false, false},
        ContactCase{"ownPoolStandsNoParent", P::Continue, "Lava", {below}, kUp, true, 0, true, kUp, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRules, EndDetachesFromTheParentAndForgetsTheObstacle) {
  GameObject* thing = engine->scene().findPath("Thing");
  fire->transform().setParent(thing);
  ctl->ObjCan.reset(thing);
  // Taken after the parenting, so the later comparison shows that letting go of the parent doesn't
  // shift the character in the world.
  const Vec3 world = fire->transform().position();
  Contact k;
  k.other = thing;
  ctl->onContactEnd(k);
  EXPECT_EQ(fire->transform().parent(), nullptr);
  EXPECT_EQ(fire->transform().position(), world);
  EXPECT_FALSE(ctl->ObjCan);
  EXPECT_FALSE(fire->getComponent<Animator>()->getBool("isRun"));
}

TEST_F(ContactRules, ADisabledEndKeepsTheParentButStillClearsTheObstacle) {
  GameObject* thing = engine->scene().findPath("Thing");
  fire->transform().setParent(thing);
  ctl->ObjCan.reset(thing);
  Contact k;
  k.other = thing;
  // The only difference from the test above: with the contact disabled the parent survives,
  // whereas the obstacle is dropped in both cases.
  k.enabled = false;
  ctl->onContactEnd(k);
  EXPECT_EQ(fire->transform().parent(), thing);
  EXPECT_FALSE(ctl->ObjCan);
}

TEST_F(ContactRules, IceGetsSpeedAndJumpBackWhenLeavingSnowOrFrost) {
  auto* ice = engine->scene().findPath("Ice")->getComponent<IceController>();
  for (const char* name : {"Snow", "Frost"}) {
    // Both values are spoilt anew for each name, so Frost has to restore them itself and can't
    // profit from what Snow did. `canJump` is static and belongs to the class, not to this
    // character.
    ice->playerSpeed = 1;
    IceController::canJump = false;
    Contact k;
    k.other = engine->scene().findPath(name);
    ice->onContactEnd(k);
    EXPECT_FLOAT_EQ(ice->playerSpeed, 3.0f) << name;
    EXPECT_TRUE(IceController::canJump) << name;
  }
  // Fire ignores snow.
  ctl->playerSpeed = 1;
  Contact k;
  k.other = engine->scene().findPath("Snow");
  ctl->onContactEnd(k);
  EXPECT_FLOAT_EQ(ctl->playerSpeed, 1.0f);
}

TEST_F(ContactRules, IceReadsTheTagsTheOtherWayRound) {
  GameObject* iceObj = engine->scene().findPath("Ice");
  auto* ice = iceObj->getComponent<IceController>();
  Contact k;
  k.other = engine->scene().findPath("Water");  // its own pool: stands, no parent
  k.pointCount = 2;
  // The points are laid around the ice character's own position, which is why `make` is not used
  // here.
  const Vec2 at = iceObj->transform().position().xy();
  k.points[0] = {at + below, kUp};
  k.points[1] = {at + below2, kUp};
  ice->onContactBegin(k);
  EXPECT_TRUE(ice->ground);
  EXPECT_EQ(iceObj->transform().parent(), nullptr);
  // Cleared so that the second begin has to set it again.
  ice->ground = false;
  k.other = fire;  // the fire character is something to stand on, like a box
  // One point, as in the table's box rows that ground the character; there a box touched at two
  // points grounds nobody.
  k.pointCount = 1;
  ice->onContactBegin(k);
  EXPECT_TRUE(ice->ground);
  EXPECT_EQ(iceObj->transform().parent(), nullptr);
}

}  // namespace
