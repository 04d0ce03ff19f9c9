// SPDX-License-Identifier: MIT
#pragma once
// DesktopHostNote: the desktop's short note that a rewarded offer is free there.
#include "platform/core/TypeInfo.h"

/// The desktop host's short note over the game (a rewarded offer granted at once: "free on
/// desktop"): it takes no pointer and no key, fades out over its last moment and goes after
/// `seconds` of real time, since a death stops the game's clock.
class DesktopHostNote : public platform::Behaviour {
  EF_COMPONENT(DesktopHostNote)
 public:
  /// How long it shows.
  float seconds = 2;

  void onStart() override;
  void onFrame() override;
  /// Shows it again from the start (a second offer while it shows).
  void restart() { left_ = seconds; }
  float left() const { return left_; }

 private:
  float left_ = 0;
};
