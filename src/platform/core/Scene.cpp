// SPDX-License-Identifier: MIT
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace platform {

Scene::~Scene() {
  // Tear down without running game hooks: the engine is going away.
  objects_.clear();
}

void Scene::setIdentity(int index, std::string name, std::string file) {
  index_ = index;
  name_ = std::move(name);
  file_ = std::move(file);
}

GameObject* Scene::create(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = o.get();
  if (parent) raw->transform().setParent(parent, false);
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(o));
  adopt(std::move(one), {raw});
  return raw;
}

GameObject* Scene::instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent) {
  auto built = SceneLoader(engine_).buildPrefab(prefab);
  GameObject* root = built.roots.front();
  if (parent) root->transform().setParent(parent, false);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  adopt(std::move(built.objects), built.roots);
  return root;
}

GameObject* Scene::instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  if (!original.source()) throw std::invalid_argument("object \"" + original.path() + "\" was made in code and cannot be copied");
  auto built = SceneLoader(engine_).buildCopy(*original.source());
  GameObject* root = built.roots.front();
  root->setActive(true);  // a copy of a hidden template is meant to be seen
  if (parent) root->transform().setParent(parent, false);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  adopt(std::move(built.objects), built.roots);
  return root;
}

void Scene::destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    delayed_.push_back({object->handle(), engine_.time().time() + delay});
    return;
  }
  markDestroyed(*object);
}

void Scene::markDestroyed(GameObject& o) {
  o.destroyRequested_ = true;
  destroyPending_ = true;
  for (GameObject* c : o.transform().children()) markDestroyed(*c);
}

void Scene::runDelayedDestroys() {
  const double now = engine_.time().time() + 1e-6;
  std::erase_if(delayed_, [&](const DelayedDestroy& d) {
    GameObject* o = d.object.get();
    if (!o) return true;
    if (d.until > now) return false;
    markDestroyed(*o);
    return true;
  });
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = findPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (auto& o : objects_)
    if (o->name() == nameOrPath && o->activeInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& o : objects_)
    if (!o->transform().parent() && o->name() == head && !o->destroyRequested_) {
      if (GameObject* found = o->transform().find(rest)) return found;
    }
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>> built, const std::vector<GameObject*>& roots) {
  const unsigned long before = structure_;
  const std::size_t first = objects_.size();
  structureChanged();
  for (auto& o : built) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
  }
  // The new objects come last in scan order: lists made for the scene before them only need their
  // places at the end (objects that come and go every second would otherwise remake every list).
  for (std::size_t list = 0; list <= kAnimators; ++list) {
    MomentList& l = lists_[list];
    if (l.builtFor != before) continue;
    appendPlaces(list, first);
    l.builtFor = structure_;
  }
  for (GameObject* r : roots) refreshActivation(*r);
}

void Scene::appendPlaces(std::size_t list, std::size_t fromObject) {
  std::vector<Place>& places = lists_[list].places;
  for (std::size_t i = fromObject; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (std::size_t k = 0; k < o->components_.size(); ++k)
      if (inList(list, *o->components_[k])) places.push_back({i, k, o->components_[k].get()});
  }
}

void Scene::refreshComponent(Component& c) {
  GameObject& o = c.gameObject();
  if (o.scene_ != this) return;
  const bool active = o.activeInHierarchy() && !o.destroyRequested_;
  if (active && !c.created_) {
    c.created_ = true;
    engine_.guard(&o, "onCreate", [&] { c.onCreate(); });
  }
  const bool run = active && c.enabled_;
  if (run == c.running_) return;
  c.running_ = run;
  if (run && !c.started_) componentRunning();
  if (run) engine_.guard(&o, "onEnable", [&] { c.onEnable(); });
  else engine_.guard(&o, "onDisable", [&] { c.onDisable(); });
}

void Scene::refreshActivation(GameObject& root) {
  // Components may activate or destroy objects from inside these hooks; walk a copy of the tree.
  std::vector<GameObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* c : subtree[i]->transform().children()) subtree.push_back(c);
  std::vector<ObjectHandle> handles;
  for (GameObject* o : subtree) handles.push_back(o->handle());
  for (auto& h : handles) {
    GameObject* o = h.get();
    if (!o) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
}

bool Scene::inList(std::size_t list, Component& c) const {
  if (list == kAnimators) return c.typeInfo().animator;
  return (c.typeInfo().moments & (1u << list)) != 0;
}

const std::vector<Scene::Place>& Scene::listFor(std::size_t list) {
  MomentList& l = lists_[list];
  if (l.builtFor == structure_) return l.places;
  l.places.clear();
  appendPlaces(list, 0);
  l.builtFor = structure_;
  return l.places;
}

void Scene::scan(std::size_t list, Place from, std::size_t objectCount, const std::function<void(Component&)>& fn, bool startedOnly) {
  for (std::size_t i = from.object; i < objectCount && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (std::size_t k = i == from.object ? from.component : 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (!c.running_ || (startedOnly && !c.started_) || !inList(list, c)) continue;
      fn(c);
    }
  }
}

void Scene::visit(std::size_t list, const std::function<void(Component&)>& fn, bool startedOnly) {
  const std::size_t objectCount = objects_.size();
  const unsigned long structure = structure_;
  const std::vector<Place>& places = listFor(list);
  for (std::size_t p = 0; p < places.size(); ++p) {
    const Place at = places[p];  // a pass inside fn may make the list again
    Component& c = *at.c;
    if (!c.running_ || (startedOnly && !c.started_)) continue;
    fn(c);
    if (structure_ != structure) {
      // Objects or components came or went: go on over the objects as they are now, from the
      // component after this one, to the objects there were when the pass began.
      scan(list, {at.object, at.component + 1, nullptr}, objectCount, fn, startedOnly);
      return;
    }
  }
}

void Scene::forEachRunning(Moment moment, const std::function<void(Component&)>& fn, bool startedOnly) {
  std::size_t list = 0;
  while ((1u << list) != static_cast<unsigned>(moment)) ++list;
  visit(list, fn, startedOnly);
}

void Scene::forEachRunningAnimator(const std::function<void(Component&)>& fn) { visit(kAnimators, fn, true); }

void Scene::startPending() {
  // Only components that started running since the last pass can be waiting for onStart.
  if (!startsPending_) return;
  startsPending_ = false;
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (!c.running_ || c.started_) continue;
      c.started_ = true;
      engine_.guard(o, "onStart", [&] { c.onStart(); });
    }
  }
}

void Scene::destroyNow(std::vector<GameObject*> doomed) {
  // Children before parents, so every onDestroy still sees its parent.
  // The doomed are few (a bubble and its burst): a sorted list is cheaper to ask than a hash set.
  std::vector<GameObject*> sorted = doomed;
  std::sort(sorted.begin(), sorted.end(), std::less<GameObject*>());
  auto isDoomed = [&](GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o, std::less<GameObject*>()); };
  for (GameObject* o : doomed) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) refreshComponent(*c);  // onDisable for running ones
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_)
      if (c->created_) engine_.guard(o, "onDestroy", [&] { c->onDestroy(); });
  }
  for (GameObject* o : doomed) {
    GameObject* p = o->transform().parent();
    if (p && !isDoomed(p)) std::erase(p->transform_.children_, o);
  }
  // Where each remaining object moves to (kGone for the doomed), so that current lists can drop
  // the doomed objects' places and renumber the rest instead of being made again.
  static constexpr std::size_t kGone = ~std::size_t{0};
  std::vector<std::size_t> moved(objects_.size());
  for (std::size_t i = 0, kept = 0; i < objects_.size(); ++i) moved[i] = isDoomed(objects_[i].get()) ? kGone : kept++;
  const unsigned long before = structure_;
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return isDoomed(o.get()); });
  const bool untouched = structure_ == before;  // nothing came or went while they were freed
  structureChanged();
  if (!untouched) return;
  for (MomentList& l : lists_) {
    if (l.builtFor != before) continue;
    std::erase_if(l.places, [&](const Place& p) { return moved[p.object] == kGone; });
    for (Place& p : l.places) p.object = moved[p.object];
    l.builtFor = structure_;
  }
}

void Scene::flushDestroyed() {
  // Destroy hooks may request more destruction; repeat until settled.
  while (destroyPending_) {
    destroyPending_ = false;
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
      if (o->destroyRequested_) doomed.push_back(o.get());
    if (!doomed.empty()) destroyNow(std::move(doomed));
  }
}

void Scene::clearForLoad() {
  for (auto& o : objects_) {
    GameObject* root = o.get();
    while (root->transform().parent()) root = root->transform().parent();
    if (!root->survivesSceneLoad()) o->destroyRequested_ = true;
  }
  destroyPending_ = true;
  flushDestroyed();
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object.get(); });
}

}  // namespace platform
