// SPDX-License-Identifier: MIT
#include "platform/pictures/Sprite.h"

namespace platform {

void Sprite::describe(TypeBuilder<Sprite>& t) {
  t.field("picture", &Sprite::picture)
      .enumField("shape", &Sprite::shape, {{"box", Shape::Box}, {"circle", Shape::Circle}, {"polygon", Shape::Polygon}})
      .field("size", &Sprite::size)
      .field("points", &Sprite::points)
      .field("color", &Sprite::color)
      .field("order", &Sprite::order)
      .field("flipX", &Sprite::flipX)
      .field("keepUpright", &Sprite::keepUpright);
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("order", &LineRenderer::order);
}

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= positions.size()) positions.resize(static_cast<std::size_t>(index) + 1);
  positions[static_cast<std::size_t>(index)] = p;
}

}  // namespace platform
