// SPDX-License-Identifier: MIT
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HingeJoint.h"

namespace platform {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Box2D asserts (and so aborts) on shapes it cannot build; level data is checked first instead.
constexpr float kMinGap = 2.5f * b2_linearSlop;
bool tooClose(b2Vec2 a, b2Vec2 b) { return b2DistanceSquared(a, b) <= kMinGap * kMinGap; }
void checkPolygon(const std::vector<b2Vec2>& pts) {
  for (std::size_t i = 0; i < pts.size(); ++i)
    for (std::size_t k = i + 1; k < pts.size(); ++k)
      if (tooClose(pts[i], pts[k])) throw std::invalid_argument("polygon collider points lie on top of each other");
  float twiceArea = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) twiceArea += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
  if (std::fabs(twiceArea) < 1e-4f) throw std::invalid_argument("polygon collider has no area");
}
void checkChain(const std::vector<b2Vec2>& pts, bool loop) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    if (tooClose(pts[i], pts[i + 1])) throw std::invalid_argument("edge collider has two points on top of each other");
  if (loop && tooClose(pts.front(), pts.back())) throw std::invalid_argument("a loop's last point repeats its first; leave it out");
}
}  // namespace

// ---------------------------------------------------------------- RigidBody

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.enumField("bodyType", &RigidBody::type_, {{"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic}, {"static", BodyType::Static}})
      .field("gravityScale", &RigidBody::gravityScale_)
      .field("fixedRotation", &RigidBody::fixedRotation_)
      .field("linearDamping", &RigidBody::linearDamping_)
      .field("angularDamping", &RigidBody::angularDamping_)
      .field("bullet", &RigidBody::bullet_)
      .field("velocity", &RigidBody::initialVelocity_);
}

RigidBody::~RigidBody() { destroyBody(); }

b2Body* RigidBody::ensureBody() {
  if (body_) return body_;
  PhysicsWorld& w = engine().physics();
  b2BodyDef def;
  def.type = toB2(type_);
  def.position = toB2(transform().position().xy());
  def.angle = transform().rotation() * kDegToRad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.bullet = bullet_;
  def.linearVelocity = toB2(initialVelocity_);
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = w.world().CreateBody(&def);
  w.track(body_, gameObject());
  return body_;
}

void RigidBody::destroyBody() {
  if (!body_) return;
  for (Collider* c : attached_) {
    c->fixtures_.clear();  // Box2D frees them with the body
    c->rigidBody_ = nullptr;
  }
  attached_.clear();
  // Box2D frees the body's joints with it; their components must forget them first.
  for (b2JointEdge* je = body_->GetJointList(); je;) {
    b2JointEdge* next = je->next;
    if (auto* hinge = reinterpret_cast<HingeJoint*>(je->joint->GetUserData().pointer)) hinge->bodyGone();
    je = next;
  }
  PhysicsWorld& w = gameObject().scene()->engine().physics();
  w.untrack(body_);
  w.world().DestroyBody(body_);
  body_ = nullptr;
}

void RigidBody::onEnable() {
  ensureBody();
  body_->SetEnabled(true);
  // Colliders of this subtree that were enabled first sit on their own static bodies: move them here.
  std::vector<Collider*> reattach;
  std::vector<GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->ownBody_ && col->owningBody() == this) reattach.push_back(col);
    for (GameObject* ch : o->transform().children()) stack.push_back(ch);
  }
  for (Collider* col : reattach) {
    col->destroyFixtures();
    col->createFixtures();
  }
}

void RigidBody::onDisable() {
  if (body_) body_->SetEnabled(false);
}

void RigidBody::onDestroy() { destroyBody(); }

void RigidBody::setBodyType(BodyType t) {
  type_ = t;
  if (body_) body_->SetType(toB2(t));
}

Vec2 RigidBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : initialVelocity_; }

void RigidBody::setVelocity(Vec2 v) {
  if (body_) {
    body_->SetLinearVelocity(toB2(v));
    body_->SetAwake(true);
  } else {
    initialVelocity_ = v;
  }
}

// ---------------------------------------------------------------- Collider

Collider::~Collider() {
  // Bodies still exist only if the world was not torn down first; the world mutes callbacks then.
  destroyFixtures();
}

RigidBody* Collider::owningBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->transform().parent())
    if (auto* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() { createFixtures(); }
void Collider::onDisable() { destroyFixtures(); }
void Collider::onDestroy() { destroyFixtures(); }

void Collider::refresh() {
  if (!isActiveAndEnabled()) return;
  destroyFixtures();
  createFixtures();
}

void Collider::createFixtures() {
  if (!fixtures_.empty() || !gameObject().scene()) return;
  PhysicsWorld& w = engine().physics();
  const Transform& tf = transform();
  const Vec3 s = tf.lossyScale();
  const Vec2 absScale{std::fabs(s.x), std::fabs(s.y)};
  b2Body* body = nullptr;
  std::function<Vec2(Vec2)> toBody;
  if (RigidBody* rb = owningBody()) {
    body = rb->ensureBody();
    rigidBody_ = rb;
    rb->attached_.push_back(this);
    const Transform& bt = rb->transform();
    const Vec2 bodyPos = bt.position().xy();
    const float bodyRot = bt.rotation();
    const Vec3 bodyScale = bt.lossyScale();
    if (&bt == &tf) {
      toBody = [s](Vec2 p) { return Vec2{p.x * s.x, p.y * s.y}; };
    } else {
      // Box2D bodies carry no scale: the body object's own scale is baked into its shapes, so
      // child shapes are placed relative to the body's unscaled frame.
      (void)bodyScale;
      toBody = [&tf, bodyPos, bodyRot](Vec2 p) { return rotate(tf.transformPoint(p).xy() - bodyPos, -bodyRot); };
    }
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(tf.position().xy());
    def.angle = tf.rotation() * kDegToRad;
    ownBody_ = w.world().CreateBody(&def);
    w.track(ownBody_, gameObject());
    body = ownBody_;
    toBody = [s](Vec2 p) { return Vec2{p.x * s.x, p.y * s.y}; };
  }
  buildFixtures(*body, toBody, absScale);
}

void Collider::addFixture(b2Body& body, const void* shape) {
  b2FixtureDef def;
  def.shape = static_cast<const b2Shape*>(shape);
  def.isSensor = isTrigger;
  def.friction = friction;
  def.restitution = restitution;
  def.density = density;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixtures_.push_back(body.CreateFixture(&def));
}

void Collider::destroyFixtures() {
  if (rigidBody_) {
    if (b2Body* b = rigidBody_->body())
      for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    std::erase(rigidBody_->attached_, this);
    rigidBody_ = nullptr;
  }
  fixtures_.clear();
  if (ownBody_) {
    PhysicsWorld& w = gameObject().scene()->engine().physics();
    w.untrack(ownBody_);
    w.world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
}

std::vector<Vec2> Collider::worldOutline() const {
  std::vector<Vec2> out;
  worldOutlineInto(out);
  return out;
}

void Collider::worldOutlineInto(std::vector<Vec2>& out) const {
  out.clear();
  addLocalOutline(out);
  for (auto& p : out) p = transform().transformPoint(p).xy();
}

std::vector<Vec2> Collider::localOutline() const {
  std::vector<Vec2> out;
  addLocalOutline(out);
  return out;
}

// Box, circle, polygon and chain shapes ------------------------------------------------------

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describeCommon(t);
  t.field("size", &BoxCollider::size).field("edgeRadius", &BoxCollider::edgeRadius);
}

void BoxCollider::addLocalOutline(std::vector<Vec2>& out) const {
  Vec2 h{size.x / 2, size.y / 2};
  out.insert(out.end(), {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}});
}

void BoxCollider::buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2) {
  b2Vec2 pts[4];
  auto local = localOutline();
  for (int i = 0; i < 4; ++i) pts[i] = toB2(toBody(local[static_cast<std::size_t>(i)]));
  checkPolygon(std::vector<b2Vec2>(pts, pts + 4));
  b2PolygonShape shape;
  shape.Set(pts, 4);
  if (edgeRadius > 0) shape.m_radius = edgeRadius;
  addFixture(body, &shape);
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
  describeCommon(t);
  t.field("radius", &CircleCollider::radius);
}

void CircleCollider::addLocalOutline(std::vector<Vec2>& out) const {
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 24;
    out.push_back(offset + Vec2{radius * std::cos(a), radius * std::sin(a)});
  }
}

void CircleCollider::buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) {
  b2CircleShape shape;
  shape.m_p = toB2(toBody(offset));
  shape.m_radius = radius * std::max(absScale.x, absScale.y);
  if (!(shape.m_radius > 0)) throw std::invalid_argument("circle collider radius must be above 0");
  addFixture(body, &shape);
}

void RoundFootCollider::describe(TypeBuilder<RoundFootCollider>& t) {
  describeCommon(t);
  t.field("size", &RoundFootCollider::size).field("footRadius", &RoundFootCollider::footRadius);
}

void RoundFootCollider::addLocalOutline(std::vector<Vec2>& out) const {
  const float hw = size.x / 2, top = size.y / 2, c = footCentreY(), b = c + kBevel;
  out.insert(out.end(), {offset + Vec2{hw, top}, offset + Vec2{-hw, top}, offset + Vec2{-hw, b}});
  for (int i = 0; i <= 12; ++i) {  // the foot's lower half, left to right
    const float a = std::numbers::pi_v<float> * (1 + static_cast<float>(i) / 12);
    out.push_back(offset + Vec2{footRadius * std::cos(a), c + footRadius * std::sin(a)});
  }
  out.push_back(offset + Vec2{hw, b});
}

void RoundFootCollider::buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2 absScale) {
  const float hw = size.x / 2, top = size.y / 2, c = footCentreY();
  if (!(footRadius > 0) || !(footRadius < hw) || !(2 * footRadius + kBevel < size.y))
    throw std::invalid_argument("round foot radius must be above 0, below half the width and below half the height less 0.06");
  // The box's lower corners are cut back to the foot: a ledge's corner under the box's rim would
  // hold the body up by a sliver; against the cut it slides off.
  const float b = c + kBevel;
  const std::vector<Vec2> corners{offset + Vec2{-footRadius, c}, offset + Vec2{footRadius, c}, offset + Vec2{hw, b},
                                  offset + Vec2{hw, top},        offset + Vec2{-hw, top},      offset + Vec2{-hw, b}};
  std::vector<b2Vec2> pts;
  for (Vec2 p : corners) pts.push_back(toB2(toBody(p)));
  checkPolygon(pts);
  b2PolygonShape box;
  box.Set(pts.data(), static_cast<int>(pts.size()));
  addFixture(body, &box);
  b2CircleShape foot;
  foot.m_p = toB2(toBody(offset + Vec2{0, c}));
  foot.m_radius = footRadius * std::max(absScale.x, absScale.y);
  addFixture(body, &foot);
}

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
  describeCommon(t);
  t.field("points", &PolygonCollider::points);
}

void PolygonCollider::addLocalOutline(std::vector<Vec2>& out) const {
  for (const Vec2& p : points) out.push_back(p + offset);
}

void PolygonCollider::buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) throw std::invalid_argument("a polygon collider needs 3 to 8 points");
  std::vector<b2Vec2> pts;
  for (auto& p : localOutline()) pts.push_back(toB2(toBody(p)));
  checkPolygon(pts);
  b2PolygonShape shape;
  shape.Set(pts.data(), static_cast<int>(pts.size()));
  addFixture(body, &shape);
}

void EdgeCollider::describe(TypeBuilder<EdgeCollider>& t) {
  describeCommon(t);
  t.field("points", &EdgeCollider::points).field("loop", &EdgeCollider::loop);
}

void EdgeCollider::addLocalOutline(std::vector<Vec2>& out) const {
  for (const Vec2& p : points) out.push_back(p + offset);
}

void EdgeCollider::buildFixtures(b2Body& body, const std::function<Vec2(Vec2)>& toBody, Vec2) {
  if (points.size() < 2 || (loop && points.size() < 3)) throw std::invalid_argument("an edge collider needs 2 points (3 for a loop)");
  std::vector<b2Vec2> pts;
  for (auto& p : localOutline()) pts.push_back(toB2(toBody(p)));
  // A mirrored object reverses the winding, which would turn the solid side of the chain around.
  const Vec3 s = transform().lossyScale();
  if ((s.x < 0) != (s.y < 0)) std::reverse(pts.begin(), pts.end());
  checkChain(pts, loop);
  b2ChainShape shape;
  const int n = static_cast<int>(pts.size());
  if (loop) {
    shape.CreateLoop(pts.data(), n);
  } else {
    // Ghost vertices extend the end edges so bodies slide off the ends smoothly.
    b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
    b2Vec2 next = pts[static_cast<std::size_t>(n - 1)] + (pts[static_cast<std::size_t>(n - 1)] - pts[static_cast<std::size_t>(n - 2)]);
    shape.CreateChain(pts.data(), n, prev, next);
  }
  addFixture(body, &shape);
}

// ---------------------------------------------------------------- PhysicsWorld

struct PhysicsWorld::Listener : b2ContactListener {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  PhysicsWorld& world;
  void BeginContact(b2Contact* c) override {
    if (!world.muted_) world.queueBegin(c);
  }
  void EndContact(b2Contact* c) override {
    if (!world.muted_) {
      world.queueEnd(c);
      return;
    }
    // Nothing is told while muted, but nothing may outlive the contact either: Box2D reuses its
    // memory for the contacts to come.
    world.triggerPairs_.erase(PhysicsWorld::pairOf(c));
    world.oneWayDecisions_.erase(c);
    world.through_.erase(c);
    world.begunThisStep_.erase(c);
  }
  void PreSolve(b2Contact* c, const b2Manifold*) override { world.preSolve(c); }
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  // Bodies teleported by code must never be left asleep; the levels are small enough to keep all awake.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  muted_ = true;
  world_->SetContactListener(nullptr);
}

void PhysicsWorld::track(b2Body* body, GameObject& object) {
  tracked_.push_back({body, object.handle(), object.transform().position().xy(), object.transform().rotation()});
}

void PhysicsWorld::untrack(b2Body* body) {
  std::erase_if(tracked_, [&](const Tracked& t) { return t.body == body; });
}

void PhysicsWorld::pushTransforms() {
  for (auto& t : tracked_) {
    GameObject* o = t.object.get();
    if (!o) continue;
    const Vec2 p = o->transform().position().xy();
    const float a = o->transform().rotation();
    if (p == t.syncedPosition && a == t.syncedAngle) continue;
    t.body->SetTransform(toB2(p), a * kDegToRad);
    t.body->SetAwake(true);
    t.syncedPosition = p;
    t.syncedAngle = a;
  }
}

void PhysicsWorld::pullTransforms() {
  for (auto& t : tracked_) {
    if (t.body->GetType() == b2_staticBody || !t.body->IsEnabled()) continue;
    GameObject* o = t.object.get();
    if (!o) continue;
    Transform& tf = o->transform();
    const Vec2 p = fromB2(t.body->GetPosition());
    const float a = t.body->GetAngle() * kRadToDeg;
    if (p != t.syncedPosition) tf.setPosition({p.x, p.y, tf.position().z});
    if (a != t.syncedAngle && !t.body->IsFixedRotation()) tf.setRotation(a);
    // Compare next time against what the transform reads back, so float round-off in the
    // hierarchy is not taken for a move by code.
    t.syncedPosition = tf.position().xy();
    t.syncedAngle = tf.rotation();
    if (t.syncedPosition != p || (t.syncedAngle != a && !t.body->IsFixedRotation())) {
      t.body->SetTransform(toB2(t.syncedPosition), t.syncedAngle * kDegToRad);
    }
  }
}

bool PhysicsWorld::oneWayAllows(b2Contact* c) const {
  Collider* ca = colliderOf(c->GetFixtureA());
  Collider* cb = colliderOf(c->GetFixtureB());
  const bool aOneWay = ca && ca->oneWay && !ca->isTrigger;
  const bool bOneWay = cb && cb->oneWay && !cb->isTrigger;
  if (!aOneWay && !bOneWay) return true;
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  Vec2 nAB = fromB2(wm.normal);
  // Normal from the platform toward the other body, and the other body's velocity.
  Collider* platform = aOneWay ? ca : cb;
  Vec2 n = aOneWay ? nAB : -nAB;
  b2Body* other = (aOneWay ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
  b2Body* plat = (aOneWay ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
  Vec2 up = rotate({0, 1}, platform->transform().rotation());
  Vec2 rel = fromB2(other->GetLinearVelocity() - plat->GetLinearVelocity());
  const float facing = n.x * up.x + n.y * up.y;
  const float rising = rel.x * up.x + rel.y * up.y;
  return facing > 0.5f && rising <= 0.5f;
}

PhysicsWorld::Event PhysicsWorld::capture(b2Contact* c, Phase phase) const {
  Event e;
  e.phase = phase;
  e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  e.a.reset(colliderOf(c->GetFixtureA()));
  e.b.reset(colliderOf(c->GetFixtureB()));
  if (!e.trigger && phase != Phase::End) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.pointCount = c->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount && i < 2; ++i) e.points[static_cast<std::size_t>(i)] = fromB2(wm.points[i]);
    e.normalAtoB = fromB2(wm.normal);
  }
  auto it = oneWayDecisions_.find(c);
  e.enabled = it == oneWayDecisions_.end() ? true : it->second;
  return e;
}

PhysicsWorld::ColliderPair PhysicsWorld::pairOf(b2Contact* c) {
  Collider* a = colliderOf(c->GetFixtureA());
  Collider* b = colliderOf(c->GetFixtureB());
  return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

void PhysicsWorld::queueBegin(b2Contact* c) {
  const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  // A collider made of several fixtures (the round foot) overlaps a trigger through each of them;
  // triggers are reported per pair of colliders: begin with the first overlap, end with the last.
  if (trigger && ++triggerPairs_[pairOf(c)] > 1) {
    begunThisStep_.insert(c);
    return;
  }
  if (!trigger) {
    if (letsThrough(c)) {
      // Passing through as if nothing were there: nothing of the contact is reported.
      through_.insert(c);
      oneWayDecisions_[c] = false;
      return;
    }
    Collider* ca = colliderOf(c->GetFixtureA());
    Collider* cb = colliderOf(c->GetFixtureB());
    if ((ca && ca->oneWay) || (cb && cb->oneWay)) oneWayDecisions_[c] = oneWayAllows(c);
  }
  begunThisStep_.insert(c);
  queue_.push_back(capture(c, Phase::Begin));
}

void PhysicsWorld::queueEnd(b2Contact* c) {
  if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
    auto it = triggerPairs_.find(pairOf(c));
    if (it != triggerPairs_.end() && --it->second > 0) return;
    if (it != triggerPairs_.end()) triggerPairs_.erase(it);
  }
  oneWayDecisions_.erase(c);
  begunThisStep_.erase(c);
  if (through_.erase(c)) return;  // its end, if it was ever reported, was told as it began to let through
  queue_.push_back(capture(c, Phase::End));
}

bool PhysicsWorld::letsThrough(b2Contact* c) const {
  Collider* ca = colliderOf(c->GetFixtureA());
  Collider* cb = colliderOf(c->GetFixtureB());
  return ca && cb && ((ca->letsThrough && ca->letsThrough(*cb)) || (cb->letsThrough && cb->letsThrough(*ca)));
}

void PhysicsWorld::preSolve(b2Contact* c) {
  // A let-through collider may let the other through later on (a lever's arm once it has tipped
  // over), and then does until they part: never solid again inside the other body, and for the
  // behaviours the contact ends there.
  if (!through_.count(c) && letsThrough(c)) {
    through_.insert(c);
    oneWayDecisions_[c] = false;
    queue_.push_back(capture(c, Phase::End));
    begunThisStep_.erase(c);
  }
  // Box2D re-enables every contact at each update, so a pass-through lasts only while re-applied.
  auto it = oneWayDecisions_.find(c);
  if (it != oneWayDecisions_.end() && !it->second) c->SetEnabled(false);
}

void PhysicsWorld::queueContinues() {
  // One continue per trigger pair, and none for a pair that began in this step.
  std::set<ColliderPair> triggerSeen;
  for (b2Contact* c : begunThisStep_)
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) triggerSeen.insert(pairOf(c));
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || begunThisStep_.count(c) || through_.count(c)) continue;
    if ((c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) && !triggerSeen.insert(pairOf(c)).second) continue;
    queue_.push_back(capture(c, Phase::Continue));
  }
}

void PhysicsWorld::step(float dt) {
  pushTransforms();
  begunThisStep_.clear();
  world_->Step(dt, 8, 3);
  pullTransforms();
  queueContinues();
  begunThisStep_.clear();
  dispatchQueued();
}

void PhysicsWorld::dispatchQueued() {
  // Handlers may disable colliders or bodies, which queues more ends; take them in the same pass.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Event e = queue_[i];
    dispatch(e);
  }
  queue_.clear();
}

void PhysicsWorld::dispatch(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  auto deliver = [&](Collider* self, Collider* other, Vec2 normal) {
    Contact c;
    c.collider = self;
    c.otherCollider = other;
    c.other = &other->gameObject();
    c.pointCount = e.pointCount;
    for (int i = 0; i < e.pointCount && i < 2; ++i) c.points[static_cast<std::size_t>(i)] = {e.points[static_cast<std::size_t>(i)], normal};
    c.enabled = e.enabled;
    GameObject* receivers[2] = {&self->gameObject(), nullptr};
    if (RigidBody* rb = self->attachedBody(); rb && &rb->gameObject() != receivers[0]) receivers[1] = &rb->gameObject();
    const unsigned hook = contactHookBit(e.trigger, static_cast<int>(e.phase));
    for (GameObject* r : receivers) {
      if (!r) continue;
      const ObjectHandle h = r->handle();
      for (std::size_t k = 0; h.get() && k < r->components().size(); ++k) {
        Component& comp = *r->components()[k];
        // A class without this hook would do nothing with the contact.
        if ((comp.typeInfo().contactHooks & hook) == 0 || !comp.isActiveAndEnabled()) continue;
        // Contacts of a collider that is gone or whose other side is gone are not delivered.
        if (!e.a.get() || !e.b.get()) return;
        static constexpr const char* kHooks[2][3] = {{"onContactBegin", "onContactContinue", "onContactEnd"},
                                                     {"onTriggerBegin", "onTriggerContinue", "onTriggerEnd"}};
        engine_.guard(r, kHooks[e.trigger][static_cast<int>(e.phase)], [&] {
          switch (e.phase) {
            case Phase::Begin: e.trigger ? comp.onTriggerBegin(c) : comp.onContactBegin(c); break;
            case Phase::Continue: e.trigger ? comp.onTriggerContinue(c) : comp.onContactContinue(c); break;
            case Phase::End: e.trigger ? comp.onTriggerEnd(c) : comp.onContactEnd(c); break;
          }
        });
      }
    }
  };
  // The normal points away from the touched surface, toward the receiver: Box2D's A->B normal
  // already points at B, and A gets it reversed.
  deliver(b, a, e.normalAtoB);
  if (e.a.get() && e.b.get()) deliver(a, b, -e.normalAtoB);
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) const {
  const float len = direction.length();
  if (len == 0) return std::nullopt;
  distance = std::min(distance, 1e4f);
  Vec2 d = direction * (1.0f / len);
  struct Callback : b2RayCastCallback {
    std::uint32_t mask;
    std::optional<RaycastHit> hit;
    float total = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      if (f->IsSensor()) return -1;
      Collider* c = colliderOf(f);
      if (!c || !((mask >> c->gameObject().layer()) & 1u) || !c->gameObject().activeInHierarchy()) return -1;
      hit = RaycastHit{&c->gameObject(), c, fromB2(p), fromB2(n), fraction * total};
      return fraction;  // clip: only closer hits from now on
    }
  } cb;
  cb.mask = layerMask;
  cb.total = distance;
  world_->RayCast(&cb, toB2(origin), toB2(origin + d * distance));
  return cb.hit;
}

}  // namespace platform

// Box2D's step times every phase of itself for its profile (b2World::GetProfile, which the game
// never reads): Debian's build has no switch to leave that out, and each reading is a call to
// gettimeofday, a fifth of a light level's step. Its timer is called through the library's
// procedure linkage table, so these definitions in the program take its place and the step runs
// without the clock (the profile then reads zero).
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
