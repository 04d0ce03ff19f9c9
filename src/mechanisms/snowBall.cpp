// SPDX-License-Identifier: MIT
#include "mechanisms/snowBall.h"

#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

void snowBall::describe(platform::TypeBuilder<snowBall>& t) { t.field("index", &snowBall::index); }

void snowBall::registerClassState() {
  platform::ClassState::reset([] { SB.reset(); });
  platform::ClassState::keep(SB);
}

void snowBall::onCreate() { SB.reset(this); }

void snowBall::onStart() {
  // A held ball neither flies nor touches anything until it is thrown.
  setEnabled(false);
  if (auto* c = gameObject().getComponent<platform::CircleCollider>()) c->setEnabled(false);
}

void snowBall::onFrame() { transform().setPosition(transform().position() + platform::Vec3{index, 0, 0} * engine().time().deltaTime()); }

void snowBall::onTriggerBegin(const platform::Contact& c) {
  // A second contact may arrive while the destruction is still pending, and must not log or
  // destroy again.
  if (c.other->tag() == "Ground" || gameObject().destroyRequested()) return;
  engine().log().write("1");
  scene().destroy(&gameObject());
}
