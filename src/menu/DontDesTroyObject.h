#pragma once
#include "platform/core/TypeInfo.h"

/// Keeps its object alive across scene loads.
class DontDesTroyObject : public platform::Behaviour {
  EF_COMPONENT(DontDesTroyObject)
 public:
  void onCreate() override;
};
