// SPDX-License-Identifier: MIT
// The display: none, one that fails (named), one that is ready.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/SdlDisplay.h"
#include "support/RefusingXServer.h"
#include "support/SdlTestSupport.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

TEST(SdlDisplay, NoDisplayWithoutDisplayVariables) {
  WithoutEnv x("DISPLAY"), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::None);
  EXPECT_NE(display.error().find("DISPLAY"), std::string::npos) << display.error();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "nothing to start";
}

// A display that is there but fails is never reported as missing: the message names what failed.
TEST(SdlDisplay, ADriverThatIsNotThereIsNamed) {
  WithoutEnv video("SDL_VIDEODRIVER", "no-such-driver");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::Failed);
  EXPECT_NE(display.error().find("\"no-such-driver\" named by SDL_VIDEODRIVER"), std::string::npos) << display.error();
  EXPECT_NE(display.error().find("offscreen"), std::string::npos) << "lists the drivers there are: " << display.error();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlDisplay, AnXServerThatRefusesIsNamed) {
  test::RefusingXServer server;
  ASSERT_TRUE(server.ok());
  const SystemLibrariesKeepMemory quiet;
  WithoutEnv x("DISPLAY", server.display().c_str()), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  {
    const sdl::Display display;
    EXPECT_EQ(display.state(), sdl::Display::State::Failed);
    EXPECT_NE(display.error().find("the X server at \"" + server.display() + "\" refused the connection"), std::string::npos) << display.error();
    EXPECT_EQ(display.error().find("no display"), std::string::npos) << display.error();
  }
  EXPECT_GE(server.refused(), 1) << "SDL asked the server";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "whatever was started is shut again";
}

TEST(SdlDisplay, AnXDisplayWithNoServerIsNamed) {
  const std::string free = ":" + std::to_string(9000 + getpid() % 900);  // far above the numbers X servers take
  const SystemLibrariesKeepMemory quiet;
  WithoutEnv x("DISPLAY", free.c_str()), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER");
  const sdl::Display display;
  EXPECT_EQ(display.state(), sdl::Display::State::Failed);
  EXPECT_NE(display.error().find("no X server runs at the X display \"" + free + "\""), std::string::npos) << display.error();
}

TEST(SdlDisplay, ANamedDriverIsReadyAndShutWithTheDisplay) {
  WithoutEnv x("DISPLAY"), w("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER", "offscreen");
  {
    const SystemLibrariesKeepMemory quiet;
    const sdl::Display display;
    ASSERT_TRUE(display.ready()) << display.error();
    EXPECT_EQ(display.driver(), "offscreen");
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
