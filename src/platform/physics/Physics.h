// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Contact.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace platform {

class Engine;
class Collider;
class HingeJoint;

/// How a body moves: by forces and gravity, by code only, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// A rigid body. Its object's transform is the body's pose: code that moves the transform moves the
/// body before the next step, and dynamic bodies write their pose back after each step.
class RigidBody : public Component {
  EF_COMPONENT(RigidBody)
 public:
  RigidBody() = default;
  ~RigidBody() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  BodyType bodyType() const { return type_; }
  /// Switches between dynamic, kinematic and static.
  void setBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  /// The kinematic switch: true makes the body kinematic, false dynamic.
  void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// How strongly the world's gravity pulls the body (1: fully).
  float gravityScale() const { return gravityScale_; }

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class HingeJoint;
  b2Body* body() const { return body_; }
  /// Creates the Box2D body if it does not exist yet (colliders and joints call this).
  b2Body* ensureBody();
  void destroyBody();
  std::vector<Collider*> attached_;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  bool fixedRotation_ = false;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool bullet_ = false;
  Vec2 initialVelocity_;
  b2Body* body_ = nullptr;
};

/// Base of the shapes. A collider belongs to the body of the nearest RigidBody on its object or an
/// ancestor; without one it gets a static body of its own.
class Collider : public Component {
 public:
  ~Collider() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Triggers detect overlaps (trigger callbacks) and never push.
  bool isTrigger = false;
  float friction = 0.4f;
  float restitution = 0;
  float density = 1;
  /// One-way platform: solid only for bodies arriving from above (along its up direction).
  bool oneWay = false;
  Vec2 offset;
  /// Set by code: asked as a solid contact with another collider begins and before each step of it;
  /// once it says true the other passes through this one until they part, as if nothing were
  /// there (a contact already reported ends then; no more is reported).
  std::function<bool(const Collider& other)> letsThrough;

  /// The rigid body this collider is on (nullptr for a collider with a static body of its own).
  RigidBody* attachedBody() const { return rigidBody_; }
  /// Rebuilds the fixture after a change of shape, offset or the object's scale.
  void refresh();
  /// World-space outline of the shape, for drawing (circles as a polygon).
  std::vector<Vec2> worldOutline() const;
  /// The same in `out` (its room kept: no allocation once it is large enough).
  void worldOutlineInto(std::vector<Vec2>& out) const;

 protected:
  template <class T>
  static void describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("friction", &Collider::friction)
        .field("restitution", &Collider::restitution)
        .field("density", &Collider::density)
        .field("oneWay", &Collider::oneWay)
        .field("offset", &Collider::offset);
  }
  /// Adds this shape's fixtures to body; `toBody` maps a point of the collider's object's local
  /// space into the body's local space.
  virtual void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) = 0;
  /// The outline in the collider object's local space.
  std::vector<Vec2> localOutline() const;
  /// Adds that outline's points to `out`.
  virtual void addLocalOutline(std::vector<Vec2>& out) const = 0;
  void addFixture(b2Body& body, const void* shape);

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  void createFixtures();
  void destroyFixtures();
  /// The nearest running RigidBody on this object or an ancestor.
  RigidBody* owningBody() const;
  std::vector<b2Fixture*> fixtures_;
  RigidBody* rigidBody_ = nullptr;  // the body's component tells us before it goes away
  b2Body* ownBody_ = nullptr;       // static body of a collider without a RigidBody
};

/// An axis-aligned box in the object's space.
class BoxCollider : public Collider {
  EF_COMPONENT(BoxCollider)
 public:
  Vec2 size{1, 1};
  /// Rounded corners (Box2D polygon radius), in world units.
  float edgeRadius = 0;

 protected:
  void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) override;
  void addLocalOutline(std::vector<Vec2>& out) const override;
};

/// A circle.
class CircleCollider : public Collider {
  EF_COMPONENT(CircleCollider)
 public:
  float radius = 0.5f;

 protected:
  void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) override;
  void addLocalOutline(std::vector<Vec2>& out) const override;
};

/// A box standing on a round foot: the lower part is a circle narrower than the box, so the body
/// rests on one point on flat ground, on slopes and on top of other boxes, while its flat sides
/// meet walls and its flat top meets ceilings. The box's lower corners are bevelled back to the
/// foot, so no corner of a ledge can catch under them. Made for characters.
class RoundFootCollider : public Collider {
  EF_COMPONENT(RoundFootCollider)
 public:
  Vec2 size{0.8f, 1};
  /// Radius of the foot; below half the width, so walls touch only the box's sides.
  float footRadius = 0.36f;

 protected:
  void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) override;
  void addLocalOutline(std::vector<Vec2>& out) const override;

 private:
  /// How far up the sides the bevel from the foot's widest point reaches.
  static constexpr float kBevel = 0.12f;
  /// Height of the foot's centre (and of the box part's bottom) in the collider's space.
  float footCentreY() const { return -size.y / 2 + footRadius; }
};

/// A convex polygon of up to 8 points (counter-clockwise).
class PolygonCollider : public Collider {
  EF_COMPONENT(PolygonCollider)
 public:
  std::vector<Vec2> points;

 protected:
  void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) override;
  void addLocalOutline(std::vector<Vec2>& out) const override;
};

/// A chain of edges (terrain). Chains are one-sided: solid to the right of each edge's direction,
/// so wind tops right-to-left and closed loops counter-clockwise.
class EdgeCollider : public Collider {
  EF_COMPONENT(EdgeCollider)
 public:
  std::vector<Vec2> points;
  /// Closes the chain into a loop.
  bool loop = false;

 protected:
  void buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) override;
  void addLocalOutline(std::vector<Vec2>& out) const override;
};

/// The closest hit of a ray cast.
struct RaycastHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

/// The Box2D world and the bridge between its callbacks and the game's contact hooks.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: push moved transforms into bodies, step Box2D, pull dynamic bodies back, then
  /// hand the queued contact and trigger callbacks to the behaviours.
  void step(float dt);
  /// Hands over callbacks queued outside a step (bodies disabled or destroyed by game code).
  void dispatchQueued();
  /// The closest non-trigger hit along the ray whose object's layer is in layerMask.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = ~0u) const;
  /// The acceleration of free fall, world units a second squared.
  Vec2 gravity() const;
  /// Whether colliders on these two layers touch (all pairs do by default).

  Engine& engine() { return engine_; }
  /// While muted (teardown), Box2D callbacks are dropped.
  void setMuted(bool m) { muted_ = m; }

 private:
  // Box2D stays behind the engine's own types: only the physics components reach the world.
  friend class RigidBody;
  friend class Collider;
  friend class HingeJoint;
  // The benchmarks copy the world to time bare Box2D stepping beside the engine's.
  friend struct PhysicsProbe;
  b2World& world() { return *world_; }
  /// Keeps body and object pose in step; `writesBack` for bodies that move under physics.
  void track(b2Body* body, GameObject& object);
  void untrack(b2Body* body);
  /// Called by the contact listener (inside Box2D calls): queue only.
  void queueBegin(b2Contact* contact);
  void queueEnd(b2Contact* contact);
  void preSolve(b2Contact* contact);

  enum class Phase { Begin, Continue, End };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> a, b;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 normalAtoB;  // Box2D's manifold normal, from fixture A to fixture B
    bool enabled = true;
  };
  using ColliderPair = std::pair<Collider*, Collider*>;
  static ColliderPair pairOf(b2Contact* contact);
  Event capture(b2Contact* contact, Phase phase) const;
  bool oneWayAllows(b2Contact* contact) const;
  /// Whether either collider of the contact lets the other through now.
  bool letsThrough(b2Contact* contact) const;
  void pushTransforms();
  void pullTransforms();
  void queueContinues();
  void dispatch(const Event& e);

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  struct Listener;
  std::unique_ptr<Listener> listener_;
  struct Tracked {
    b2Body* body;
    ObjectHandle object;
    // Pose last written to or read from Box2D: a difference means code moved the transform.
    Vec2 syncedPosition;
    float syncedAngle;
  };
  std::vector<Tracked> tracked_;
  bool muted_ = false;
  std::vector<Event> queue_;
  std::set<b2Contact*> begunThisStep_;
  std::map<b2Contact*, bool> oneWayDecisions_;  // whether a contact with a one-way or let-through collider is solid
  std::set<b2Contact*> through_;                // contacts let through: no longer reported
  std::map<ColliderPair, int> triggerPairs_;    // overlapping fixture pairs per trigger collider pair  // contact -> enabled, decided when it began
};

}  // namespace platform
