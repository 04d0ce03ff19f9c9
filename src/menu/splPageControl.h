// SPDX-License-Identifier: MIT
#pragma once
// splPageControl: the splash page, which opens the main menu after two seconds.
#include "platform/core/TypeInfo.h"

/// The splash page: opens the main menu two seconds after it appears (made ready meanwhile:
/// Engine::prepareScene), and on its first frame resets the "Rated" and "Victory" keys when
/// "Rated" is stored.
class splPageControl : public platform::Behaviour {
  EF_COMPONENT(splPageControl)
 public:
  /// Seconds of game time before the menu opens.
  static constexpr float kDelay = 2;

  void onCreate() override;
  void onStart() override;
  /// Loads the main menu.
  void LoadScene();
};
