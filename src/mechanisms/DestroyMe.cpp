// SPDX-License-Identifier: MIT
#include "mechanisms/DestroyMe.h"

#include "platform/engine/Engine.h"

void DestroyMe::describe(platform::TypeBuilder<DestroyMe>& t) {
  t.field("aliveTime", &DestroyMe::aliveTime)
      .field("bongBong", &DestroyMe::bongBong)
      .field("Effect", &DestroyMe::Effect)
      .required("Effect", &DestroyMe::Effect)
      .op("PDesTroy", &DestroyMe::PDesTroy);
}

void DestroyMe::onFrame() {
  // The removal is asked for every frame and the earliest request wins: the first one decides,
  // so it is made once rather than piling up a request per frame.
  if (bongBong || scheduled_) return;
  scheduled_ = true;
  scene().destroy(&gameObject(), aliveTime);
}

void DestroyMe::onTriggerBegin(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  const bool bursts = tag == "pos" || (tag == "box" && bongBong) || tag == "Player" || tag == "PlayerIce";
  if (!bursts || burst_) return;
  burst_ = true;
  scene().instantiate(*Effect, transform().position(), transform().rotation());
  scene().destroy(&gameObject());
}

void DestroyMe::PDesTroy() { scene().destroy(&gameObject()); }
