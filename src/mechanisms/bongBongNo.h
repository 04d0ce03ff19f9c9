// SPDX-License-Identifier: MIT
#pragma once
// bongBongNo: a water bubble that drifts and bursts on what it meets.
#include "platform/core/TypeInfo.h"

/// A bubble: drifts by `V3` every frame (it rises when V3 has a negative y) and bursts, leaving a
/// copy of `Effect`, when it meets a character, a box or a bubble stopper ("pos").
class bongBongNo : public platform::Behaviour {
  EF_COMPONENT(bongBongNo)
 public:
  /// Subtracted from the bubble's position every frame.
  platform::Vec3 V3;
  /// The burst effect template.
  platform::Ref<platform::GameObject> Effect;

  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override;

 private:
  bool burst_ = false;
};
