// SPDX-License-Identifier: MIT
#pragma once

/// What a level leaves for the menu's next visit, kept on the menu's side so that the menu needs
/// none of the level's code (the level's flow manager writes it as `InputManager.inGame`).
struct MenuReturn {
  /// The rating gate sent the player back from a level: the menu's next visit opens on the easy
  /// select's second page, and clears it (later visits open on the main screen).
  static inline bool inGame = false;
};
