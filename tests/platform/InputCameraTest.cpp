// SPDX-License-Identifier: MIT
// Key edges, pointers through the UI, the camera's screen-to-world conversion, the random source.
#include <gtest/gtest.h>

#include "platform/pictures/Camera.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

using namespace platform;
using K = PlatformEvent::Kind;

// Posts platform events to an engine and runs frames, since posted input is seen by the game only
// once a frame has taken it in. Key edges are read after each frame, and pointers go on through
// the UI to the buttons of a loaded scene. The camera and random tests need no events: they
// compare returned values with numbers worked out by hand or with a second source of the same
// seed.
TEST(InputKeys, PressedAndReleasedLastOneFrameHeldLastsUntilReleased) {
  auto engine = test::makeEngine();
  engine->post(PlatformEvent::key(Key::Up, true));
  test::frames(*engine);
  EXPECT_TRUE(engine->input().keyDown(Key::Up));
  EXPECT_TRUE(engine->input().keyPressed(Key::Up));
  test::frames(*engine);
  EXPECT_TRUE(engine->input().keyDown(Key::Up));
  EXPECT_FALSE(engine->input().keyPressed(Key::Up));
  engine->post(PlatformEvent::key(Key::Up, false));
  test::frames(*engine);
  EXPECT_FALSE(engine->input().keyDown(Key::Up));
  EXPECT_TRUE(engine->input().keyReleased(Key::Up));
  test::frames(*engine);
  EXPECT_FALSE(engine->input().keyReleased(Key::Up));
}

TEST(InputPointers, EachFingerPressesTheControlUnderItAndReleasesItWhereverItIsLifted) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("sandbox"), std::nullopt);
  GameObject* right = engine->scene().findPath("Controls/ButtonRight");
  GameObject* jump = engine->scene().findPath("Controls/ButtonJump");
  const Vec2 r = right->getComponent<UIRect>()->screenRect().center();
  const Vec2 j = jump->getComponent<UIRect>()->screenRect().center();
  // The last argument identifies the finger. The release below carries the same 1, which is how it
  // finds the button that finger pressed although its position is elsewhere.
  engine->post(PlatformEvent::pointer(K::PointerDown, r, 1));
  engine->post(PlatformEvent::pointer(K::PointerDown, j, 2));
  test::frames(*engine);
  EXPECT_EQ(right->getComponent<Button>()->pressCount(), 1);
  EXPECT_EQ(jump->getComponent<Button>()->pressCount(), 1);
  EXPECT_EQ(engine->input().touches().size(), 2u);
  EXPECT_EQ(engine->input().pointerPosition(), r);                    // the first finger is the primary pointer
  engine->post(PlatformEvent::pointer(K::PointerUp, {640, 100}, 1));  // slid off, lifted elsewhere
  test::frames(*engine);
  EXPECT_EQ(right->getComponent<Button>()->pressCount(), 0);
  EXPECT_EQ(jump->getComponent<Button>()->pressCount(), 1);
  // The middle of the screen has no control under it, so a hit there finds nothing.
  EXPECT_EQ(engine->ui().hit({640, 360}, true), nullptr);
}

TEST(CameraConversion, ScreenCornersMapToTheVisibleWorldRectangle) {
  auto engine = test::makeEngine();
  GameObject* cam = engine->scene().create("Cam");
  cam->setTag("MainCamera");
  cam->transform().setPosition({4, 2, -10});
  auto* c = cam->addComponent<Camera>();
  c->orthographicSize = 5;
  ASSERT_EQ(engine->mainCamera(), c);
  struct Row {
    Vec2 screen;
    // The camera sits at (4, 2) and sees 5 units up and down, and 5 * 16 / 9, about 8.89, to each
    // side of a 1280 by 720 screen. Screen y grows downward, so the top left corner is (-4.89, 7)
    // and the bottom right one (12.89, -3).
    Vec2 world;
  } rows[] = {{{640, 360}, {4, 2}}, {{0, 0}, {4 - 5 * 16.0f / 9, 7}}, {{1280, 720}, {4 + 5 * 16.0f / 9, -3}}, {{640, 0}, {4, 7}}};
  for (auto& row : rows) {
    Vec3 w = c->screenToWorld(row.screen);
    EXPECT_NEAR(w.x, row.world.x, 1e-4f);
    EXPECT_NEAR(w.y, row.world.y, 1e-4f);
    Vec2 back = c->worldToScreen(w);
    EXPECT_NEAR(back.x, row.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, row.screen.y, 1e-3f);
  }
}

TEST(RandomSource, ASeedRepeatsItsSequenceAndRangesHoldTheirBounds) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.range(-2.0f, 3.0f);
    EXPECT_EQ(x, b.range(-2.0f, 3.0f));
    differs = differs || x != c.range(-2.0f, 3.0f);
    EXPECT_GE(x, -2.0f);
    EXPECT_LE(x, 3.0f);
    int k = a.range(0, 4);
    // The results are dropped, but the draws are needed: they keep b and c as far along their
    // sequences as a, so the next float comparison is between equal positions.
    b.range(0, 4);
    c.range(0, 4);
    EXPECT_GE(k, 0);
    // The upper bound of a whole-number range is excluded, so 0 to 4 gives 0, 1, 2 or 3, while the
    // float check above accepts its upper bound.
    EXPECT_LT(k, 4);
  }
  EXPECT_TRUE(differs);
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random(1).range(5, 5), 5);
}
