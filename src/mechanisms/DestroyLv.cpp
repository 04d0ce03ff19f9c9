// SPDX-License-Identifier: MIT
#include "mechanisms/DestroyLv.h"

#include "platform/engine/Engine.h"

void DestroyLv::describe(platform::TypeBuilder<DestroyLv>& t) {
  t.field("aliveTime", &DestroyLv::aliveTime).field("Effect", &DestroyLv::Effect).required("Effect", &DestroyLv::Effect).op("call", &DestroyLv::call);
}

void DestroyLv::onStart() { engine().scheduler().invoke(*this, "call", static_cast<float>(aliveTime)); }

void DestroyLv::call() {
  scene().instantiate(*Effect, transform().position(), transform().rotation());
  scene().destroy(&gameObject());
}
