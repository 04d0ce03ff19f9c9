// Pictures that stay the same are drawn from textures of their own on a renderer that can (SDL's
// OpenGL renderer, here through the offscreen video driver): what lands must be what their
// triangles would draw, and a picture that changes or moves must show it at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Pictures.h"
#include "platform/pictures/Sprite.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

constexpr int kW = 640, kH = 360;

// The GL libraries keep allocations past SDL_Quit, some made while drawing: not the game's to
// report. Held while the GL renderer lives, as the window tests hold it while the window runs.
#if defined(__SANITIZE_ADDRESS__)
using GlLibrariesKeepMemory = __lsan::ScopedDisabler;
#else
struct GlLibrariesKeepMemory {
  GlLibrariesKeepMemory() {}
};
#endif

// An OpenGL renderer on a hidden window of SDL's offscreen video driver.
class GlRenderer {
 public:
  GlRenderer() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("still pictures", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    for (int i = 0; window_ && !renderer_ && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      SDL_GetRenderDriverInfo(i, &info);
      if (std::strcmp(info.name, "opengl") == 0) renderer_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_ACCELERATED);
    }
  }
  ~GlRenderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* get() const { return renderer_; }
  std::vector<Uint8> pixels() const {
    std::vector<Uint8> p(static_cast<std::size_t>(4 * kW * kH));
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), 4 * kW);
    return p;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// How far two frames are apart: the largest channel difference, and the pixels off by more than 2.
struct Apart {
  int largest = 0;
  int pixels = 0;
};
Apart apart(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  Apart d;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    int most = 0;
    for (std::size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(a[i + k] - b[i + k]));
    d.largest = std::max(d.largest, most);
    d.pixels += most > 2;
  }
  return d;
}

class StillPictures : public ::testing::Test {
 protected:
  test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  const GlLibrariesKeepMemory quiet;
  GlRenderer gl;
  Engine engine;
  Sprite* still = nullptr;
  Sprite* clock = nullptr;

  void SetUp() override {
    if (!gl.get()) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    // Many see-through rings over one another: drawn from a texture with the wrong blend, the
    // overlaps come out too dark or too light.
    engine.pictures().add("rings", [](PictureCanvas& c, const PictureFrame& f) {
      for (int i = 0; i < 6; ++i) {
        const float r = 0.15f + 0.07f * static_cast<float>(i);
        c.ellipse({0.1f * static_cast<float>(i) - 0.25f, 0}, {r, r}, Color{f.color.r, f.color.g, f.color.b, 110}, Color{255, 255, 255, 60});
      }
    });
    engine.pictures().add("clock", [](PictureCanvas& c, const PictureFrame& f) {
      c.ellipse({0.4f * std::cos(f.time * 3), 0.4f * std::sin(f.time * 3)}, {0.2f, 0.2f}, Color{40, 200, 90, 200}, Color{40, 200, 90, 200});
    });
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
  // The same moment drawn by a renderer that has not seen it before: every picture's triangles.
  std::vector<Uint8> drawnFresh() {
    sdl::SceneRenderer fresh(gl.get());
    fresh.draw(engine, kW, kH);
    return gl.pixels();
  }
};

TEST_F(StillPictures, AStillPictureIsCopiedAsItsTrianglesWouldDrawItAndAChangeShowsAtOnce) {
  sdl::SceneRenderer renderer(gl.get());
  const auto frame = [&] {
    engine.frame(1.0f / 60);
    renderer.draw(engine, kW, kH);
    return gl.pixels();
  };
  frame();
  const long everything = renderer.trianglesDrawn();
  frame();
  const std::vector<Uint8> copied = frame();
  EXPECT_EQ(renderer.stillPicturesKept(), 1u) << "the rings are kept, the clock's hand moves";
  EXPECT_LT(renderer.trianglesDrawn(), everything / 2);
  Apart d = apart(copied, drawnFresh());
  EXPECT_LE(d.largest, 12) << "rounding only";
  EXPECT_LT(d.pixels, kW * kH / 200);

  struct Case {
    const char* what;
    void (*change)(Sprite&);
  } cases[] = {
      {"a new colour",
       [](Sprite& s) {
         s.color = {40, 90, 230, 255};
       }},
      {"moved by a pixel's fraction",
       [](Sprite& s) {
         s.transform().setPosition({-0.99f, 0.003f, 0});
       }},
      {"grown",
       [](Sprite& s) {
         s.size = {1.8f, 1.8f};
       }},
  };
  for (const Case& c : cases) {
    frame();
    frame();
    c.change(*still);
    const std::vector<Uint8> changed = frame();
    d = apart(changed, drawnFresh());
    EXPECT_LE(d.largest, 12) << c.what << " shows in the first frame after it";
    EXPECT_LT(d.pixels, kW * kH / 200) << c.what;
    frame();
    d = apart(frame(), drawnFresh());
    EXPECT_EQ(renderer.stillPicturesKept(), 1u) << c.what << ": kept again once still";
    EXPECT_LT(d.pixels, kW * kH / 200) << c.what;
  }

  // Gone from the scene, its texture goes too; a lost set of render targets is drawn anew.
  still->gameObject().setActive(false);
  frame();
  frame();
  EXPECT_EQ(renderer.stillPicturesKept(), 0u);
  still->gameObject().setActive(true);
  for (int i = 0; i < 3; ++i) frame();
  renderer.forgetRenderTargets();
  d = apart(frame(), drawnFresh());
  EXPECT_EQ(renderer.stillPicturesKept(), 0u);
  EXPECT_LT(d.pixels, kW * kH / 200);
}

}  // namespace
