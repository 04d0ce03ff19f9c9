// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/RunOptions.h"
#include "platform/backend/sdl/AudioStart.h"
#include "platform/backend/sdl/FrameCosts.h"
#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/IdlePacing.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

/// The frames of a game window, one step at a time: each step takes the window's events, runs one
/// engine frame (which draws and presents through the render hook this installs) and waits out the
/// rest of the frame's time. A caller loops on step(); a host that owns the loop (a browser) calls
/// it once a frame. Whatever the loop installed in the engine is undone when it goes.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, const RunOptions& options, GameWindow& game, SceneRenderer& scene, AudioStart& audio);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Runs one frame; false once the loop is over (the window closed, the game quit, or the frame
  /// count run), when no frame was run.
  bool step();
  /// The shortest time between two frames, in seconds, at the rate the game's state wants (a
  /// paused game or a still screen is drawn less often); a host that paces the frames itself
  /// waits it out, and steps at once on input.
  double frameInterval() const;
  /// After the last step: the timing line, the screenshot a run asked for if no frame took it.
  /// Returns 0, or 1 with a line on stderr when the screenshot failed.
  int finish();

 private:
  /// Delivers the window's events (and the run's scripted fingers) to the engine; false on quit.
  bool takeEvents();
  /// The render hook: draws the scene, takes the screenshot on its frame, presents.
  void present();
  /// Waits out what is left of a frame begun at frameStart, at the rate the game's state wants.
  void pace(Uint64 frameStart, bool sceneLoaded);
  /// Hands the engine the audio output once its thread is done (at once when `wait`).
  void audioArrives(bool wait);
  void drawScene();

  Engine& engine_;
  const RunOptions& options_;
  GameWindow& game_;
  SceneRenderer& scene_;
  AudioStart& audio_;
  std::unique_ptr<Services> services_;  // the window's own, when the engine had none
  long n_ = 1;
  bool running_ = true;
  EventTranslator translator_;
  std::vector<PlatformEvent> events_;
  const double frequency_;
  const bool vsync_;
  Uint64 last_;
  // After the first frame: frames, time in drawing and presenting, CPU of all threads.
  FrameCosts costs_;
  // A still screen (nothing moved, no input) is drawn at a lower rate; input wakes it at once.
  IdlePacing idle_;
  bool input_ = false;
  bool firstPresent_ = true;
  double inputAt_ = -1;  // when the input that loaded a scene was taken, until that scene is shown
  // When the last input event taken this frame was queued (timing log's clock; -1: none), and
  // that of the frame that loaded a scene, until the scene is shown.
  double eventAt_ = -1, loadEventAt_ = -1;
  // When this step's engine frame began, and how long the frame that loaded a scene took (its
  // load included), for the new scene's first-frame line.
  Uint64 stepStart_ = 0;
  double loadingFrameMs_ = 0;
  bool capture_ = false, captured_ = false, shotOk_ = true;
  std::string shotError_;
};

}  // namespace platform::sdl
