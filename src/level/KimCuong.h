// SPDX-License-Identifier: MIT
#pragma once
// KimCuong: one diamond, taken by either character on touch.
#include "platform/core/TypeInfo.h"
#include "platform/data/Assets.h"

/// One diamond: counted by the level's diamond counter on its first frame, taken by either
/// character on touch, leaving a pickup effect behind.
class KimCuong : public platform::Behaviour {
  EF_COMPONENT(KimCuong)
 public:
  /// The pickup effect: a copy appears where the diamond was taken.
  platform::Ref<platform::GameObject> EatKey;

  void onStart() override;
  void onTriggerBegin(const platform::Contact& c) override;

 private:
  void take();
  /// The diamond's kind; every diamond is kind 0, the kind the counter counts.
  int Type = 0;
  bool taken_ = false;
};
