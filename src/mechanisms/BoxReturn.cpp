// SPDX-License-Identifier: MIT
#include "mechanisms/BoxReturn.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

void BoxReturn::describe(platform::TypeBuilder<BoxReturn>& t) { t.field("box", &BoxReturn::box).required("box", &BoxReturn::box); }

void BoxReturn::onStart() {
  home_ = box->transform().position();
  homeRotation_ = box->transform().rotation();
}

void BoxReturn::touched(const platform::Contact& c) {
  if (box && c.other == box.get()) pending_ = true;
}

// Whether nothing but the box stands where it started: rays both ways across its place, low and
// high (a ray that starts inside a body does not see it, so one way alone could miss a character
// standing at the place's end).
bool BoxReturn::homeClear() const {
  platform::Vec2 half{0.45f, 0.45f};
  if (auto* shape = box->getComponent<platform::BoxCollider>()) {
    const platform::Vec3 s = box->transform().localScale();
    half = {std::abs(shape->size.x * s.x) / 2, std::abs(shape->size.y * s.y) / 2};
  }
  const float reach = 2 * half.x + 0.1f;
  for (float dy : {-half.y / 2, half.y / 2}) {
    const platform::Vec2 left{home_.x - half.x - 0.05f, home_.y + dy}, right{home_.x + half.x + 0.05f, home_.y + dy};
    for (auto [from, way] : {std::pair{left, platform::Vec2{1, 0}}, std::pair{right, platform::Vec2{-1, 0}}}) {
      const auto hit = engine().physics().raycast(from, way, reach);
      if (hit && hit->object != box.get()) return false;
    }
  }
  return true;
}

// The move waits for the frame (a body is not moved from inside the physics step's callbacks) and
// for its place to be clear: a box put back onto the character that pushed it away would shove it.
void BoxReturn::onFrame() {
  if (!pending_ || !box || !homeClear()) return;
  pending_ = false;
  box->transform().setPosition(home_);
  box->transform().setRotation(homeRotation_);
  if (auto* body = box->getComponent<platform::RigidBody>()) body->setVelocity({0, 0});
  ++returns_;
}
