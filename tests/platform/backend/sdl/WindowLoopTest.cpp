// SPDX-License-Identifier: MIT
// The window loop: the asked frames and the last one pictured, no display, a display serving window after window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/SdlBackend.h"
#include "support/SdlTestSupport.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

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
  cam->addComponent<Camera>()->background = {10, 20, 30, 255};
  GameObject* mover = engine.scene().create("Mover");
  auto* sprite = mover->addComponent<Sprite>();
  sprite->color = {250, 40, 40, 255};
  auto* counter = mover->addComponent<FrameCounter>();

  // Before frame n the sprite moves to x = n - 3: on the last (4th) frame it is 1 unit right.
  std::vector<long> before;
  RunOptions options;
  options.frames = 4;
  options.beforeFrame = [&](long n) {
    before.push_back(n);
    mover->transform().setPosition({static_cast<float>(n - 3), 0, 0});
  };
  options.screenshot = fs::temp_directory_path() / ("ef-sdl-window-" + std::to_string(getpid()) + ".png");
  int result = -1;
  {
    const SystemLibrariesKeepMemory quiet;
    result = sdl::runWindow(engine, options);
  }
  ASSERT_EQ(result, 0);

  EXPECT_EQ(before, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_EQ(counter->frames, 4);
  EXPECT_EQ(engine.services(), nullptr) << "the window's services leave with it";
  Picture pic(options.screenshot);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  fs::remove(options.screenshot);
  ASSERT_EQ(pic.width(), 1280);
  EXPECT_TRUE(near(pic.at(640 + 72, 360), sprite->color)) << "where the last frame put it";
  EXPECT_TRUE(near(pic.at(640, 360), {10, 20, 30, 255}));
  // The loop's drawing hook is gone with its window: frames run on without it.
  engine.frame(1.0f / 60);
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
  EXPECT_EQ(sdl::runWindow(engine, options), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fs::exists(options.screenshot));
  EXPECT_EQ(engine.services(), nullptr);
}

TEST(SdlWindow, OneDisplayServesWindowAfterWindow) {
  WithoutEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
  const SystemLibrariesKeepMemory quiet;
  const sdl::Display display;
  ASSERT_TRUE(display.ready()) << display.error();
  Engine engine;
  RunOptions options;
  options.frames = 2;
  EXPECT_EQ(sdl::runWindow(engine, options, display), 0);
  EXPECT_EQ(sdl::runWindow(engine, options, display), 0) << "the window closed, the display stays";
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound device closes with its window";
}

}  // namespace
