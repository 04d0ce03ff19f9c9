// SPDX-License-Identifier: MIT
#pragma once
// AudioControl: the switch of the named sounds (`enbaleSound`).
#include <string>

#include "platform/core/TypeInfo.h"

/// The sound switch of the named sounds: while `enbaleSound` is off, OpenSound plays nothing.
/// Its object survives scene loads. (The menu's own sound button is the global audio pause, a
/// separate switch.)
class AudioControl : public platform::Behaviour {
  EF_COMPONENT(AudioControl)
 public:
  /// The last AudioControl made.
  static inline platform::Ref<AudioControl> Instance;
  /// Whether named sounds play; on at every start of the program, never stored.
  static inline bool enbaleSound = true;

  void onCreate() override;
  /// Plays the named sound through the mixer at full volume, when sound is on.
  void OpenSound(const std::string& name);
  /// Stops every playing instance of the named sound.
  void StopSound(const std::string& name);
  /// Stops every sound the mixer plays.
  void StopAllSound();

  static void registerClassState();
};
