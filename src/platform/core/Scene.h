// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Engine;
class Prefab;

/// The objects of the running scene, in creation order, plus the scene's index and name.
/// Objects that survive a scene load stay in the same Scene while the rest is replaced.
class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  /// Index of the active scene in the scene list (-1 for a scene loaded from a file path).
  int index() const { return index_; }
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }

  /// Creates an empty live object (active, under parent when given).
  GameObject* create(std::string name, GameObject* parent = nullptr);
  /// A copy of a template: a new object tree built from the data the template was loaded from,
  /// placed at a world position and rotation. The copy is live at once (onCreate/onEnable run).
  GameObject* instantiate(const Prefab& prefab, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
  /// The same, with a scene object (typically an inactive one) as the template.
  GameObject* instantiate(const GameObject& original, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of this frame, or after `delay` seconds of
  /// scaled time.
  void destroy(GameObject* object, float delay = 0);

  /// The first object active in the scene with this tag, or nullptr.
  GameObject* findWithTag(std::string_view tag) const;
  /// The first active object with this name, or with this path when the text holds a "/".
  GameObject* find(std::string_view nameOrPath) const;
  /// The object at this path (names from the root joined by "/"), active or not.
  GameObject* findPath(std::string_view path) const;
  /// Root objects in order.
  std::vector<GameObject*> roots() const;
  /// Every object in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // --- used by the engine and the scene loader ---
  /// Takes ownership of built objects (roots first, then their descendants) and brings them to life.
  void adopt(std::vector<std::unique_ptr<GameObject>> built, const std::vector<GameObject*>& roots);
  /// Runs onCreate/onEnable/onDisable for components of the subtree whose running state changed.
  void refreshActivation(GameObject& root);
  /// Runs onEnable/onDisable for one component whose enabled flag changed.
  void refreshComponent(Component& c);
  /// Calls fn for every running component whose class overrides the moment's hook (the others'
  /// hook does nothing), in object then component order. Objects created while this runs are left
  /// for the next pass; `startedOnly` skips components that have not started.
  void forEachRunning(Moment moment, const std::function<void(Component&)>& fn, bool startedOnly = true);
  /// The same for every running, started Animator.
  void forEachRunningAnimator(const std::function<void(Component&)>& fn);
  /// Calls onStart for running components that have not had it.
  void startPending();
  /// Objects or components were added or removed: the per-moment lists are made again when next used.
  void structureChanged() { ++structure_; }
  /// A component started running (it may not have had onStart yet).
  void componentRunning() { startsPending_ = true; }
  /// Destroys what was requested, children with their parents.
  void flushDestroyed();
  /// Requests destruction of objects whose delay ran out.
  void runDelayedDestroys();
  /// Destroys every object that does not survive scene loads, at once.
  void clearForLoad();
  /// Sets the index, name and file shown for the scene.
  void setIdentity(int index, std::string name, std::string file);
  /// Marks a whole subtree for destruction.
  void markDestroyed(GameObject& o);

 private:
  void destroyNow(std::vector<GameObject*> doomed);
  /// Where a component sits: its object's index in objects_ and its own among the object's.
  struct Place {
    std::size_t object, component;
    Component* c;
  };
  /// The components, in scan order, that a moment's pass visits (kept while the structure stays).
  struct MomentList {
    std::vector<Place> places;
    unsigned long builtFor = ~0ul;
  };
  static constexpr std::size_t kAnimators = 4;  // the list after the four moments' lists
  const std::vector<Place>& listFor(std::size_t list);
  /// Adds the places of the objects from `fromObject` on to the end of a list.
  void appendPlaces(std::size_t list, std::size_t fromObject);
  void visit(std::size_t list, const std::function<void(Component&)>& fn, bool startedOnly);
  /// The pass over every object from `from`, as it was before the lists (used once the structure
  /// changes under a pass).
  void scan(std::size_t list, Place from, std::size_t objectCount, const std::function<void(Component&)>& fn, bool startedOnly);
  bool inList(std::size_t list, Component& c) const;
  MomentList lists_[kAnimators + 1];
  unsigned long structure_ = 0;
  bool startsPending_ = false;
  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  struct DelayedDestroy {
    ObjectHandle object;
    double until;
  };
  std::vector<DelayedDestroy> delayed_;
  bool destroyPending_ = false;
  int index_ = -1;
  std::string name_, file_;
};

}  // namespace platform
