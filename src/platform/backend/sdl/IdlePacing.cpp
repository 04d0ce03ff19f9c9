// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/IdlePacing.h"

namespace platform::sdl {

void IdlePacing::frameDrawn(std::uint64_t fingerprint, bool input) {
  if (idle()) ++idleFrames_;
  const bool same = drawnOnce_ && fingerprint == last_;
  last_ = fingerprint;
  drawnOnce_ = true;
  if (input || !same) {
    still_ = 0;
  } else if (still_ < kStillFrames) {
    ++still_;
  }
}

}  // namespace platform::sdl
