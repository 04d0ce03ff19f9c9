// SPDX-License-Identifier: MIT
#pragma once
// RateGameCallColtrol: the keeper of the two rating popup templates.
#include "platform/core/TypeInfo.h"

/// Keeps two rating popup templates and makes a copy of one on request. Its object survives
/// scene loads.
class RateGameCallColtrol : public platform::Behaviour {
  EF_COMPONENT(RateGameCallColtrol)
 public:
  /// The last keeper made.
  static inline platform::Ref<RateGameCallColtrol> Instance;
  /// The two rating popup templates.
  platform::Ref<platform::GameObject> hc, vc;

  void onCreate() override;
  /// A copy of `hc` for index 1, else of `vc`, with no parent, where the template stands.
  void CallRate(int index);

  static void registerClassState();
};
