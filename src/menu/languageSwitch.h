// SPDX-License-Identifier: MIT
#pragma once
// languageSwitch: the main screen's language switch (中文 / English).
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The main screen's language switch (中文 / English): writes the "language" setting, which every
/// keyed label follows at once, and lights the half that is chosen.
class languageSwitch : public platform::Behaviour {
  EF_COMPONENT(languageSwitch)
 public:
  /// The two halves of the switch.
  platform::Ref<platform::Image> chinese, english;
  platform::Color onColor{255, 210, 90, 255}, offColor{255, 255, 255, 40};

  void onFrame() override;
  void Chinese();
  void English();

 private:
  void choose(int language);
};
