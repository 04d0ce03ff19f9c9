// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

/// Press state of an on-screen button, worked out once per frame. The values are fixed: readers
/// compare against them.
enum class ButtonState : std::int32_t {
  None = 0,         ///< not pressed now, not pressed in the previous frame
  PressedDown = 1,  ///< pressed now, not in the previous frame (lasts one frame)
  Released = 2,     ///< not pressed now, pressed in the previous frame (lasts one frame)
  Held = 3,         ///< pressed now and in the previous frame
};
