// SPDX-License-Identifier: MIT
#pragma once
#include <array>

#include "platform/base/Math.h"

namespace platform {

class GameObject;
class Collider;

/// One point of a contact: where the bodies touch and the normal pointing away from the touched
/// surface, toward the object that receives the callback ((0, 1) when standing on flat ground).
struct ContactPoint {
  Vec2 point;
  Vec2 normal;
};

/// A contact as a behaviour receives it. Box2D reports at most two points per contact.
struct Contact {
  GameObject* other = nullptr;        ///< the touched object (valid for this call only)
  Collider* otherCollider = nullptr;  ///< the touched collider
  Collider* collider = nullptr;       ///< the receiver's own collider
  std::array<ContactPoint, 2> points{};
  int pointCount = 0;   ///< 0 for trigger contacts and for ends of contacts
  bool enabled = true;  ///< false while a one-way platform lets the bodies pass

  const ContactPoint& point(int i) const { return points.at(static_cast<std::size_t>(i)); }
};

}  // namespace platform
