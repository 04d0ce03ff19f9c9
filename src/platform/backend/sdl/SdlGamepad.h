// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform::sdl {

/// Which inputs hold each engine key (a keyboard key, a controller's button or stick direction),
/// so that two inputs on one key (the arrow and the d-pad, two controllers) let it go only when
/// both have: the engine hears one key down and one key up.
class KeyHolders {
 public:
  /// A source is a number of the caller's choosing per input (the keyboard is 0).
  void hold(int key, long long source, bool down, std::vector<PlatformEvent>& out);
  /// Lets go of every key held by a source for which `mine` is true.
  template <class Pred>
  void releaseWhere(Pred mine, std::vector<PlatformEvent>& out) {
    for (auto& [key, sources] : holders_) {
      const bool held = !sources.empty();
      for (auto it = sources.begin(); it != sources.end();) it = mine(*it) ? sources.erase(it) : std::next(it);
      if (held && sources.empty()) out.push_back(PlatformEvent::key(key, false));
    }
  }

 private:
  std::map<int, std::set<long long>> holders_;
};

/// Game controllers through SDL's game-controller API, as keys of the game: the left stick's
/// sideways push and the d-pad run (the d-pad's up and down also move through menus), the south
/// button is Space (jump; press in menus), either shoulder button is Tab (swap), Start is the
/// pause key, and East and Back are the back key. Controllers come and go while the game runs;
/// one that goes lets go of everything it held.
class Gamepads {
 public:
  /// Starts SDL's game-controller subsystem; controllers already plugged in then arrive as added
  /// devices. False (and no controllers) when SDL cannot start it.
  bool start();
  /// Closes every controller and stops the subsystem if this started it.
  void stop();
  ~Gamepads() { stop(); }

  /// Handles a controller event: opens and closes devices, and appends the engine key events of
  /// buttons and the stick to out, through `keys`. Returns false for events that are not a
  /// controller's.
  bool translate(const SDL_Event& e, KeyHolders& keys, std::vector<PlatformEvent>& out);

  /// Controllers open now.
  std::size_t open() const { return pads_.size(); }

  /// The engine key for a controller button, 0 for buttons the game does not use.
  static int keyFor(SDL_GameControllerButton button);

  /// Stick travel (of 32767) that counts as a push, and the travel under which it is let go again.
  static constexpr int kStickPush = 16000, kStickLetGo = 11000;

 private:
  // Sources of a controller's inputs: its instance id above the input's number (never 0, the
  // keyboard's).
  static long long sourceOf(SDL_JoystickID pad, int input) { return ((static_cast<long long>(pad) + 1) << 16) | input; }
  static constexpr int kStickLeft = SDL_CONTROLLER_BUTTON_MAX, kStickRight = SDL_CONTROLLER_BUTTON_MAX + 1;

  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  /// Per controller: -1, 0 or +1 for where the stick holds the run.
  std::map<SDL_JoystickID, int> stick_;
  bool started_ = false;
};

}  // namespace platform::sdl
