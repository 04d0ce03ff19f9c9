// SPDX-License-Identifier: MIT
#pragma once
#include "platform/base/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

class b2Body;
class b2Joint;

namespace platform {

class RigidBody;

/// A hinge: holds the rigid body of its object to another body, or to a fixed point of the world,
/// so that the body only turns about the anchor, within optional angle limits (a lever, a door on
/// a pin, a see-saw). The joint is made when the component is first enabled.
class HingeJoint : public Component {
  EF_COMPONENT(HingeJoint)
 public:
  ~HingeJoint() override;
  void onEnable() override;
  void onDestroy() override;

  /// The body the hinge holds on to; empty holds to the world.
  Ref<RigidBody> connectedBody;
  /// The pin, in this object's local space.
  Vec2 anchor;
  /// Keeps the turn between lowerAngle and upperAngle (degrees, counter-clockwise, measured from
  /// the unturned pose: the body's rotation less that of what it holds to).
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;
  /// Whether the two bodies held together still collide with each other.
  bool collideConnected = false;

  /// Whether the joint exists (it goes with either body).
  bool connected() const { return joint_ != nullptr; }
  /// The turn from the unturned pose, in degrees (0 when not connected).
  float angle() const;

 private:
  friend class RigidBody;
  void make();
  void release();
  /// A body of the joint is being destroyed: Box2D frees the joint with it.
  void bodyGone();
  b2Joint* joint_ = nullptr;
  b2Body* pin_ = nullptr;  // static body holding the hinge to the world
};

}  // namespace platform
