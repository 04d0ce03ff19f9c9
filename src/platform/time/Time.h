// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>

namespace platform {

/// Frame time and the time scale, as the frame loop sets them.
class Time {
 public:
  /// Length of one fixed physics step, in seconds.
  static constexpr float kPhysicsStep = 0.02f;
  /// Longest frame the rules ever see, in seconds (a stalled frame is cut to this).
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  /// Most physics steps run in one frame (bounded catch-up).
  static constexpr int kMaxStepsPerFrame = 17;

  /// Scaled time of this frame.
  float deltaTime() const { return deltaTime_; }
  /// Real time of this frame, capped.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Mean of the last few scaled frame times.
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  /// Scaled seconds since the start.
  double time() const { return time_; }
  /// Real seconds since the start.
  double unscaledTime() const { return unscaledTime_; }
  /// Frames begun since the start (1 during the first frame).
  long frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  /// 0 stops physics steps, scaled waits and animators; frames and the UI go on.
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  /// Starts a frame of the given real length.
  void beginFrame(float realSeconds);
  /// Takes a whole physics step out of the accumulator if one is due.
  bool takePhysicsStep();
  /// Drops any leftover step time (so a frame that hit the step bound does not spiral).
  void dropPhysicsBacklog() { accumulator_ = 0; }

 private:
  static constexpr std::size_t kSmoothFrames = 8;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  long frameCount_ = 0;
  std::array<float, kSmoothFrames> history_{};
  std::size_t historyCount_ = 0, historyNext_ = 0;
};

}  // namespace platform
