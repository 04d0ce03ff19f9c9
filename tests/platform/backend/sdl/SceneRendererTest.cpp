// SPDX-License-Identifier: MIT
// The scene renderer: the text textures it keeps.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/TextCache.h"
#include "support/SdlTestSupport.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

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
    scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 2u);
    for (long i = 0; i < sdl::TextCache::kIdleFrames + 2; ++i) scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 1u) << "the unused one is freed";
    text->color = {255, 0, 0, 255};
    scene.draw(engine, 320, 180);
    EXPECT_EQ(scene.cachedTextCount(), 2u) << "another colour is another texture";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
