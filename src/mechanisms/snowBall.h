// SPDX-License-Identifier: MIT
#pragma once
// snowBall: a snowball, held by its thrower, then flying level.
#include "platform/core/TypeInfo.h"

/// A snowball: inert while a thrower holds it; released, it flies level at `index` units per
/// second through "Ground" and ends at the first other trigger contact.
class snowBall : public platform::Behaviour {
  EF_COMPONENT(snowBall)
 public:
  /// Horizontal speed of a released ball; its sign gives the direction along x.
  float index = 0;
  /// The snowball created most recently, by any thrower.
  static inline platform::Ref<snowBall> SB;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override;

  static void registerClassState();
};
