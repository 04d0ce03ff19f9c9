// SPDX-License-Identifier: MIT
// The menu and every shipped level, drawn at 1280×720 by SDL's OpenGL renderer (through the
// offscreen video driver) with their pictures from the atlas, must look as their triangles drawn
// straight onto the output do at the same moment, within what sampling a texture costs: the
// rounding of premultiplied colours, and a moving or turned picture sampled off the pixel grid.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/sdl/SceneRenderer.h"
#include "support/GlRenderer.h"
#include "support/PixelDifference.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

namespace {

constexpr int kW = 1280, kH = 720;
// Frames run before the two renderers start drawing side by side, and frames they draw.
constexpr int kLeadIn = 75, kSideBySide = 4;

struct Scene {
  std::string name;
  int index;
};

std::vector<Scene> menuAndLevels() {
  std::ifstream in(std::string(EF_SOURCE_ASSETS) + "/scenes.json");
  std::vector<Scene> scenes;
  for (const auto& e : nlohmann::json::parse(in))
    if (e["index"] >= 1 && e["index"] <= 41) scenes.push_back({e["name"], e["index"]});
  return scenes;
}

TEST(AtlasScreenshots, TheMenuAndEveryLevelLookAsTheirTrianglesDrawThem) {
  test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  const test::GlLibrariesKeepMemory quiet;
  test::GlRenderer gl(kW, kH);
  if (!gl.get()) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  const char* keep = std::getenv("EF_DIFFERENCE_DIR");  // where to leave pictures of each comparison, to look at
  const std::vector<Scene> scenes = menuAndLevels();
  ASSERT_EQ(scenes.size(), 41u) << "the menu and 40 levels";
  for (const Scene& scene : scenes) {
    auto engine = test::makeEngine();
    engine->loadScene(scene.index);
    test::frames(*engine, kLeadIn);
    // Both renderers draw the same frames from the same moment on, so the pictures' ages match.
    platform::sdl::SceneRenderer triangles(gl.get()), atlas(gl.get());
    triangles.setAtlasEnabled(false);
    std::vector<Uint8> straight, fromAtlas;
    for (int i = 0; i < kSideBySide; ++i) {
      test::frames(*engine, 1);
      triangles.draw(*engine, kW, kH);
      straight = gl.pixels();
      atlas.draw(*engine, kW, kH);
      fromAtlas = gl.pixels();
    }
    EXPECT_GT(atlas.atlasPictures(), 0u) << scene.name << ": its pictures come from the atlas";
    const test::PixelDifference d = test::differenceOf(straight, fromAtlas, kW, kH);
    EXPECT_LE(d.fractionOver24(), 0.002) << scene.name << ": " << d.describe();
    EXPECT_LE(d.fractionOver64(), 0.0002) << scene.name << ": " << d.describe();
    EXPECT_LE(d.fractionOver8(), 0.02) << scene.name << ": " << d.describe();
    if (keep) {
      test::saveDifference(straight, fromAtlas, kW, kH, d, std::string(keep) + "/" + scene.name + "-difference.png");
    }
    std::printf("%s: %s\n", scene.name.c_str(), d.describe().c_str());
  }
}

}  // namespace
