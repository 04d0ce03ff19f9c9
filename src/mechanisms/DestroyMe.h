// SPDX-License-Identifier: MIT
#pragma once
// DestroyMe: the end of a short-lived object: it times out or bursts on what it meets.
#include "platform/core/TypeInfo.h"

/// Finishes a short-lived object: without `bongBong` it disappears `aliveTime` seconds after its
/// first frame; it bursts into a copy of `Effect` on meeting a stopper ("pos") or a character, and,
/// with `bongBong` set, a box.
class DestroyMe : public platform::Behaviour {
  EF_COMPONENT(DestroyMe)
 public:
  float aliveTime = 0;
  /// Only tested for presence: set, the object has no lifetime and also bursts on boxes.
  platform::Ref<platform::GameObject> bongBong;
  platform::Ref<platform::GameObject> Effect;

  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override;
  /// Removes the object at once (an animation event calls it).
  void PDesTroy();

 private:
  bool scheduled_ = false, burst_ = false;
};
