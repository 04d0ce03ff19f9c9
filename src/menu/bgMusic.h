// SPDX-License-Identifier: MIT
#pragma once
// bgMusic: a music loop that stops and starts with the named sounds' switch.
#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"

/// A music loop that follows the named sounds' switch (`AudioControl.enbaleSound`, flipped by the
/// menu's music button): it stops when the switch goes off, starts again when it comes back on,
/// and a scene opened while it is off starts silent. It acts only on a change of the switch, so a
/// loop the game stopped itself (the level's music at the victory) stays stopped.
class bgMusic : public platform::Behaviour {
  EF_COMPONENT(bgMusic)
 public:
  void onStart() override;
  void onFrame() override;

 private:
  platform::Ref<platform::AudioSource> source_;
  bool soundOn_ = true;
};
