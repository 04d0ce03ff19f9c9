// SPDX-License-Identifier: MIT
#pragma once
// FireController: the fire character (tag "Player"), whom water and goo kill.
#include "characters/PlayerCharacter.h"

/// The fire character (tag "Player"): steered while CharacterLevel::steersFire is true; water kills it.
class FireController : public PlayerCharacter<FireController> {
  EF_COMPONENT(FireController)
 public:
  FireController() { jumped = true; }

  static constexpr const char* kOwnTag = "Player";
  static constexpr const char* kOtherTag = "PlayerIce";
  static constexpr const char* kSafePool = "Fire";
  static constexpr const char* kDeadlyPool = "watter";
  static constexpr const char* kIdleState = "FireIdle";
  static constexpr bool kSteeredWhenFire = true;

  static inline bool canMove = false, canJump = false;
  static inline bool Die = false, dieLaze = false;

  /// Laser beams can kill this character in this level.
  bool colaze = false;

 private:
  friend class PlayerCharacter<FireController>;
  bool rearmed() const { return rb->velocity().y == 0 || ground; }
  bool lasersKill() const { return colaze; }
  void beforeLaserDeath() {}
  void afterContactEnd(const platform::Contact&) {}
};
