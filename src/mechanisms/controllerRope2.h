// SPDX-License-Identifier: MIT
#pragma once
// controllerRope2: a pressure button of its own, whose gate can stay open for a time.
#include "mechanisms/PressureButton.h"
#include "platform/pictures/Animator.h"
#include "platform/time/Routine.h"
#include "platform/ui/UI.h"

/// A pressure button that is a group of its own. With `deNut` set it runs in timed mode: after
/// release the gate stays open for `timeOpen` seconds, counted down on `timeSlider`, then slides
/// back.
class controllerRope2 : public PressureButton<controllerRope2> {
  EF_COMPONENT(controllerRope2)
 public:
  /// Shows the time left before the gate returns (timed mode).
  platform::Ref<platform::Slider> timeSlider;
  /// Seconds the gate stays at its pressed position after release (timed mode).
  float timeOpen = 0;
  /// Only tested for presence: set, the button runs in timed mode.
  platform::Ref<platform::GameObject> deNut;

  void onFrame() override;
  /// Its own flags: the button is a group of its own.
  PressFlags pressFlags() { return {down, down1, down2, down3}; }

  bool pressed() const { return down; }
  /// Seconds left in the countdown.
  float timeLeft() const { return t; }

 private:
  /// One countdown step, on the next frame.
  platform::Routine stopTime();
  bool down = false, down1 = false, down2 = false, down3 = false;
  float t = 0;
};
