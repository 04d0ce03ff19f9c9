// SPDX-License-Identifier: MIT
#pragma once
// DDOL: keeps its object alive across scene loads.
#include "platform/core/TypeInfo.h"

/// Keeps its object alive across scene loads.
class DDOL : public platform::Behaviour {
  EF_COMPONENT(DDOL)
 public:
  void onCreate() override;
};
