// SPDX-License-Identifier: MIT
#include "mechanisms/boxBienMat.h"

#include "mechanisms/MechanismParts.h"
#include "platform/engine/Engine.h"

void boxBienMat::describe(platform::TypeBuilder<boxBienMat>& t) {
  t.field("boxFire", &boxBienMat::boxFire).field("boxIce", &boxBienMat::boxIce).op("pDestroy", &boxBienMat::pDestroy);
}

void boxBienMat::onStart() {
  anim.reset(gameObject().getComponent<platform::Animator>());
  if (!anim) throw std::invalid_argument("a vanishing box needs an Animator on its own object");
}

void boxBienMat::onContactContinue(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  if (!((tag == "Player" && boxFire) || (tag == "PlayerIce" && boxIce))) return;
  anim->setEnabled(true);
  anim->setBool("isBienMat", true);
  // Contact repeats while the character stays, so the flag limits the sound to the first time.
  if (!vanishing_) mechanisms::playOwnSound(gameObject());
  vanishing_ = true;
}

void boxBienMat::pDestroy() { scene().destroy(&gameObject()); }
