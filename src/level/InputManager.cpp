#include "level/InputManager.h"

#include "platform/ClassState.h"

void InputManager::registerClassState() {
  platform::ClassState::value("InputManager.fire", [] { return fire; });
  platform::ClassState::value("InputManager.inGame", [] { return inGame; });
  platform::ClassState::reset([] {
    fire = false;
    inGame = false;
  });
}
