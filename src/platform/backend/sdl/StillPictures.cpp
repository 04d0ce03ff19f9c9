#include "platform/backend/sdl/StillPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FrameFingerprint.h"

namespace platform::sdl {

namespace {

// Measured on a software rasteriser (Mesa's llvmpipe): a triangle costs about a microsecond, a
// copied pixel about ten nanoseconds. A box much larger than the picture's triangles are worth
// (a big faint panel of two triangles) stays triangles.
constexpr long kPixelsPerTriangle = 100;
// Frames a picture must stay the same before it is kept, at most.
constexpr int kMostPatience = 64;

SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

std::uint64_t hashOf(const MeshCanvas& canvas) {
  FrameFingerprint h;
  h.addBytes(canvas.vertices().data(), canvas.vertices().size() * sizeof(SDL_Vertex));
  h.addBytes(canvas.indices().data(), canvas.indices().size() * sizeof(int));
  return h.value();
}

/// The whole pixels the triangles touch, with a pixel to spare on each side.
SDL_Rect boxOf(const std::vector<SDL_Vertex>& vertices) {
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

}  // namespace

StillPictures::~StillPictures() { forget(); }

long StillPictures::draw(const void* owner, MeshCanvas& canvas, long frame) {
  if (canvas.empty() || support_ == Support::No) return canvas.flush(renderer_);
  const std::uint64_t hash = hashOf(canvas);
  Kept& kept = kept_[owner];
  kept.lastFrame = frame;
  if (kept.texture && kept.bakedHash == hash && SDL_RenderCopy(renderer_, kept.texture, nullptr, &kept.box) == 0) {
    canvas.clear();
    return 0;
  }
  if (kept.hash == hash) {
    ++kept.stillFrames;
  } else {
    // Changed soon after it was kept: wait longer before keeping it again, since drawing into a
    // texture costs a switch of render target (on llvmpipe, a wait for what is queued).
    if (kept.texture && kept.bakedHash == kept.hash && kept.stillFrames < 2 * kept.patience)
      kept.patience = std::min(2 * kept.patience, kMostPatience);
    kept.hash = hash;
    kept.stillFrames = 0;
  }
  const long triangles = static_cast<long>(canvas.indices().size() / 3);
  if (kept.stillFrames == kept.patience) {
    const SDL_Rect box = boxOf(canvas.vertices());
    const bool worthIt = static_cast<long>(box.w) * box.h < triangles * kPixelsPerTriangle && box.w <= 2048 && box.h <= 2048;
    if (worthIt && bake(kept, canvas, box) && SDL_RenderCopy(renderer_, kept.texture, nullptr, &kept.box) == 0) {
      canvas.clear();
      return triangles;
    }
  }
  return canvas.flush(renderer_);
}

bool StillPictures::bake(Kept& kept, const MeshCanvas& canvas, const SDL_Rect& box) {
  if (!SDL_RenderTargetSupported(renderer_)) {
    support_ = Support::No;
    return false;
  }
  if (!kept.texture || kept.box.w != box.w || kept.box.h != box.h) {
    if (kept.texture) SDL_DestroyTexture(kept.texture);
    kept.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!kept.texture) return false;
    if (SDL_SetTextureBlendMode(kept.texture, premultipliedBlend()) != 0) {
      support_ = Support::No;
      SDL_DestroyTexture(kept.texture);
      kept.texture = nullptr;
      return false;
    }
    support_ = Support::Yes;
    // Copied at its own size on whole pixels: nearest sampling is exact.
    SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeNearest);
  }
  kept.bakedHash = 0;
  SDL_Texture* output = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, kept.texture) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Moved by whole pixels, the triangles cover the same pixels as on the output.
  shifted_ = canvas.vertices();
  for (SDL_Vertex& v : shifted_) v.position.x -= static_cast<float>(box.x), v.position.y -= static_cast<float>(box.y);
  const int drawn = SDL_RenderGeometry(renderer_, nullptr, shifted_.data(), static_cast<int>(shifted_.size()), canvas.indices().data(),
                                       static_cast<int>(canvas.indices().size()));
  SDL_SetRenderTarget(renderer_, output);
  if (drawn != 0) return false;
  kept.box = box;
  kept.bakedHash = kept.hash;
  return true;
}

void StillPictures::endFrame(long frame) {
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (frame - it->second.lastFrame > 1) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
}

void StillPictures::forget() {
  for (auto& [owner, kept] : kept_)
    if (kept.texture) SDL_DestroyTexture(kept.texture);
  kept_.clear();
}

std::size_t StillPictures::kept() const {
  return static_cast<std::size_t>(
      std::count_if(kept_.begin(), kept_.end(), [](const auto& k) { return k.second.texture && k.second.bakedHash != 0; }));
}

}  // namespace platform::sdl
