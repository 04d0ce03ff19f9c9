#include "platform/backend/sdl/TerrainLayer.h"

#include <cmath>

namespace platform::sdl {

TerrainLayer::~TerrainLayer() { free(); }

void TerrainLayer::free() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  drawn_ = false;
}

TerrainLayer::Use TerrainLayer::choose(std::uint64_t key, Vec2 origin, int width, int height) {
  const std::uint64_t previous = previousKey_;
  previousKey_ = key;
  if (unsupported_ || !SDL_RenderTargetSupported(renderer_)) return Use::Direct;
  // Terrain seen for the first time (a scene's first frame, a new zoom) is drawn straight onto
  // the output: a layer is worth its making only for terrain that stays.
  if (key != previous && !(drawn_ && key == key_)) return Use::Direct;
  unused_ = 0;
  const int w = width + 2 * kMargin, h = height + 2 * kMargin;
  if (!texture_ || width_ != w || height_ != h) {
    free();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture_) return Use::Direct;
    // The terrain over transparent black holds its colours premultiplied by their coverage.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_SetTextureBlendMode(texture_, premultiplied) != 0) {
      unsupported_ = true;
      free();
      return Use::Direct;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = w, height_ = h;
  }
  const Vec2 moved = origin - drawnAt_;
  if (drawn_ && key == key_ && std::fabs(moved.x) <= kMargin && std::fabs(moved.y) <= kMargin) return Use::Copy;
  key_ = key;
  drawnAt_ = origin;
  drawn_ = false;
  return Use::Draw;
}

bool TerrainLayer::begin() {
  outputTarget_ = SDL_GetRenderTarget(renderer_);
  if (!texture_ || SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void TerrainLayer::end() {
  SDL_SetRenderTarget(renderer_, outputTarget_);
  drawn_ = true;
}

bool TerrainLayer::copy(const SDL_Rect& picture, Vec2 origin) {
  if (!drawn_) return false;
  const Vec2 moved = origin - drawnAt_;
  // On whole pixels, sampled nearest: on a software rasteriser a filtered full-screen copy costs
  // about three times an unfiltered one. The ground is then up to half a pixel off where the
  // characters, placed by fractions, stand on it, while the camera moves; a still view is the
  // scenery layer's, exact.
  const SDL_Rect to{picture.x - kMargin + static_cast<int>(std::lround(moved.x)), picture.y - kMargin + static_cast<int>(std::lround(moved.y)),
                    width_, height_};
  return SDL_RenderCopy(renderer_, texture_, nullptr, &to) == 0;
}

}  // namespace platform::sdl
