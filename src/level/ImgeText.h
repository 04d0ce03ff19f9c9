// SPDX-License-Identifier: MIT
#pragma once
// ImgeText: the game's own wording on the revival and skip popups.
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// Puts the game's own wording on the revival and skip-level popups and keeps the remove-ads
/// button's picture hidden, every frame (the popups come from a shared canvas whose texts differ).
class ImgeText : public platform::Behaviour {
  EF_COMPONENT(ImgeText)
 public:
  platform::Ref<platform::Text> jumpOver;
  platform::Ref<platform::Text> watchVideo;
  platform::Ref<platform::Image> reMove;

  void onFrame() override;
  /// Finds the three pieces under "CanvasController" and sets them; a missing piece is left alone.
  void Imge_Text();
};
