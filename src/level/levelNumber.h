// SPDX-License-Identifier: MIT
#pragma once
// levelNumber: the heads-up display's level number.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The heads-up display's level number: "Easy · Level 3", "Normal · Level 12" in the player's
/// language, from the scene's index; a scene outside the levels' numbering (a fixture, a map
/// file) shows its name.
class levelNumber : public platform::Behaviour {
  EF_COMPONENT(levelNumber)
 public:
  /// The label it writes (the one on its own object when not set).
  platform::Ref<platform::Text> label;

  void onStart() override;
  /// Written every frame, so a change of language shows at once.
  void onFrame() override;

  /// The words for scene `index` named `name`, from the texts of keys "hud.easyLevel" and
  /// "hud.normalLevel" (where "{n}" stands for the number).
  static std::string caption(const platform::Engine& engine, int index, const std::string& name);
};
