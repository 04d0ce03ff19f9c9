// SPDX-License-Identifier: MIT
#include "mechanisms/phanLuc.h"

#include "characters/StepMove.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

void phanLuc::describe(platform::TypeBuilder<phanLuc>&) {}

void phanLuc::lift(const platform::Contact& c) {
  platform::Transform& tf = c.other->transform();
  tf.setPosition(tf.position() + platform::Vec3{0, 10, 0} * kStepMoveTime);
  // The draft carries straight up: a sideways speed a body picked up from a knock (the corner of a
  // ledge brushed on the way up) would otherwise drift it on for as long as it hovers, against a
  // character steered the other way, which then hangs beside the ledge it is steered onto.
  if (platform::RigidBody* rb = c.other->getComponent<platform::RigidBody>(); rb && rb->bodyType() == platform::BodyType::Dynamic) {
    const platform::Vec2 v = rb->velocity();
    if (v.x != 0) rb->setVelocity({0, v.y});
  }
}
