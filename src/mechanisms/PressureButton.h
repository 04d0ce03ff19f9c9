// SPDX-License-Identifier: MIT
#pragma once
#include "mechanisms/MechanismParts.h"
#include "platform/core/TypeInfo.h"
#include "platform/engine/Engine.h"

/// Where a pressure button keeps its press flags: `down` (pressed by anyone), `down1` (the fire
/// character), `down2` (the ice character), `down3` (a box).
struct PressFlags {
  bool& down;
  bool& down1;
  bool& down2;
  bool& down3;
};

/// What every pressure button shares: a gate (`Rope`) with its rest and pressed positions, a cap
/// (`nutbam`) with its own, the click when something steps on, and the press flags set while the
/// characters or a box stand on it. `Self` says where its flags live (`Self::pressFlags()`) and
/// how the gate and cap move (its onFrame).
template <class Self>
class PressureButton : public platform::Behaviour {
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
    const PressFlags f = self().pressFlags();
    f.down = f.down1 = f.down2 = f.down3 = false;
  }

  void onTriggerBegin(const platform::Contact& c) override {
    // Only the click: the press itself is first seen when the contact continues.
    if (mechanisms::pressesButtons(c.other->tag())) mechanisms::playOwnSound(gameObject());
  }
  void onTriggerContinue(const platform::Contact& c) override { setFlag(c, true); }
  void onTriggerEnd(const platform::Contact& c) override { setFlag(c, false); }

 protected:
  platform::Ref<platform::Animator> capAnimator_;

  Self& self() { return static_cast<Self&>(*this); }
  template <class T>
  static void describeCommon(platform::TypeBuilder<T>& t) {
    t.field("Rope", &PressureButton::Rope)
        .field("pos1", &PressureButton::pos1)
        .field("pos2", &PressureButton::pos2)
        .field("pos1nut", &PressureButton::pos1nut)
        .field("pos2nut", &PressureButton::pos2nut)
        .field("nutbam", &PressureButton::nutbam)
        .required("Rope", &PressureButton::Rope)
        .required("pos1", &PressureButton::pos1)
        .required("pos2", &PressureButton::pos2)
        .required("pos1nut", &PressureButton::pos1nut)
        .required("pos2nut", &PressureButton::pos2nut)
        .required("nutbam", &PressureButton::nutbam);
  }

 private:
  void setFlag(const platform::Contact& c, bool pressed) {
    const PressFlags f = self().pressFlags();
    mechanisms::setPressFlag(c.other->tag(), pressed, f.down1, f.down2, f.down3);
  }
};
