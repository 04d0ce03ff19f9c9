// SPDX-License-Identifier: MIT
#pragma once
// DesktopHostOverlay: the desktop stand-in host's panel: a pretend video or advert.
#include "platform/core/TypeInfo.h"

/// The desktop host's panel: a simulated rewarded video with a countdown (watched to the end, it
/// reports the reward; closed early, nothing) or a brief advert that closes itself. It counts real
/// time, since the game stops its clock while the revival offer waits for the video.
///
/// Once closed it stays a moment as an invisible guard over the whole screen (renamed
/// "DesktopHostGuard"): until every finger is lifted, and after closing by itself for a short
/// grace too, so the press that closes it or a press aimed at it as it vanishes never reaches the
/// game's buttons beneath.
class DesktopHostOverlay : public platform::Behaviour {
  EF_COMPONENT(DesktopHostOverlay)
 public:
  /// A video earns the reward when watched to the end; an advert does not.
  bool video = false;
  float seconds = 5;

  void onStart() override;
  void onFrame() override;
  /// The close button.
  void Close();
  /// Seconds left to watch.
  float remaining() const { return remaining_; }
  /// Whether the panel is still on screen (not yet closed).
  bool showing() const { return !finished_; }
  /// How long a panel that closed by itself keeps guarding the screen.
  static constexpr float kGraceSeconds = 0.6f;

 private:
  void show();
  void finish(bool watched);
  float remaining_ = 0;
  bool finished_ = false;
  float guardLeft_ = 0;
};
