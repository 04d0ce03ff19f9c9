// SPDX-License-Identifier: MIT
#pragma once
#include "mechanisms/PressureButton.h"
#include "platform/core/ClassState.h"

/// A pressure button of a linked group: every button of the class shares four class-wide flags, so
/// standing on any one of them moves every gate of the group to its pressed position and sinks
/// every cap. `Self` (controllerRope, ControllRope3) holds the group's flags `down`, `down1`
/// (fire character), `down2` (ice character) and `down3` (a box).
template <class Self>
class GroupButton : public PressureButton<Self> {
 public:
  PressFlags pressFlags() { return {Self::down, Self::down1, Self::down2, Self::down3}; }

  void onFrame() override {
    Self::down = Self::down1 || Self::down2 || Self::down3;
    const float step = this->engine().time().deltaTime();
    mechanisms::moveGateToward(*this->Rope, Self::down ? *this->pos2 : *this->pos1, step, this->engine().time().frameCount());
    mechanisms::moveToward(*this->nutbam, Self::down ? *this->pos2nut : *this->pos1nut, step);
    mechanisms::showPressed(this->capAnimator_, Self::down);
  }

 protected:
  /// Registers the group's flags for the dump and their reset to program start.
  static void registerFlags() {
    using platform::ClassState;
    const std::string n = Self::kTypeName;
    ClassState::value(n + ".down", [] { return Self::down; });
    ClassState::value(n + ".down1", [] { return Self::down1; });
    ClassState::value(n + ".down2", [] { return Self::down2; });
    ClassState::value(n + ".down3", [] { return Self::down3; });
    ClassState::reset([] { Self::down = Self::down1 = Self::down2 = Self::down3 = false; });
    ClassState::keep(Self::down, Self::down1, Self::down2, Self::down3);
  }
};
