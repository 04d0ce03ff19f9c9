// SPDX-License-Identifier: MIT
// Terrain that moves on its own (a lever's beam turning) while the rest stands: the still terrain
// stays in the renderer's layers and the moving piece is drawn over them, so a frame does not draw
// all the terrain's triangles again, and it looks as a renderer drawing every triangle shows it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Camera.h"
#include "support/GlRenderer.h"
#include "support/PixelDifference.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

constexpr int kW = 640, kH = 360;

struct MovingTerrain : ::testing::Test {
  test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  const test::GlLibrariesKeepMemory quiet;
  test::GlRenderer gl{kW, kH};
  Engine engine;
  GameObject* lever = nullptr;

  void SetUp() override {
    if (!gl.get()) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    // Rock filled and studded with pebbles along its outline: thousands of triangles for the ground,
    // a few hundred for the lever.
    engine.pictures().add(std::string(Pictures::kTerrain), [](PictureCanvas& c, const PictureFrame& f) {
      for (const auto& region : f.regions) {
        c.fill(region.outline, Color{70, 60, 50, 255});
        for (std::size_t i = 0; i < region.outline.size(); ++i) {
          const Vec2 a = region.outline[i], b = region.outline[(i + 1) % region.outline.size()];
          const int pebbles = static_cast<int>(20 * std::hypot(b.x - a.x, b.y - a.y));
          for (int k = 0; k < pebbles; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(pebbles);
            c.ellipse(a + (b - a) * t, {0.08f, 0.06f}, Color{150, 140, 120, 255}, Color{150, 140, 120, 0});
          }
        }
      }
    });
    GameObject* cam = engine.scene().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
    GameObject* ground = engine.scene().create("Ground");
    ground->transform().setPosition({0, -3.5f, 0});
    ground->addComponent<BoxCollider>()->size = {16, 3};
    lever = engine.scene().create("Lever");
    lever->transform().setPosition({1, -1.2f, 0});
    lever->addComponent<BoxCollider>()->size = {3, 0.3f};
  }
};

}  // namespace

TEST_F(MovingTerrain, APieceTurningAloneLeavesTheRestInTheLayersAndLooksAsItsTrianglesDo) {
  sdl::SceneRenderer shown(gl.get());
  for (int i = 0; i < 40; ++i) {
    engine.frame(1.0f / 60);
    shown.draw(engine, kW, kH);
  }
  for (int i = 1; i <= 12; ++i) {
    lever->transform().setRotation(4.0f * static_cast<float>(i));
    engine.frame(1.0f / 60);
    shown.draw(engine, kW, kH);
    const std::vector<Uint8> layered = gl.pixels();
    // A renderer that never saw the scene draws every piece from its triangles.
    sdl::SceneRenderer fresh(gl.get());
    fresh.draw(engine, kW, kH);
    const std::vector<Uint8> straight = gl.pixels();
    const test::PixelDifference d = test::differenceOf(straight, layered, kW, kH);
    EXPECT_LE(d.largest, 24) << "frame " << i << ": " << d.describe();
    EXPECT_LT(d.fractionOver8(), 0.002) << "frame " << i << ": " << d.describe();
    // Once the moving piece has left the layers (two frames: drawn straight, then into them).
    if (i > 2) {
      EXPECT_LT(shown.trianglesDrawn(), fresh.trianglesDrawn() / 4) << "frame " << i;
    }
  }
}
