#pragma once
#include "mechanisms/MechanismParts.h"
#include "platform/core/ClassState.h"
#include "platform/core/TypeInfo.h"
#include "platform/engine/Engine.h"

/// A pressure button of a linked group: every button of the class shares four class-wide flags, so
/// standing on any one of them moves every gate of the group to its pressed position and sinks
/// every cap. `Self` (controllerRope, ControllRope3) holds the group's flags `down`, `down1`
/// (fire character), `down2` (ice character) and `down3` (a box).
template <class Self>
class GroupButton : public platform::Behaviour {
 public:
  /// The gate, its rest and pressed positions, the cap's rest and pressed positions, the cap.
  platform::Ref<platform::GameObject> Rope, pos1, pos2, pos1nut, pos2nut, nutbam;

  void onStart() override {
    using mechanisms::detach;
    detach(pos1);
    detach(pos2);
    detach(pos1nut);
    detach(pos2nut);
    capAnimator_.reset(nutbam->getComponent<platform::Animator>());
    Self::down = Self::down1 = Self::down2 = Self::down3 = false;
  }

  void onTriggerBegin(const platform::Contact& c) override {
    // Only the click: the press itself is first seen when the contact continues.
    if (mechanisms::pressesButtons(c.other->tag())) mechanisms::playOwnSound(gameObject());
  }
  void onTriggerContinue(const platform::Contact& c) override {
    mechanisms::setPressFlag(c.other->tag(), true, Self::down1, Self::down2, Self::down3);
  }
  void onTriggerEnd(const platform::Contact& c) override { mechanisms::setPressFlag(c.other->tag(), false, Self::down1, Self::down2, Self::down3); }

  void onFrame() override {
    Self::down = Self::down1 || Self::down2 || Self::down3;
    const float step = engine().time().deltaTime();
    mechanisms::moveToward(*Rope, Self::down ? *pos2 : *pos1, step);
    mechanisms::moveToward(*nutbam, Self::down ? *pos2nut : *pos1nut, step);
    mechanisms::showPressed(capAnimator_, Self::down);
  }

 protected:
  platform::Ref<platform::Animator> capAnimator_;

  template <class T>
  static void describeCommon(platform::TypeBuilder<T>& t) {
    t.field("Rope", &GroupButton::Rope)
        .field("pos1", &GroupButton::pos1)
        .field("pos2", &GroupButton::pos2)
        .field("pos1nut", &GroupButton::pos1nut)
        .field("pos2nut", &GroupButton::pos2nut)
        .field("nutbam", &GroupButton::nutbam)
        .required("Rope", &GroupButton::Rope)
        .required("pos1", &GroupButton::pos1)
        .required("pos2", &GroupButton::pos2)
        .required("pos1nut", &GroupButton::pos1nut)
        .required("pos2nut", &GroupButton::pos2nut)
        .required("nutbam", &GroupButton::nutbam);
  }
  /// Registers the group's flags for the dump and their reset to program start.
  static void registerFlags() {
    using platform::ClassState;
    const std::string n = Self::kTypeName;
    ClassState::value(n + ".down", [] { return Self::down; });
    ClassState::value(n + ".down1", [] { return Self::down1; });
    ClassState::value(n + ".down2", [] { return Self::down2; });
    ClassState::value(n + ".down3", [] { return Self::down3; });
    ClassState::reset([] { Self::down = Self::down1 = Self::down2 = Self::down3 = false; });
    ClassState::keep(Self::down, Self::down1, Self::down2, Self::down3);
  }
};
