// SPDX-License-Identifier: MIT
// Running, jumping, facing and the movement step, driven by keys and the on-screen buttons.
#include <gtest/gtest.h>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/LoggedErrors.h"
#include "support/TestEngine.h"

using namespace platform;
using K = PlatformEvent::Kind;

namespace {

struct Movement : ::testing::Test {
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject *fire = nullptr, *ice = nullptr;
  FireController* fc = nullptr;
  IceController* ic = nullptr;
  // A character that threw while it ran fails the test.
  void TearDown() override { EXPECT_EQ(test::loggedErrors(*engine), ""); }

  // Has to return void, because gtest's ASSERT macros leave the function with a plain return.
  // Calling it again replaces all four pointers, so copies taken earlier must not be used.
  void load(const char* scene) {
    ASSERT_EQ(engine->loadSceneNow(test::fixture(scene)), std::nullopt);
    fire = engine->scene().findPath("Fire");
    ice = engine->scene().findPath("Ice");
    fc = fire->getComponent<FireController>();
    ic = ice->getComponent<IceController>();
  }
  // Only queues the event; nothing changes until the next frame runs. A key stays down until its
  // release is posted.
  void key(int code, bool down) { engine->post(PlatformEvent::key(code, down)); }
  void button(const char* name, K kind) { engine->post(PlatformEvent::control(kind, std::string("Controls/") + name)); }
  float vy(GameObject* o) { return o->getComponent<RigidBody>()->velocity().y; }
};

TEST_F(Movement, TheSteeringFlagPicksWhoRunsAndTheOtherStaysPut) {
  load("scenes/flat.json");
  test::frames(*engine, 30);  // settle on the floor
  const float fireX = fire->transform().position().x, iceX = ice->transform().position().x;
  key(Key::Right, true);
  test::frames(*engine, 30);
  EXPECT_GT(ice->transform().position().x - iceX, 1.0f);  // false at start: the ice character
  EXPECT_NEAR(fire->transform().position().x, fireX, 1e-3f);
  EXPECT_EQ(fc->move, (Vec2{0, 0}));
  CharacterLevel::steersFire = true;
  // Measured afresh because the ice character has already run; Fire has not moved, so its first
  // position still serves. The Right key is still down, so the flag alone decides who runs from
  // here.
  const float iceX2 = ice->transform().position().x;
  test::frames(*engine, 30);
  EXPECT_GT(fire->transform().position().x - fireX, 1.0f);
  EXPECT_NEAR(ice->transform().position().x, iceX2, 1e-3f);
}

TEST_F(Movement, LeftWinsOverRightAndTheCharacterFacesItsWay) {
  load("scenes/flat.json");
  test::frames(*engine, 10);
  button("ButtonRight", K::Press);
  key(Key::Left, true);
  // Two frames, because an on-screen button counts as held only from the second frame of its
  // press. After them both directions are really in force and left has to win.
  test::frames(*engine, 2);
  EXPECT_EQ(ic->move, (Vec2{-1, 0}));
  EXPECT_FALSE(ic->faceRight);
  EXPECT_LT(ice->transform().localScale().x, 0);
  EXPECT_TRUE(ice->getComponent<Animator>()->getBool("isRun"));
  key(Key::Left, false);
  // The right button was never released, so dropping the Left key lets it take over within one
  // frame, without a new press.
  test::frames(*engine, 1);
  EXPECT_EQ(ic->move, (Vec2{1, 0}));
  EXPECT_TRUE(ic->faceRight);
  EXPECT_GT(ice->transform().localScale().x, 0);
}

TEST_F(Movement, TheJumpButtonJumpsOnTheSecondFrameOfAPressOnly) {
  load("scenes/flat.json");
  test::frames(*engine, 30);
  ASSERT_TRUE(ic->ground);
  // Set by hand before the jump and expected false after it, which shows that starting a jump
  // resets it.
  ic->jumped = true;
  button("ButtonJump", K::Press);
  test::frames(*engine, 1);  // PressedDown: no jump
  EXPECT_TRUE(ic->ground);
  button("ButtonJump", K::Release);
  // Gives the button time to go through Released back to None, so the next press starts over with
  // PressedDown.
  test::frames(*engine, 3);
  EXPECT_TRUE(ic->ground) << "a one-frame press jumped";
  button("ButtonJump", K::Press);
  test::frames(*engine, 1);
  EXPECT_TRUE(ic->ground);
  test::frames(*engine, 1);  // Held: the jump starts in this frame
  EXPECT_FALSE(ic->ground);
  EXPECT_FALSE(ic->jumped);
  // The full take-off speed, read at the end of the frame in which the jump starts.
  EXPECT_FLOAT_EQ(vy(ice), 6.5f);
  // One sound for two presses: the one-frame press played nothing.
  EXPECT_EQ(ice->getComponent<AudioSource>()->playCount(), 1);
}

TEST_F(Movement, TheUpArrowJumpsInTheFrameItIsHeld) {
  load("scenes/flat.json");
  test::frames(*engine, 30);
  ic->jumped = true;
  key(Key::Up, true);
  // One frame is enough for a key, while the on-screen button needs a second one to be read as
  // held.
  test::frames(*engine, 1);
  EXPECT_FALSE(ic->ground);
  EXPECT_FLOAT_EQ(vy(ice), 6.5f);
}

TEST_F(Movement, HoldingJumpJumpsAgainTheFrameAfterLanding) {
  load("scenes/flat.json");
  test::frames(*engine, 30);
  ic->jumped = true;
  key(Key::Up, true);
  long landedFrame = -1, secondJumpFrame = -1;
  bool wasAirborne = false;
  // Stops at the second jump or after 200 frames; in the latter case a frame number stays at -1
  // and the checks below fail.
  for (int f = 0; f < 200 && secondJumpFrame < 0; ++f) {
    const bool groundBefore = ic->ground;
    test::frames(*engine, 1);
    if (!ic->ground) wasAirborne = true;
    // A landing is the change from not grounded to grounded after having been in the air. Without
    // `wasAirborne` and `groundBefore` the character standing at the start could be taken for one
    // that has just landed.
    if (wasAirborne && landedFrame < 0 && ic->ground && !groundBefore) landedFrame = engine->time().frameCount();
    // Demands a later frame than the landing. If landing is seen in frame 80, the jump must show
    // in frame 81.
    if (landedFrame > 0 && engine->time().frameCount() > landedFrame && !ic->ground) secondJumpFrame = engine->time().frameCount();
  }
  ASSERT_GT(landedFrame, 0);
  EXPECT_EQ(secondJumpFrame, landedFrame + 1);
}

TEST_F(Movement, NoInputWhileCanMoveIsFalseButJumpingStillAllowed) {
  load("scenes/flat.json");
  test::frames(*engine, 30);
  // Blocks running only: the Right key below has no effect, while the Up key still starts a jump.
  IceController::canMove = false;
  ic->jumped = true;
  const float x = ice->transform().position().x;
  key(Key::Right, true);
  key(Key::Up, true);
  test::frames(*engine, 1);
  EXPECT_EQ(ic->move, (Vec2{0, 0}));
  EXPECT_FALSE(ice->getComponent<Animator>()->getBool("isRun"));
  EXPECT_FALSE(ic->ground);  // jumped
  test::frames(*engine, 10);
  EXPECT_NEAR(ice->transform().position().x, x, 1e-3f);
}

// W and Space jump as Up does; A and D run as Left and Right do.
TEST_F(Movement, TheLetterKeysAndSpaceRunAndJumpAsTheArrowsDo) {
  struct Row {
    int code;
    Vec2 move;
    bool jumps;
  } rows[] = {{Key::A, {-1, 0}, false}, {Key::D, {1, 0}, false}, {Key::W, {0, 0}, true}, {Key::Space, {0, 0}, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    load("scenes/flat.json");
    test::frames(*engine, 30);
    ASSERT_TRUE(ic->ground);
    key(r.code, true);
    test::frames(*engine, 1);
    EXPECT_EQ(ic->move, r.move);
    EXPECT_EQ(!ic->ground, r.jumps);
    key(r.code, false);
  }
}

// A jump asked for in the air is kept for 0.1 s: let go up to then before landing, it is made on
// landing; asked for earlier, it is dropped. A press that already jumped is never kept.
TEST_F(Movement, AJumpPressedJustBeforeLandingJumpsOnLanding) {
  struct Row {
    const char* name;
    int framesBeforeLanding;  // frames from the release to the landing frame
    bool jumpsOnLanding;
  } rows[] = {{"let go 1 frame before", 1, true}, {"let go 0.1 s before", 6, true}, {"let go 0.15 s before", 9, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    load("scenes/flat.json");
    test::frames(*engine, 30);
    // A first jump, with the key let go at once; then find the frame it lands in.
    key(Key::Up, true);
    test::frames(*engine, 1);
    key(Key::Up, false);
    ASSERT_FALSE(ic->ground);
    int landing = 0;
    for (int f = 1; f < 200 && !ic->ground; ++f) {
      test::frames(*engine, 1);
      landing = f;
    }
    ASSERT_TRUE(ic->ground) << "never landed";
    ASSERT_GT(landing, 20);
    // The same jump again, this time pressing Up for 3 frames shortly before that landing frame.
    load("scenes/flat.json");
    test::frames(*engine, 30);
    key(Key::Up, true);
    test::frames(*engine, 1);
    key(Key::Up, false);
    test::frames(*engine, landing - r.framesBeforeLanding - 3);
    ASSERT_FALSE(ic->ground);
    key(Key::Up, true);
    test::frames(*engine, 3);
    key(Key::Up, false);
    test::frames(*engine, r.framesBeforeLanding - 1);
    ASSERT_FALSE(ic->ground) << "landed early";
    test::frames(*engine, 1);  // the landing frame
    EXPECT_EQ(vy(ice) == 6.5f && !ic->ground, r.jumpsOnLanding) << "vy " << vy(ice) << ", ground " << ic->ground;
    test::frames(*engine, 10);
    EXPECT_EQ(vy(ice) > 1, r.jumpsOnLanding) << "vy " << vy(ice);
  }
  // A press that jumped, let go just before it comes back down (a tiny hop under a low ceiling
  // would do that), makes no second jump.
  load("scenes/flat.json");
  test::frames(*engine, 30);
  key(Key::Up, true);
  test::frames(*engine, 1);
  ASSERT_FALSE(ic->ground);
  test::frames(*engine, 70);
  key(Key::Up, false);
  int airborne = 0;
  while (!ic->ground && airborne < 100) test::frames(*engine, 1), ++airborne;
  ASSERT_TRUE(ic->ground);
  test::frames(*engine, 3);
  EXPECT_TRUE(ic->ground) << "jumped again on landing";
}

// The on-screen jump button keeps its rule when buffered: a press read only as PressedDown (one
// frame) never jumps, not even on landing.
TEST_F(Movement, AOneFrameTapOfTheJumpButtonInTheAirIsNotKept) {
  int landing = 0;
  for (bool tap : {false, true}) {
    load("scenes/flat.json");
    test::frames(*engine, 30);
    key(Key::Up, true);
    test::frames(*engine, 1);
    key(Key::Up, false);
    if (tap) {
      test::frames(*engine, landing - 3);
      ASSERT_FALSE(ic->ground);
      button("ButtonJump", K::Press);
      test::frames(*engine, 1);
      button("ButtonJump", K::Release);
    }
    int f = tap ? landing - 2 : 0;
    while (!ic->ground && f < 200) test::frames(*engine, 1), ++f;
    ASSERT_TRUE(ic->ground);
    landing = f;
  }
  test::frames(*engine, 3);
  EXPECT_TRUE(ic->ground);
}

// The movement step itself, on a floating character so nothing else moves it.
struct MovementStep : Movement {
  void SetUp() override {
    load("scenes/floating.json");
    test::frames(*engine, 2);
  }
  // Returns how far a single call of the physics step moved Fire. No frame runs in between, so
  // input handling can't overwrite `move`.
  Vec3 stepOnce(Vec2 move) {
    const Vec3 before = fire->transform().position();
    fc->move = move;
    fc->onPhysicsStep();
    return fire->transform().position() - before;
  }
};

TEST_F(MovementStep, SpeedIsPlayerSpeedTimesTheSmoothedFrameTimePerStep) {
  ASSERT_FLOAT_EQ(engine->time().smoothDeltaTime(), 1.0f / 60.0f);
  fc->ground = false;
  Vec3 d = stepOnce({1, 0});
  // Speed 3 at a smoothed frame time of 1/60 gives 0.05 units per step; the speed of 5 set below
  // gives about 0.083.
  EXPECT_FLOAT_EQ(d.x, 3.0f / 60.0f);
  EXPECT_FLOAT_EQ(d.y, 0);
  fc->playerSpeed = 5;
  d = stepOnce({-1, 0});
  EXPECT_FLOAT_EQ(d.x, -5.0f / 60.0f);
}

TEST_F(MovementStep, OnTheGroundItFollowsTheSurfaceTangent) {
  fc->ground = true;
  fc->MoveDirection = {-0.6f, 0.8f};  // a slope rising to the right
  Vec3 d = stepOnce({1, 0});
  // The tangent of a normal (x, y) is (y, -x), here (0.8, 0.6). Three units per second for 1/60
  // second give 0.04 across and 0.03 up.
  EXPECT_NEAR(d.x, 3 * 0.8f / 60, 1e-6f);
  EXPECT_NEAR(d.y, 3 * 0.6f / 60, 1e-6f);
  fc->MoveDirection = {0, 0};  // never stood on anything: no movement at all
  d = stepOnce({1, 0});
  EXPECT_EQ(d, (Vec3{0, 0, 0}));
}

TEST_F(MovementStep, AnObstacleBlocksMovesTowardItAndIsForgottenWhenMovingAway) {
  GameObject* thing = engine->scene().findPath("Thing");
  fc->ground = false;
  struct Row {
    float obstacleDx;
    Vec2 move;
    bool moves;
  } rows[] = {{1, {1, 0}, false}, {1, {-1, 0}, true}, {-1, {-1, 0}, false}, {-1, {1, 0}, true}, {0, {1, 0}, false}, {0, {-1, 0}, true}};
  for (const Row& r : rows) {
    thing->transform().setPosition(fire->transform().position() + Vec3{r.obstacleDx, 0, 0});
    fc->ObjCan.reset(thing);
    Vec3 d = stepOnce(r.move);
    EXPECT_EQ(d.x != 0, r.moves) << "obstacle at " << r.obstacleDx << ", move " << r.move.x;
    EXPECT_EQ(static_cast<bool>(fc->ObjCan), !r.moves);
  }
  // One met through a contact blocks on the side it was met on, wherever its object lies: a level's
  // terrain is one object at the origin, with walls on both sides of a character.
  for (float side : {1.0f, -1.0f}) {
    thing->transform().setPosition(fire->transform().position() + Vec3{-5 * side, 0, 0});
    Contact wall;
    wall.other = thing;
    wall.pointCount = 2;
    const Vec2 at = fire->transform().position().xy();
    wall.points[0] = {at + Vec2{0.4f * side, -0.3f}, {-side, 0}};
    wall.points[1] = {at + Vec2{0.4f * side, 0.3f}, {-side, 0}};
    fc->onContactBegin(wall);
    ASSERT_EQ(fc->ObjCan.get(), thing);
    EXPECT_EQ(stepOnce({side, 0}).x, 0) << "ran into the wall on side " << side;
    EXPECT_NE(stepOnce({-side, 0}).x, 0) << "could not leave the wall on side " << side;
    EXPECT_FALSE(fc->ObjCan);
  }
  // A destroyed obstacle counts as none.
  fc->ObjCan.reset(thing);
  engine->scene().destroy(thing);
  test::frames(*engine);
  EXPECT_NE(stepOnce({1, 0}).x, 0);
}

}  // namespace
