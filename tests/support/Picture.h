// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/base/Math.h"

namespace test {

/// A PNG read back as RGBA pixels, for checking what a screenshot shows.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // Takes over the surface and frees it; its pixels must already be RGBA32, as nothing is
  // converted here.
  explicit Picture(SDL_Surface* owned) : surface_(owned) {}
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  platform::Color at(int x, int y) const {
    // Rows lie pitch bytes apart, which may exceed 4 * width: with a pitch of 40, pixel (3, 2)
    // starts at byte 92.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace test
