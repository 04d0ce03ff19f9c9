// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace platform::sdl {

/// Tells when a window's frames may come at a lower rate: when the last frames drew the same
/// things in the same places (FrameFingerprint; pictures' own animation by the clock aside) and
/// no input came for a while. Any input or change ends it at once.
class IdlePacing {
 public:
  /// Frames a second while idle (as many as while the game is paused).
  static constexpr int kIdleFrameRate = 20;
  /// Unchanged frames without input before the rate drops (a sixth of a second at 60 a second).
  static constexpr int kStillFrames = 10;

  /// After each frame: its fingerprint, and whether input came since the last frame.
  void frameDrawn(std::uint64_t fingerprint, bool input);
  /// The window must be drawn at the full rate again (it was resized, shown or exposed).
  void wake() { still_ = 0; }
  /// Whether the next frame may wait for the idle rate.
  bool idle() const { return still_ >= kStillFrames; }
  /// Frames drawn at the idle rate so far.
  long idleFrames() const { return idleFrames_; }

 private:
  std::uint64_t last_ = 0;
  bool drawnOnce_ = false;
  int still_ = 0;
  long idleFrames_ = 0;
};

}  // namespace platform::sdl
