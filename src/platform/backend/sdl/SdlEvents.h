// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <map>
#include <vector>

#include "platform/backend/sdl/SdlGamepad.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

/// The engine's code for an SDL key: arrows, F11 and Pause as in platform::Key, Return (either)
/// 13, and the ASCII keys (Backspace, Tab, Escape, Space, letters, digits, punctuation) as their
/// ASCII codes; 0 for keys the engine has no code for.
int engineKeyCode(SDL_Keycode key);

/// Turns SDL events into engine events, keeping the state that needs: which touch fingers are
/// held (SDL finger ids become 1, 2, … — the smallest free one — while the mouse is finger 0) and
/// whether the application is paused (so pauses and resumes alternate), and which keyboard keys
/// and game-controller inputs hold each engine key.
class EventTranslator {
 public:
  /// Starts taking game controllers (plugged in now or later); false when SDL cannot.
  bool startGamepads() { return pads_.start(); }
  /// Game controllers open now.
  std::size_t gamepads() const { return pads_.open(); }
  /// What the window loop itself must do for an event.
  struct Action {
    bool quit = false;
    bool toggleFullscreen = false;
  };

  /// Appends the engine events for e to out. windowW×windowH is the window size in the units of
  /// mouse positions (SDL_GetWindowSize), through whose letterbox positions are mapped.
  Action translate(const SDL_Event& e, int windowW, int windowH, std::vector<PlatformEvent>& out);
  /// Whether the last pause or resume posted was a pause.
  bool paused() const { return paused_; }
  /// Touch fingers held now.
  std::size_t heldFingers() const { return fingers_.size(); }

 private:
  void setPaused(bool paused, std::vector<PlatformEvent>& out);
  std::map<SDL_FingerID, int> fingers_;
  KeyHolders keys_;
  Gamepads pads_;
  bool paused_ = false;
};

}  // namespace platform::sdl
