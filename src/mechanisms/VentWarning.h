// SPDX-License-Identifier: MIT
#pragma once
// VentWarning: a bubble vent shows a bubble is coming, and that it is corked.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

/// Shows on a bubble vent (an InitBongBong on the same object) what comes: `warning` is shown for
/// the last `warnTime` seconds before each release (the vent glows and rumbles), and `corked`
/// while a character or a box stands on the vent's mouth, which bursts its bubbles as they are
/// born (puffs squeezed out under it), in place of the warning.
class VentWarning : public platform::Behaviour {
  EF_COMPONENT(VentWarning)
 public:
  platform::Ref<platform::GameObject> warning;
  platform::Ref<platform::GameObject> corked;
  float warnTime = 0.6f;

  void onFrame() override;
  /// The vent's trigger, over its mouth, tells what stands on it.
  void onTriggerBegin(const platform::Contact& c) override;
  void onTriggerEnd(const platform::Contact& c) override;

  /// Whether a character or a box stands on the mouth.
  bool isCorked() const { return !on_.empty(); }

 private:
  std::vector<platform::Ref<platform::GameObject>> on_;
};
