// SPDX-License-Identifier: MIT
#pragma once
// boxBienMat: a crate that vanishes under the character it is made for.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Animator.h"

/// A crate that vanishes under the character it is made for: while that character touches it,
/// from any side, its vanishing animation plays, and the animation's end removes it.
class boxBienMat : public platform::Behaviour {
  EF_COMPONENT(boxBienMat)
 public:
  /// Vanishes under the fire character.
  bool boxFire = false;
  /// Vanishes under the ice character.
  bool boxIce = false;

  void onStart() override;
  void onContactContinue(const platform::Contact& c) override;
  /// Removes the box (the end of the vanishing animation calls it).
  void pDestroy();

 private:
  platform::Ref<platform::Animator> anim;
  bool vanishing_ = false;
};
