// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "platform/backend/RunOptions.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {
class AudioStart;
class GameWindow;
class SceneRenderer;
class WindowLoop;
}  // namespace platform::sdl

namespace platform::web {

/// The game window on the page's canvas, its frames run by the browser: each animation frame
/// runs one step of the window loop (several while a replay hurries), or none while a paused game
/// or a still screen waits for its slower rate. The browser paces the frames, so the loop never
/// waits; a quit request does not end the loop (a page cannot close
/// itself), it is logged and the game goes on.
class BrowserLoop {
 public:
  /// Opens the window; error() says why when it could not. `options` must outlive the loop.
  BrowserLoop(Engine& engine, RunOptions& options);
  ~BrowserLoop();
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

  /// Empty when the window is open.
  const std::string& error() const { return error_; }
  /// Hands the frames to the browser and returns.
  void start();
  /// Steps run each animation frame (at least 1).
  void setStepsPerFrame(int steps) { steps_ = steps < 1 ? 1 : steps; }
  /// Frames run so far.
  long frames() const { return frames_; }

 private:
  static void tick(void* self);

  Engine& engine_;
  RunOptions& options_;
  std::string error_;
  // In the order runWindow makes them: the audio starts first, the renderer's textures go
  // before the renderer does.
  std::unique_ptr<sdl::AudioStart> audio_;
  std::unique_ptr<sdl::GameWindow> game_;
  std::unique_ptr<sdl::SceneRenderer> scene_;
  std::unique_ptr<sdl::WindowLoop> loop_;
  int steps_ = 1;
  bool drawing_ = true;
  double lastStep_ = 0;  // when the last step ran, in seconds
  long frames_ = 0;
};

}  // namespace platform::web
