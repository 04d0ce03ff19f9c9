// SPDX-License-Identifier: MIT
// A scene made ready while another is shown (Engine::prepareScene) has its UI pictures drawn into
// the atlas and its labels into the text cache ahead, a few a frame, and kept; its first frame is
// then drawn from the atlas, with nothing new to rasterise, and looks as its triangles would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "support/GlRenderer.h"
#include "support/PixelDifference.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

constexpr int kW = 640, kH = 360;

// A canvas of `count` pictures named `picture` in a row of rows, and a label under them.
std::string canvasScene(const std::string& picture, int count) {
  std::string images;
  for (int i = 0; i < count; ++i) {
    const int x = -560 + 140 * (i % 9), y = -200 + 140 * (i / 9);
    images += std::string(i ? "," : "") + R"({"name": "Pic)" + std::to_string(i) +
              R"(", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
              R"(], "size": [120, 120]}, {"type": "Image", "color": "#e0603a", "sprite": ")" + picture + R"("}]})";
  }
  return R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "background": "#10142a"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         images + R"(, {"name": "Label", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "position": [0, 300], "size": [600, 60]},
      {"type": "Text", "text": "Made ready ahead", "fontSize": 36}]}]}]})";
}

struct PreparedPictures : ::testing::Test {
  test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  const test::GlLibrariesKeepMemory quiet;
  test::GlRenderer gl{kW, kH};
  test::TempDir dir{"prepared-pictures"};
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    if (!gl.get()) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    std::ofstream(dir / "scenes.json") << R"([{"index": 0, "name": "here", "file": "here.json"}, {"index": 1, "name": "next", "file": "next.json"}])";
    std::ofstream(dir / "strings.json") << "{}";
    std::ofstream(dir / "here.json") << canvasScene("testDot", 1);
    std::ofstream(dir / "next.json") << canvasScene("testRings", 27);
    engine = test::makeEngine(dir.path.string());
    // Many see-through rings, each picture its own by its seed: hundreds of triangles a picture.
    for (const int rings : {6, 24})
      engine->pictures().add(rings == 6 ? "testRings" : "testHeavy", [rings](PictureCanvas& c, const PictureFrame& f) {
        const float turn = static_cast<float>(f.seed % 360) * 0.0174533f;
        for (int i = 0; i < rings; ++i) {
          const float r = 12 + 48 * static_cast<float>(i) / static_cast<float>(rings);
          c.ellipse({10 * std::cos(turn + static_cast<float>(i)), 10 * std::sin(turn)}, {r, r}, Color{f.color.r, f.color.g, f.color.b, 110},
                    Color{255, 255, 255, 60});
        }
      });
    engine->pictures().add("testDot", [](PictureCanvas& c, const PictureFrame&) {
      c.ellipse({0, 0}, {30, 30}, Color{90, 200, 120, 255}, Color{90, 200, 120, 255});
    });
    ASSERT_EQ(engine->loadSceneNow("here"), std::nullopt);
  }
};

}  // namespace

TEST_F(PreparedPictures, ThePreparedScenesFirstFrameIsDrawnFromTheAtlasAsItsTrianglesWouldDrawIt) {
  sdl::SceneRenderer shown(gl.get());
  const auto frame = [&] {
    engine->frame(1.0f / 60);
    shown.draw(*engine, kW, kH);
  };
  frame();
  frame();
  engine->prepareScene("next");
  frame();  // the file read
  frame();  // its objects built
  ASSERT_TRUE(engine->preparedScene() && engine->preparedScene()->ready());
  int frames = 0;
  for (; frames < 20 && !shown.warmedAll(); ++frames) frame();
  ASSERT_TRUE(shown.warmedAll());
  EXPECT_EQ(shown.warmedPictures(), 27u);
  if (shown.hasFont()) {
    EXPECT_EQ(shown.warmedTexts(), 1u);
  }
  // Kept while the scene shown goes on, though no frame draws them.
  const std::size_t held = shown.atlasPictures();
  EXPECT_GT(held, 20u);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(shown.atlasPictures(), held);

  engine->loadScene("next");
  engine->frame(1.0f / 60);  // the frame that loads it, not drawn
  ASSERT_TRUE(engine->scenePrepared());
  engine->frame(1.0f / 60);
  shown.draw(*engine, kW, kH);
  const std::vector<Uint8> fromAtlas = gl.pixels();
  EXPECT_EQ(shown.trianglesRasterised(), 0) << "every picture was in the atlas already";
  // A renderer that never saw the scene draws its first frame from the pictures' triangles.
  sdl::SceneRenderer fresh(gl.get());
  fresh.draw(*engine, kW, kH);
  const std::vector<Uint8> straight = gl.pixels();
  EXPECT_LT(shown.trianglesDrawn(), fresh.trianglesDrawn() / 4) << "quads, not the pictures' triangles";
  EXPECT_LT(shown.drawCalls(), fresh.drawCalls() + 4);
  const test::PixelDifference d = test::differenceOf(straight, fromAtlas, kW, kH);
  EXPECT_LE(d.largest, 24) << d.describe();
  EXPECT_LT(d.fractionOver8(), 0.002) << d.describe();
  // Shown now, so no longer held for the preparation.
  EXPECT_EQ(shown.warmedPictures(), 0u);
}

TEST_F(PreparedPictures, TheWarmUpIsSpreadOverFramesAndStartsAgainAtANewScale) {
  sdl::SceneRenderer shown(gl.get());
  const auto frame = [&](int w, int h) {
    engine->frame(1.0f / 60);
    shown.draw(*engine, w, h);
  };
  // Many more pictures than one frame's share of triangles.
  std::ofstream(dir / "next.json") << canvasScene("testHeavy", 45);
  frame(kW, kH);
  engine->prepareScene("next");
  for (int i = 0; i < 3; ++i) frame(kW, kH);
  ASSERT_TRUE(engine->preparedScene() && engine->preparedScene()->ready());
  frame(kW, kH);
  const std::size_t first = shown.warmedPictures();
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 45u) << "one frame did only its share";
  for (int i = 0; i < 30 && !shown.warmedAll(); ++i) frame(kW, kH);
  ASSERT_TRUE(shown.warmedAll());
  EXPECT_EQ(shown.warmedPictures(), 45u);
  // A new output size: the atlas is drawn anew, and so are the prepared pictures.
  frame(kW / 2, kH / 2);
  EXPECT_LT(shown.warmedPictures(), 45u);
  for (int i = 0; i < 30 && !shown.warmedAll(); ++i) frame(kW / 2, kH / 2);
  EXPECT_TRUE(shown.warmedAll());
  EXPECT_EQ(shown.warmedPictures(), 45u);
}
