// SPDX-License-Identifier: MIT
// A still window is drawn at a lower rate: the scene renderer's fingerprint of what a frame shows,
// and the pacing that reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/backend/sdl/IdlePacing.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"

using namespace platform;

namespace {

// Checks the two halves of idle drawing apart from each other. The pacing is fed made-up
// fingerprints and input flags, and must turn idle after a run of equal ones and leave idle at the
// first disturbance. The fingerprint is then taken from a scene renderer that draws into memory:
// the engine advances, the scene is drawn, and the value read after that draw is compared with the
// first one. A draw has to come before each read, because the value describes what was drawn.
TEST(SdlIdlePacing, OnlyUnchangedFramesWithoutInputLowerTheRate) {
  sdl::IdlePacing pacing;
  // The first frame has nothing to match, so it does not count as still. Idle needs kStillFrames
  // repeats after it: the loop gives one fewer, and the single call further down completes the
  // run.
  pacing.frameDrawn(1, false);
  for (int i = 0; i < sdl::IdlePacing::kStillFrames - 1; ++i) pacing.frameDrawn(1, false);
  EXPECT_FALSE(pacing.idle()) << "one unchanged frame short";
  pacing.frameDrawn(1, false);
  EXPECT_TRUE(pacing.idle());

  struct Case {
    const char* what;
    std::function<void(sdl::IdlePacing&)> breakIt;
  } cases[] = {
      {"a changed frame", [](sdl::IdlePacing& p) { p.frameDrawn(2, false); }},
      {"input", [](sdl::IdlePacing& p) { p.frameDrawn(1, true); }},
      {"the window shown again", [](sdl::IdlePacing& p) { p.wake(); }},
  };
  for (const Case& c : cases) {
    sdl::IdlePacing p;
    // The `<=` gives kStillFrames + 1 calls, the first frame plus its repeats. A new pacing for
    // each case keeps one disturbance from carrying over into the next.
    for (int i = 0; i <= sdl::IdlePacing::kStillFrames; ++i) p.frameDrawn(1, false);
    ASSERT_TRUE(p.idle());
    c.breakIt(p);
    EXPECT_FALSE(p.idle()) << c.what << " ends the idle rate at once";
  }
}

// A scene drawn by the software renderer: a camera, a sprite drawn by a picture that moves with
// the clock and its animator's state, a plain sprite and a label.
class SdlFrameFingerprint : public ::testing::Test {
 protected:
  Engine engine;
  // The renderer draws into this surface, so it is created before the renderer and freed after it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Sprite* pictured = nullptr;
  Sprite* plain = nullptr;
  Text* label = nullptr;

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    engine.pictures().add("orbit", [](PictureCanvas& c, const PictureFrame& f) {
      // All three clocks feed the angle, so the ellipse moves whichever of them advances.
      const float t = f.time + f.age + f.stateTime;
      c.ellipse({0.3f * std::cos(t), 0.3f * std::sin(t)}, {0.2f, 0.2f}, Color{255, 200, 0, 255}, Color{255, 200, 0, 255});
    });
    GameObject* cam = engine.scene().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    // This is half the visible height: 10 world units over 180 pixels make 18 pixels a unit, so
    // the 0.5 step of the moved sprite is 9 pixels.
    cam->addComponent<Camera>()->orthographicSize = 5;
    pictured = engine.scene().create("Pictured")->addComponent<Sprite>();
    pictured->picture = "orbit";
    plain = engine.scene().create("Plain")->addComponent<Sprite>();
    plain->transform().setPosition({2, 0, 0});
    GameObject* canvas = engine.scene().create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* text = engine.scene().create("Label", canvas);
    text->addComponent<UIRect>();
    label = text->addComponent<Text>();
    label->text = "still";
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST_F(SdlFrameFingerprint, ChangesWhenSomethingMovesOrChangesButNotWithAPicturesOwnAnimation) {
  sdl::SceneRenderer scene(renderer);
  engine.frame(1.0f / 60);
  scene.draw(engine, 320, 180);
  const std::uint64_t first = scene.fingerprint();
  for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
  scene.draw(engine, 320, 180);
  EXPECT_EQ(scene.fingerprint(), first) << "the orbiting picture animates by the clock: the scene is still";

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"a sprite moved",
       [&] {
         plain->transform().setPosition({2.5f, 0, 0});
       },
       [&] {
         plain->transform().setPosition({2, 0, 0});
       }},
      {"a pictured sprite moved",
       [&] {
         pictured->transform().setPosition({0, 1, 0});
       },
       [&] {
         pictured->transform().setPosition({0, 0, 0});
       }},
      {"a colour",
       [&] {
         plain->color = {10, 20, 30, 255};
       },
       [&] {
         plain->color = {255, 255, 255, 255};
       }},
      {"a picture's colour",
       [&] {
         pictured->color = {10, 20, 30, 255};
       },
       [&] {
         pictured->color = {255, 255, 255, 255};
       }},
      {"a text", [&] { label->text = "moved"; }, [&] { label->text = "still"; }},
      {"a hidden object", [&] { plain->gameObject().setActive(false); }, [&] { plain->gameObject().setActive(true); }},
      {"the output's size", [] {}, [] {}},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "a text" && !scene.hasFont()) continue;  // no UI font installed: no text is drawn
    c.change();
    const bool resized = std::string(c.what) == "the output's size";
    scene.draw(engine, resized ? 640 : 320, resized ? 360 : 180);
    EXPECT_NE(scene.fingerprint(), first) << c.what;
    c.undo();
    scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.fingerprint(), first) << c.what << ", undone";
  }
}

}  // namespace
