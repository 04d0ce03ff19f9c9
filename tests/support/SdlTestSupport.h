// SPDX-License-Identifier: MIT
#pragma once
// What the SDL backend's tests share: environment variables set for a test's length, the video
// drivers' kept memory, colour comparisons, and a scene built in code and pictured without a
// display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"
#include "support/Picture.h"

namespace test {

using namespace platform;
namespace fs = std::filesystem;

// Sets (or with no value unsets) an environment variable for the lifetime of the object.
class WithoutEnv {
 public:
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
  std::optional<std::string> saved_;
};

// The video drivers' system libraries (EGL, D-Bus) keep allocations past SDL_Quit: not the game's
// to report. Held while SDL's video starts.
#ifdef __SANITIZE_ADDRESS__
using SystemLibrariesKeepMemory = __lsan::ScopedDisabler;
#else
struct SystemLibrariesKeepMemory {
  SystemLibrariesKeepMemory() {}
};
#endif

inline std::string show(platform::Color c) { return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")"; }

inline ::testing::AssertionResult near(platform::Color actual, platform::Color expected, int tolerance = 8) {
  const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour " << show(actual) << " is not " << show(expected);
}

// A scene built in code, pictured with saveScreenshot while no display is reachable.
class SdlScreenshot : public ::testing::Test {
 protected:
  static constexpr Color kBackground{10, 20, 30, 255};

  Engine engine;
  WithoutEnv noX{"DISPLAY"}, noWayland{"WAYLAND_DISPLAY"};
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
    c->orthographicSize = orthographicSize;
    c->background = kBackground;
    return c;
  }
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
    rect->anchor = {0, 0};
    rect->pivot = {0, 0};
    rect->position = {r.x, r.y};
    rect->size = {r.w, r.h};
    return o;
  }
  Image* addImage(GameObject* canvas, Rect r, Color color) {
    auto* img = addPanel(canvas, r)->addComponent<Image>();
    img->color = color;
    img->cornerRadius = 8;
    return img;
  }

  // Saves a picture of the scene and reads it back.
  std::unique_ptr<Picture> shoot() {
    const fs::path file = fs::temp_directory_path() / ("ef-sdl-" + std::to_string(getpid()) + "-" + std::to_string(files.size()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    files.push_back(file);
    std::string error;
    EXPECT_TRUE(sdl::saveScreenshot(engine, file, &error)) << error;
    auto pic = std::make_unique<Picture>(file);
    EXPECT_TRUE(pic->ok()) << IMG_GetError();
    if (pic->ok()) {
      EXPECT_EQ(pic->width(), 1280);
      EXPECT_EQ(pic->height(), 720);
    }
    return pic;
  }
};

}  // namespace test
