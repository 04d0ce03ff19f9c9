// SPDX-License-Identifier: MIT
// Pictures drawn from the atlas (SDL's OpenGL renderer, here through the offscreen video driver):
// what lands must be what their triangles would draw, a picture that changes, moves, turns or
// grows must show it in the next frame, equal pictures share one place and one draw call, and
// the atlas is drawn anew when the renderer loses its targets or the output's scale changes. A
// picture's clock moves in steps of its animation's rate, and its art runs once a step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/Sprite.h"
#include "support/GlRenderer.h"
#include "support/PixelDifference.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

constexpr int kW = 640, kH = 360;

class PictureAtlas : public ::testing::Test {
 protected:
  test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  const test::GlLibrariesKeepMemory quiet;
  test::GlRenderer gl{kW, kH};
  Engine engine;
  Sprite* still = nullptr;
  Sprite* clock = nullptr;
  std::vector<float> clockTimes;

  void SetUp() override {
    if (!gl.get()) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    // Many see-through rings over one another: drawn from a texture with the wrong blend, the
    // overlaps come out too dark or too light.
    engine.pictures().add("rings", [](PictureCanvas& c, const PictureFrame& f) {
      for (int i = 0; i < 6; ++i) {
        const float r = 0.15f + 0.07f * static_cast<float>(i);
        c.ellipse({0.1f * static_cast<float>(i) - 0.25f, 0}, {r, r}, Color{f.color.r, f.color.g, f.color.b, 110}, Color{255, 255, 255, 60});
      }
      c.stroke(std::vector<Vec2>{{-0.6f, -0.6f}, {0.6f, 0.6f}}, 0.03f, Color{255, 255, 255, 255});
    });
    engine.pictures().add("clock", [this](PictureCanvas& c, const PictureFrame& f) {
      clockTimes.push_back(f.time);
      c.ellipse({0.4f * std::cos(f.time * 3), 0.4f * std::sin(f.time * 3)}, {0.2f, 0.2f}, Color{40, 200, 90, 200}, Color{40, 200, 90, 200});
    });
    engine.pictures().setFramesPerSecond("clock", 15);
    GameObject* cam = engine.scene().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 2;
    still = add("Still", "rings", {-1, 0});
    clock = add("Clock", "clock", {1.5f, 0});
  }
  Sprite* add(const char* name, const char* picture, Vec2 at) {
    GameObject* o = engine.scene().create(name);
    o->transform().setPosition({at.x, at.y, 0});
    auto* s = o->addComponent<Sprite>();
    s->picture = picture;
    s->size = {1.5f, 1.5f};
    s->color = {230, 90, 40, 255};
    return s;
  }
};

// The same frames drawn by two renderers, one from the atlas and one with every picture's
// triangles, from the same moment on (so the pictures' ages match).
struct SideBySide {
  test::GlRenderer& gl;
  Engine& engine;
  sdl::SceneRenderer atlas{gl.get()}, triangles{gl.get()};
  int w = kW, h = kH, shot = 0;
  explicit SideBySide(test::GlRenderer& g, Engine& e) : gl(g), engine(e) { triangles.setAtlasEnabled(false); }
  // Runs a frame and draws it both ways: how far apart they are.
  test::PixelDifference frame() {
    engine.frame(1.0f / 60);
    triangles.draw(engine, w, h);
    const std::vector<Uint8> straight = gl.pixels();
    atlas.draw(engine, w, h);
    const std::vector<Uint8> fromAtlas = gl.pixels();
    const test::PixelDifference d = test::differenceOf(straight, fromAtlas, kW, kH);
    if (const char* keep = std::getenv("EF_DIFFERENCE_DIR"))
      test::saveDifference(straight, fromAtlas, kW, kH, d, std::string(keep) + "/atlas-" + std::to_string(++shot) + ".png");
    return d;
  }
};

// Rounding of premultiplied colours only: a few pixels a little off, none far off.
void expectSame(const test::PixelDifference& d, const char* what) {
  EXPECT_LE(d.largest, 24) << what << ": " << d.describe();
  EXPECT_LT(d.fractionOver8(), 0.002) << what << ": " << d.describe();
}

TEST_F(PictureAtlas, APictureLandsAsItsTrianglesWouldAndAChangeShowsInTheNextFrame) {
  SideBySide both(gl, engine);
  both.frame();
  EXPECT_EQ(both.atlas.atlasPictures(), 0u) << "the scene's first frame is drawn from its triangles";
  expectSame(both.frame(), "the second frame, its pictures drawn into the atlas and from there");
  expectSame(both.frame(), "drawn from the atlas");
  EXPECT_EQ(both.atlas.atlasPictures(), 2u);
  EXPECT_LT(both.atlas.trianglesDrawn(), both.triangles.trianglesDrawn() / 4) << "quads, not the pictures' triangles";

  struct Case {
    const char* what;
    void (*change)(Sprite&);
    // A picture moving or turned is drawn off the pixel grid, sampled between its texels: its
    // thin bright line comes out a little wider and fainter.
    int largest;
  } cases[] = {
      {"a new colour",
       [](Sprite& s) {
         s.color = {40, 90, 230, 255};
       },
       24},
      {"moved by a pixel's fraction",
       [](Sprite& s) {
         s.transform().setPosition({-0.99f, 0.003f, 0});
       },
       200},
      {"grown",
       [](Sprite& s) {
         s.size = {1.8f, 1.8f};
       },
       24},
      {"flipped", [](Sprite& s) { s.flipX = true; }, 24},
      {"turned", [](Sprite& s) { s.transform().setRotation(23); }, 220},
  };
  for (const Case& c : cases) {
    c.change(*still);
    const test::PixelDifference d = both.frame();
    EXPECT_LE(d.largest, c.largest) << c.what << " shows in the first frame after it: " << d.describe();
    EXPECT_LT(d.fractionOver24(), 0.002) << c.what << ": " << d.describe();
    // Still again, a picture not turned is back on whole pixels.
    const test::PixelDifference after = both.frame();
    EXPECT_LT(after.fractionOver24(), 0.002) << c.what << ", a frame later: " << after.describe();
    if (c.largest == 24) {
      EXPECT_LE(after.largest, 24) << c.what << ", a frame later: " << after.describe();
    }
  }
  still->transform().setRotation(0);

  // Gone from the scene, its place goes too; a lost set of render targets is drawn anew.
  still->gameObject().setActive(false);
  clock->gameObject().setActive(false);
  both.frame();
  both.frame();
  both.frame();
  EXPECT_EQ(both.atlas.atlasPictures(), 0u) << "nothing shown, nothing held";
  still->gameObject().setActive(true);
  clock->gameObject().setActive(true);
  both.frame();
  both.atlas.forgetRenderTargets();
  expectSame(both.frame(), "after the render targets were lost");
  EXPECT_EQ(both.atlas.atlasPictures(), 2u);
}

TEST_F(PictureAtlas, EqualPicturesShareOnePlaceAndOneDrawCall) {
  for (int i = 0; i < 12; ++i) add("Copy", "rings", {-1.6f + 0.25f * static_cast<float>(i), 1.2f});
  SideBySide both(gl, engine);
  both.frame();
  expectSame(both.frame(), "twelve copies");
  // The copies stand at whole pixels apart at this scale, so their triangles are the same.
  EXPECT_LE(both.atlas.atlasPictures(), 5u) << "the copies share places (a quarter pixel apart at most)";
  EXPECT_LE(both.atlas.drawCalls(), 4) << "the background, then the pictures from one page";
  EXPECT_GT(both.triangles.drawCalls(), 0);
}

TEST_F(PictureAtlas, ANewOutputScaleDrawsThePicturesAgainAtIt) {
  SideBySide both(gl, engine);
  both.frame();
  both.frame();
  const std::size_t bytes = both.atlas.atlasBytes();
  EXPECT_GT(bytes, 0u);
  // Half the size: the pictures are drawn again at half the scale, not shrunk.
  both.w = kW / 2, both.h = kH / 2;
  const test::PixelDifference d = both.frame();
  EXPECT_LE(d.largest, 32) << d.describe();
  EXPECT_LT(d.fractionOver8(), 0.002) << d.describe();
  EXPECT_EQ(both.atlas.atlasPictures(), 2u) << "the pictures of the old scale are gone";
}

TEST_F(PictureAtlas, APicturesClockMovesInStepsOfItsRateAndItsArtRunsOnceAStep) {
  sdl::SceneRenderer renderer(gl.get());
  for (int i = 0; i < 16; ++i) {
    engine.frame(1.0f / 60);
    renderer.draw(engine, kW, kH);
  }
  // 16 frames at 60 a second are 4 steps at 15; the scene's first frame is drawn from its
  // triangles and its second made ready for the atlas, and the first frame may fall mid-step.
  EXPECT_LE(clockTimes.size(), 6u);
  EXPECT_GE(clockTimes.size(), 4u);
  for (float t : clockTimes) EXPECT_NEAR(t * 15, std::round(t * 15), 1e-3) << "a time on the clock's steps";
}

}  // namespace
