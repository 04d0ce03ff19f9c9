// The SDL backend: pictures of scenes drawn with no display, the letterbox mapping, SDL event
// translation, polygon triangulation and the mixer output.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/sdl/Painter.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"
#include "support/Picture.h"
#include "support/RefusingXServer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// ---- Helpers ----------------------------------------------------------------------------------

// Sets (or with no value unsets) an environment variable for the lifetime of the object.
class WithoutEnv {
 public:
  // Copies the old value before changing it, because setenv may overwrite what getenv pointed at.
  // Only the pointer to the name is kept, so the name must outlive the object; the value may be a
  // temporary, since setenv copies it.
  explicit WithoutEnv(const char* name, const char* value = nullptr) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~WithoutEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, which differs from being set to an empty string;
  // the destructor restores either state.
  std::optional<std::string> saved_;
};

// The video drivers' system libraries (EGL, D-Bus) keep allocations past SDL_Quit: not the game's
// to report. Held while SDL's video starts.
#ifdef __SANITIZE_ADDRESS__
using SystemLibrariesKeepMemory = __lsan::ScopedDisabler;
#else
struct SystemLibrariesKeepMemory {
  // The written-out constructor lets a const object be declared without an initialiser and without
  // compilers calling it unused.
  SystemLibrariesKeepMemory() {}
};
#endif

// A decoded PNG, read back pixel by pixel.
using test::Picture;

// Leaves alpha out, as near() does; tests that care about alpha compare it separately.
std::string show(Color c) { return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")"; }

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 8) {
  // The largest difference of a single channel decides: (250,40,40) against (245,44,40) differs by
  // 5 and passes with the default tolerance of 8.
  const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour " << show(actual) << " is not " << show(expected);
}

// A scene built in code, pictured with saveScreenshot while no display is reachable.
class SdlScreenshot : public ::testing::Test {
 protected:
  // Finding this colour at a probe means that nothing was drawn there, so shapes need colours
  // further from it than the tolerance.
  static constexpr Color kBackground{10, 20, 30, 255};

  Engine engine;
  // Both are unset for the whole test, so a picture that needed a display would fail here. The
  // earlier values return when the fixture is destroyed.
  WithoutEnv noX{"DISPLAY"}, noWayland{"WAYLAND_DISPLAY"};
  // Files to delete in TearDown; the count also numbers them, so two pictures in one test do not
  // share a name.
  std::vector<fs::path> files;

  void TearDown() override {
    for (auto& f : files) fs::remove(f);
  }

  // A camera tagged MainCamera at the origin, showing 5 units above and below its centre.
  Camera* addCamera(Vec3 position = {0, 0, -10}, float orthographicSize = 5) {
    GameObject* o = engine.scene().create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(position);
    auto* c = o->addComponent<Camera>();
    // Half the visible height: 5 shows 10 units on 720 px, which is 72 px per unit, and 10 gives
    // 36 px per unit. The probe coordinates in the tests are worked out from this.
    c->orthographicSize = orthographicSize;
    c->background = kBackground;
    return c;
  }
  // Position and size are in world units. The component is returned so that a test can turn,
  // reparent or hide it before shoot().
  Sprite* addSprite(Vec3 position, Vec2 size, Color color, int order = 0, Sprite::Shape shape = Sprite::Shape::Box) {
    GameObject* o = engine.scene().create("Sprite");
    o->transform().setPosition(position);
    auto* s = o->addComponent<Sprite>();
    s->size = size;
    s->color = color;
    s->order = order;
    s->shape = shape;
    return s;
  }
  GameObject* addCanvas() {
    GameObject* o = engine.scene().create("Canvas");
    o->addComponent<Canvas>();
    return o;
  }
  // A UI object covering the reference rectangle r.
  GameObject* addPanel(GameObject* canvas, Rect r) {
    GameObject* o = engine.scene().create("Panel", canvas);
    auto* rect = o->addComponent<UIRect>();
    // With anchor and pivot at zero, position is the top left corner in reference pixels with y
    // pointing down: {100, 100, 200, 100} covers x 100 to 300 and y 100 to 200.
    rect->anchor = {0, 0};
    rect->pivot = {0, 0};
    rect->position = {r.x, r.y};
    rect->size = {r.w, r.h};
    return o;
  }
  Image* addImage(GameObject* canvas, Rect r, Color color) {
    auto* img = addPanel(canvas, r)->addComponent<Image>();
    img->color = color;
    // The corners are rounded, so probes belong in the interior or near the middle of a side.
    img->cornerRadius = 8;
    return img;
  }

  // Saves a picture of the scene and reads it back.
  std::unique_ptr<Picture> shoot() {
    const fs::path file = fs::temp_directory_path() / ("ef-sdl-" + std::to_string(getpid()) + "-" + std::to_string(files.size()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    // Noted before saving, so TearDown also removes the file when a later check fails.
    files.push_back(file);
    std::string error;
    // ASSERT cannot be used in a function that returns a value, so failures are only recorded here
    // and callers check ok() before they read pixels.
    EXPECT_TRUE(sdl::saveScreenshot(engine, file, &error)) << error;
    auto pic = std::make_unique<Picture>(file);
    EXPECT_TRUE(pic->ok()) << IMG_GetError();
    if (pic->ok()) {
      // The tests probe fixed pixel positions that hold only at this size.
      EXPECT_EQ(pic->width(), 1280);
      EXPECT_EQ(pic->height(), 720);
    }
    return pic;
  }
};

// ---- Pictures ---------------------------------------------------------------------------------

TEST_F(SdlScreenshot, SpriteUIImageAndBackgroundLandWhereTheyBelong) {
  addCamera();
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255}, blue{40, 70, 240, 255};
  addSprite({0, 0}, {2, 2}, red);
  // 72 reference pixels per unit (720 / 10): (3, -2) is 216 px right of and 144 px below the centre.
  addSprite({3, -2}, {1, 1}, blue);
  // UI rectangles are in reference pixels and do not go through the camera.
  addImage(addCanvas(), {100, 100, 200, 100}, green);

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  EXPECT_TRUE(near(pic->at(640, 360), red));
  // The sprite reaches 72 px from its centre, so 60 is inside and the 80 on the next line is
  // outside.
  EXPECT_TRUE(near(pic->at(640 + 60, 360 - 60), red));
  EXPECT_TRUE(near(pic->at(640 + 80, 360), kBackground)) << "the 2-unit sprite is 144 px wide";
  // 640 + 3 * 72 = 856 and 360 + 2 * 72 = 504. The blue sprite is one unit wide, so it ends 36 px
  // from there and the probe 40 px away misses it.
  EXPECT_TRUE(near(pic->at(856, 504), blue));
  EXPECT_TRUE(near(pic->at(856 + 40, 504), kBackground));
  EXPECT_TRUE(near(pic->at(200, 150), green));
  EXPECT_TRUE(near(pic->at(310, 150), kBackground));
  // Opposite corners of the picture: the camera's background reaches the edges.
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
  // At 36 px per unit, 4 units are 144 px and 1 unit is 36 px. The sprite reaches only 18 px from
  // its centre, so a wrong scale would miss it.
  EXPECT_TRUE(near(pic->at(640 - 144, 360 + 36), yellow));
  EXPECT_TRUE(near(pic->at(640, 360), kBackground));
}

TEST_F(SdlScreenshot, HigherOrderDrawsOnTopWhateverTheCreationOrder) {
  addCamera();
  const Color top{230, 60, 200, 255}, bottom{60, 230, 200, 255};
  // The sprite meant to be on top is created first, so drawing in creation order would give the
  // opposite result.
  addSprite({0, 0}, {2, 2}, top, 5);
  addSprite({0.5f, 0}, {2, 2}, bottom, 1);
  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // The upper sprite covers x 568 to 712 and the lower one, moved by 36 px, covers 604 to 748. So
  // 660 lies in both and the 736 probed next lies only in the lower one.
  EXPECT_TRUE(near(pic->at(640 + 20, 360), top));          // overlap
  EXPECT_TRUE(near(pic->at(640 + 36 + 60, 360), bottom));  // only the lower one
}

TEST_F(SdlScreenshot, RotationScaleAndShapeFollowTheTransform) {
  addCamera();
  const Color c{200, 240, 90, 255};
  // A long thin bar turned 90°: it stands upright.
  Sprite* bar = addSprite({-5, 0}, {4, 0.4f}, c);
  // Turned, the bar is 288 px tall and about 29 px wide, so 120 px above its centre is inside and
  // 60 px to the side is outside.
  bar->transform().setRotation(90);
  // A unit circle on a parent scaled by 3: 216 px across, with empty corners.
  GameObject* parent = engine.scene().create("Scaled");
  parent->transform().setLocalScale({3, 3, 1});
  parent->transform().setPosition({5, 0, 0});
  Sprite* circle = addSprite({0, 0}, {1, 1}, c, 0, Sprite::Shape::Circle);
  // The circle's own scale has to stay 1 here, so that the parent's 3 multiplies it; keeping its
  // size in the world would leave it 72 px across.
  circle->transform().setParent(parent, false);
  circle->transform().setLocalPosition({0, 0, 0});

  // A triangle pointing right, mirrored to point left.
  Sprite* arrow = addSprite({0, 3}, {1, 1}, c, 0, Sprite::Shape::Polygon);
  arrow->points = {{-1, -0.5f}, {1, 0}, {-1, 0.5f}};
  // Mirroring swaps the sign of x: the base moves from x = -1 to x = 1 and the tip goes to x = -1.
  arrow->flipX = true;

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // At 60 px right the mirrored triangle is about 33 px high on each side of its axis, so 30 px
  // above is inside. At 60 px left it is only 3 px high, so the same height misses it while the
  // axis itself still hits.
  EXPECT_TRUE(near(pic->at(640 + 60, 360 - 216 - 30), c)) << "the wide base is on the right";
  EXPECT_TRUE(near(pic->at(640 - 60, 360 - 216 - 30), kBackground)) << "the narrow tip is on the left";
  EXPECT_TRUE(near(pic->at(640 - 60, 360 - 216), c));
  const int barX = 640 - 360, circleX = 640 + 360;
  EXPECT_TRUE(near(pic->at(barX, 360 - 120), c)) << "upright: 1.7 units above its centre is inside";
  EXPECT_TRUE(near(pic->at(barX + 60, 360), kBackground)) << "upright: 0.8 units to the side is outside";
  EXPECT_TRUE(near(pic->at(circleX + 100, 360), c));
  EXPECT_TRUE(near(pic->at(circleX, 360 - 100), c));
  // This point is about 127 px from the centre, beyond the radius of 108, yet within a box of the
  // same width.
  EXPECT_TRUE(near(pic->at(circleX + 90, 360 - 90), kBackground)) << "a circle, not a box";
}

TEST_F(SdlScreenshot, CollidersWithoutSpriteDrawAsGroundWithALighterTop) {
  addCamera();
  // A floor chain at y = -2, wound right to left, and a box collider with no sprite.
  GameObject* terrain = engine.scene().create("Floor");
  auto* chain = terrain->addComponent<EdgeCollider>();
  // The picture shows about 8.9 units on each side of the centre, so both ends of the chain lie
  // outside it and the ground runs the full width.
  chain->points = {{12, -2}, {-12, -2}};
  // The points were assigned after the component was added, so the collider has to be told to take
  // them up.
  chain->refresh();
  GameObject* block = engine.scene().create("Block");
  block->transform().setPosition({4, 2, 0});
  block->addComponent<BoxCollider>()->size = {2, 2};
  // A collider with a sprite shows the sprite only.
  const Color crate{180, 120, 60, 255};
  addSprite({-4, 2}, {2, 2}, crate)->gameObject().addComponent<BoxCollider>()->size = {3, 3};

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // Two units below the centre at 72 px each.
  const int floorY = 360 + 144;
  const Color deep = pic->at(640, 700), justBelow = pic->at(640, floorY + 3);
  EXPECT_FALSE(near(deep, kBackground, 12)) << "the area under the chain is filled";
  EXPECT_TRUE(near(deep, sdl::SceneRenderer::kGroundColor, 30));
  // Compares the sums of the three channels: the strip 3 px under the edge must be brighter than
  // the ground far below by more than 60.
  EXPECT_GT(justBelow.r + justBelow.g + justBelow.b, deep.r + deep.g + deep.b + 60) << "top edge lighter";
  EXPECT_TRUE(near(pic->at(640, floorY - 10), kBackground)) << "nothing above the chain";
  // The block's centre is 288 px right and 144 px up; probing 30 px below that centre keeps clear
  // of the lighter top.
  EXPECT_TRUE(near(pic->at(640 + 288, 360 - 144 + 30), sdl::SceneRenderer::kGroundColor, 12));
  EXPECT_TRUE(near(pic->at(640 - 288, 360 - 144), crate));
  // The sprite ends 72 px from its centre and the collider 108 px, so at 90 px only a drawn
  // collider could show.
  EXPECT_TRUE(near(pic->at(640 - 288 - 90, 360 - 144), kBackground)) << "the crate's larger collider is not drawn";
}

TEST_F(SdlScreenshot, HeldButtonLooksSmallerAndDarker) {
  addCamera();
  const Color face{90, 180, 250, 255};
  Image* img = addImage(addCanvas(), {400, 300, 400, 100}, face);
  img->gameObject().addComponent<Button>();
  // 94% of 400 px is 376, which frees 12 px at each end. A probe 6 px in is therefore covered when
  // idle and bare when held.
  const int edgeX = 400 + 6;  // inside the button, outside it once shrunk to 94%

  auto idle = shoot();
  ASSERT_TRUE(idle->ok());
  EXPECT_TRUE(near(idle->at(600, 350), face));
  EXPECT_TRUE(near(idle->at(edgeX, 350), face));

  // Presses the object directly, with no pointer event. Nothing releases it, so it is still held
  // when the second picture is taken.
  engine.ui().press(img->gameObject());
  auto held = shoot();
  ASSERT_TRUE(held->ok());
  const Color centre = held->at(600, 350);
  EXPECT_LT(centre.r + centre.g + centre.b, face.r + face.g + face.b - 60);
  // Without this check a button that vanished would also pass as darker, since the background is
  // dark.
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
  // The bars are 40 px high and start every 100 px from y = 100, so 120 is the middle of the
  // first.
  y = 120;
  for (const Case& c : cases) {
    // Probes 12 px on either side of where the fill should end: for 0.25 it ends at x = 400, so
    // they are at 388 and 412.
    const int filledX = 200 + static_cast<int>(800 * c.filledTo) - 12, emptyX = 200 + static_cast<int>(800 * c.filledTo) + 12;
    EXPECT_TRUE(near(pic->at(filledX, static_cast<int>(y)), fill)) << "value " << c.value;
    // On a full bar the second probe, x = 1012, would lie beyond the bar's end at 1000.
    if (c.filledTo < 1) {
      EXPECT_FALSE(near(pic->at(emptyX, static_cast<int>(y)), fill, 40)) << "value " << c.value;
      // The tolerance is tight because even a small difference from the scene's background shows
      // that the unfilled part is drawn.
      EXPECT_FALSE(near(pic->at(emptyX, static_cast<int>(y)), kBackground, 2)) << "the bar has a background";
    }
    y += 100;
  }
}

TEST_F(SdlScreenshot, TextIsDrawnInItsRectangleOnTheAlignedSide) {
  // Text needs a font from the system, so a machine without one skips the test instead of failing
  // it.
  if (sdl::findFontFile().empty()) GTEST_SKIP() << "no UI font installed";
  addCamera();
  GameObject* canvas = addCanvas();
  const Color ink{255, 255, 0, 255};
  const Text::Align aligns[] = {Text::Align::Left, Text::Align::Center, Text::Align::Right};
  for (int i = 0; i < 3; ++i) {
    // Row i uses alignment i, left to right, so its ink belongs in third i and nowhere else; the
    // checks below depend on that order.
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
    // Starts 50 px above the rectangle and ends 50 px below it to catch text that spills out. The
    // rows are 200 px apart, so these bands touch without overlapping and no pixel is counted
    // twice.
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
    // The scene renderer sits in its own scope because the textures it creates belong to the SDL
    // renderer, which must still exist when they are freed.
    sdl::SceneRenderer scene(renderer);
    // Draws through the renderer directly, because saved screenshots are 1280 by 720 and would
    // show no bars.
    scene.draw(engine, 1000, 1000);
    // SDL may queue drawing commands; flushing makes sure the pixels are in the surface before it
    // is read.
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  Picture pic(surface);
  const Color bar = sdl::SceneRenderer::kBarColor;
  EXPECT_TRUE(near(pic.at(500, 100), bar));
  EXPECT_TRUE(near(pic.at(500, 900), bar));
  EXPECT_TRUE(near(pic.at(500, 500), red));
  // The scale is 1000 / 1280 = 0.78125, so 50 px from the centre is still red and the 62 px probed
  // next is past the edge.
  EXPECT_TRUE(near(pic.at(500 + 50, 500), red)) << "72 px per unit scaled by 0.78: half width 56 px";
  EXPECT_TRUE(near(pic.at(500 + 62, 500), kBackground));
  // The picture starts at about y = 219 and the 100 px panel shrinks to 78 px, so 40 px in from
  // its corner is inside.
  EXPECT_TRUE(near(pic.at(40, 219 + 40), green)) << "the UI sits in the picture, not the bar";
  // Just below the upper bar at the right edge: the camera's background, not the bar colour.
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
  // These points are relative to the object at y = -2, so the line reaches 72 px to each side, 144
  // px below the centre: 50 px is on it and 90 px is past its end.
  relative->positions = {{-1, 0, 0}, {1, 0, 0}};
  relative->useWorldSpace = false;
  relative->width = 0.3f;
  relative->color = local;
  // Three ways to be hidden, one at each probed x: an inactive object, a disabled component and an
  // inactive parent.
  addSprite({-3, 0}, {1, 1}, hidden)->gameObject().setActive(false);
  addSprite({3, 0}, {1, 1}, hidden)->setEnabled(false);
  GameObject* inactiveParent = engine.scene().create("Off");
  Sprite* child = addSprite({0, 0}, {1, 1}, hidden);
  child->transform().setParent(inactiveParent);
  inactiveParent->setActive(false);

  auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // The 36 px line reaches 18 px from its axis, so 14 px below it is covered and 24 px is not.
  EXPECT_TRUE(near(pic->at(640 + 200, 360 - 144 + 14), beam));
  EXPECT_TRUE(near(pic->at(640 + 200, 360 - 144 + 24), kBackground));
  EXPECT_TRUE(near(pic->at(640 + 50, 360 + 144), local)) << "local points follow their object";
  EXPECT_TRUE(near(pic->at(640 + 90, 360 + 144), kBackground));
  for (int x : {640 - 216, 640, 640 + 216}) EXPECT_TRUE(near(pic->at(x, 360), kBackground)) << x;
}

TEST_F(SdlScreenshot, WithoutCameraOnlyTheUIIsDrawn) {
  const Color red{250, 40, 40, 255}, green{40, 200, 60, 255};
  // Without a camera nothing maps world units to pixels, so this sprite must be missing although
  // it is active and lies at the origin.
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
  // White at alpha 100 over the background turns red from 10 to about 106; a second layer would
  // give about 164, so any overlap stands out clearly.
  addSprite({-4, 0}, {3, 3}, {255, 255, 255, 100}, 0, Sprite::Shape::Circle);
  addSprite({0, 0}, {3, 2}, {255, 255, 255, 100})->transform().setRotation(30);
  // A round held button: shrunk to 94%, its corner arcs meet with no straight side between.
  Image* button = addImage(addCanvas(), {800, 200, 140, 140}, {255, 255, 255, 100});
  // Half of the side length, which makes the button a circle.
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
    // Checked first, because a shape that was not drawn at all would also look perfectly even.
    EXPECT_FALSE(near(centre, kBackground, 20));
    // Counts the deviating pixels, so a bad shape gives one message instead of thousands.
    int odd = 0;
    for (int y = r.cy - r.halfSize; y <= r.cy + r.halfSize; ++y)
      for (int x = r.cx - r.halfSize; x <= r.cx + r.halfSize; ++x) odd += !near(pic->at(x, y), centre, 2);
    EXPECT_EQ(odd, 0) << "shape at " << r.cx << "," << r.cy;
  }
}

TEST_F(SdlScreenshot, UnwritablePathIsAnError) {
  addCamera();
  std::string error;
  // The failure must come back as false plus a message that contains the path.
  EXPECT_FALSE(sdl::saveScreenshot(engine, "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

// A named picture saved on its own (icons): what it leaves uncovered stays transparent, and
// half-covered pixels keep their true colour with the coverage in their alpha.
TEST(SdlSavePicture, KeepsTransparencyAndTrueColours) {
  Pictures pictures;
  // The picture spans -0.5 to 0.5 on both axes. The left half is opaque, the lower right quarter
  // has alpha 128 and the upper right quarter is left bare, one area for each check below.
  pictures.add("testHalves", [](PictureCanvas& c, const PictureFrame&) {
    c.fill({{-0.5f, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-0.5f, 0.5f}}, Color{200, 100, 40, 255});
    c.fill({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}}, Color{40, 100, 200, 128});
  });
  const fs::path file = fs::temp_directory_path() / ("ef-picture-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(sdl::savePicture(pictures, "testHalves", 64, file, &error)) << error;
  Picture pic(file);
  // Deleted as soon as it is decoded, so a failing check leaves no file behind, and the last check
  // can tell whether a new one was written.
  fs::remove(file);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  ASSERT_EQ(pic.width(), 64);
  ASSERT_EQ(pic.height(), 64);
  EXPECT_TRUE(near(pic.at(16, 32), {200, 100, 40, 255}));
  EXPECT_EQ(pic.at(16, 32).a, 255);
  // y is up: the half-transparent quarter is the lower right one.
  EXPECT_TRUE(near(pic.at(48, 48), {40, 100, 200, 255}, 3)) << "not darkened by the transparent ground";
  // near() ignores alpha, so the coverage is checked on its own, with 2 allowed for rounding.
  EXPECT_NEAR(pic.at(48, 48).a, 128, 2);
  EXPECT_EQ(pic.at(48, 16).a, 0) << "uncovered";

  // An unknown name must fail with that name in the message and must not create the file.
  EXPECT_FALSE(sdl::savePicture(pictures, "noSuchPicture", 16, file, &error));
  EXPECT_NE(error.find("noSuchPicture"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file));
}

TEST(SdlSceneRenderer, TextTexturesAreKeptWhileShownAndFreedOnceUnused) {
  if (sdl::findFontFile().empty()) GTEST_SKIP() << "no UI font installed";
  Engine engine;
  GameObject* canvas = engine.scene().create("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* label = engine.scene().create("Label", canvas);
  label->addComponent<UIRect>();
  auto* text = label->addComponent<Text>();
  text->text = "first";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    sdl::SceneRenderer scene(renderer);
    for (int i = 0; i < 3; ++i) scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 1u) << "one texture, drawn again and again";
    text->text = "second";
    // The texture for "first" is not dropped at once, so both count for a while.
    scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 2u);
    // Enough draws to pass the idle limit for "first", while "second" is used in every one of them
    // and stays.
    for (long i = 0; i < sdl::TextCache::kIdleFrames + 2; ++i) scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 1u) << "the unused one is freed";
    text->color = {255, 0, 0, 255};
    // The text is unchanged but the colour is new: the white texture is still waiting out its idle
    // time beside the red one.
    scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 2u) << "another colour is another texture";
  }
  SDL_DestroyRenderer(renderer);
  // The renderer draws into this surface, so the surface is freed after it.
  SDL_FreeSurface(surface);
}

// ---- Display ----------------------------------------------------------------------------------

TEST(SdlDisplay, NoDisplayWithoutDisplayVariables) {
  // SDL_VIDEODRIVER is cleared as well, because a driver named there can give a display without
  // the other two, as the offscreen tests do.
  WithoutEnv x("DISPLAY"), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::None);
  EXPECT_NE(display.error().find("DISPLAY"), std::string::npos) << display.error();
  // The answer None has to be found without leaving SDL's video started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "nothing to start";
}

// A display that is there but fails is never reported as missing: the message names what failed.
TEST(SdlDisplay, ADriverThatIsNotThereIsNamed) {
  WithoutEnv video("SDL_VIDEODRIVER", "no-such-driver");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::Failed);
  EXPECT_NE(display.error().find("\"no-such-driver\" named by SDL_VIDEODRIVER"), std::string::npos) << display.error();
  EXPECT_NE(display.error().find("offscreen"), std::string::npos) << "lists the drivers there are: " << display.error();
  // A failed start must not leave the video subsystem initialised for whoever tries next.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlDisplay, AnXServerThatRefusesIsNamed) {
  // Refuses connections instead of being absent, which is what separates this message from the one
  // in the next test.
  test::RefusingXServer server;
  ASSERT_TRUE(server.ok());
  const SystemLibrariesKeepMemory quiet;
  WithoutEnv x("DISPLAY", server.display().c_str()), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  {
    // The scope destroys the display before the checks below look at what is left of SDL.
    const sdl::Display display;
    EXPECT_EQ(display.state(), sdl::Display::State::Failed);
    EXPECT_NE(display.error().find("the X server at \"" + server.display() + "\" refused the connection"), std::string::npos) << display.error();
    // A server was there, so the message must not claim that no display exists.
    EXPECT_EQ(display.error().find("no display"), std::string::npos) << display.error();
  }
  // Shows that the message comes from a real connection attempt and not from reading the variable
  // alone.
  EXPECT_GE(server.refused(), 1) << "SDL asked the server";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "whatever was started is shut again";
}

TEST(SdlDisplay, AnXDisplayWithNoServerIsNamed) {
  // Gives a number from 9000 to 9899, different for most test processes: process 12345 takes 9000
  // + 645 = 9645.
  const std::string free = ":" + std::to_string(9000 + getpid() % 900);  // far above the numbers X servers take
  const SystemLibrariesKeepMemory quiet;
  WithoutEnv x("DISPLAY", free.c_str()), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::Failed);
  EXPECT_NE(display.error().find("no X server runs at the X display \"" + free + "\""), std::string::npos) << display.error();
}

TEST(SdlDisplay, ANamedDriverIsReadyAndShutWithTheDisplay) {
  // With both display variables unset, the named driver alone must be enough.
  WithoutEnv x("DISPLAY"), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER", "offscreen");
  {
    const SystemLibrariesKeepMemory quiet;
    const sdl::Display display;
    ASSERT_TRUE(display.ready()) << display.error();
    EXPECT_EQ(display.driver(), "offscreen");
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  // The display's destructor shuts the video it had started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// ---- Window loop ------------------------------------------------------------------------------

// Counts the frames its object runs.
class FrameCounter : public Behaviour {
  EF_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  void onFrame() override { ++frames; }
};
void FrameCounter::describe(TypeBuilder<FrameCounter>&) {}

TEST(SdlWindow, RunsTheAskedFramesAndPicturesTheLastOne) {
  // SDL's offscreen video driver gives a real window loop with nothing on a screen.
  WithoutEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  GameObject* cam = engine.scene().create("Main Camera");
  cam->setTag("MainCamera");
  // The camera stays at its starting position and size, so the world origin is the centre of the
  // picture.
  cam->addComponent<Camera>()->background = {10, 20, 30, 255};
  GameObject* mover = engine.scene().create("Mover");
  auto* sprite = mover->addComponent<Sprite>();
  sprite->color = {250, 40, 40, 255};
  auto* counter = mover->addComponent<FrameCounter>();

  // Before frame n the sprite moves to x = n - 3: on the last (4th) frame it is 1 unit right.
  std::vector<long> before;
  RunOptions options;
  options.frames = 4;
  // Frame numbers start at 1, so the sprite stands at -2, -1, 0 and 1 in turn.
  options.beforeFrame = [&](long n) {
    before.push_back(n);
    mover->transform().setPosition({static_cast<float>(n - 3), 0, 0});
  };
  options.screenshot = fs::temp_directory_path() / ("ef-sdl-window-" + std::to_string(getpid()) + ".png");
  // Neither of the results these tests expect, so it cannot pass for a finished run.
  int result = -1;
  {
    const SystemLibrariesKeepMemory quiet;
    result = sdl::runWindow(engine, options);
  }
  ASSERT_EQ(result, 0);

  EXPECT_EQ(before, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(counter->frames, 4);
  // The pointer must be cleared, since the services it named are gone with the window.
  EXPECT_EQ(engine.services(), nullptr) << "the window's services leave with it";
  Picture pic(options.screenshot);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  fs::remove(options.screenshot);
  ASSERT_EQ(pic.width(), 1280);
  EXPECT_TRUE(near(pic.at(640 + 72, 360), sprite->color)) << "where the last frame put it";
  // Frame 3 had put the sprite here, so a bare centre shows that the picture is of frame 4 and not
  // of the one before.
  EXPECT_TRUE(near(pic.at(640, 360), {10, 20, 30, 255}));
  // The loop's drawing hook is gone with its window: frames run on without it.
  engine.frame(1.0f / 60);
  // Four frames in the window and one without it.
  EXPECT_EQ(counter->frames, 5);
}

TEST(SdlWindow, WithoutDisplayItRefusesToRun) {
  WithoutEnv x("DISPLAY"), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  Engine engine;
  int calls = 0;
  RunOptions options;
  options.frames = 3;
  options.beforeFrame = [&](long) { ++calls; };
  options.screenshot = fs::temp_directory_path() / ("ef-sdl-nowindow-" + std::to_string(getpid()) + ".png");
  // The refusal has to come before the run begins: no hook call, no picture and no services left
  // on the engine.
  EXPECT_EQ(sdl::runWindow(engine, options), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fs::exists(options.screenshot));
  EXPECT_EQ(engine.services(), nullptr);
}

TEST(SdlWindow, OneDisplayServesWindowAfterWindow) {
  WithoutEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
  const SystemLibrariesKeepMemory quiet;
  // Here the test owns the display and lends it to both runs, so closing a window must not shut
  // the video down.
  const sdl::Display display;
  ASSERT_TRUE(display.ready()) << display.error();
  Engine engine;
  RunOptions options;
  options.frames = 2;
  EXPECT_EQ(sdl::runWindow(engine, options, display), 0);
  EXPECT_EQ(sdl::runWindow(engine, options, display), 0) << "the window closed, the display stays";
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // Unlike the display, sound is opened for each window and must be closed with it.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound device closes with its window";
}

// ---- Letterbox --------------------------------------------------------------------------------

TEST(SdlLetterbox, WindowPixelsMapToReferencePixelsAndBack) {
  // The scale is the smaller of w / 1280 and h / 720, and the bars share what is left. 1920 by
  // 1080 gives 1.5, so (480, 270) becomes (320, 180); 1280 by 1024 gives 1 with bars of (1024 -
  // 720) / 2 = 152 px.
  struct Case {
    int w, h;
    Vec2 window, reference;
  } cases[] = {
      {1280, 720, {640, 360}, {640, 360}},                                              // the reference size itself
      {2560, 1440, {2560, 1440}, {1280, 720}},                                          // same aspect, twice the size
      {1920, 1080, {480, 270}, {320, 180}},    {1280, 1024, {0, 152}, {0, 0}},          // bars of 152 px above and below
      {1280, 1024, {640, 512}, {640, 360}},    {1000, 1000, {500, 218.75f}, {640, 0}},  // scale 0.78125
      {1600, 720, {160, 0}, {0, 0}},                                                    // bars of 160 px on the sides
      {1600, 720, {1440, 720}, {1280, 720}},   {1600, 720, {0, 360}, {-160, 360}},      // a point on a bar lies outside the reference screen
  };
  for (const Case& c : cases) {
    const Vec2 r = sdl::windowToReference(c.window, c.w, c.h);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.reference.y, 1e-3) << c.w << "x" << c.h;
    // The same row is used backwards, so the two functions are checked to be each other's inverse,
    // even for a point on a bar.
    const Vec2 back = sdl::referenceToWindow(c.reference, c.w, c.h);
    EXPECT_NEAR(back.x, c.window.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(back.y, c.window.y, 1e-3) << c.w << "x" << c.h;
  }
  // A window of size zero would otherwise mean dividing by a scale of zero.
  EXPECT_EQ(sdl::windowToReference({10, 10}, 0, 0), Vec2{}) << "an empty window maps to the origin";
}

// ---- Events -----------------------------------------------------------------------------------

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  // The event is a union; clearing it first leaves no random values in the fields that are not
  // set.
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // Finger positions run from 0 to 1 across the window, unlike the mouse, which comes in window
  // pixels.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  // SDL puts SDL_TOUCH_MOUSEID here for mouse events it makes up from touches; 0 stands for an
  // ordinary mouse in these tests.
  e.button.which = which;
  return e;
}

TEST(SdlEvents, KeysMapToEngineCodes) {
  // Both Enter keys share 13, letters and digits keep their character codes, and a key the engine
  // does not use gives 0.
  struct Case {
    SDL_Keycode sdl;
    int engine;
  } cases[] = {{SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
               {SDLK_UP, Key::Up},     {SDLK_DOWN, Key::Down},
               {SDLK_ESCAPE, 27},      {SDLK_TAB, 9},
               {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},
               {SDLK_SPACE, 32},       {SDLK_a, 'a'},
               {SDLK_z, 'z'},          {SDLK_0, '0'},
               {SDLK_9, '9'},          {SDLK_F11, Key::F11},
               {SDLK_LSHIFT, 0},       {SDLK_F1, 0}};
  for (const Case& c : cases) EXPECT_EQ(sdl::engineKeyCode(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST(SdlEvents, KeyPressesAndReleasesPassButRepeatsDoNot) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT, 1), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYUP, SDLK_LEFT), 1280, 720, out);
  // Four events go in and two come out: the repeat is dropped, and so is Shift, because its code
  // is 0.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, PlatformEvent::Kind::KeyDown);
  EXPECT_EQ(out[0].code, Key::Left);
  EXPECT_EQ(out[1].kind, PlatformEvent::Kind::KeyUp);
  EXPECT_EQ(out[1].code, Key::Left);
}

TEST(SdlEvents, QuitAndFullscreenAreLoopActions) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Quitting and fullscreen come back as the return value, since the window loop acts on them.
  EXPECT_TRUE(t.translate(quit, 1280, 720, out).quit);
  EXPECT_TRUE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_F11), 1280, 720, out).toggleFullscreen);
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYUP, SDLK_F11), 1280, 720, out).toggleFullscreen);
  // If repeats counted, holding F11 would switch back and forth for as long as it was down.
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_F11, 1), 1280, 720, out).toggleFullscreen);
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_SPACE), 1280, 720, out).quit);
}

TEST(SdlEvents, PausesAndResumesAlternate) {
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  using K = PlatformEvent::Kind;
  // Several SDL events can mean the same pause, such as losing focus and then being minimised.
  // Only a change of state gives an event, so the game sees pauses and resumes strictly in turn.
  const std::vector<std::pair<SDL_Event, std::optional<K>>> steps = {
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},  // not paused yet: nothing to resume
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), K::Pause},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
      {background, std::nullopt},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), K::Resume},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), K::Pause},
      {foreground, K::Resume},
      {windowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
  };
  // One translator serves all the steps because it remembers whether the game is paused; the
  // output list is new for each step.
  sdl::EventTranslator t;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::vector<PlatformEvent> out;
    t.translate(steps[i].first, 1280, 720, out);
    if (!steps[i].second) {
      EXPECT_TRUE(out.empty()) << "step " << i;
    } else {
      ASSERT_EQ(out.size(), 1u) << "step " << i;
      EXPECT_EQ(out[0].kind, *steps[i].second) << "step " << i;
    }
  }
}

TEST(SdlEvents, TouchFingersGetSmallIdsThatAreReused) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  // On a 1920×1080 window: normalised (0.5, 0.5) is the reference centre, (0.25, 1) the bottom.
  t.translate(fingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), 1920, 1080, out);
  // The first finger, 9001, has id 1, so 42 gets 2. When 9001 lifts, 1 is free again and 77 takes
  // it. The ids start at 1 because 0 is the mouse.
  t.translate(fingerEvent(SDL_FINGERDOWN, 42, 0.25f, 1.0f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERMOTION, 42, 0.5f, 1.0f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERUP, 9001, 0.5f, 0.5f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERDOWN, 77, 0, 0), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERUP, 12345, 0, 0), 1920, 1080, out);  // never went down
  t.translate(fingerEvent(SDL_FINGERMOTION, 12345, 0, 0), 1920, 1080, out);

  using K = PlatformEvent::Kind;
  struct Expected {
    K kind;
    int finger;
    Vec2 position;
  } expected[] = {{K::PointerDown, 1, {640, 360}},
                  {K::PointerDown, 2, {320, 720}},
                  {K::PointerMove, 2, {640, 720}},
                  {K::PointerUp, 1, {640, 360}},
                  {K::PointerDown, 1, {0, 0}}};
  // Seven events give five results: the lift and the move of finger 12345, which never touched
  // down, are ignored.
  ASSERT_EQ(out.size(), std::size(expected));
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, expected[i].kind) << i;
    EXPECT_EQ(out[i].finger, expected[i].finger) << i;
    EXPECT_NEAR(out[i].position.x, expected[i].position.x, 1e-3) << i;
    EXPECT_NEAR(out[i].position.y, expected[i].position.y, 1e-3) << i;
  }
  // 42 and 77 are still down.
  EXPECT_EQ(t.heldFingers(), 2u);
}

TEST(SdlEvents, MouseIsFingerZeroThroughTheLetterbox) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 640;
  move.motion.y = 152;
  // At this size the scale is 1 and the upper bar is 152 px high, so y = 512 becomes 360, 152
  // becomes 0 and 872 becomes 720.
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 512), 1280, 1024, out);
  t.translate(move, 1280, 1024, out);
  t.translate(mouseButton(SDL_MOUSEBUTTONUP, 1280, 872), 1280, 1024, out);
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), 1280, 1024, out);
  // A touch already arrives as finger events, so passing on the mouse event SDL derives from it
  // would count one tap twice.
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 1280, 1024, out);

  using K = PlatformEvent::Kind;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, K::PointerDown);
  EXPECT_EQ(out[1].kind, K::PointerMove);
  EXPECT_EQ(out[2].kind, K::PointerUp);
  EXPECT_EQ(out[0].position, (Vec2{640, 360}));
  EXPECT_EQ(out[1].position, (Vec2{640, 0}));
  EXPECT_EQ(out[2].position, (Vec2{1280, 720}));
  for (auto& e : out) EXPECT_EQ(e.finger, 0);
}

// ---- Triangulation ----------------------------------------------------------------------------

bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // Counts the edges crossed by a ray going right from p; an odd number means inside. The
    // unequal comparisons of y count a shared corner once and skip level edges, which also keeps
    // the division away from zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TEST(SdlTriangulate, ConcavePolygonsAreCoveredExactlyByInsideTriangles) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {4, 0}, {4, 3}, {0, 3}},                                          // box
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},                          // L
      {{0, 0}, {5, 0}, {5, 4}, {4, 4}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},          // U
      {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}},    // star
      {{0, 0}, {6, 0}, {6, 3}, {5, 1}, {4, 3}, {3, 1}, {2, 3}, {1, 1}, {0, 3}},  // comb
      {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}},                          // a straight corner
  };
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    // Each outline is tried in both directions, because the result must not depend on the winding.
    for (bool reversed : {false, true}) {
      std::vector<Vec2> poly = shapes[s];
      if (reversed) std::reverse(poly.begin(), poly.end());
      const std::vector<int> tris = sdl::triangulate(poly);
      // The result is a flat list of point indices, three to a triangle.
      ASSERT_EQ(tris.size() % 3, 0u);
      float covered = 0;
      for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec2 a = poly[static_cast<std::size_t>(tris[i])], b = poly[static_cast<std::size_t>(tris[i + 1])],
                   c = poly[static_cast<std::size_t>(tris[i + 2])];
        // The sign of the area depends on the winding, so it is removed before adding up.
        covered += std::fabs(sdl::doubleSignedArea({a, b, c})) / 2;
        const Vec2 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        EXPECT_TRUE(insidePolygon(centroid, poly)) << "shape " << s << " triangle " << i / 3;
      }
      // Together with the centroid test this rules out gaps and overlaps: the L, for example, has
      // an area of 4 + 3 = 7, and its triangles must add up to just that.
      EXPECT_NEAR(covered, std::fabs(sdl::doubleSignedArea(poly)) / 2, 1e-4) << "shape " << s << (reversed ? " reversed" : "");
    }
  }
  // Two points enclose no area, so there is nothing to draw.
  EXPECT_TRUE(sdl::triangulate({{0, 0}, {1, 1}}).empty());
}

// ---- Mixer output -----------------------------------------------------------------------------

class SdlAudio : public ::testing::Test {
 protected:
  // One second of sound: 22050 mono samples of two bytes each, matching the format opened in
  // SetUp.
  std::vector<Uint8> silence = std::vector<Uint8>(44100, 0);
  bool open = false;
  void SetUp() override {
    // The dummy driver needs no sound hardware; the hint has to be set before the audio subsystem
    // starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) == 0;
    if (!open) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    Mix_AllocateChannels(4);
    // The mixer marks a paused channel with the tick count, which is 0 in the first millisecond.
    SDL_Delay(2);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when there is no open mixer to close.
    if (!open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The chunk points into the silence buffer without copying it. The buffer belongs to the
  // fixture, so it outlives the audio output that each test creates locally.
  Mix_Chunk* chunk() { return Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size())); }
};

TEST_F(SdlAudio, NamedSoundsPlayAndStopByVoice) {
  sdl::SdlAudioOut out;
  out.registerSound("hum", chunk());
  out.registerSound("buzz", chunk());
  // An unknown name gives -1 and must not take up a channel, which the next line checks.
  EXPECT_EQ(out.play("missing", false, 1), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Both loop, so they are still playing at the checks however long the test takes.
  const int hum = out.play("hum", true, 1), buzz = out.play("buzz", true, 0.5f);
  EXPECT_GT(hum, 0);
  EXPECT_NE(hum, buzz);
  EXPECT_EQ(Mix_Playing(-1), 2);
  out.stop(hum);
  EXPECT_EQ(Mix_Playing(-1), 1);
  out.setPaused(true);
  // A channel of -1 asks about all of them, and Mix_Paused then returns how many are paused: only
  // buzz is left.
  EXPECT_EQ(Mix_Paused(-1), 1);
  out.setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  out.stop(buzz);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, StoppingAFinishedVoiceLeavesTheSoundNowOnItsChannel) {
  // A single channel forces the second sound onto the one the first has just left.
  Mix_AllocateChannels(1);
  sdl::SdlAudioOut out;
  out.registerSound("a", chunk());
  out.registerSound("b", chunk());
  const int first = out.play("a", true, 1);
  out.stop(first);
  const int second = out.play("b", true, 1);  // the only channel again
  ASSERT_GT(second, 0);
  // The old voice number is stale. If voices were plain channel numbers, this call would silence
  // the second sound.
  out.stop(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  out.stop(second);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
