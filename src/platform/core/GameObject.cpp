// SPDX-License-Identifier: MIT
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// ---- Transform ----

Vec3 Transform::transformPoint(Vec3 local) const {
  // This object's own frame: scale, rotate, translate, then the same up the parent chain.
  Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vec2 r = rotate(p.xy(), localRotation_);
  Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y, p.z + localPosition_.z};
  return parent_ ? parent_->transform_.transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
  Vec3 d = inParent - localPosition_;
  Vec2 r = rotate(d.xy(), -localRotation_);
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(d.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->transform_.transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->transform_.inverseTransformPoint(world) : world; }

float Transform::rotation() const { return parent_ ? parent_->transform_.rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDegrees) { localRotation_ = parent_ ? worldDegrees - parent_->transform_.rotation() : worldDegrees; }

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->transform_.lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

bool Transform::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = owner_; o; o = o->transform_.parent_)
    if (o == ancestor) return true;
  return false;
}

void Transform::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  if (parent && parent->transform_.isChildOf(owner_)) return;  // would make a cycle
  Vec3 world = position();
  float worldRot = rotation();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) std::erase(parent_->transform_.children_, owner_);
  parent_ = parent;
  if (parent_) parent_->transform_.children_.push_back(owner_);
  if (keepWorldPosition) {
    setPosition(world);
    setRotation(worldRot);
  }
  if (owner_->scene_ && wasActive != owner_->activeInHierarchy()) owner_->scene_->refreshActivation(*owner_);
}

GameObject* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (head.empty() || head == ".") continue;
    GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name() == head) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = &next->transform_;
  }
  return at->owner_;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  transform_.owner_ = this;
  handle_ = ObjectTable::acquire(this);
}

GameObject::~GameObject() { ObjectTable::release(handle_); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->transform_.parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (scene_) scene_->refreshActivation(*this);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = transform_.parent_; o; o = o->transform_.parent_) p = o->name_ + "/" + p;
  return p;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) {
    scene_->structureChanged();
    scene_->refreshComponent(*raw);
  }
  return raw;
}

// ---- Component ----

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const {
  if (!owner_->scene()) throw EmptyReference("object \"" + owner_->path() + "\" is not in a scene");
  return *owner_->scene();
}
Engine& Component::engine() const { return scene().engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && owner_->scene()) owner_->scene()->refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace platform
