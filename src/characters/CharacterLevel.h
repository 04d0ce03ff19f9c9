// SPDX-License-Identifier: MIT
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// What the two characters need from the level they play in, so that they need none of the
/// level's code (the level's code uses them, not the other way round): which of them the
/// controls steer, and where a death and an exit are reported. The level's flow manager is one
/// and makes itself the current level when it is created.
class CharacterLevel : public platform::Behaviour {
 public:
  /// True while the on-screen controls steer the fire character, false for the ice character.
  /// False when the program starts; no level resets it.
  static inline bool steersFire = false;
  /// The level now running.
  static inline platform::Ref<CharacterLevel> current;

  /// A character's death animation has ended.
  virtual void characterDied() = 0;
  /// The fire (or the ice) character has gone through the exit door and left play.
  virtual void characterLeft(bool fire) = 0;
  /// How many characters the open exit door has taken so far (0, 1 or 2).
  virtual int takenByTheDoor() const = 0;
};
