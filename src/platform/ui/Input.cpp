// SPDX-License-Identifier: MIT
#include "platform/ui/Input.h"

namespace platform {

void Input::beginFrame() {
  pressed_.clear();
  released_.clear();
  primaryPressed_ = false;
}

void Input::keyEvent(int code, bool down) {
  if (down) {
    if (held_.insert(code).second) pressed_.insert(code);
  } else if (held_.erase(code)) {
    released_.insert(code);
  }
}

void Input::pointerEvent(int finger, Vec2 position, PointerPhase phase) {
  if (phase == PointerPhase::Down) {
    touches_[finger] = position;
    if (primaryFinger_ < 0) {
      primaryFinger_ = finger;
      primaryDown_ = primaryPressed_ = true;
      primaryPosition_ = position;
    }
  } else if (phase == PointerPhase::Move) {
    if (touches_.count(finger)) touches_[finger] = position;
    if (finger == primaryFinger_ || primaryFinger_ < 0) primaryPosition_ = position;
  } else {
    touches_.erase(finger);
    if (finger == primaryFinger_) {
      primaryFinger_ = -1;
      primaryDown_ = false;
      primaryPosition_ = position;
    }
  }
}

void Input::releaseAll() {
  for (int k : held_) released_.insert(k);
  held_.clear();
  primaryDown_ = false;
  primaryFinger_ = -1;
  touches_.clear();
}

}  // namespace platform
