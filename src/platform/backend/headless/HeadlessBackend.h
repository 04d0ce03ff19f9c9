#pragma once
#include "platform/backend/RunOptions.h"
#include "platform/engine/Engine.h"

namespace platform::headless {

/// The fixed frame time of headless runs: every run with the same inputs is the same.
constexpr float kFrameTime = 1.0f / 60.0f;

/// Runs options.frames frames at the fixed frame time, with no window and no audio device.
void run(Engine& engine, const RunOptions& options);

}  // namespace platform::headless
