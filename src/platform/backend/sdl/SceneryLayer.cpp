// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SceneryLayer.h"

namespace platform::sdl {

SceneryLayer::~SceneryLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

SceneryLayer::Use SceneryLayer::choose(std::uint64_t key, int width, int height) {
  const std::uint64_t previous = previousKey_;
  previousKey_ = key;
  if (!SDL_RenderTargetSupported(renderer_)) return Use::Direct;
  if (baked_ && key == bakedKey_ && width == width_ && height == height_) return Use::Copy;
  // From a new layer, keys 5, 7, 7, 7 give Direct, Direct, Bake, then Copy if begin() succeeded at
  // the same size.
  if (key != previous) return Use::Direct;
  bakedKey_ = key;
  return Use::Bake;
}

bool SceneryLayer::begin(int width, int height) {
  baked_ = false;
  if (!texture_ || width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    width_ = width, height_ = height;
    // Copied whole and opaque at its own size: no blending, and nearest sampling is exact and
    // cheaper than filtering (on a software rasteriser, much cheaper).
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  // Null here means the default target, and end() restores that equally well.
  outputTarget_ = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
  baked_ = true;
  return true;
}

void SceneryLayer::end() { SDL_SetRenderTarget(renderer_, outputTarget_); }

bool SceneryLayer::copy(const SDL_Rect& picture) { return baked_ && SDL_RenderCopy(renderer_, texture_, nullptr, &picture) == 0; }

}  // namespace platform::sdl
