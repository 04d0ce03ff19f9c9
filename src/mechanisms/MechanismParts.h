// SPDX-License-Identifier: MIT
#pragma once
// Small steps the level mechanisms share.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/base/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/pictures/Animator.h"

namespace mechanisms {

/// Moves the object's world position straight toward the target's by at most maxDistance, landing
/// exactly on it when it is closer.
inline void moveToward(platform::GameObject& object, const platform::GameObject& target, float maxDistance) {
  platform::Transform& tf = object.transform();
  tf.setPosition(platform::moveTowards(tf.position(), target.transform().position(), maxDistance));
}

/// Moves a gate (anything a button or a lever slides) toward its target, but at most once a frame
/// whoever drives it: two plates of one linked group placed on one gate would otherwise each step
/// it, and it would run at twice the speed with a single plate pressed. The first driver of the
/// frame (in scene order) moves it; the others leave it.
inline void moveGateToward(platform::GameObject& gate, const platform::GameObject& target, float maxDistance, long frame) {
  // Handles read as empty once their gate is gone, so entries of an earlier level never match.
  static std::vector<std::pair<platform::Ref<platform::GameObject>, long>> lastMoved;
  for (auto it = lastMoved.begin(); it != lastMoved.end();) {
    if (!it->first) {
      it = lastMoved.erase(it);
    } else if (it->first.get() == &gate) {
      if (it->second == frame) return;
      it->second = frame;
      return moveToward(gate, target, maxDistance);
    } else {
      ++it;
    }
  }
  lastMoved.emplace_back(platform::Ref<platform::GameObject>(&gate), frame);
  moveToward(gate, target, maxDistance);
}

/// Takes a target point out of its parent, keeping its world position, so it stays fixed in the
/// level when the object it was placed under moves.
inline void detach(const platform::Ref<platform::GameObject>& point) { point->transform().setParent(nullptr); }

/// Raises (or lowers) the press flag of the tag: the fire character, the ice character or a box.
inline void setPressFlag(const std::string& tag, bool value, bool& down1, bool& down2, bool& down3) {
  if (tag == "Player") down1 = value;
  if (tag == "PlayerIce") down2 = value;
  if (tag == "box") down3 = value;
}

/// Whether an object of this tag presses buttons.
inline bool pressesButtons(const std::string& tag) { return tag == "Player" || tag == "PlayerIce" || tag == "box"; }

/// Shows a cap as pressed or up through the "isDown" parameter of its animator (taken once, on
/// the button's first frame), when it has one.
inline void showPressed(const platform::Ref<platform::Animator>& capAnimator, bool down) {
  if (platform::Animator* a = capAnimator.get()) a->setBool("isDown", down);
}

/// Plays the audio source on the object, when it has one (the mechanisms' sounds are level data).
inline void playOwnSound(platform::GameObject& object) {
  if (auto* s = object.getComponent<platform::AudioSource>()) s->play();
}

}  // namespace mechanisms
