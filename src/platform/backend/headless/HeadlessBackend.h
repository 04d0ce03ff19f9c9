// SPDX-License-Identifier: MIT
#pragma once
#include "platform/backend/RunOptions.h"
#include "platform/engine/Engine.h"

namespace platform::headless {

/// The fixed frame time of headless runs: every run with the same inputs is the same.
constexpr float kFrameTime = 1.0f / 60.0f;

/// Runs options.frames frames at the fixed frame time, with no window and no audio device. A
/// SIGTERM while it runs ends it after the frame in progress (the caller then saves and writes its
/// dump as at a normal end); the handler is the process's own again once it returns.
void run(Engine& engine, const RunOptions& options);

/// Whether a SIGTERM ended a run (a terminated run exits with 128 + SIGTERM once its dump is written).
bool terminated();

}  // namespace platform::headless
