// SPDX-License-Identifier: MIT
#pragma once
// IceController: the ice character (tag "PlayerIce"), whom fire and goo kill.
#include "characters/PlayerCharacter.h"

/// The ice character (tag "PlayerIce"): steered while CharacterLevel::steersFire is false; fire kills it.
class IceController : public PlayerCharacter<IceController> {
  EF_COMPONENT(IceController)
 public:
  static constexpr const char* kOwnTag = "PlayerIce";
  static constexpr const char* kOtherTag = "Player";
  static constexpr const char* kSafePool = "watter";
  static constexpr const char* kDeadlyPool = "Fire";
  static constexpr const char* kIdleState = "IceIdle";
  static constexpr bool kSteeredWhenFire = false;

  static inline bool canMove = false, canJump = false;
  static inline bool Die = false, dieLaze = false;

  /// Laser beams can kill this character in this level.
  bool coLaze = false;

 private:
  friend class PlayerCharacter<IceController>;
  bool rearmed() const { return ground; }
  bool lasersKill() const { return coLaze; }
  void beforeLaserDeath() { engine().log().write("die"); }
  // Leaving snow or ice restores the run speed and the jump.
  void afterContactEnd(const platform::Contact& c) {
    const std::string& tag = c.other->tag();
    if (tag == "snow" || tag == "freeze") {
      playerSpeed = 3.0f;
      canJump = true;
    }
  }
};
