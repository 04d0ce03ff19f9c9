// SPDX-License-Identifier: MIT
#pragma once

/// Runs and lift zones set a position straight, once a physics step, by a speed times this time:
/// the 60 Hz frame the game's speeds were tuned at (a run of 2.5 units a second, a lift of about
/// 8.3). A fixed time keeps a second's run the same length at any display rate and right after a
/// pause; the smoothed frame time would halve it at 120 Hz and double it at 30 Hz.
inline constexpr float kStepMoveTime = 1.0f / 60.0f;
