// SPDX-License-Identifier: MIT
#pragma once
// phanLuc: a lift zone that lifts whatever is inside it.
#include "platform/core/TypeInfo.h"

/// A lift zone: lifts whatever is inside it, at every physics step.
class phanLuc : public platform::Behaviour {
  EF_COMPONENT(phanLuc)
 public:
  void onTriggerBegin(const platform::Contact& c) override { lift(c); }
  void onTriggerContinue(const platform::Contact& c) override { lift(c); }

 private:
  void lift(const platform::Contact& c);
};
