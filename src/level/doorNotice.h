// SPDX-License-Identifier: MIT
#pragma once
// doorNotice: a short label over the shut door saying how many diamonds are still missing.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/pictures/Camera.h"
#include "platform/ui/UI.h"

/// Tells a character who reaches the exit door while it is still shut why it stays shut: a label
/// over the door ("2 diamonds to go", in the player's language) for a few seconds. It sits on the
/// door's object, beside OpenDoor, and changes nothing of the door's rule.
class doorNotice : public platform::Behaviour {
  EF_COMPONENT(doorNotice)
 public:
  /// The label's backing, under a canvas of the door's own: shown, hidden and placed.
  platform::Ref<platform::GameObject> board;
  /// The words, on the board.
  platform::Ref<platform::Text> label;
  /// How long the label stays, in seconds of game time.
  float showFor = 3.0f;
  /// Height of the board's bottom edge above the door's centre (or of its top edge below it, when
  /// the door stands at the top of the view), in world units.
  float above = 1.2f;

  void onStart() override;
  void onTriggerBegin(const platform::Contact& c) override;
  /// Counts down, keeps the count up to date and the label over the door after the camera moved.
  void onLateFrame() override;

  /// The words for `missing` diamonds, from the keys "door.missingOne" and "door.missing" (where
  /// "{n}" stands for the number).
  static std::string words(const platform::Engine& engine, int missing);

 private:
  void hide();
  platform::Ref<platform::Camera> camera_;
  float left_ = 0;
};
