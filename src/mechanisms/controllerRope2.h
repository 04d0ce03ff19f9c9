#pragma once
// controllerRope2: a pressure button of its own, whose gate can stay open for a time.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Animator.h"
#include "platform/time/Routine.h"
#include "platform/ui/UI.h"

/// A pressure button that is a group of its own. With `deNut` set it runs in timed mode: after
/// release the gate stays open for `timeOpen` seconds, counted down on `timeSlider`, then slides
/// back.
class controllerRope2 : public platform::Behaviour {
  EF_COMPONENT(controllerRope2)
 public:
  platform::Ref<platform::GameObject> Rope, pos1, pos2, pos1nut, pos2nut, nutbam;
  /// Shows the time left before the gate returns (timed mode).
  platform::Ref<platform::Slider> timeSlider;
  /// Seconds the gate stays at its pressed position after release (timed mode).
  float timeOpen = 0;
  /// Only tested for presence: set, the button runs in timed mode.
  platform::Ref<platform::GameObject> deNut;

  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override;
  void onTriggerContinue(const platform::Contact& c) override;
  void onTriggerEnd(const platform::Contact& c) override;

  bool pressed() const { return down; }
  /// Seconds left in the countdown.
  float timeLeft() const { return t; }

 private:
  /// One countdown step, on the next frame.
  platform::Routine stopTime();
  bool down = false, down1 = false, down2 = false, down3 = false;
  platform::Ref<platform::Animator> capAnimator_;
  float t = 0;
};
