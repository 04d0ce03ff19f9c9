// SPDX-License-Identifier: MIT
#pragma once
// How far two pictures of the same size are apart, pixel by pixel: for comparing what two ways of
// drawing the same moment put on screen, with the tolerance the comparison needs.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

/// Each pixel's difference is its largest channel difference (red, green, blue; 0..255).
struct PixelDifference {
  int largest = 0;
  /// Pixels apart by more than 8, 24 and 64.
  long over8 = 0, over24 = 0, over64 = 0;
  long pixels = 0;
  /// The box of the pixels apart by more than 24 (empty when there are none).
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  /// Fractions of the picture's pixels.
  double fractionOver8() const { return pixels ? static_cast<double>(over8) / static_cast<double>(pixels) : 0; }
  double fractionOver24() const { return pixels ? static_cast<double>(over24) / static_cast<double>(pixels) : 0; }
  double fractionOver64() const { return pixels ? static_cast<double>(over64) / static_cast<double>(pixels) : 0; }
  std::string describe() const {
    return "largest " + std::to_string(largest) + ", over 8: " + std::to_string(over8) + ", over 24: " + std::to_string(over24) +
           ", over 64: " + std::to_string(over64) + " of " + std::to_string(pixels) + " pixels" +
           (x1 >= x0 ? ", those over 24 within x " + std::to_string(x0) + ".." + std::to_string(x1) + ", y " + std::to_string(y0) + ".." +
                           std::to_string(y1)
                     : "");
  }
};

/// Compares two RGBA32 pictures of width×height pixels (rows packed).
inline PixelDifference differenceOf(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int width, int height) {
  PixelDifference d;
  d.pixels = static_cast<long>(width) * height;
  if (a.size() != b.size() || a.size() < static_cast<std::size_t>(4 * d.pixels)) {
    d.largest = 255, d.over8 = d.over24 = d.over64 = d.pixels;
    return d;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
      int most = 0;
      for (std::size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(a[i + k] - b[i + k]));
      d.largest = std::max(d.largest, most);
      d.over8 += most > 8;
      d.over64 += most > 64;
      if (most > 24) {
        ++d.over24;
        if (d.x1 < d.x0) d.x0 = d.x1 = x, d.y0 = d.y1 = y;
        d.x0 = std::min(d.x0, x), d.x1 = std::max(d.x1, x), d.y0 = std::min(d.y0, y), d.y1 = std::max(d.y1, y);
      }
    }
  return d;
}

/// Saves, as a PNG, the part of two pictures around where they differ most (the box of
/// `d`, with a margin), side by side and then their difference made eight times brighter, each
/// pixel shown `zoom` times: for looking at a comparison.
inline bool saveDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int width, int height, const PixelDifference& d,
                           const std::string& path, int zoom = 3) {
  if (d.x1 < d.x0 || a.size() != b.size()) return false;
  const int x0 = std::max(0, d.x0 - 24), y0 = std::max(0, d.y0 - 24);
  const int w = std::min(std::min(width, d.x1 + 25) - x0, 200), h = std::min(std::min(height, d.y1 + 25) - y0, 120);
  const int ow = 3 * w * zoom, oh = h * zoom;
  std::vector<Uint8> out(static_cast<std::size_t>(4 * ow * oh), 255);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      const int part = x / (w * zoom), sx = x0 + (x % (w * zoom)) / zoom, sy = y0 + y / zoom;
      const std::size_t i = 4 * (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx));
      Uint8* o = &out[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(ow) + static_cast<std::size_t>(x))];
      for (std::size_t k = 0; k < 3; ++k)
        o[k] = part == 0 ? a[i + k] : part == 1 ? b[i + k] : static_cast<Uint8>(std::min(255, 8 * std::abs(a[i + k] - b[i + k])));
    }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), ow, oh, 32, 4 * ow, SDL_PIXELFORMAT_RGBA32);
  const bool saved = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return saved;
}

}  // namespace test
