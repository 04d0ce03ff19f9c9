// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <string>

namespace platform::sdl {

/// The window's size when it opens: the UI's reference screen.
constexpr int kWindowWidth = 1280, kWindowHeight = 720;

/// The game's window and its renderer (accelerated with vsync when it can be, else software),
/// destroyed together.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// What failed, or empty when the window and its renderer are open.
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const;
  /// Fullscreen on the desktop's mode, or back to a window of the size it had before.
  void toggleFullscreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  int windowedW_ = kWindowWidth, windowedH_ = kWindowHeight;
};

}  // namespace platform::sdl
