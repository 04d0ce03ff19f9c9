#pragma once
// touchButton: the press state of an on-screen control (left, right, jump, swap).
#include "characters/ButtonState.h"
#include "platform/core/TypeInfo.h"

/// An on-screen button's press state: the control's press and release events set a flag, and the
/// state is worked out from it once per frame. It never calls anybody; readers poll CurrentState.
class touchButton : public platform::Behaviour {
  EF_COMPONENT(touchButton)
 public:
  /// The state worked out for this frame.
  ButtonState CurrentState = ButtonState::None;

  /// Handler of the control's press event.
  void PressDown() { pressedDown = true; }
  /// Handler of the control's release event.
  void Release() { pressedDown = false; }

  void onFrame() override;
  void onLateFrame() override;
  /// Going to the background counts as a release.
  void onAppPause(bool paused) override;

 private:
  bool pressedDown = false;
  bool pressedLastFrame = false;
};
