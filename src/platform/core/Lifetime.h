// SPDX-License-Identifier: MIT
#pragma once
#include "platform/core/TypeInfo.h"

namespace platform {

/// Destroys its object a number of seconds (scaled time) after the object first runs: for
/// short-lived effects such as a pickup sparkle.
class Lifetime : public Component {
  EF_COMPONENT(Lifetime)
 public:
  float seconds = 1;
  void onStart() override;
};

}  // namespace platform
