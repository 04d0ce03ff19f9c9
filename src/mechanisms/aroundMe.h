// SPDX-License-Identifier: MIT
#pragma once
// aroundMe: a mover: a platform shuttling between two points, or spinning.
#include "platform/core/TypeInfo.h"

/// A mover: shuttles between two points (a moving platform, or a patrolling figure that turns to
/// face its way), or, without points, spins on the spot.
class aroundMe : public platform::Behaviour {
  EF_COMPONENT(aroundMe)
 public:
  /// Spin mode: degrees turned per frame.
  int z = 0;
  platform::Ref<platform::GameObject> pos1, pos2;
  /// Mirror the object at each end of its path.
  bool enemy = true;
  /// Travel speed in world units per second.
  float speed = 1;

  void onStart() override;
  void onFrame() override;

 private:
  void mirror();
  platform::Ref<platform::GameObject> pos;
};
