// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlGamepad.h"

#include "platform/ui/Input.h"

namespace platform::sdl {

void KeyHolders::hold(int key, long long source, bool down, std::vector<PlatformEvent>& out) {
  std::set<long long>& sources = holders_[key];
  const bool held = !sources.empty();
  if (down) sources.insert(source);
  else sources.erase(source);
  if (held != !sources.empty()) out.push_back(PlatformEvent::key(key, !held));
}

bool Gamepads::start() {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  started_ = true;
  return true;
}

void Gamepads::stop() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  stick_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

int Gamepads::keyFor(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;  // the south button
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
    case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
    case SDL_CONTROLLER_BUTTON_B:  // the east button
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    default: return 0;
  }
}

bool Gamepads::translate(const SDL_Event& e, KeyHolders& keys, std::vector<PlatformEvent>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; the controller's events carry its instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) SDL_GameControllerClose(pad);  // already open (SDL reports a pad plugged in at start twice)
      else pads_[id] = pad;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID id = e.cdevice.which;
      keys.releaseWhere([id](long long source) { return (source >> 16) == static_cast<long long>(id) + 1; }, out);
      stick_.erase(id);
      if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(e.cbutton.which)) return true;
      if (const int key = keyFor(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        keys.hold(key, sourceOf(e.cbutton.which, e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX || !pads_.count(e.caxis.which)) return true;
      // A push past kStickPush runs that way; the run stops once the stick is back under
      // kStickLetGo, so a stick resting near the threshold does not flicker.
      int& side = stick_[e.caxis.which];
      const int v = e.caxis.value;
      int now = side;
      if (v <= -kStickPush) now = -1;
      else if (v >= kStickPush) now = 1;
      else if ((side < 0 && v > -kStickLetGo) || (side > 0 && v < kStickLetGo)) now = 0;
      if (now == side) return true;
      if (side != 0) keys.hold(side < 0 ? Key::Left : Key::Right, sourceOf(e.caxis.which, side < 0 ? kStickLeft : kStickRight), false, out);
      if (now != 0) keys.hold(now < 0 ? Key::Left : Key::Right, sourceOf(e.caxis.which, now < 0 ? kStickLeft : kStickRight), true, out);
      side = now;
      return true;
    }
    default: return false;
  }
}

}  // namespace platform::sdl
