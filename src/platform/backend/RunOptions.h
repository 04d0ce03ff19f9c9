// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"

namespace platform {

/// How a backend runs the frame loop.
struct RunOptions {
  /// Frames to run; a negative count runs until the window is closed (headless: must be set).
  long frames = -1;
  /// Called before frame n (1 = first) so scripts can post that frame's events.
  std::function<void(long frame)> beforeFrame;
  /// Pointer events for frame n that a window feeds through its own touch input, as finger events
  /// of a touch screen, so scripted fingers take the path real ones take (headless runs ignore it).
  std::function<std::vector<PlatformEvent>(long frame)> touches;
  /// Steps the headless frame time (1/60 s) every frame in a window too, however fast frames come,
  /// as a run with a frame count does (a recorded play, which a headless replay must meet).
  bool fixedFrameTime = false;
  /// The caller paces the frames (a browser's animation frames): the window loop never waits.
  bool hostPaces = false;
  /// Whether frame n is drawn and presented (unset: every frame); a host hurrying through a
  /// replay, several frames to one of its own, shows only the last of them.
  std::function<bool(long frame)> drawFrame;
  /// Where to save a picture of the last frame (empty: none).
  std::filesystem::path screenshot;
};

}  // namespace platform
