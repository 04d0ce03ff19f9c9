// SPDX-License-Identifier: MIT
#include "mechanisms/aroundMe.h"

#include "platform/engine/Engine.h"

namespace {
bool samePlace(platform::Vec3 a, platform::Vec3 b) {
  platform::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
}
}  // namespace

void aroundMe::describe(platform::TypeBuilder<aroundMe>& t) {
  t.field("z", &aroundMe::z)
      .field("pos1", &aroundMe::pos1)
      .field("pos2", &aroundMe::pos2)
      .field("enemy", &aroundMe::enemy)
      .field("speed", &aroundMe::speed);
}

void aroundMe::onStart() {
  if (!pos1) return;
  // The end points are placed as children for editing; detached, they stay put while we move.
  pos1->transform().setParent(nullptr);
  pos2->transform().setParent(nullptr);
  pos = pos1;
}

void aroundMe::onFrame() {
  platform::Transform& tf = transform();
  if (!pos1) {
    // Per frame, not per second: the spin follows the frame rate and goes on while paused.
    tf.setLocalRotation(tf.localRotation() + static_cast<float>(z));
    return;
  }
  tf.setPosition(platform::moveTowards(tf.position(), pos->transform().position(), engine().time().deltaTime() * speed));
  if (samePlace(tf.position(), pos1->transform().position())) {
    pos = pos2;
    if (enemy) mirror();
  }
  if (samePlace(tf.position(), pos2->transform().position())) {
    pos = pos1;
    if (enemy) mirror();
  }
}

void aroundMe::mirror() {
  platform::Vec3 s = transform().localScale();
  transform().setLocalScale({-s.x, s.y, s.z});
}
