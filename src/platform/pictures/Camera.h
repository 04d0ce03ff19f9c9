// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "platform/base/Math.h"
#include "platform/core/TypeInfo.h"

namespace platform {

/// An orthographic camera looking at the xy plane from its object's position.
/// The main camera is the one on an object tagged "MainCamera" (else the first camera).
class Camera : public Component {
  EF_COMPONENT(Camera)
 public:
  /// Half the visible height, in world units.
  float orthographicSize = 5;
  Color background{18, 22, 38, 255};
  /// Which look the background and terrain pictures draw the view in (PictureFrame::scenery); ""
  /// for their plain one.
  std::string scenery;

  /// Half the visible width, in world units (the reference screen is 16:9).
  float halfWidth() const;
  /// A point of the reference screen (pixels, y down) on the world plane.
  Vec3 screenToWorld(Vec2 screen) const;
  /// A world point on the reference screen (pixels, y down).
  Vec2 worldToScreen(Vec3 world) const;
};

}  // namespace platform
