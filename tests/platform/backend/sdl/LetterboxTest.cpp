// SPDX-License-Identifier: MIT
// The letterbox: window pixels to reference pixels and back.
#include <gtest/gtest.h>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlBackend.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(SdlLetterbox, WindowPixelsMapToReferencePixelsAndBack) {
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
    const Vec2 back = sdl::referenceToWindow(c.reference, c.w, c.h);
    EXPECT_NEAR(back.x, c.window.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(back.y, c.window.y, 1e-3) << c.w << "x" << c.h;
  }
  EXPECT_EQ(sdl::windowToReference({10, 10}, 0, 0), Vec2{}) << "an empty window maps to the origin";
}

}  // namespace
