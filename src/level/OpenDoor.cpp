// SPDX-License-Identifier: MIT
#include "level/OpenDoor.h"

#include "level/KCblueText.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"

void OpenDoor::describe(platform::TypeBuilder<OpenDoor>& t) {
  t.field("openFire", &OpenDoor::openFire)
      .field("fireOpenDoor", &OpenDoor::fireOpenDoor)
      .field("iceOpenDoor", &OpenDoor::iceOpenDoor)
      .field("doorClose", &OpenDoor::doorClose)
      .field("doorOpen", &OpenDoor::doorOpen)
      .field("OnsoundDoor", &OpenDoor::OnsoundDoor)
      .required("doorClose", &OpenDoor::doorClose)
      .required("doorOpen", &OpenDoor::doorOpen);
}

void OpenDoor::onCreate() { opdoor.reset(this); }

void OpenDoor::onStart() {
  openFire = fireOpenDoor = iceOpenDoor = false;
  door.reset(gameObject().getComponent<platform::AudioSource>());
}

void OpenDoor::onFrame() {
  if (KCblueText::Instance->keyOK) {
    // This branch runs on every frame with keyOK set, so the flag keeps the sound from restarting
    // each time.
    if (!OnsoundDoor) {
      door->play();
      OnsoundDoor = true;
    }
    doorClose->setActive(false);
    doorOpen->setActive(true);
  }
  // Leaving the trigger clears neither flag, so the characters may enter at different times.
  if (fireOpenDoor && iceOpenDoor) openFire = true;
}

void OpenDoor::onTriggerBegin(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  if (tag == "Player" && KCblueText::Instance->keyOK) fireOpenDoor = true;
  if (tag == "PlayerIce" && KCblueText::Instance->keyOK) iceOpenDoor = true;
}

void OpenDoor::registerClassState() {
  using platform::ClassState;
  auto flag = [](bool OpenDoor::*member) {
    return [member]() -> ClassState::Value {
      if (OpenDoor* d = opdoor.get()) return d->*member;
      return nullptr;
    };
  };
  ClassState::value("OpenDoor.opdoor.openFire", flag(&OpenDoor::openFire));
  ClassState::value("OpenDoor.opdoor.fireOpenDoor", flag(&OpenDoor::fireOpenDoor));
  ClassState::value("OpenDoor.opdoor.iceOpenDoor", flag(&OpenDoor::iceOpenDoor));
  ClassState::reset([] { opdoor.reset(); });
  ClassState::keep(opdoor);
}
