#pragma once
#include <filesystem>
#include <functional>

namespace platform {

/// How a backend runs the frame loop.
struct RunOptions {
  /// Frames to run; a negative count runs until the window is closed (headless: must be set).
  long frames = -1;
  /// Called before frame n (1 = first) so scripts can post that frame's events.
  std::function<void(long frame)> beforeFrame;
  /// Where to save a picture of the last frame (empty: none).
  std::filesystem::path screenshot;
};

}  // namespace platform
