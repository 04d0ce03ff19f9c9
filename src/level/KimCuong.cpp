// SPDX-License-Identifier: MIT
#include "level/KimCuong.h"

#include "level/KCblueText.h"
#include "platform/engine/Engine.h"

void KimCuong::describe(platform::TypeBuilder<KimCuong>& t) { t.field("EatKey", &KimCuong::EatKey); }

void KimCuong::onStart() { KCblueText::Instance->InitKc(Type); }

void KimCuong::onTriggerBegin(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  if (tag == "Player") take();
  if (tag == "PlayerIce") take();
}

void KimCuong::take() {
  // Both characters can touch the diamond in the same physics step; the destruction only happens
  // at the end of the frame, so a second touch must not count it again.
  if (taken_) return;
  taken_ = true;
  KCblueText::Instance->DestroyKimcuong(Type);
  if (platform::GameObject* effect = EatKey.get()) scene().instantiate(*effect, transform().position(), transform().rotation());
  scene().destroy(&gameObject());
}
