// SPDX-License-Identifier: MIT
#pragma once
// tiaLaze: a laser beam that marks the character it meets.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Sprite.h"

/// A laser beam: casts a ray from `pos2` through `pos1` every frame, draws its line from its own
/// object to the first thing the ray meets, and marks a character it meets as hit.
class tiaLaze : public platform::Behaviour {
  EF_COMPONENT(tiaLaze)
 public:
  /// The point the ray is aimed through.
  platform::Ref<platform::GameObject> pos1;
  /// The ray's start.
  platform::Ref<platform::GameObject> pos2;

  void onStart() override;
  void onFrame() override;

 private:
  platform::Ref<platform::LineRenderer> lr;
};
