#pragma once
#include "platform/TypeInfo.h"

/// The desktop host's panel: a simulated rewarded video with a countdown (watched to the end, it
/// reports the reward; closed early, nothing) or a brief advert that closes itself. It counts real
/// time, since the game stops its clock while the revival offer waits for the video.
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

 private:
  void show();
  void finish(bool watched);
  float remaining_ = 0;
  bool finished_ = false;
};
