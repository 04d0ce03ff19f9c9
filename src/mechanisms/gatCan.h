// SPDX-License-Identifier: MIT
#pragma once
// gatCan: a lever that slides a gate or switches two laser beams.
#include "platform/core/TypeInfo.h"

/// A lever: its tilt, which comes from the physics (a hinged body that characters and boxes tip),
/// slides a gate between two points, or, without a gate, switches a pair of laser beams: at rest
/// (or tipped clockwise) the gate sits at `pos1` and the beams are on; tipped counter-clockwise
/// the gate goes to `pos2` and the beams are off.
class gatCan : public platform::Behaviour {
  EF_COMPONENT(gatCan)
 public:
  /// The gate; absent, the lever switches `tia` and `tia2` instead.
  platform::Ref<platform::GameObject> Rope;
  platform::Ref<platform::GameObject> pos1, pos2;
  platform::Ref<platform::GameObject> tia, tia2;

  void onStart() override;
  void onFrame() override;

  /// The z component of the lever's world rotation as a unit quaternion: sin(angle / 2).
  float turn() const;

 private:
  bool wasTurned_ = false;
};
