// SPDX-License-Identifier: MIT
#pragma once
#include "platform/base/Math.h"

namespace platform::sdl {

/// Where the 1280×720 reference screen sits inside an output of another size: scaled uniformly to
/// fit and centred, with bars on the sides or at the top and bottom.
struct Letterbox {
  /// Output pixels per reference pixel.
  float scale = 1;
  /// Top-left corner of the reference screen in the output.
  float offsetX = 0, offsetY = 0;

  /// The letterbox for an output of width×height pixels (zero scale for an empty output).
  static Letterbox fit(int width, int height);
  /// A reference point (pixels, y down) in output pixels.
  Vec2 toOutput(Vec2 reference) const { return {offsetX + reference.x * scale, offsetY + reference.y * scale}; }
  /// An output pixel position in reference pixels (the origin for an empty output).
  Vec2 toReference(Vec2 output) const;
  /// Width of the reference screen in the output.
  float width() const;
  /// Height of the reference screen in the output.
  float height() const;
};

}  // namespace platform::sdl
