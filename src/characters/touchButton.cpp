/*
 * onFrame compares the press flag with the copy onLateFrame kept: a press held for three frames
 * reads PressedDown, Held, Held, then Released once, then None.
 */
#include "characters/touchButton.h"

void touchButton::describe(platform::TypeBuilder<touchButton>& t) { t.op("PressDown", &touchButton::PressDown).op("Release", &touchButton::Release); }

void touchButton::onFrame() {
  if (pressedDown) CurrentState = pressedLastFrame ? ButtonState::Held : ButtonState::PressedDown;
  else CurrentState = pressedLastFrame ? ButtonState::Released : ButtonState::None;
}

void touchButton::onLateFrame() { pressedLastFrame = pressedDown; }

void touchButton::onAppPause(bool paused) {
  if (paused) pressedDown = false;
}
