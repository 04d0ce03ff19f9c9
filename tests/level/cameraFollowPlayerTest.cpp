// SPDX-License-Identifier: MIT
// The level camera: panning by drag, following the characters while a control or an arrow key is
// held, the bounds, the easing and its rate, and a stopped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "level/InputManager.h"
#include "level/cameraFollowPlayer.h"
#include "platform/pictures/Camera.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

using namespace platform;
using K = PlatformEvent::Kind;

namespace {

// One frame of exactly one physics step.
void step(Engine& e, int n = 1) {
  // The frame length equals the physics step, so n calls move the camera by a known number of
  // steps and the results can be worked out exactly.
  for (int i = 0; i < n; ++i) e.frame(Time::kPhysicsStep);
}

void expectXY(Vec3 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// World units per reference pixel of the fixture's camera (orthographic size 5: 10 units tall).
constexpr float kUnitsPerPixel = 10.0f / 720;
// A point of free screen (no control under it).
constexpr Vec2 kFree{640, 300};

// The fixture scene: camera at (0, 0, -10), fire at (-3, 0), ice at (3, 1), the controls.
struct Rig {
  // Owns the scene that the pointers below lead into, so they must not be used after the engine is
  // gone.
  std::unique_ptr<Engine> engine = test::makeEngine();
  cameraFollowPlayer* follow = nullptr;
  GameObject* camera = nullptr;
  GameObject* fire = nullptr;
  GameObject* ice = nullptr;

  Rig() {
    engine->types().add<cameraFollowPlayer>();
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/camera-follow.json")), std::nullopt);
    camera = engine->scene().findPath("Main Camera");
    follow = camera->getComponent<cameraFollowPlayer>();
    fire = engine->scene().findPath("Fire");
    ice = engine->scene().findPath("Ice");
  }
  Vec2 centreOf(const char* path) { return engine->scene().findPath(path)->getComponent<UIRect>()->screenRect().center(); }
  // Pointer events are queued; a step has to follow before the camera can react to them.
  void down(Vec2 p) { engine->post(PlatformEvent::pointer(K::PointerDown, p)); }
  void move(Vec2 p) { engine->post(PlatformEvent::pointer(K::PointerMove, p)); }
  void up(Vec2 p) { engine->post(PlatformEvent::pointer(K::PointerUp, p)); }
  bool anyError() const {
    // Searching backwards from position 0 can match just at the start, so this is a prefix test:
    // lines that merely contain the word are passed over.
    for (auto& l : engine->log().lines())
      if (l.rfind("error", 0) == 0) return true;
    return false;
  }
};

// --- following: both characters in view while close, else the steered one ------------------------

struct Apart {
  Vec2 ice;  // fire stands at the origin
  bool steerFire;
  Vec2 expected;
};

class CameraFollowDistance : public ::testing::TestWithParam<Apart> {};

TEST_P(CameraFollowDistance, MidpointWhileCloseTheSteeredCharacterWhenApartAndASlideBetween) {
  Rig rig;
  const Apart& a = GetParam();
  InputManager::fire = a.steerFire;
  rig.fire->transform().setPosition({0, 0});
  rig.ice->transform().setPosition({a.ice.x, a.ice.y});
  rig.down(rig.centreOf("Controls/ButtonLeft"));
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, a.expected, "ice at " + std::to_string(a.ice.x) + ", " + std::to_string(a.ice.y));
  EXPECT_FLOAT_EQ(rig.follow->targetCamPos.z, -10);
}

// Midpoint up to 11 units apart in x and 3.5 in y; the steered one alone from 16 and 5; in between
// a slide from the one to the other (the closer of the two ways counts).
INSTANTIATE_TEST_SUITE_P(Camera, CameraFollowDistance,
                         ::testing::Values(Apart{{11, 0}, false, {5.5f, 0}}, Apart{{13.5f, 0}, false, {10.125f, 0}},
                                           Apart{{13.5f, 0}, true, {3.375f, 0}}, Apart{{16, 0}, false, {16, 0}}, Apart{{16, 0}, true, {0, 0}},
                                           Apart{{-16, 0}, false, {-16, 0}}, Apart{{0, 3.5f}, true, {0, 1.75f}},
                                           Apart{{0, 4.25f}, true, {0, 1.0625f}}, Apart{{0, 5}, true, {0, 0}}, Apart{{0, -5}, false, {0, -5}},
                                           Apart{{13.5f, 4.25f}, false, {10.125f, 3.1875f}}));

// Two characters coming together or parting slide the view along: it never moves much faster than
// they run (a switch from one framing to the other at a distance swung it across the screen).
TEST(CameraFollow, CharactersNearingOrPartingNeverSwingTheView) {
  for (float way : {-1.0f, 1.0f}) {  // -1: fire walks toward ice, 1: away from it
    SCOPED_TRACE(way < 0 ? "nearing" : "parting");
    Rig rig;
    InputManager::fire = true;
    rig.follow->lowX = -100, rig.follow->highX = 100;
    rig.ice->transform().setPosition({0, 0});
    rig.fire->transform().setPosition({way < 0 ? 20.0f : 8.0f, 0});
    rig.engine->post(PlatformEvent::key(Key::Right, true));
    step(*rig.engine, 120);       // settled
    constexpr float kRun = 2.5f;  // a character's running speed, units a second
    float fastest = 0;
    for (int i = 0; i < 290; ++i) {  // 12 units at the running speed
      const Vec3 at = rig.fire->transform().position();
      rig.fire->transform().setPosition({at.x + way * kRun * Time::kPhysicsStep, 0, 0});
      const float before = rig.camera->transform().position().x;
      step(*rig.engine);
      fastest = std::max(fastest, std::fabs(rig.camera->transform().position().x - before) / Time::kPhysicsStep);
    }
    EXPECT_LT(fastest, 4 * kRun) << "the view's fastest, units a second";
  }
}

// Following the steered character alone, the view looks ahead the way it goes: once it has gone
// 0.75 units one way; a step back less than that keeps the view where it was.
TEST(CameraFollow, TheViewLooksAheadTheWayTheSteeredCharacterGoes) {
  Rig rig;
  rig.follow->lowX = -100, rig.follow->highX = 100;
  rig.fire->transform().setPosition({-30, 0});  // far apart: the steered ice alone
  rig.engine->post(PlatformEvent::key(Key::Right, true));
  step(*rig.engine);
  EXPECT_NEAR(rig.follow->targetCamPos.x, 3, 1e-4f) << "standing: no way to look ahead to yet";
  const auto walk = [&](float dx) {
    for (int i = 0; i < 10; ++i) {
      const Vec3 at = rig.ice->transform().position();
      rig.ice->transform().setPosition({at.x + dx / 10, at.y, 0});
      step(*rig.engine);
    }
    return rig.follow->targetCamPos.x - rig.ice->transform().position().x;
  };
  EXPECT_NEAR(walk(0.5f), 0, 1e-4f) << "half a unit is no way yet";
  EXPECT_NEAR(walk(1), 2.5f, 1e-4f) << "going right: 2.5 units ahead";
  EXPECT_NEAR(walk(-0.5f), 2.5f, 1e-4f) << "a small step back keeps the view";
  EXPECT_NEAR(walk(-0.5f), -2.5f, 1e-4f) << "0.75 back: the view turns";
  InputManager::fire = true;
  step(*rig.engine);
  EXPECT_NEAR(rig.follow->targetCamPos.x, -30, 1e-4f) << "a swap starts the looking ahead over";
}

TEST(CameraFollow, SwappingTheSteeredCharacterMovesTheTargetOnTheNextStep) {
  Rig rig;
  rig.fire->transform().setPosition({0, 0});
  // Twenty units apart is beyond the limit of 16, so the target is one character or the other and
  // a swap is visible. The button stays held throughout, so no new press is needed.
  rig.ice->transform().setPosition({20, 0});
  rig.down(rig.centreOf("Controls/ButtonJump"));
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {20, 0}, "ice steered");
  InputManager::fire = true;
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {0, 0}, "fire steered");
  InputManager::fire = false;
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {20, 0}, "ice again");
}

// --- where the press began decides: pan, or follow -------------------------------------------------

struct PressCase {
  const char* name;
  const char* control;  // nullptr: free screen
  bool follows;
};

class CameraDrag : public ::testing::TestWithParam<PressCase> {};

TEST_P(CameraDrag, FreeScreenPansAgainstThePointerAControlOnTheUILayerFollows) {
  Rig rig;
  const PressCase& c = GetParam();
  // Start on the steered character, so the camera rests until the drag.
  rig.camera->transform().setPosition({3, 1, -10});
  const Vec2 start = c.control ? rig.centreOf(c.control) : kFree;
  rig.down(start);
  step(*rig.engine);
  const Vec3 pressedAt = rig.follow->mouse1;
  // In world units the drag is 128 * 10 / 720, about 1.78, across and 72 * 10 / 720 = 1 down, so a
  // panned target ends near (1.22, 2).
  rig.move(start + Vec2{128, 72});
  step(*rig.engine);
  if (c.follows) {
    // The midpoint of fire at (-3, 0) and ice at (3, 1). The pointer's movement has no influence
    // when the press began on a control.
    expectXY(rig.follow->targetCamPos, {0, 0.5f}, c.name);
  } else {
    // Pointer right and down: the view goes left and up by as much.
    expectXY(rig.follow->targetCamPos, {3 - 128 * kUnitsPerPixel, 1 + 72 * kUnitsPerPixel}, c.name);
    // The pointer now rests while the camera moves on toward its target. The recorded start of the
    // drag must not move with it, or the pan would drift.
    step(*rig.engine, 3);
    EXPECT_EQ(rig.follow->mouse1, pressedAt) << c.name;
  }
}

// The sign is a button too, but the press on it pans: the layer decides, not the presence of a
// control.
INSTANTIATE_TEST_SUITE_P(Camera, CameraDrag,
                         ::testing::Values(PressCase{"free screen", nullptr, false}, PressCase{"control", "Controls/ButtonLeft", true},
                                           PressCase{"button off the UI layer", "Signs/Sign", false}),
                         test::ByName{});

TEST(CameraDrag, APressWhileTimeIsStoppedStillStartsTheDragWhereItWasMade) {
  Rig rig;
  rig.camera->transform().setPosition({3, 1, -10});
  step(*rig.engine);
  rig.engine->time().setTimeScale(0);
  // No physics step runs at time scale 0, so the press must be noted by per-frame work. If it were
  // first read after the pause, the drag would begin at the moved pointer and the target would not
  // change.
  rig.down(kFree);
  step(*rig.engine);
  rig.move(kFree + Vec2{128, 72});
  step(*rig.engine);
  rig.engine->time().setTimeScale(1);
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {3 - 128 * kUnitsPerPixel, 1 + 72 * kUnitsPerPixel}, "first step after the pause");
}

TEST(CameraDrag, WithoutATouchTheTargetStaysAlsoAfterADrag) {
  Rig rig;
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {3, 1}, "starts on the steered character");
  rig.ice->transform().setPosition({4, 2});
  rig.fire->transform().setPosition({3.5f, 1.5f});
  step(*rig.engine, 10);
  expectXY(rig.follow->targetCamPos, {3, 1}, "characters moved well inside the view, nothing held");

  rig.down(kFree);
  step(*rig.engine);
  rig.move(kFree + Vec2{-64, 0});
  step(*rig.engine, 2);
  rig.up(kFree + Vec2{-64, 0});
  step(*rig.engine);
  const Vec3 released = rig.follow->targetCamPos;
  EXPECT_GT(released.x, 3);  // dragged left: the view went right
  step(*rig.engine, 400);
  EXPECT_EQ(rig.follow->targetCamPos, released);
  expectXY(rig.camera->transform().position(), released.xy(), "camera settles on the target");
}

// The level opens on the character the player steers, wherever the camera was placed.
TEST(CameraFollow, TheLevelOpensOnTheSteeredCharacter) {
  Rig rig;
  step(*rig.engine);
  expectXY(rig.camera->transform().position(), {3, 1}, "the first frame shows the steered ice character");
}

// A lift or an updraft carries the steered character up with no control held: the view goes along
// as it nears the edge, so it never leaves the view; standing still, it leaves the view alone.
TEST(CameraFollow, ACharacterCarriedTowardTheEdgeWithNothingHeldPullsTheViewAlong) {
  Rig rig;
  step(*rig.engine, 30);
  const float half = rig.camera->getComponent<Camera>()->orthographicSize;
  for (int i = 0; i < 240; ++i) {  // 12 units up at 5 units a second
    const Vec3 at = rig.ice->transform().position();
    rig.ice->transform().setPosition({at.x, at.y + 0.05f, at.z});
    step(*rig.engine);
    EXPECT_LE(std::fabs(rig.ice->transform().position().y - rig.camera->transform().position().y), half) << "step " << i;
  }
  EXPECT_GT(rig.follow->targetCamPos.y, 6) << "the view went up with the character";
  const Vec3 settled = rig.follow->targetCamPos;
  step(*rig.engine, 60);
  EXPECT_EQ(rig.follow->targetCamPos, settled) << "a character at rest does not move the view";
}

// --- desktop: the arrow keys follow like a held control ---------------------------------------------

struct KeyCase {
  int key;
  bool pointerHeld;
  bool follows;
};

class CameraKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CameraKeys, KeysOfTheControlsFollowWhileNoPointerIsHeld) {
  Rig rig;
  const KeyCase& k = GetParam();
  rig.camera->transform().setPosition({3, 1, -10});
  rig.engine->post(PlatformEvent::key(k.key, true));
  if (k.pointerHeld) rig.down(kFree);
  step(*rig.engine, 2);
  expectXY(rig.follow->targetCamPos, k.follows ? Vec2{0, 0.5f} : Vec2{3, 1}, "key " + std::to_string(k.key));
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraKeys,
                         ::testing::Values(KeyCase{Key::Left, false, true}, KeyCase{Key::Right, false, true}, KeyCase{Key::Up, false, true},
                                           // the other keys of the controls: A and D run, W and Space jump, Tab swaps
                                           KeyCase{Key::A, false, true}, KeyCase{Key::D, false, true}, KeyCase{Key::W, false, true},
                                           KeyCase{Key::Space, false, true}, KeyCase{Key::Tab, false, true}, KeyCase{Key::Down, false, false},
                                           KeyCase{'x', false, false}, KeyCase{Key::Right, true, false}));

// --- characters that left the level ---------------------------------------------------------------

struct GoneCase {
  const char* name;
  // Runs after the first step, so the camera has already worked with both characters when one
  // disappears.
  std::function<void(Rig&)> remove;
  Vec2 expected;
};

class CameraGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(CameraGone, AHiddenCharacterStillCountsADestroyedOneIsLeftOut) {
  Rig rig;
  step(*rig.engine);
  GetParam().remove(rig);
  step(*rig.engine);  // destruction happens at the end of the frame
  rig.down(rig.centreOf("Controls/ButtonLeft"));
  step(*rig.engine, 2);
  expectXY(rig.follow->targetCamPos, GetParam().expected, GetParam().name);
  EXPECT_FALSE(rig.anyError()) << GetParam().name;
}

// Hidden ice still gives the midpoint (0, 0.5). With one character destroyed the other is
// followed, even if the flag names the lost one. With both gone the target stays at (3, 1), where
// the first step put it.
INSTANTIATE_TEST_SUITE_P(Camera, CameraGone,
                         ::testing::Values(GoneCase{"ice hidden", [](Rig& r) { r.ice->setActive(false); }, {0, 0.5f}},
                                           GoneCase{"ice destroyed", [](Rig& r) { r.engine->scene().destroy(r.ice); }, {-3, 0}},
                                           GoneCase{"steered fire destroyed",
                                                    [](Rig& r) {
                                                      InputManager::fire = true;
                                                      // Moves ice away from (3, 1), where the target
                                                      // already is; otherwise a camera that had stopped
                                                      // following would pass as well.
                                                      r.ice->transform().setPosition({5, 1});
                                                      r.engine->scene().destroy(r.fire);
                                                    },
                                                    {5, 1}},
                                           GoneCase{"both destroyed",
                                                    [](Rig& r) {
                                                      r.engine->scene().destroy(r.fire);
                                                      r.engine->scene().destroy(r.ice);
                                                    },
                                                    {3, 1}}),
                         test::ByName{});

// --- bounds, easing and its rate: a bare camera built in code ------------------------------------

struct Bare {
  // There are no characters and no controls here, so in the bounds cases the target stays what the
  // test writes, apart from the clamping.
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject* camera = nullptr;
  cameraFollowPlayer* follow = nullptr;
  Bare() {
    engine->types().add<cameraFollowPlayer>();
    camera = engine->scene().create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<Camera>();
    follow = camera->addComponent<cameraFollowPlayer>();
  }
};

struct ClampCase {
  float lowX, highX;
  std::optional<Vec2> yBounds;  // none: as constructed
  Vec2 target, expected;
};

class CameraBounds : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CameraBounds, TargetIsClampedXThenYLowBoundFirst) {
  Bare b;
  const ClampCase& c = GetParam();
  b.engine->frame(0);  // first frame: no step yet
  b.follow->lowX = c.lowX;
  b.follow->highX = c.highX;
  if (c.yBounds) {
    b.follow->lowY = c.yBounds->x;
    b.follow->highY = c.yBounds->y;
  }
  // Written after the first frame, so the component's start is over and cannot replace the value.
  b.follow->targetCamPos = {c.target.x, c.target.y, -10};
  step(*b.engine);
  expectXY(b.follow->targetCamPos, c.expected, "target " + std::to_string(c.target.x) + ", " + std::to_string(c.target.y));
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraBounds,
                         ::testing::Values(ClampCase{-5, 5, Vec2{-1, 1}, {7, 3}, {5, 1}}, ClampCase{-5, 5, Vec2{-1, 1}, {-7, -3}, {-5, -1}},
                                           ClampCase{-5, 5, Vec2{-1, 1}, {2, 0.5f}, {2, 0.5f}},
                                           ClampCase{4, 1, Vec2{-1, 1}, {2.5f, 0}, {1, 0}},  // crossed: the high bound wins
                                           ClampCase{4, 1, Vec2{-1, 1}, {-9, 0}, {1, 0}}, ClampCase{-5, 5, Vec2{3, -3}, {0, 0}, {0, -3}},
                                           ClampCase{-5, 5, std::nullopt, {0, 5}, {0, 2}}, ClampCase{-5, 5, std::nullopt, {0, -5}, {0, -2}},
                                           ClampCase{-5, 5, std::nullopt, {0, 1.5f}, {0, 1.5f}}));

struct EaseCase {
  float start;
  int frames;
  float frameLength;
  float expected;
};

class CameraSmoothing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(CameraSmoothing, MovesTowardTwoByAFixedStepPerFrame) {
  Bare b;
  const EaseCase& c = GetParam();
  b.follow->smoothing = c.start;
  // The rate changes per frame, not per second, so a longer frame must not change the result.
  for (int i = 0; i < c.frames; ++i) b.engine->frame(c.frameLength);
  // Once reached, 2 must be hit exactly: stopping there, instead of swinging around it, is part of
  // what is tested.
  if (c.expected == 2) EXPECT_EQ(b.follow->smoothing, 2.0f);
  else EXPECT_NEAR(b.follow->smoothing, c.expected, 1e-4f);
}

// Each frame moves the rate by 0.03: 66 frames from 0 give 1.98, and the 67th would give 2.01 but
// stops at 2. From 3, 33 frames give 2.01 and the next one ends at 2. Frames of 0.25 s give the
// same numbers.
INSTANTIATE_TEST_SUITE_P(Camera, CameraSmoothing,
                         ::testing::Values(EaseCase{0, 1, 1 / 60.0f, 0.03f}, EaseCase{0, 66, 1 / 60.0f, 1.98f}, EaseCase{0, 67, 1 / 60.0f, 2},
                                           EaseCase{0, 66, 0.25f, 1.98f}, EaseCase{0, 67, 0.25f, 2}, EaseCase{0, 150, 1 / 60.0f, 2},
                                           EaseCase{3, 33, 1 / 60.0f, 2.01f}, EaseCase{3, 34, 1 / 60.0f, 2}, EaseCase{2, 10, 1 / 60.0f, 2}));

struct RateCase {
  float smoothing;
  int steps;
  float expectedX;
};

class CameraRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(CameraRate, EachStepCoversSmoothingTimesTheStepOfTheWayAtMostAll) {
  Bare b;
  const RateCase& c = GetParam();
  GameObject* ice = b.engine->scene().create("Ice");
  ice->setTag("PlayerIce");
  b.follow->lowX = -50;
  b.follow->highX = 50;
  step(*b.engine);  // the level opens on the steered character, at the origin
  ice->transform().setPosition({10, 1});
  b.engine->post(PlatformEvent::key(Key::Up, true));  // a held control: the camera follows
  b.follow->smoothing = c.smoothing;
  step(*b.engine, c.steps);
  // The way covered, as if the target were 10 units off (it is ahead of the character that went right).
  const Vec3 p = b.camera->transform().position(), target = b.follow->targetCamPos;
  EXPECT_NEAR(p.x / target.x * 10, c.expectedX, 1e-4f) << "smoothing " << c.smoothing << ", steps " << c.steps;
  EXPECT_NEAR(p.y / target.y * 10, c.expectedX, 1e-4f);
  EXPECT_FLOAT_EQ(p.z, -10);
}

// A step covers smoothing * 0.02 of the remaining way: with 2 that is 0.04, so x goes 0.4, then
// 0.4 + 9.6 * 0.04 = 0.784, then 1.15264. The share is limited to 0 and 1: 100 would give 2 and
// lands exactly on the target, and -5 does not move.
INSTANTIATE_TEST_SUITE_P(Camera, CameraRate,
                         ::testing::Values(RateCase{2, 1, 0.4f}, RateCase{2, 2, 0.784f}, RateCase{2, 3, 1.15264f}, RateCase{100, 1, 10},
                                           RateCase{-5, 1, 0}));

TEST(CameraPause, StoppedTimeFreezesTheCameraButNotTheEasingRate) {
  Rig rig;
  step(*rig.engine, 5);
  rig.follow->smoothing = 1;
  rig.engine->time().setTimeScale(0);
  const Vec3 at = rig.camera->transform().position();
  const Vec3 target = rig.follow->targetCamPos;
  rig.down(rig.centreOf("Controls/ButtonLeft"));  // would follow the midpoint if steps ran
  test::frames(*rig.engine, 10);
  EXPECT_EQ(rig.camera->transform().position(), at);
  EXPECT_EQ(rig.follow->targetCamPos, target);
  // Ten frames at 0.03 each take the rate from 1 to 1.3, although no physics step ran in that
  // time.
  EXPECT_NEAR(rig.follow->smoothing, 1.3f, 1e-4f);
  rig.engine->time().setTimeScale(1);
  // The button is still held from the pause, so the first step after it moves the target to the
  // midpoint without a new press.
  step(*rig.engine);
  expectXY(rig.follow->targetCamPos, {0, 0.5f}, "time runs again");
  EXPECT_NE(rig.camera->transform().position(), at);
}

// --- a swap by key shows the character now steered -----------------------------------------------

// In the sixth easy level the characters start 36 units apart. Steering the ice character with
// the camera on it, a swap by the swap key, tapped or held, brings the fire character into view
// within 2 seconds (a held key counts as holding the controls; a tap re-targets at the swap).
TEST(CameraSwap, ASwapByKeyBringsTheCharacterNowSteeredIntoViewWithinTwoSeconds) {
  for (int held : {0, 1, 10}) {  // frames the key is held (0: down and up between two frames)
    SCOPED_TRACE("swap key held " + std::to_string(held) + " frames");
    auto engine = test::makeEngine();
    InputManager::fire = false;
    ASSERT_EQ(engine->loadSceneNow("easy-06"), std::nullopt);
    GameObject* fire = engine->scene().findWithTag("Player");
    GameObject* ice = engine->scene().findWithTag("PlayerIce");
    Camera* cam = engine->mainCamera();
    ASSERT_NE(cam, nullptr);
    const auto inView = [&](GameObject* o) {
      const Vec3 c = cam->transform().position(), p = o->transform().position();
      return std::fabs(p.x - c.x) < cam->halfWidth() - 0.5f && std::fabs(p.y - c.y) < cam->orthographicSize - 0.5f;
    };
    engine->post(PlatformEvent::key(Key::Right, true));
    test::frames(*engine, 60);
    engine->post(PlatformEvent::key(Key::Right, false));
    test::frames(*engine, 60);
    ASSERT_GE(std::fabs(fire->transform().position().x - ice->transform().position().x), 16);
    ASSERT_TRUE(inView(ice));
    ASSERT_FALSE(inView(fire));
    engine->post(PlatformEvent::key(Key::Tab, true));
    if (held == 0) engine->post(PlatformEvent::key(Key::Tab, false));
    int seen = -1;
    for (int f = 0; f < 120 && seen < 0; ++f) {
      if (f == held && held > 0) engine->post(PlatformEvent::key(Key::Tab, false));
      test::frames(*engine);
      if (inView(fire)) seen = f;
    }
    EXPECT_TRUE(InputManager::fire) << "no swap";
    EXPECT_GE(seen, 0) << "the fire character is still out of view after 2 s";
  }
}

}  // namespace
