// SPDX-License-Identifier: MIT
#pragma once
// buttongSoundControl: the toggle button of the named sounds' switch.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The toggle button of the named sounds' switch (AudioControl.enbaleSound): its face shows
/// whether sound is on.
class buttongSoundControl : public platform::Behaviour {
  EF_COMPONENT(buttongSoundControl)
 public:
  /// Pictures of the two faces.
  std::string sprOn, sprOff;

  void onEnable() override;
  /// Flips the switch; turning it off stops every named sound.
  void ClickSound();

 private:
  void showFace();
  platform::Ref<platform::Image> _img;
};
