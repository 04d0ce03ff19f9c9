// SPDX-License-Identifier: MIT
#include "mechanisms/bongBongNo.h"

#include "mechanisms/MechanismParts.h"
#include "platform/engine/Engine.h"

void bongBongNo::describe(platform::TypeBuilder<bongBongNo>& t) {
  t.field("V3", &bongBongNo::V3).field("Effect", &bongBongNo::Effect).required("Effect", &bongBongNo::Effect);
}

void bongBongNo::onFrame() {
  // Per frame, not per second: the drift follows the frame rate and goes on while paused.
  transform().setPosition(transform().position() - V3);
}

void bongBongNo::onTriggerBegin(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  if (tag != "pos" && tag != "box" && tag != "Player" && tag != "PlayerIce") return;
  // Two contacts in one step would burst it twice: removal waits for the end of the frame.
  if (burst_) return;
  burst_ = true;
  scene().instantiate(*Effect, transform().position(), transform().rotation());
  scene().destroy(&gameObject());
}
