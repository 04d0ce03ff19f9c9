// SPDX-License-Identifier: MIT
#pragma once
// SlowZone: snow or ice underfoot that slows the ice character.
#include "platform/core/TypeInfo.h"

/// Snow or ice underfoot (a solid collider) that slows the ice character while it touches it (and,
/// with `allowJump` off, keeps it from jumping). The zone's tag must be "snow" or "freeze": the ice
/// character gets its speed and its jump back when its contact with such an object ends.
class SlowZone : public platform::Behaviour {
  EF_COMPONENT(SlowZone)
 public:
  /// The ice character's run speed while it touches the zone.
  float runSpeed = 1.5f;
  /// Whether the ice character may still jump while it touches the zone.
  bool allowJump = true;

  void onContactBegin(const platform::Contact& c) override { slow(c); }
  void onContactContinue(const platform::Contact& c) override { slow(c); }

 private:
  void slow(const platform::Contact& c);
};
