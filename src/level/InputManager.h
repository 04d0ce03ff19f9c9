#pragma once

/// The level flow manager. For now it holds the class-wide steering flag that the characters read;
/// the manager's behaviour joins it with level play.
class InputManager {
 public:
  /// True while the on-screen controls steer the fire character, false for the ice character.
  /// False when the program starts; no level resets it.
  static inline bool fire = false;
  /// Set by Next at the rating gate; read by the main menu.
  static inline bool inGame = false;

  /// Registers the class-wide values for the dump and their start values.
  static void registerClassState();
};
