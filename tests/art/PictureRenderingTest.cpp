// SPDX-License-Identifier: MIT
// The scene renderer and the picture registry together: named pictures replace plain shapes, get
// their object's state, and terrain and background pictures are drawn once and kept.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Offscreen.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Animator.h"
#include "platform/pictures/AnimatorController.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"

using namespace platform;
using arttest::Offscreen;

namespace {

// A scene with a camera at the origin showing 5 units above and below (72 px per unit at
// 1280×720), drawn by one SceneRenderer kept across frames.
class RenderedScene : public ::testing::Test {
 protected:
  static constexpr Color kSky{10, 20, 30, 255};
  Engine engine;
  Offscreen shot{1280, 720};
  sdl::SceneRenderer renderer{shot.renderer()};
  Camera* camera = nullptr;

  void SetUp() override {
    GameObject* o = engine.scene().create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 0, -10});
    camera = o->addComponent<Camera>();
    camera->orthographicSize = 5;
    camera->background = kSky;
  }
  void draw() { renderer.draw(engine, 1280, 720); }
  void frame() {
    engine.frame(1.0f / 60);
    draw();
  }
  Sprite* addSprite(const std::string& name, Vec2 at, Vec2 size, Color color, const std::string& picture) {
    GameObject* o = engine.scene().create(name);
    o->transform().setPosition({at.x, at.y, 0});
    auto* s = o->addComponent<Sprite>();
    s->size = size;
    s->color = color;
    s->picture = picture;
    return s;
  }
  Image* addImage(Rect r, Color color, const std::string& sprite) {
    if (!canvas_) {
      canvas_ = engine.scene().create("Canvas");
      canvas_->addComponent<Canvas>();
    }
    GameObject* o = engine.scene().create("Panel", canvas_);
    auto* rect = o->addComponent<UIRect>();
    rect->anchor = {0, 0};
    rect->pivot = {0, 0};
    rect->position = {r.x, r.y};
    rect->size = {r.w, r.h};
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
  }
  // Distinct colours in a rectangle of the output: a flat shape has one or two (its soft edge).
  int coloursIn(int x0, int y0, int x1, int y1) {
    std::set<unsigned> seen;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color c = shot.at(x, y);
        seen.insert(static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b);
      }
    return static_cast<int>(seen.size());
  }

 private:
  GameObject* canvas_ = nullptr;
};

// What a picture was asked to draw, for checking what the renderer hands over.
struct Asked {
  std::string state;
  float stateTime, age, time;
  std::uint32_t seed;
  Vec2 size;
  bool pressed;
  float cornerRadius;
};

}  // namespace

TEST_F(RenderedScene, UnknownNamesDrawThePlainShapesAndKnownOnesTheirPicture) {
  art::registerPictures(engine.pictures());
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255}, wood{0xb0, 0x7a, 0x45, 255};
  addSprite("Plain", {-4, 0}, {2, 2}, red, "noSuchPicture");
  addSprite("Crate", {4, 0}, {2, 2}, wood, "box");
  addImage({100, 100, 200, 100}, green, "noSuchSprite");
  addImage({900, 100, 200, 100}, green, "button");
  draw();
  EXPECT_EQ(shot.at(640 - 288, 360), red);
  EXPECT_LE(coloursIn(640 - 288 - 60, 300, 640 - 288 + 60, 420), 2);
  EXPECT_GT(coloursIn(640 + 288 - 60, 300, 640 + 288 + 60, 420), 20) << "the crate picture";
  EXPECT_EQ(shot.at(200, 150), green);
  EXPECT_LE(coloursIn(120, 120, 280, 180), 2);
  EXPECT_GT(coloursIn(920, 110, 1080, 190), 20) << "the button picture";
}

TEST_F(RenderedScene, PicturesGetTheirObjectsAnimatorStateAgeAndSeed) {
  std::vector<Asked> asked;
  engine.pictures().add("probe", [&](PictureCanvas&, const PictureFrame& f) {
    asked.push_back({std::string(f.state), f.stateTime, f.age, f.time, f.seed, f.size, f.pressed, f.cornerRadius});
  });
  // Animated at the frame rate, so every frame's clock shows (the steps of slower rates are the
  // atlas test's).
  engine.pictures().setFramesPerSecond("probe", 60);
  GameObject* hero = engine.scene().create("Hero");
  auto* anim = hero->addComponent<Animator>();
  anim->setController(AnimatorController::fromJson(nlohmann::json::parse(R"({
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "length": 0.8}]})"),
                                                   "test"));
  // A child's picture follows its parent's animator; a polygon's box is its points' bounds.
  Sprite* aura = addSprite("Aura", {0, 0}, {1, 1}, {255, 255, 255, 255}, "probe");
  aura->transform().setParent(hero, false);
  aura->shape = Sprite::Shape::Polygon;
  aura->points = {{-0.2f, 0.2f}, {0.2f, 0.2f}, {0, -0.1f}};

  frame();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].state, "Idle");
  EXPECT_NEAR(asked[0].size.x, 0.4f, 1e-5f);
  EXPECT_NEAR(asked[0].size.y, 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(asked[0].age, 0) << "first drawn now";

  anim->play("Die");
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(asked.back().state, "Die");
  EXPECT_NEAR(asked.back().stateTime, 6.0f / 60, 1e-3f);
  EXPECT_NEAR(asked.back().age, 6.0f / 60, 1e-3f);
  EXPECT_NEAR(asked.back().time - asked[0].time, 6.0f / 60, 1e-3f);
  for (const Asked& a : asked) EXPECT_EQ(a.seed, asked[0].seed) << "steady for the object";

  // Hidden for a frame, it starts its age again when it shows (a burst shown anew plays anew).
  aura->gameObject().setActive(false);
  frame();
  aura->gameObject().setActive(true);
  const std::size_t before = asked.size();
  frame();
  ASSERT_EQ(asked.size(), before + 1);
  EXPECT_FLOAT_EQ(asked.back().age, 0);

  // Another object has another seed.
  addSprite("Other", {2, 0}, {1, 1}, {255, 255, 255, 255}, "probe");
  frame();
  EXPECT_NE(asked.back().seed, asked[asked.size() - 2].seed);
}

TEST_F(RenderedScene, UiPicturesGetReferencePixelsTheRoundingAndTheHeldLook) {
  std::vector<Asked> asked;
  engine.pictures().add("probe", [&](PictureCanvas&, const PictureFrame& f) {
    asked.push_back({std::string(f.state), f.stateTime, f.age, f.time, f.seed, f.size, f.pressed, f.cornerRadius});
  });
  Image* img = addImage({400, 300, 300, 80}, {255, 255, 255, 255}, "probe");
  img->cornerRadius = 30;
  img->gameObject().addComponent<Button>();
  // Half the reference size: the picture still gets its reference box.
  renderer.draw(engine, 640, 360);
  engine.ui().press(img->gameObject());
  draw();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NEAR(asked[0].size.x, 300, 1e-3f);
  EXPECT_NEAR(asked[0].size.y, 80, 1e-3f);
  EXPECT_FLOAT_EQ(asked[0].cornerRadius, 30);
  EXPECT_FALSE(asked[0].pressed);
  EXPECT_TRUE(asked[1].pressed);
}

TEST_F(RenderedScene, TerrainLeavesCavitiesOpenWithMossOnFloorsAndShadeUnderCeilings) {
  art::registerPictures(engine.pictures());
  // A room: an outline round the rock, wound counter-clockwise, and the cavity inside it,
  // clockwise, as level maps make them.
  GameObject* rock = engine.scene().create("Rock");
  auto* outer = rock->addComponent<EdgeCollider>();
  outer->points = {{-6, -4}, {6, -4}, {6, 4}, {-6, 4}};
  outer->loop = true;
  outer->refresh();
  auto* cavity = rock->addComponent<EdgeCollider>();
  cavity->points = {{-4, -2}, {-4, 2}, {4, 2}, {4, -2}};
  cavity->loop = true;
  cavity->refresh();
  // A trigger area without a sprite is not a thing: not drawn.
  GameObject* area = engine.scene().create("Area");
  area->transform().setPosition({2, 0, 0});
  auto* trigger = area->addComponent<BoxCollider>();
  trigger->size = {1, 1};
  trigger->isTrigger = true;
  trigger->refresh();
  draw();
  const Color inCavity = shot.at(640, 360), trig = shot.at(640 + 144, 360), wall = shot.at(640 - 360, 360), floorTop = shot.at(640, 360 + 144 + 4),
              underCeiling = shot.at(640, 360 - 144 - 4), deepWall = shot.at(640 - 360, 360 - 200);

  rock->setActive(false);
  draw();
  EXPECT_EQ(inCavity, shot.at(640, 360)) << "the cavity shows what is behind";
  EXPECT_EQ(trig, shot.at(640 + 144, 360));
  EXPECT_NE(wall, shot.at(640 - 360, 360)) << "the rock is filled";
  EXPECT_GT(floorTop.g, floorTop.r + 30) << "moss on the cavity's floor";
  EXPECT_GT(floorTop.g, floorTop.b);
  EXPECT_LT(underCeiling.r + underCeiling.g + underCeiling.b, deepWall.r + deepWall.g + deepWall.b) << "shade under the ceiling";
}

TEST_F(RenderedScene, TerrainIsDrawnOnceAndMovedWithTheCamera) {
  art::registerPictures(engine.pictures());
  const PictureDrawer real = *engine.pictures().find(Pictures::kTerrain);
  int drawn = 0;
  engine.pictures().add(std::string(Pictures::kTerrain), [&](PictureCanvas& c, const PictureFrame& f) {
    ++drawn;
    real(c, f);
  });
  GameObject* ground = engine.scene().create("Ground");
  auto* floor = ground->addComponent<EdgeCollider>();
  floor->points = {{12, -2}, {-12, -2}};
  floor->refresh();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(drawn, 1);

  // One unit to the right, the picture moves 72 px to the left, pixel for pixel (along a row
  // through the pebbles, where a wrong shift shows).
  const int y = 360 + 144 + 110;
  std::vector<Color> row;
  for (int x = 300; x < 900; x += 3) row.push_back(shot.at(x, y));
  camera->transform().setPosition({1, 0, -10});
  draw();
  EXPECT_EQ(drawn, 1);
  auto matching = [&](int shift) {
    int same = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Color c = shot.at(300 + 3 * static_cast<int>(i) + shift, y);
      same += std::abs(c.r - row[i].r) + std::abs(c.g - row[i].g) + std::abs(c.b - row[i].b) <= 3;
    }
    return same;
  };
  EXPECT_GE(matching(-72), static_cast<int>(row.size()) * 95 / 100);
  EXPECT_LT(matching(0), static_cast<int>(row.size()) * 85 / 100) << "the row has texture to follow";

  // A new shape or a new zoom draws it again.
  floor->points = {{12, -1}, {-12, -1}};
  floor->refresh();
  draw();
  EXPECT_EQ(drawn, 2);
  camera->orthographicSize = 4;
  draw();
  EXPECT_EQ(drawn, 3);
}

TEST_F(RenderedScene, BackgroundIsDrawnOncePerColourAndShadedTopToBottom) {
  art::registerPictures(engine.pictures());
  const PictureDrawer real = *engine.pictures().find(Pictures::kBackground);
  int drawn = 0;
  engine.pictures().add(std::string(Pictures::kBackground), [&](PictureCanvas& c, const PictureFrame& f) {
    ++drawn;
    real(c, f);
  });
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(drawn, 1);
  const Color top = shot.at(20, 10), bottom = shot.at(20, 710);
  EXPECT_GT(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b + 30);
  camera->background = {60, 20, 20, 255};
  draw();
  EXPECT_EQ(drawn, 2);
  EXPECT_GT(shot.at(20, 10).r, top.r + 20) << "in the new colour";
}

// The camera's scenery is what the background and the terrain are drawn in: both get it, and a
// new one draws them again at once (a level of another world in the same view).
TEST_F(RenderedScene, TheCamerasSceneryReachesBackgroundAndTerrainAndAChangeRedrawsThem) {
  art::registerPictures(engine.pictures());
  std::vector<std::string> background, terrain;
  const PictureDrawer realBackground = *engine.pictures().find(Pictures::kBackground), realTerrain = *engine.pictures().find(Pictures::kTerrain);
  engine.pictures().add(std::string(Pictures::kBackground), [&](PictureCanvas& c, const PictureFrame& f) {
    background.emplace_back(f.scenery);
    realBackground(c, f);
  });
  engine.pictures().add(std::string(Pictures::kTerrain), [&](PictureCanvas& c, const PictureFrame& f) {
    terrain.emplace_back(f.scenery);
    realTerrain(c, f);
  });
  GameObject* ground = engine.scene().create("Ground");
  auto* floor = ground->addComponent<EdgeCollider>();
  floor->points = {{12, -2}, {-12, -2}};
  floor->refresh();
  camera->scenery = "cavern";
  draw();
  draw();
  EXPECT_EQ(background, std::vector<std::string>{"cavern"});
  EXPECT_EQ(terrain, std::vector<std::string>{"cavern"});
  const Color skyThen = shot.at(640, 200), rockThen = shot.at(640, 600);
  camera->scenery = "forge";
  draw();
  EXPECT_EQ(background, (std::vector<std::string>{"cavern", "forge"}));
  EXPECT_EQ(terrain, (std::vector<std::string>{"cavern", "forge"}));
  EXPECT_NE(shot.at(640, 200), skyThen) << "the new sky shows at once";
  EXPECT_NE(shot.at(640, 600), rockThen) << "and the new rock";
}

// The background and the terrain under everything else are copied from one texture while the
// view stays still: the copy must show what drawing them would, and any change must show at once.
TEST_F(RenderedScene, AStillViewIsCopiedPixelForPixelAndAChangeShowsAtOnce) {
  art::registerPictures(engine.pictures());
  GameObject* ground = engine.scene().create("Ground");
  auto* floor = ground->addComponent<EdgeCollider>();
  floor->points = {{12, -2}, {-12, -2}};
  floor->refresh();
  addSprite("Crate", {1, -1.5f}, {1, 1}, Color{200, 120, 40, 255}, "");
  const auto matchesAFreshDrawing = [&] {
    Offscreen fresh{1280, 720};
    sdl::SceneRenderer direct{fresh.renderer()};
    direct.draw(engine, 1280, 720);
    return shot.samePixels(fresh);
  };

  draw();
  const long drawnWhole = renderer.trianglesDrawn();
  draw();
  draw();
  EXPECT_LT(renderer.trianglesDrawn(), drawnWhole / 2) << "the third still frame copies the terrain instead of drawing it";
  EXPECT_TRUE(matchesAFreshDrawing());

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the camera moved",
       [&] {
         camera->transform().setPosition({1.5f, 0.5f, -10});
       }},
      {"the terrain changed shape",
       [&] {
         floor->points = {{12, -1}, {-12, -3}};
         floor->refresh();
       }},
      {"the terrain moved",
       [&] {
         ground->transform().setPosition({0, 0.75f, 0});
       }},
      {"the background's colour changed",
       [&] {
         camera->background = {60, 20, 20, 255};
       }},
      {"the zoom changed", [&] { camera->orthographicSize = 4; }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) draw();
    c.change();
    draw();
    EXPECT_TRUE(matchesAFreshDrawing()) << c.what << ": the first frame after it";
    draw();
    draw();
    EXPECT_TRUE(matchesAFreshDrawing()) << c.what << ": copied again once still";
  }

  // A renderer that lost its target textures (a phone's can, in the background) draws them anew.
  renderer.forgetRenderTargets();
  draw();
  EXPECT_TRUE(matchesAFreshDrawing());
  EXPECT_GT(renderer.trianglesDrawn(), drawnWhole / 2) << "drawn, not copied from a lost texture";
}
