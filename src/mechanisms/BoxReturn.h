// SPDX-License-Identifier: MIT
#pragma once
// BoxReturn: a box that strays where no one can push it back goes home.
#include "platform/base/Math.h"
#include "platform/core/TypeInfo.h"

/// A zone (a trigger) where `box` cannot be brought back from, such as the corner against a wall
/// that no character can get behind: once the box touches it, the box is put back where it
/// stood when the level began, at rest and upright, as soon as nothing stands there, so the level can
/// still be won. Draw the zone away from the box's start.
class BoxReturn : public platform::Behaviour {
  EF_COMPONENT(BoxReturn)
 public:
  /// The box this zone sends home.
  platform::Ref<platform::GameObject> box;

  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(const platform::Contact& c) override { touched(c); }
  void onTriggerContinue(const platform::Contact& c) override { touched(c); }

  /// How many times the box has been sent home.
  int returns() const { return returns_; }

 private:
  void touched(const platform::Contact& c);
  bool homeClear() const;
  platform::Vec3 home_;
  float homeRotation_ = 0;
  bool pending_ = false;
  int returns_ = 0;
};
