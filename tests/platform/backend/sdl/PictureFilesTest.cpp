// SPDX-License-Identifier: MIT
// Pictures of scenes drawn with no display (screenshots), and named pictures saved on their own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/PictureFiles.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Pictures.h"
#include "support/SdlTestSupport.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

TEST_F(SdlScreenshot, SpriteUIImageAndBackgroundLandWhereTheyBelong) {
  addCamera();
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255}, blue{40, 70, 240, 255};
  addSprite({0, 0}, {2, 2}, red);
  // 72 reference pixels per unit (720 / 10): (3, -2) is 216 px right of and 144 px below the centre.
  addSprite({3, -2}, {1, 1}, blue);
  addImage(addCanvas(), {100, 100, 200, 100}, green);

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640, 360), red));
  EXPECT_TRUE(near(pic->at(640 + 60, 360 - 60), red));
  EXPECT_TRUE(near(pic->at(640 + 80, 360), kBackground)) << "the 2-unit sprite is 144 px wide";
  EXPECT_TRUE(near(pic->at(856, 504), blue));
  EXPECT_TRUE(near(pic->at(856 + 40, 504), kBackground));
  EXPECT_TRUE(near(pic->at(200, 150), green));
  EXPECT_TRUE(near(pic->at(310, 150), kBackground));
  EXPECT_TRUE(near(pic->at(0, 0), kBackground));
  EXPECT_TRUE(near(pic->at(1279, 719), kBackground));
}

TEST_F(SdlScreenshot, CameraPositionAndSizeMoveTheView) {
  // A camera at (4, 1) showing 10 units each way: the origin is 4 units (36 px) left of the centre
  // and 1 unit (36 px) below it.
  addCamera({4, 1, -10}, 10);
  const Color yellow{240, 220, 30, 255};
  addSprite({0, 0}, {1, 1}, yellow);
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640 - 144, 360 + 36), yellow));
  EXPECT_TRUE(near(pic->at(640, 360), kBackground));
}

TEST_F(SdlScreenshot, HigherOrderDrawsOnTopWhateverTheCreationOrder) {
  addCamera();
  const Color top{230, 60, 200, 255}, bottom{60, 230, 200, 255};
  addSprite({0, 0}, {2, 2}, top, 5);
  addSprite({0.5f, 0}, {2, 2}, bottom, 1);
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640 + 20, 360), top));          // overlap
  EXPECT_TRUE(near(pic->at(640 + 36 + 60, 360), bottom));  // only the lower one
}

TEST_F(SdlScreenshot, RotationScaleAndShapeFollowTheTransform) {
  addCamera();
  const Color c{200, 240, 90, 255};
  // A long thin bar turned 90°: it stands upright.
  Sprite* bar = addSprite({-5, 0}, {4, 0.4f}, c);
  bar->transform().setRotation(90);
  // A unit circle on a parent scaled by 3: 216 px across, with empty corners.
  GameObject* parent = engine.scene().create("Scaled");
  parent->transform().setLocalScale({3, 3, 1});
  parent->transform().setPosition({5, 0, 0});
  Sprite* circle = addSprite({0, 0}, {1, 1}, c, 0, Sprite::Shape::Circle);
  circle->transform().setParent(parent, false);
  circle->transform().setLocalPosition({0, 0, 0});

  // A triangle pointing right, mirrored to point left.
  Sprite* arrow = addSprite({0, 3}, {1, 1}, c, 0, Sprite::Shape::Polygon);
  arrow->points = {{-1, -0.5f}, {1, 0}, {-1, 0.5f}};
  arrow->flipX = true;

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640 + 60, 360 - 216 - 30), c)) << "the wide base is on the right";
  EXPECT_TRUE(near(pic->at(640 - 60, 360 - 216 - 30), kBackground)) << "the narrow tip is on the left";
  EXPECT_TRUE(near(pic->at(640 - 60, 360 - 216), c));
  const int barX = 640 - 360, circleX = 640 + 360;
  EXPECT_TRUE(near(pic->at(barX, 360 - 120), c)) << "upright: 1.7 units above its centre is inside";
  EXPECT_TRUE(near(pic->at(barX + 60, 360), kBackground)) << "upright: 0.8 units to the side is outside";
  EXPECT_TRUE(near(pic->at(circleX + 100, 360), c));
  EXPECT_TRUE(near(pic->at(circleX, 360 - 100), c));
  EXPECT_TRUE(near(pic->at(circleX + 90, 360 - 90), kBackground)) << "a circle, not a box";
}

TEST_F(SdlScreenshot, CollidersWithoutSpriteDrawAsGroundWithALighterTop) {
  addCamera();
  // A floor chain at y = -2, wound right to left, and a box collider with no sprite.
  GameObject* terrain = engine.scene().create("Floor");
  auto* chain = terrain->addComponent<EdgeCollider>();
  chain->points = {{12, -2}, {-12, -2}};
  chain->refresh();
  GameObject* block = engine.scene().create("Block");
  block->transform().setPosition({4, 2, 0});
  block->addComponent<BoxCollider>()->size = {2, 2};
  // A collider with a sprite shows the sprite only.
  const Color crate{180, 120, 60, 255};
  addSprite({-4, 2}, {2, 2}, crate)->gameObject().addComponent<BoxCollider>()->size = {3, 3};

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  const int floorY = 360 + 144;
  const Color deep = pic->at(640, 700), justBelow = pic->at(640, floorY + 3);
  EXPECT_FALSE(near(deep, kBackground, 12)) << "the area under the chain is filled";
  EXPECT_TRUE(near(deep, sdl::SceneRenderer::kGroundColor, 30));
  EXPECT_GT(justBelow.r + justBelow.g + justBelow.b, deep.r + deep.g + deep.b + 60) << "top edge lighter";
  EXPECT_TRUE(near(pic->at(640, floorY - 10), kBackground)) << "nothing above the chain";
  EXPECT_TRUE(near(pic->at(640 + 288, 360 - 144 + 30), sdl::SceneRenderer::kGroundColor, 12));
  EXPECT_TRUE(near(pic->at(640 - 288, 360 - 144), crate));
  EXPECT_TRUE(near(pic->at(640 - 288 - 90, 360 - 144), kBackground)) << "the crate's larger collider is not drawn";
}

TEST_F(SdlScreenshot, HeldButtonLooksSmallerAndDarker) {
  addCamera();
  const Color face{90, 180, 250, 255};
  Image* img = addImage(addCanvas(), {400, 300, 400, 100}, face);
  img->gameObject().addComponent<Button>();
  const int edgeX = 400 + 6;  // inside the button, outside it once shrunk to 94%

  auto idle = shoot();
  ASSERT_TRUE(idle->ok());
  EXPECT_TRUE(near(idle->at(600, 350), face));
  EXPECT_TRUE(near(idle->at(edgeX, 350), face));

  engine.ui().press(img->gameObject());
  auto held = shoot();
  ASSERT_TRUE(held->ok());
  const Color centre = held->at(600, 350);
  EXPECT_LT(centre.r + centre.g + centre.b, face.r + face.g + face.b - 60);
  EXPECT_FALSE(near(centre, kBackground, 20));
  EXPECT_TRUE(near(held->at(edgeX, 350), kBackground));
}

TEST_F(SdlScreenshot, SliderFillsInProportionToItsValue) {
  addCamera();
  struct Case {
    float min, max, value;
    float filledTo;  // fraction of the bar
  } cases[] = {{0, 1, 0.25f, 0.25f}, {0, 10, 7.5f, 0.75f}, {-1, 1, 0, 0.5f}, {0, 1, 3, 1}};
  const Color fill{255, 140, 0, 255};
  GameObject* canvas = addCanvas();
  std::vector<Slider*> sliders;
  float y = 100;
  for (const Case& c : cases) {
    auto* s = addPanel(canvas, {200, y, 800, 40})->addComponent<Slider>();
    s->minValue = c.min, s->maxValue = c.max, s->value = c.value, s->fillColor = fill;
    y += 100;
  }
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  y = 120;
  for (const Case& c : cases) {
    const int filledX = 200 + static_cast<int>(800 * c.filledTo) - 12, emptyX = 200 + static_cast<int>(800 * c.filledTo) + 12;
    EXPECT_TRUE(near(pic->at(filledX, static_cast<int>(y)), fill)) << "value " << c.value;
    if (c.filledTo < 1) {
      EXPECT_FALSE(near(pic->at(emptyX, static_cast<int>(y)), fill, 40)) << "value " << c.value;
      EXPECT_FALSE(near(pic->at(emptyX, static_cast<int>(y)), kBackground, 2)) << "the bar has a background";
    }
    y += 100;
  }
}

TEST_F(SdlScreenshot, TextIsDrawnInItsRectangleOnTheAlignedSide) {
  if (sdl::findFontFile().empty()) GTEST_SKIP() << "no UI font installed";
  addCamera();
  GameObject* canvas = addCanvas();
  const Color ink{255, 255, 0, 255};
  const Text::Align aligns[] = {Text::Align::Left, Text::Align::Center, Text::Align::Right};
  for (int i = 0; i < 3; ++i) {
    auto* t = addPanel(canvas, {140, 100 + 200.0f * i, 1000, 100})->addComponent<Text>();
    t->text = "HHH";
    t->fontSize = 60;
    t->color = ink;
    t->align = aligns[i];
  }
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // Ink pixels in the left, middle and right thirds of each row; none outside the rectangles.
  auto inked = [&](Color p) { return p.r > 200 && p.g > 200 && p.b < 90; };
  int outside = 0;
  for (int i = 0; i < 3; ++i) {
    int thirds[3] = {0, 0, 0};
    const int top = 100 + 200 * i;
    for (int y = top - 50; y < top + 150; ++y)
      for (int x = 0; x < 1280; ++x) {
        if (!inked(pic->at(x, y))) continue;
        if (y < top || y >= top + 100 || x < 140 || x >= 1140) ++outside;
        else ++thirds[std::min((x - 140) * 3 / 1000, 2)];
      }
    for (int k = 0; k < 3; ++k) {
      if (k == i) EXPECT_GT(thirds[k], 100) << "row " << i << " third " << k;
      else EXPECT_EQ(thirds[k], 0) << "row " << i << " third " << k;
    }
  }
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlScreenshot, SquareOutputIsLetterboxedWithTheSameView) {
  addCamera();
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255};
  addSprite({0, 0}, {2, 2}, red);
  addImage(addCanvas(), {0, 0, 100, 100}, green);

  // 1000×1000: the picture is 1000×562.5 with bars of 218.75 px above and below.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 1000, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    sdl::SceneRenderer scene(renderer);
    scene.draw(engine, 1000, 1000);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  Picture pic(surface);
  const Color bar = sdl::SceneRenderer::kBarColor;
  EXPECT_TRUE(near(pic.at(500, 100), bar));
  EXPECT_TRUE(near(pic.at(500, 900), bar));
  EXPECT_TRUE(near(pic.at(500, 500), red));
  EXPECT_TRUE(near(pic.at(500 + 50, 500), red)) << "72 px per unit scaled by 0.78: half width 56 px";
  EXPECT_TRUE(near(pic.at(500 + 62, 500), kBackground));
  EXPECT_TRUE(near(pic.at(40, 219 + 40), green)) << "the UI sits in the picture, not the bar";
  EXPECT_TRUE(near(pic.at(999, 219 + 5), kBackground));
}

TEST_F(SdlScreenshot, LinesDrawAndHiddenSpritesDoNot) {
  addCamera();
  const Color beam{255, 60, 60, 255}, local{60, 255, 120, 255}, hidden{250, 250, 250, 255};
  auto* world = engine.scene().create("Beam")->addComponent<LineRenderer>();
  world->positions = {{-4, 2, 0}, {4, 2, 0}};
  world->width = 0.5f;  // 36 px
  world->color = beam;
  GameObject* moved = engine.scene().create("Moved");
  moved->transform().setPosition({0, -2, 0});
  auto* relative = moved->addComponent<LineRenderer>();
  relative->positions = {{-1, 0, 0}, {1, 0, 0}};
  relative->useWorldSpace = false;
  relative->width = 0.3f;
  relative->color = local;
  addSprite({-3, 0}, {1, 1}, hidden)->gameObject().setActive(false);
  addSprite({3, 0}, {1, 1}, hidden)->setEnabled(false);
  GameObject* inactiveParent = engine.scene().create("Off");
  Sprite* child = addSprite({0, 0}, {1, 1}, hidden);
  child->transform().setParent(inactiveParent);
  inactiveParent->setActive(false);

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640 + 200, 360 - 144 + 14), beam));
  EXPECT_TRUE(near(pic->at(640 + 200, 360 - 144 + 24), kBackground));
  EXPECT_TRUE(near(pic->at(640 + 50, 360 + 144), local)) << "local points follow their object";
  EXPECT_TRUE(near(pic->at(640 + 90, 360 + 144), kBackground));
  for (int x : {640 - 216, 640, 640 + 216}) EXPECT_TRUE(near(pic->at(x, 360), kBackground)) << x;
}

TEST_F(SdlScreenshot, WithoutCameraOnlyTheUIIsDrawn) {
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255};
  addSprite({0, 0}, {2, 2}, red);
  addImage(addCanvas(), {600, 600, 80, 80}, green);
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640, 360), sdl::SceneRenderer::kNoCameraBackground));
  EXPECT_TRUE(near(pic->at(640, 640), green));
}

TEST_F(SdlScreenshot, TranslucentShapesAreBlendedOnceEverywhere) {
  // Overlapping triangles inside one shape would show as lines of double blending.
  addCamera();
  addSprite({-4, 0}, {3, 3}, {255, 255, 255, 100}, 0, Sprite::Shape::Circle);
  addSprite({0, 0}, {3, 2}, {255, 255, 255, 100})->transform().setRotation(30);
  // A round held button: shrunk to 94%, its corner arcs meet with no straight side between.
  Image* button = addImage(addCanvas(), {800, 200, 140, 140}, {255, 255, 255, 100});
  button->cornerRadius = 70;
  button->gameObject().addComponent<Button>();
  engine.ui().press(button->gameObject());
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  struct Region {
    int cx, cy, halfSize;  // a square well inside the shape
  } regions[] = {{640 - 288, 360, 70}, {640, 360, 50}, {870, 270, 44}};
  for (const Region& r : regions) {
    const Color centre = pic->at(r.cx, r.cy);
    EXPECT_FALSE(near(centre, kBackground, 20));
    int odd = 0;
    for (int y = r.cy - r.halfSize; y <= r.cy + r.halfSize; ++y)
      for (int x = r.cx - r.halfSize; x <= r.cx + r.halfSize; ++x) odd += !near(pic->at(x, y), centre, 2);
    EXPECT_EQ(odd, 0) << "shape at " << r.cx << "," << r.cy;
  }
}

TEST_F(SdlScreenshot, UnwritablePathIsAnError) {
  addCamera();
  std::string error;
  EXPECT_FALSE(sdl::saveScreenshot(engine, "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

// A named picture saved on its own (icons): what it leaves uncovered stays transparent, and
// half-covered pixels keep their true colour with the coverage in their alpha.
TEST(SdlSavePicture, KeepsTransparencyAndTrueColours) {
  Pictures pictures;
  pictures.add("testHalves", [](PictureCanvas& c, const PictureFrame&) {
    c.fill({{-0.5f, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-0.5f, 0.5f}}, Color{200, 100, 40, 255});
    c.fill({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}}, Color{40, 100, 200, 128});
  });
  const fs::path file = fs::temp_directory_path() / ("ef-picture-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(sdl::savePicture(pictures, "testHalves", 64, file, &error)) << error;
  Picture pic(file);
  fs::remove(file);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  ASSERT_EQ(pic.width(), 64);
  ASSERT_EQ(pic.height(), 64);
  EXPECT_TRUE(near(pic.at(16, 32), {200, 100, 40, 255}));
  EXPECT_EQ(pic.at(16, 32).a, 255);
  // y is up: the half-transparent quarter is the lower right one.
  EXPECT_TRUE(near(pic.at(48, 48), {40, 100, 200, 255}, 3)) << "not darkened by the transparent ground";
  EXPECT_NEAR(pic.at(48, 48).a, 128, 2);
  EXPECT_EQ(pic.at(48, 16).a, 0) << "uncovered";

  EXPECT_FALSE(sdl::savePicture(pictures, "noSuchPicture", 16, file, &error));
  EXPECT_NE(error.find("noSuchPicture"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
