// SPDX-License-Identifier: MIT
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(float realSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;

  // Mean over the frames seen so far (up to kSmoothFrames). Summed in double, n equal floats give
  // back exactly that float, so a fixed frame time is reproduced exactly from the first frame on.
  history_[historyNext_] = deltaTime_;
  historyNext_ = (historyNext_ + 1) % kSmoothFrames;
  historyCount_ = std::min(historyCount_ + 1, kSmoothFrames);
  double sum = 0;
  for (std::size_t i = 0; i < historyCount_; ++i) sum += history_[i];
  smoothDeltaTime_ = static_cast<float>(sum / static_cast<double>(historyCount_));
}

bool Time::takePhysicsStep() {
  // A tiny tolerance keeps float noise from losing a step: 50 frames of 0.02 s give 50 steps.
  if (accumulator_ + 1e-7 < kPhysicsStep) return false;
  accumulator_ -= kPhysicsStep;
  if (accumulator_ < 0) accumulator_ = 0;
  return true;
}

}  // namespace platform
