// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace platform::sdl {

/// The display, reached once for the whole run: SDL's video and event subsystems started on a
/// driver that shows windows somewhere. Made once by the program, it answers whether a window can
/// be opened and, when not, says exactly why; the window then opens on it. Its destructor shuts
/// down what it started (and SDL as a whole once nothing else of SDL is in use).
class Display {
 public:
  enum class State {
    /// Started on a real driver: a window can be opened.
    Ready,
    /// Nothing to reach: no DISPLAY, no WAYLAND_DISPLAY and no driver named by SDL_VIDEODRIVER.
    None,
    /// There is a display to reach (or a driver was named) but it could not be used.
    Failed,
  };

  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  State state() const { return state_; }
  bool ready() const { return state_ == State::Ready; }
  /// What failed, in one line without a trailing full stop (empty when ready).
  const std::string& error() const { return error_; }
  /// The running video driver's name (empty unless ready).
  const std::string& driver() const { return driver_; }

 private:
  State state_ = State::None;
  std::string error_;
  std::string driver_;
  bool started_ = false;
};

}  // namespace platform::sdl
