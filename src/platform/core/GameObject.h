// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Scene;
struct ObjectSource;
/// The type record of a registered component class (TypeInfo.h, which every such class includes).
template <class T>
const TypeInfo& typeInfoOf();

/// Position, rotation about z and scale of an object, relative to its parent.
/// World values compose parent then child: world = parentPos + rotate(parentRot, parentScale * local).
class Transform {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  /// Rotation about z, in degrees, relative to the parent.
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  /// World position.
  Vec3 position() const;
  void setPosition(Vec3 world);
  /// World rotation about z, in degrees.
  float rotation() const;
  void setRotation(float worldDegrees);
  /// Product of the scales from the root down to this object.
  Vec3 lossyScale() const;

  /// A point given in this object's local space, in world space.
  Vec3 transformPoint(Vec3 local) const;
  /// A world point in this object's local space.
  Vec3 inverseTransformPoint(Vec3 world) const;

  /// The parent object, or nullptr at the root.
  GameObject* parent() const { return parent_; }
  /// Makes this a child of parent (nullptr: the root), by default keeping its world position.
  void setParent(GameObject* parent, bool keepWorldPosition = true);
  /// Children in order.
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// A descendant by path of names joined by "/", or nullptr.
  GameObject* find(std::string_view path) const;
  /// Whether this is ancestor (or the same object).
  bool isChildOf(const GameObject* ancestor) const;

  GameObject& gameObject() const { return *owner_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

/// A thing in a scene: name, tag, layer, active flag, a transform and components.
/// The scene owns it; hold it across calls only through Ref<GameObject>.
class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active: only then do its components run.
  bool activeInHierarchy() const;
  /// Sets the own flag; enables/disables components of the subtree whose effective state changes.
  void setActive(bool on);

  /// Whether the object is to survive the next scene load (applies to root objects).
  bool survivesSceneLoad() const { return survives_; }
  void setSurvivesSceneLoad(bool on) { survives_ = on; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// The scene the object lives in, or nullptr while it is being built.
  Scene* scene() const { return scene_; }
  ObjectHandle handle() const { return handle_; }
  /// Names from the root joined by "/".
  std::string path() const;
  /// Whether destruction has been requested (it happens at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }
  /// The data this object was built from (for copies of it), or nullptr for objects made in code.
  const std::shared_ptr<const ObjectSource>& source() const { return source_; }
  void setSource(std::shared_ptr<const ObjectSource> s) { source_ = std::move(s); }

  /// Attaches a new component of type T.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  /// Attaches a component made elsewhere (the scene loader's factory).
  Component* attach(std::unique_ptr<Component> c);
  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* getComponent() const {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from a final class: its type record tells it, far cheaper than a
      // dynamic_cast of every component (the UI's draw order asks every object for its canvas).
      for (auto& c : components_)
        if (&c->typeInfo() == &typeInfoOf<T>()) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// The first component of type T on this object or its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  std::string name_, tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survives_ = false;
  bool destroyRequested_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  ObjectHandle handle_;
  std::shared_ptr<const ObjectSource> source_;
};

}  // namespace platform
