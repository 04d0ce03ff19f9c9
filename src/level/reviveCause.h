// SPDX-License-Identifier: MIT
#pragma once
// reviveCause: the revival offer's line saying what killed the character.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The revival offer's short line on what killed the character ("Fire went out in the water"), in
/// the player's language, from the causes the characters keep while they lie dead; both lines
/// when both died. It sits on a label of the offer and writes it while the offer is open.
class reviveCause : public platform::Behaviour {
  EF_COMPONENT(reviveCause)
 public:
  /// The label it writes (the one on its own object when not set).
  platform::Ref<platform::Text> label;

  void onStart() override;
  void onFrame() override;

  /// The words for the characters lying dead now, "" when none is.
  static std::string words(const platform::Engine& engine);
};
