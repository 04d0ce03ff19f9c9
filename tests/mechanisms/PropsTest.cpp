// SPDX-License-Identifier: MIT
// The small props: movers shuttling and spinning, boxes that vanish under their own character,
// snow throwers and their snowballs, lift zones and the snow and ice that slow the ice character.
#include <gtest/gtest.h>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "mechanisms/BoxReturn.h"
#include "mechanisms/MechanismFixture.h"
#include "mechanisms/aroundMe.h"
#include "mechanisms/snowBall.h"
#include "platform/pictures/Animator.h"
#include "support/TestEngine.h"

namespace {

using test::json;
using test::mapObject;
using test::point;

// Arrival as the mover counts it: closer than 0.00001.
bool samePlace(platform::Vec3 a, platform::Vec3 b) { return (a - b).length() < 1e-5f; }

struct Props : test::MechanismFixture {
  bool logged(const std::string& line) { return logHas(line); }
  // Counts lines equal to the whole text, so "1" is not found inside a longer line. It tells one
  // occurrence from several, which logged() cannot.
  int logCount(const std::string& line) {
    int n = 0;
    for (auto& l : e().log().lines()) n += l == line;
    return n;
  }
};

// The mover starts at x 0 with its ends at -2 and 4. At 2 units per second the first leg takes 60
// frames and the full crossing of 6 units takes 180.
TEST_F(Props, AMoverGoesToItsFirstEndThenShuttlesMirroringOnlyAsAnEnemy) {
  for (bool enemy : {true, false}) {
    SCOPED_TRACE(enemy ? "enemy" : "platform");
    // The old engine goes before build() makes the next case's scene, so each case starts with the
    // mover at x 0 again.
    engine.reset();
    build(json::array(
        {mapObject("Platform", "Mover", 0, 4, {{"", {{"aroundMe", {{"pos1", "End1"}, {"pos2", "End2"}, {"speed", 2}, {"enemy", enemy}}}}}}),
         point("End1", -2, 4), point("End2", 4, 4)}));
    const float mirrored = enemy ? -1.0f : 1.0f;
    // 2 units at 2 units per second: a second to the first end.
    ASSERT_TRUE(runUntil([&] { return samePlace(at("Mover"), at("End1")); }, 65));
    EXPECT_FLOAT_EQ(object("Mover").transform().localScale().x, mirrored);
    // Frames are counted from the arrival at the first end. The limit of 300 keeps a mover that
    // misses its end from hanging the test.
    int frames = 0;
    while (!samePlace(at("Mover"), at("End2")) && frames < 300) run(), ++frames;
    EXPECT_NEAR(frames, 180, 1) << "6 units to the other end";
    EXPECT_FLOAT_EQ(object("Mover").transform().localScale().x, 1) << "mirrored back (or never mirrored)";
    run(30);
    // Half a second after the turn it has covered 1 of the 6 units, from x 4 back to 3.
    EXPECT_NEAR(at("Mover").x, 3, 0.05f) << "and back toward the first end";
  }
}

// A character riding a platform keeps the revival point of the ground it last stood on: revived
// where the platform was, it would fall into whatever the platform crosses.
TEST_F(Props, ARevivalPointIsNeverTakenFromAMovingPlatform) {
  build(json::array({mapObject("Platform", "Ferry", 0, 2, {{"", {{"aroundMe", {{"pos1", "End1"}, {"pos2", "End2"}, {"speed", 1}}}}}}),
                     point("End1", -2, 2), point("End2", 4, 2)}));
  // getComponent() returns a pointer, so [0] merely dereferences it.
  auto& character = fire().getComponent<FireController>()[0];
  run(20);
  // A copy, because the character may write hs again while the test goes on; the comparison at the
  // end needs the value from the floor.
  const platform::Vec3 onTheFloor = character.hs;
  ASSERT_NEAR(onTheFloor.y, 1, 0.05f) << "a unit over the floor it stands on";
  teleport(fire(), {at("Ferry").x, at("Ferry").y + 0.8f, 0});
  run(30);
  // These two checks prove that the character really stands on the platform. Without them an
  // unchanged hs could just mean that it was still falling.
  ASSERT_TRUE(character.ground);
  ASSERT_GT(fire().transform().position().y, 2) << "riding the platform";
  EXPECT_EQ(character.hs.x, onTheFloor.x);
  EXPECT_EQ(character.hs.y, onTheFloor.y);
}

TEST_F(Props, AMoverWithoutEndsSpinsByItsStepEveryFrameEvenWhilePaused) {
  build(json::array({mapObject("Platform", "Spinner", 0, 4, {{"", {{"aroundMe", {{"z", 2}}}}}})}));
  const float before = object("Spinner").transform().rotation();
  run(10);
  // The step is in degrees per frame, not per second: 10 frames of 2 give 20. The next 10 frames,
  // at time scale 0, must add another 20, so the total from the same start is 40.
  EXPECT_NEAR(object("Spinner").transform().rotation() - before, 20, 1e-3f);
  setTimeScale(0);
  run(10);
  EXPECT_NEAR(object("Spinner").transform().rotation() - before, 40, 1e-3f);
}

TEST_F(Props, AVanishingBoxGoesOnlyUnderItsOwnCharacterFromAnySide) {
  struct Case {
    const char* box;
    bool fire;  // which character touches it
    bool fromTheSide;
    bool vanishes;
  };
  // Touching from above and from the side are both tried with the matching character, and each box
  // also meets the other one, which must leave it standing.
  for (Case c : {Case{"FireBox", true, false, true}, Case{"FireBox", true, true, true}, Case{"FireBox", false, false, false},
                 Case{"IceBox", false, true, true}, Case{"IceBox", true, true, false}}) {
    SCOPED_TRACE(std::string(c.box) + (c.fire ? " fire" : " ice") + (c.fromTheSide ? " side" : " top"));
    engine.reset();
    build(json::array({mapObject(c.box, "Crate", 0, 0.5f)}));
    platform::GameObject& who = c.fire ? fire() : ice();
    // The flag is set to the character under test, so that the Right key posted below moves that
    // one.
    InputManager::fire = c.fire;
    if (c.fromTheSide) {
      // Starts 1.5 units left of the box and gets 3 frames to settle before the key goes down. The
      // key is not released, so the character keeps pushing for the whole 90 frames.
      teleport(who, {-1.5f, kFloorY, 0});
      run(3);
      e().post(platform::PlatformEvent::key(platform::Key::Right, true));
    } else {
      teleport(who, {0, 1.55f, 0});
    }
    run(90);
    // One comparison serves both outcomes: a box that should stay gets the same 90 frames to
    // vanish as one that should go.
    EXPECT_EQ(scene().findPath("Crate") == nullptr, c.vanishes);
    EXPECT_TRUE(who.activeInHierarchy()) << "the character outlives the box";
  }
}

TEST_F(Props, AThrowerLetsItsBallGoAtTheThrowRestsFiveSecondsAndReloads) {
  build(json::array({mapObject("SnowThrower", "Thrower", 0, 3),
                     // "Ground" is flown through; the stopper ends the ball.
                     {{"name", "Wall"},
                      {"tag", "Ground"},
                      {"position", {3, 3}},
                      {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.5, 3}}}}}},
                     mapObject("Stopper", "End", 8, 3)}));
  auto& anim = component<platform::Animator>("Thrower");
  // The animator being switched off is the sign that the throw has happened and the rest has
  // begun.
  ASSERT_TRUE(runUntil([&] { return !anim.enabled(); }, 200)) << "no throw";
  snowBall* ball = snowBall::SB.get();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->transform().parent(), nullptr) << "let go";
  const float x0 = ball->transform().position().x;
  run(30);
  // ball is a raw pointer taken 30 frames ago. SB still being set shows that the ball has not
  // ended, so its transform can be read again.
  ASSERT_NE(snowBall::SB.get(), nullptr);
  EXPECT_NEAR(ball->transform().position().x - x0, 2, 0.1f) << "four units per second";
  EXPECT_FALSE(logged("1")) << "through the Ground wall";
  ASSERT_TRUE(runUntil([&] { return snowBall::SB.get() == nullptr; }, 120)) << "never ended";
  // The line "1" is logged when a ball ends. A count of exactly one after the stopper also shows
  // that crossing the wall logged none.
  EXPECT_EQ(logCount("1"), 1);
  EXPECT_FALSE(anim.enabled()) << "still resting";
  // The rest was already running when the ball ended, so 300 frames are enough for what is left of
  // the five seconds.
  ASSERT_TRUE(runUntil([&] { return anim.enabled(); }, 5 * 60));
  ASSERT_NE(snowBall::SB.get(), nullptr) << "a new ball";
  EXPECT_EQ(snowBall::SB->transform().parent(), &object("Thrower")) << "held again";
}

// A thrower's `index` set by the map (negative: it throws left) reaches the balls it throws, not
// only the hidden ball they are copied from.
TEST_F(Props, AThrowerSetToThrowLeftThrowsEveryBallLeft) {
  // The size of index is the speed and its sign the direction: -4 for half a second gives -2
  // units. The thrower stands at x 10 to leave room on its left.
  build(json::array({mapObject("SnowThrower", "Thrower", 10, 3, {{"Snowball", {{"snowBall", {{"index", -4.0}}}}}})}));
  auto& anim = component<platform::Animator>("Thrower");
  ASSERT_TRUE(runUntil([&] { return !anim.enabled(); }, 200)) << "no throw";
  snowBall* ball = snowBall::SB.get();
  ASSERT_NE(ball, nullptr);
  const float x0 = ball->transform().position().x;
  run(30);
  EXPECT_NEAR(ball->transform().position().x - x0, -2, 0.1f) << "four units per second, leftwards";
}

TEST_F(Props, AThrowWhenTheNewestBallIsGoneDoesNothing) {
  build(json::array({mapObject("SnowThrower", "Thrower", 0, 3)}));
  // One frame lets the thrower make its first ball; after destroy() another frame passes before SB
  // is expected to be empty.
  run();
  ASSERT_NE(snowBall::SB.get(), nullptr);
  scene().destroy(&snowBall::SB->gameObject());
  run();
  ASSERT_EQ(snowBall::SB.get(), nullptr);
  // Calls the throw by name instead of waiting for the animation to reach it, so it surely happens
  // while no ball exists.
  e().callOperation(object("Thrower"), "pNemTuyet");
  run();
  EXPECT_TRUE(component<platform::Animator>("Thrower").enabled()) << "no rest, no reload";
  EXPECT_EQ(snowBall::SB.get(), nullptr);
}

TEST_F(Props, ASnowballEndsTheFireCharacter) {
  // The thrower stands 3 units to the left because its balls fly right by default.
  build(json::array({mapObject("SnowThrower", "Thrower", kFireX - 3, 0.5f)}));
  ASSERT_TRUE(runUntil([&] { return FireController::Die; }, 300)) << "the ball (tagged as water) should put the fire out";
  EXPECT_TRUE(logged("1"));
}

TEST_F(Props, ALiftZoneRaisesWhateverIsInIt) {
  for (const char* what : {"box", "fire", "thing"}) {
    SCOPED_TRACE(what);
    engine.reset();
    build(json::array({mapObject("LiftZone", "Lift", 0, 1.5f), test::body("Crate", "box", 3, 0.45f), test::body("Thing", "Untagged", 5, 0.45f)}));
    // what is a const char*, so it is wrapped in std::string to compare text rather than
    // addresses.
    platform::GameObject& o = std::string(what) == "fire" ? fire() : std::string(what) == "box" ? object("Crate") : object("Thing");
    teleport(o, {0, 0.6f, 0});
    // One frame passes before the height is read, so the teleport is not counted as lift. Then 6
    // frames at 8 units per second would give 0.8, and 0.5 leaves room for slowing down.
    run();
    const float y = o.transform().position().y;
    run(6);
    EXPECT_GT(o.transform().position().y - y, 0.5f) << "about 8 units per second at first";
  }
}

// Easy 18 as a player met it: the fire character, steered left all the way, jumps up the draft
// beside the door's tower; it brushes the tower's corner on the way up, which knocks it sideways,
// away from the tower. The draft must let it steer onto the tower (it used to hover beside it,
// the knock holding it off, until it fell).
TEST(LiftZones, AnUpdraftLetsACharacterBeSteeredOutOntoTheLedgeBesideIt) {
  namespace Key = platform::Key;
  using platform::PlatformEvent;
  const auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-18"), std::nullopt);
  platform::GameObject* fire = engine->scene().findPath("Level/Fire");
  ASSERT_NE(fire, nullptr);
  struct Press {
    int frame;
    int key;
    bool down;
  };
  const Press presses[] = {{2, Key::Tab, true},   {4, Key::Tab, false}, {6, Key::Left, true}, {105, Key::Up, true},
                           {110, Key::Up, false}, {321, Key::Up, true}, {326, Key::Up, false}};
  bool onTheTower = false;
  for (int frame = 1; frame <= 480 && !onTheTower; ++frame) {
    for (const Press& p : presses)
      if (p.frame == frame) engine->post(PlatformEvent::key(p.key, p.down));
    test::frames(*engine);
    // On the tower's top (x 17 to 23, its top at 11), standing.
    const platform::Vec3 at = fire->transform().position();
    onTheTower = frame > 321 && at.x < 22.6f && std::abs(at.y - 11.525f) < 0.01f;
  }
  EXPECT_TRUE(onTheTower) << "fire at " << fire->transform().position().x << ", " << fire->transform().position().y;
}

TEST_F(Props, SnowSlowsTheIceCharacterAndIceStopsItsJumpUntilItStepsOff) {
  struct Case {
    const char* patch;
    bool jumpWhileOn;
  };
  for (Case c : {Case{"SnowPatch", true}, Case{"IcePatch", false}}) {
    SCOPED_TRACE(c.patch);
    engine.reset();
    build(json::array({mapObject(c.patch, "Patch", 0, 0.125f)}));
    auto& iceCharacter = ice().getComponent<IceController>()[0];
    teleport(ice(), {0, 0.9f, 0});
    run(20);
    EXPECT_FLOAT_EQ(iceCharacter.playerSpeed, 1.5f);
    // Both patches halve the speed from 3 to 1.5, and canJump is what tells them apart. It is
    // static, so it has to be true again after the step off, or the block would outlast the
    // contact.
    EXPECT_EQ(IceController::canJump, c.jumpWhileOn);
    teleport(ice(), {-4, kFloorY, 0});
    run(5);
    EXPECT_FLOAT_EQ(iceCharacter.playerSpeed, 3.0f) << "restored when the contact ends";
    EXPECT_TRUE(IceController::canJump);
  }
}

}  // namespace

// A box that touches its return zone goes back to its start at rest, but only once nothing stands
// there (put back onto a character it would shove it), and the zone sends home only its own box.
TEST_F(Props, ABoxReturnSendsItsOwnBoxHomeOnceItsStartIsClear) {
  build(json::array({mapObject("Box", "Crate", 2, 0.45), mapObject("Box", "Other", 5, 0.45),
                     mapObject("BoxReturn", "CrateHome", 10, 0.5, {{"", {{"BoxReturn", {{"box", "Crate"}}}}}})}));
  auto& zone = component<BoxReturn>("CrateHome");
  teleport(object("Other"), {10, 0.45f, 0});
  run(10);
  EXPECT_NEAR(at("Other").x, 10, 0.05f) << "another box stays in the zone";
  teleport(object("Other"), {5, 0.45f, 0});
  teleport(ice(), {2, 0.52f, 0});
  teleport(object("Crate"), {10, 0.45f, 0});
  run(30);
  EXPECT_NEAR(at("Crate").x, 10, 0.05f) << "put back while the ice character stands on its start";
  EXPECT_EQ(zone.returns(), 0);
  teleport(ice(), {-3, 0.52f, 0});
  run(3);
  EXPECT_NEAR(at("Crate").x, 2, 0.01f);
  EXPECT_NEAR(at("Crate").y, 0.45f, 0.02f);
  EXPECT_NEAR(component<platform::RigidBody>("Crate").velocity().length(), 0, 0.05f) << "at rest";
  EXPECT_EQ(zone.returns(), 1);
  run(30);
  EXPECT_EQ(zone.returns(), 1) << "once: it is no longer in the zone";
}
