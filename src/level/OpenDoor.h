// SPDX-License-Identifier: MIT
#pragma once
// OpenDoor: the exit door: opens once every diamond is taken, won when both are through.
#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"

/// The level's exit door: opens (sound, open look) once every diamond is taken, marks each
/// character that enters it while open, and reports the level won when both are through.
class OpenDoor : public platform::Behaviour {
  EF_COMPONENT(OpenDoor)
 public:
  /// The door of the level now running; set when its object is created.
  static inline platform::Ref<OpenDoor> opdoor;

  /// Both characters are through: the level is won.
  bool openFire = false;
  /// The fire character has entered the open door.
  bool fireOpenDoor = false;
  /// The ice character has entered the open door.
  bool iceOpenDoor = false;
  platform::Ref<platform::GameObject> doorClose, doorOpen;
  /// The opening sound: the audio source on the door's own object.
  platform::Ref<platform::AudioSource> door;
  /// The opening sound has been played.
  bool OnsoundDoor = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override;
  /// A character already standing in the doorway when the last diamond is taken goes in too.
  void onTriggerContinue(const platform::Contact& c) override { onTriggerBegin(c); }

  static void registerClassState();
};
