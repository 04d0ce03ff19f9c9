// SPDX-License-Identifier: MIT
#pragma once
// nemTuyet: a snow thrower, throwing a snowball every few seconds.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Animator.h"
#include "platform/time/Routine.h"

/// A snow thrower: holds a snowball at `snowBall1`, lets it go at the throwing moment of its
/// animation (`pNemTuyet`), stands still for 5 seconds and takes a new ball.
class nemTuyet : public platform::Behaviour {
  EF_COMPONENT(nemTuyet)
 public:
  /// The snowball template.
  platform::Ref<platform::GameObject> snow;
  /// Where the held ball sits.
  platform::Ref<platform::GameObject> snowBall1;

  void onStart() override;
  /// Releases the most recently made ball (the throwing animation calls it).
  void pNemTuyet();

 private:
  platform::Routine changAnim();
  void takeBall();
  platform::Ref<platform::Animator> anim;
};
