// SPDX-License-Identifier: MIT
#pragma once
// SaveNotice: the short notice that progress could not be saved.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

namespace platform {
class Engine;
}

/// The short notice of a failed save: "Progress could not be saved: REASON" in the player's
/// language, shown for a few seconds at the first failure of each run of failed saves (a full disk,
/// a read-only folder), in whatever scene is running. Nothing else changes: every later save point
/// tries again, and the first that works ends the run.
class SaveNotice : public platform::Behaviour {
  EF_COMPONENT(SaveNotice)
 public:
  /// The panel shown while the notice is up, and its label.
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::Text> label;
  /// Seconds of real time the notice stays (it shows over a paused game too).
  float showFor = 5;

  void onStart() override;
  void onFrame() override;

  /// The notice's text for the settings store's last failure, in the player's language; empty
  /// while saves work.
  static std::string text(platform::Engine& engine);
  static void registerClassState();

 private:
  float left_ = 0;
};
