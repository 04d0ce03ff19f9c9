// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/TerrainLayer.h"

#include <algorithm>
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
  columns_ = (width_ + kTile - 1) / kTile, rows_ = (height_ + kTile - 1) / kTile;
  touched_.assign(static_cast<std::size_t>(columns_ * rows_), false);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void TerrainLayer::end() {
  SDL_SetRenderTarget(renderer_, outputTarget_);
  drawn_ = true;
}

void TerrainLayer::mark(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const SDL_FPoint a = vertices[static_cast<std::size_t>(indices[i])].position, b = vertices[static_cast<std::size_t>(indices[i + 1])].position,
                     c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
    // The triangle's box, a pixel wider for its soft edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) - 1)) / kTile);
    const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}) + 1)) / kTile);
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) - 1)) / kTile);
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}) + 1)) / kTile);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) touched_[static_cast<std::size_t>(y * columns_ + x)] = true;
  }
}

bool TerrainLayer::copy(GeometryBatch& batch, const SDL_Rect& picture, Vec2 origin) {
  if (!drawn_) return false;
  unused_ = 0;
  // On whole pixels, sampled nearest: on a software rasteriser a filtered copy costs about three
  // times an unfiltered one. The ground is then up to half a pixel off where the characters,
  // placed by fractions, stand on it, while the camera moves; a still view is the scenery
  // layer's, exact.
  const Vec2 moved = origin - drawnAt_;
  const int dx = picture.x - kMargin + static_cast<int>(std::lround(moved.x)), dy = picture.y - kMargin + static_cast<int>(std::lround(moved.y));
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < columns_; ++x) {
      if (!touched_[static_cast<std::size_t>(y * columns_ + x)]) continue;
      const SDL_Rect from{x * kTile, y * kTile, std::min(kTile, width_ - x * kTile), std::min(kTile, height_ - y * kTile)};
      const float l = static_cast<float>(from.x + dx), t = static_cast<float>(from.y + dy);
      const float r = l + static_cast<float>(from.w), b = t + static_cast<float>(from.h);
      // Tiles outside the picture are left out (the clip would drop their pixels anyway).
      if (r <= static_cast<float>(picture.x) || b <= static_cast<float>(picture.y) || l >= static_cast<float>(picture.x + picture.w) ||
          t >= static_cast<float>(picture.y + picture.h))
        continue;
      const SDL_FPoint to[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
      batch.addQuad(texture_, to, from, width_, height_);
    }
  return true;
}

}  // namespace platform::sdl
