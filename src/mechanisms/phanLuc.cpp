// SPDX-License-Identifier: MIT
#include "mechanisms/phanLuc.h"

#include "characters/StepMove.h"
#include "platform/engine/Engine.h"

void phanLuc::describe(platform::TypeBuilder<phanLuc>&) {}

void phanLuc::lift(const platform::Contact& c) {
  platform::Transform& tf = c.other->transform();
  tf.setPosition(tf.position() + platform::Vec3{0, 10, 0} * kStepMoveTime);
}
