// SPDX-License-Identifier: MIT
#include "characters/touchButton.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

void touchButton::describe(platform::TypeBuilder<touchButton>& t) { t.op("PressDown", &touchButton::PressDown).op("Release", &touchButton::Release); }

void touchButton::onFrame() {
  // A key is a press of its own however short: pressed and let go between two frames it would
  // never be read at all, so its press holds the button for two frames (pressed, then held).
  const auto* button = gameObject().getComponent<platform::Button>();
  if (button && button->shortcutKey != 0 && engine().input().keyPressed(button->shortcutKey)) keyFrames_ = kKeyPressFrames;
  down_ = pressedDown || keyFrames_ > 0;
  if (down_) CurrentState = pressedLastFrame ? ButtonState::Held : ButtonState::PressedDown;
  else CurrentState = pressedLastFrame ? ButtonState::Released : ButtonState::None;
}

void touchButton::onLateFrame() {
  pressedLastFrame = down_;
  if (keyFrames_ > 0) --keyFrames_;
}

void touchButton::onAppPause(bool paused) {
  if (paused) pressedDown = false;
}
