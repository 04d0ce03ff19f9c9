// SPDX-License-Identifier: MIT
#pragma once
// LeverArm: which characters a lever's arm stops (to be tipped over) and which it lets through.
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Physics.h"

/// A lever's arm stops a character only while it is being pushed over: the character walks toward
/// the pivot, below the arm's top, and the hinge still lets the arm turn that way. Any other
/// character passes through it: one walking into an arm already over against its limit (from
/// behind, or after pushing it there), one landing on it from above (the knob is no ledge), one
/// standing still where it swings. So walking into a lever from either side tips it or passes it,
/// and walking on after tipping it goes on past it. Boxes meet it as before.
class LeverArm : public platform::Behaviour {
  EF_COMPONENT(LeverArm)
 public:
  /// How far the arm reaches from the pivot (the lever object's origin) along its length.
  float length = 1.15f;

  void onStart() override;
  void onDestroy() override;
  /// Whether the arm lets this collider's character through as a contact with it begins.
  bool letsThrough(const platform::Collider& other) const;

 private:
  platform::Ref<platform::Collider> arm_;
};
