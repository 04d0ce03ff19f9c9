// SPDX-License-Identifier: MIT
#pragma once
// DontDesTroyObject: keeps its object alive across scene loads, the same as DDOL.
#include "platform/core/TypeInfo.h"

/// Keeps its object alive across scene loads.
class DontDesTroyObject : public platform::Behaviour {
  EF_COMPONENT(DontDesTroyObject)
 public:
  void onCreate() override;
};
