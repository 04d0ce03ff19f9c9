// SPDX-License-Identifier: MIT
#include "mechanisms/nemTuyet.h"

#include "mechanisms/MechanismParts.h"
#include "mechanisms/snowBall.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kRestSeconds = 5;
}

void nemTuyet::describe(platform::TypeBuilder<nemTuyet>& t) {
  t.field("snow", &nemTuyet::snow)
      .field("snowBall1", &nemTuyet::snowBall1)
      .required("snow", &nemTuyet::snow)
      .required("snowBall1", &nemTuyet::snowBall1)
      .op("pNemTuyet", &nemTuyet::pNemTuyet);
}

void nemTuyet::onStart() {
  anim.reset(gameObject().getComponent<platform::Animator>());
  if (!anim) throw std::invalid_argument("a snow thrower needs an Animator on its own object");
  takeBall();
}

void nemTuyet::takeBall() {
  const platform::Transform& at = snowBall1->transform();
  scene().instantiate(*snow, at.position(), at.rotation(), &gameObject());
}

void nemTuyet::pNemTuyet() {
  // With several throwers the newest ball may be gone already (thrown and ended): then there is
  // nothing to let go, and the thrower carries on as it was.
  snowBall* ball = snowBall::SB.get();
  if (!ball) return;
  ball->setEnabled(true);
  if (auto* c = ball->gameObject().getComponent<platform::CircleCollider>()) c->setEnabled(true);
  ball->transform().setParent(nullptr);
  mechanisms::playOwnSound(gameObject());
  engine().startRoutine(*this, changAnim());
}

platform::Routine nemTuyet::changAnim() {
  anim->setEnabled(false);
  co_await platform::WaitSeconds{kRestSeconds};
  anim->setEnabled(true);
  takeBall();
}
