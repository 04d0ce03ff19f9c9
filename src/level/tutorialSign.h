// SPDX-License-Identifier: MIT
#pragma once
// tutorialSign: a sign hanging in a level that teaches, its words in the player's language.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"

/// A sign hanging in the level, teaching: a wooden board in the world (the Sprite on its object,
/// drawn to size in Tiled) and its words, a label of its own canvas kept over the board wherever
/// the camera goes, in the player's language (the label's Text.key, a key of the string table).
class tutorialSign : public platform::Behaviour {
  EF_COMPONENT(tutorialSign)
 public:
  /// The words' label (under a canvas of the sign's own).
  platform::Ref<platform::Text> label;
  /// Room left free round the words, in world units.
  float margin = 0.2f;

  void onStart() override;
  /// After the camera has moved for this frame.
  void onLateFrame() override;

 private:
  platform::Ref<platform::Sprite> board_;
  platform::Ref<platform::Camera> camera_;
};
