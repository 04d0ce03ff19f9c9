// SPDX-License-Identifier: MIT
#pragma once
// touchButton: the press state of an on-screen control (left, right, jump, swap).
#include "characters/ButtonState.h"
#include "platform/core/TypeInfo.h"

/// An on-screen button's press state: the control's press and release events set a flag, and the
/// state is worked out from it once per frame. It never calls anybody; readers poll CurrentState.
/// A press of the control's shortcut key reads as at least two frames, however short it was.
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
  static constexpr int kKeyPressFrames = 2;
  bool pressedDown = false;
  bool pressedLastFrame = false;
  /// Pressed as this frame reads it (by a finger, or a key press still being held out).
  bool down_ = false;
  /// Frames a key press still holds the button down.
  int keyFrames_ = 0;
};
