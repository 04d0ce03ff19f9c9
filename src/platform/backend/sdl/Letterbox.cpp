// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/Input.h"

namespace platform::sdl {

// At 1920×1200 the scale is min(1.5, 1.67) = 1.5, leaving 60 pixels above and below. The zero
// scale of an empty output is what toReference() checks before dividing.
Letterbox Letterbox::fit(int width, int height) {
  Letterbox box;
  if (width <= 0 || height <= 0) {
    box.scale = 0;
    return box;
  }
  box.scale = std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
  box.offsetX = (static_cast<float>(width) - kReferenceWidth * box.scale) / 2;
  box.offsetY = (static_cast<float>(height) - kReferenceHeight * box.scale) / 2;
  return box;
}

Vec2 Letterbox::toReference(Vec2 output) const {
  if (scale <= 0) return {};
  return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
}

float Letterbox::width() const { return kReferenceWidth * scale; }
float Letterbox::height() const { return kReferenceHeight * scale; }

Vec2 windowToReference(Vec2 windowPixel, int windowW, int windowH) { return Letterbox::fit(windowW, windowH).toReference(windowPixel); }

Vec2 referenceToWindow(Vec2 reference, int windowW, int windowH) { return Letterbox::fit(windowW, windowH).toOutput(reference); }

}  // namespace platform::sdl
