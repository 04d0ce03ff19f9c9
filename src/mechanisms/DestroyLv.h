// SPDX-License-Identifier: MIT
#pragma once
// DestroyLv: an object that turns into an effect after a few seconds.
#include "platform/core/TypeInfo.h"

/// Replaces its object by a copy of `Effect` a whole number of seconds after its first frame.
class DestroyLv : public platform::Behaviour {
  EF_COMPONENT(DestroyLv)
 public:
  int aliveTime = 0;
  platform::Ref<platform::GameObject> Effect;

  void onStart() override;
  /// Leaves the effect and removes the object (called after aliveTime seconds).
  void call();
};
