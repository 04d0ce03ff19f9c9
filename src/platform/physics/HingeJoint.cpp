// SPDX-License-Identifier: MIT
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
  t.field("connectedBody", &HingeJoint::connectedBody)
      .field("anchor", &HingeJoint::anchor)
      .field("useLimits", &HingeJoint::useLimits)
      .field("lowerAngle", &HingeJoint::lowerAngle)
      .field("upperAngle", &HingeJoint::upperAngle)
      .field("collideConnected", &HingeJoint::collideConnected);
}

HingeJoint::~HingeJoint() { release(); }

void HingeJoint::onEnable() {
  if (!joint_) make();
}

void HingeJoint::onDestroy() { release(); }

void HingeJoint::make() {
  auto* own = gameObject().getComponent<RigidBody>();
  if (!own) throw std::invalid_argument("a hinge needs a RigidBody on its own object");
  if (useLimits && lowerAngle > upperAngle) throw std::invalid_argument("lowerAngle is above upperAngle");
  b2World& world = engine().physics().world();
  b2Body* body = own->ensureBody();
  const Vec2 pin = transform().transformPoint({anchor.x, anchor.y, 0}).xy();
  b2Body* other = nullptr;
  if (RigidBody* c = connectedBody.get()) {
    if (c == own) throw std::invalid_argument("a hinge cannot hold a body to itself");
    other = c->ensureBody();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {pin.x, pin.y};
    pin_ = world.CreateBody(&def);
    other = pin_;
  }
  b2RevoluteJointDef def;
  def.Initialize(other, body, {pin.x, pin.y});
  // Angles count from the unturned pose, not from the pose it starts in: a lever placed tipped
  // keeps the limits its template gives.
  def.referenceAngle = 0;
  def.enableLimit = useLimits;
  def.lowerAngle = lowerAngle * kDegToRad;
  def.upperAngle = upperAngle * kDegToRad;
  def.collideConnected = collideConnected;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  joint_ = world.CreateJoint(&def);
  body->SetAwake(true);
}

void HingeJoint::release() {
  if (!joint_ && !pin_) return;
  b2World& world = engine().physics().world();
  if (joint_) world.DestroyJoint(joint_);
  if (pin_) world.DestroyBody(pin_);
  joint_ = nullptr;
  pin_ = nullptr;
}

void HingeJoint::bodyGone() {
  joint_ = nullptr;  // freed by Box2D with the body
  if (pin_) engine().physics().world().DestroyBody(pin_);
  pin_ = nullptr;
}

float HingeJoint::angle() const {
  if (!joint_) return 0;
  return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() / kDegToRad;
}

}  // namespace platform
