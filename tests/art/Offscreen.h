// SPDX-License-Identifier: MIT
#pragma once
// Drawing pictures into an SDL software surface (no display needed) and reading the pixels back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "art/Art.h"
#include "platform/backend/sdl/MeshCanvas.h"
#include "platform/pictures/Pictures.h"

namespace platform {
/// Colours in test messages as (r,g,b,a).
inline void PrintTo(const Color& c, std::ostream* os) { *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")"; }
}  // namespace platform

namespace arttest {

using platform::Color;
using platform::Vec2;

/// A width×height RGBA surface cleared to a colour, with a software renderer on it.
class Offscreen {
 public:
  static constexpr Color kGrey{128, 128, 128, 255};

  Offscreen(int width, int height, Color background = kGrey) : background_(background) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
  }
  ~Offscreen() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Color background() const { return background_; }
  Color at(int x, int y) const {
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
    return {p[0], p[1], p[2], 255};
  }
  /// How far a pixel is from the background (largest channel difference).
  int change(int x, int y) const {
    const Color c = at(x, y);
    return std::max({std::abs(c.r - background_.r), std::abs(c.g - background_.g), std::abs(c.b - background_.b)});
  }
  bool samePixels(const Offscreen& o) const {
    SDL_RenderFlush(renderer_);
    SDL_RenderFlush(o.renderer_);
    if (width() != o.width() || height() != o.height()) return false;
    for (int y = 0; y < height(); ++y)
      if (std::memcmp(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
                      static_cast<const Uint8*>(o.surface_->pixels) + y * o.surface_->pitch, static_cast<std::size_t>(4 * width())) != 0)
        return false;
    return true;
  }

 private:
  Color background_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

/// The game's pictures, registered once for the whole test program (nothing changes them).
inline const platform::Pictures& gamePictures() {
  static const platform::Pictures pictures = [] {
    platform::Pictures p;
    art::registerPictures(p);
    return p;
  }();
  return pictures;
}

/// Where a picture was drawn: its box in pixels (x right, y down).
struct Placed {
  std::unique_ptr<Offscreen> shot;
  int x0, y0, x1, y1;
};

/// Draws one of the game's pictures with its box centred in a surface that leaves a border of the box's
/// own size on every side, at ppu pixels per picture unit (y up).
inline Placed drawNamed(const std::string& name, const platform::PictureFrame& frame, float ppu) {
  const int bw = static_cast<int>(std::lround(frame.size.x * ppu)), bh = static_cast<int>(std::lround(frame.size.y * ppu));
  Placed p{std::make_unique<Offscreen>(3 * bw, 3 * bh), bw, bh, 2 * bw, 2 * bh};
  if (!p.shot->ok()) return p;
  const platform::PictureDrawer* drawer = gamePictures().find(name);
  if (!drawer) return p;
  platform::sdl::MeshCanvas canvas;
  canvas.reset(platform::Affine{ppu, 0, 0, -ppu, 1.5f * static_cast<float>(bw), 1.5f * static_cast<float>(bh)});
  (*drawer)(canvas, frame);
  canvas.flush(p.shot->renderer());
  return p;
}

/// Pixels that differ from the background by more than `threshold`, inside x0..x1, y0..y1.
inline int changedIn(const Offscreen& s, int x0, int y0, int x1, int y1, int threshold = 12) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, s.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, s.width()); ++x) n += s.change(x, y) > threshold;
  return n;
}

/// The sum of every pixel's change from the background: how much was drawn, faint parts counting less.
inline long ink(const Offscreen& s) {
  long sum = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) sum += s.change(x, y);
  return sum;
}

/// A test of the game's pictures.
class WithGamePictures : public ::testing::Test {
 protected:
  const platform::Pictures& pictures = gamePictures();
};

}  // namespace arttest
