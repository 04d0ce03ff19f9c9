// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlEvents.h"

#include <set>

#include "platform/backend/sdl/SdlBackend.h"

namespace platform::sdl {

int engineKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F11: return Key::F11;
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_KP_ENTER: return Key::Return;
    default: break;
  }
  // SDL gives the ASCII keys their ASCII codes (letters in lower case).
  if (key >= SDLK_BACKSPACE && key <= SDLK_DELETE) return static_cast<int>(key);
  return 0;
}

void EventTranslator::setPaused(bool paused, std::vector<PlatformEvent>& out) {
  // Minimizing can also take the focus away; only the first of such events changes the state, so
  // the engine gets one Pause, not two.
  if (paused == paused_) return;
  paused_ = paused;
  PlatformEvent e;
  e.kind = paused ? PlatformEvent::Kind::Pause : PlatformEvent::Kind::Resume;
  out.push_back(e);
}

EventTranslator::Action EventTranslator::translate(const SDL_Event& e, int windowW, int windowH, std::vector<PlatformEvent>& out) {
  using K = PlatformEvent::Kind;
  Action action;
  auto pointer = [&](K kind, int finger, Vec2 windowPos) {
    PlatformEvent p;
    p.kind = kind;
    p.finger = finger;
    p.position = windowToReference(windowPos, windowW, windowH);
    out.push_back(p);
  };
  switch (e.type) {
    case SDL_QUIT: action.quit = true; break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const SDL_Keycode sym = e.key.keysym.sym;
      if (e.type == SDL_KEYDOWN && sym == SDLK_F11) action.toggleFullscreen = true;
      // Keyboard keys are sources below 0 (controllers' are above), one per SDL key.
      if (const int code = engineKeyCode(sym)) keys_.hold(code, -static_cast<long long>(sym) - 1, e.type == SDL_KEYDOWN, out);
      break;
    }

    // The mouse is finger 0; mouse events SDL makes up from touches are left out (the touches
    // themselves arrive as finger events).
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, 0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(K::PointerMove, 0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;

    // Finger positions come normalised to the window (0..1).
    case SDL_FINGERDOWN: {
      if (fingers_.count(e.tfinger.fingerId)) break;
      std::set<int> used;
      for (auto& [id, n] : fingers_) used.insert(n);
      int finger = 1;
      while (used.count(finger)) ++finger;
      fingers_[e.tfinger.fingerId] = finger;
      pointer(K::PointerDown, finger, {e.tfinger.x * static_cast<float>(windowW), e.tfinger.y * static_cast<float>(windowH)});
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const int finger = it->second;
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      pointer(e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove, finger,
              {e.tfinger.x * static_cast<float>(windowW), e.tfinger.y * static_cast<float>(windowH)});
      break;
    }

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, out); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setPaused(false, out); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: setPaused(true, out); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false, out); break;
    default: pads_.translate(e, keys_, out); break;
  }
  return action;
}

}  // namespace platform::sdl
