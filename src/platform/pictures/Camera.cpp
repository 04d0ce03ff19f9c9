// SPDX-License-Identifier: MIT
#include "platform/pictures/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Input.h"

namespace platform {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize).field("background", &Camera::background).field("scenery", &Camera::scenery);
}

float Camera::halfWidth() const { return orthographicSize * kReferenceWidth / kReferenceHeight; }

Vec3 Camera::screenToWorld(Vec2 s) const {
  const Vec3 c = transform().position();
  return {c.x + (s.x / kReferenceWidth - 0.5f) * 2 * halfWidth(), c.y + (0.5f - s.y / kReferenceHeight) * 2 * orthographicSize, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
  const Vec3 c = transform().position();
  return {((w.x - c.x) / (2 * halfWidth()) + 0.5f) * kReferenceWidth, (0.5f - (w.y - c.y) / (2 * orthographicSize)) * kReferenceHeight};
}

}  // namespace platform
