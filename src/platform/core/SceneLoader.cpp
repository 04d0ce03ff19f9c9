// SPDX-License-Identifier: MIT
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"
#include "platform/data/Assets.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {
using nlohmann::json;

// One look-up per key (contains() then [] would be two, and [] makes a string of the key); a
// view of the key compares without measuring it again at every node of the object's map.
const json* member(const json& data, std::string_view key) {
  auto it = data.find(key);
  return it == data.end() ? nullptr : &*it;
}

std::string childPlace(const std::string& place, const std::string& name) { return place.empty() ? name : place + "/" + name; }

// [x, y] or [x, y, z], each within -limit..limit.
Vec3 readVec3(const json& j, float defaultZ, const std::string& file, const std::string& place, const char* key, double limit) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw DataError(file, place, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
  const JsonReader read(file);
  float v[3] = {0, 0, defaultZ};
  for (std::size_t i = 0; i < j.size(); ++i) v[i] = static_cast<float>(read.bounded(j[i], place, std::string("\"") + key + "\"", limit));
  return {v[0], v[1], v[2]};
}
}  // namespace

// The keys an object's data may hold, found in one pass over it: an object holds a few of them,
// and looking each possible key up in its map costs more.
struct SceneLoader::ObjectKeys {
  const json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr;
  const json *scale = nullptr, *survivesSceneLoad = nullptr, *components = nullptr, *children = nullptr, *prefab = nullptr;
  const json *overrides = nullptr, *origin = nullptr;
  explicit ObjectKeys(const json& data) {
    using namespace std::string_view_literals;
    if (!data.is_object()) return;
    for (const auto& [key, item] : data.get_ref<const json::object_t&>()) {
      const json* value = &item;
      if (key == "name"sv) name = value;
      else if (key == "tag"sv) tag = value;
      else if (key == "layer"sv) layer = value;
      else if (key == "active"sv) active = value;
      else if (key == "position"sv) position = value;
      else if (key == "rotation"sv) rotation = value;
      else if (key == "scale"sv) scale = value;
      else if (key == "survivesSceneLoad"sv) survivesSceneLoad = value;
      else if (key == "components"sv) components = value;
      else if (key == "children"sv) children = value;
      else if (key == "prefab"sv) prefab = value;
      else if (key == "overrides"sv) overrides = value;
      else if (key == "origin"sv) origin = value;
    }
  }
};

class SceneLoader::FieldContext : public FieldLoadContext {
 public:
  // Made for every field loaded: the place and the field's name are put together only for a
  // reference, which needs them for its error line.
  FieldContext(SceneLoader& l, const Scope& s, const std::string& place, const std::string& typeName, const std::string& key)
      : loader_(l), scope_(s), place_(place), typeName_(typeName), key_(key) {}
  Engine& engine() override { return loader_.engine_; }
  void deferReference(const void* slot, const std::string& path, std::function<void(GameObject*)> assign) override {
    loader_.refs_.push_back({scope_, path, std::move(assign), place_, field(), false, slot});
  }
  void deferNoReference(const void* slot, std::function<void(GameObject*)> assign) override {
    loader_.refs_.push_back({scope_, "", std::move(assign), place_, field(), true, slot});
  }
  void dropDeferred(const void* begin, const void* end) override {
    std::less<const void*> before;
    std::erase_if(loader_.refs_, [&](const PendingRef& r) { return !before(r.slot, begin) && before(r.slot, end); });
  }

 private:
  std::string field() const { return typeName_ + "." + key_; }
  SceneLoader& loader_;
  const Scope& scope_;
  const std::string &place_, &typeName_, &key_;
};

GameObject* SceneLoader::newObject(const std::string& name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(name);
  GameObject* raw = o.get();
  if (parent) raw->transform().setParent(parent, false);
  else out_.roots.push_back(raw);
  out_.objects.push_back(std::move(o));
  return raw;
}

void SceneLoader::applyObjectProps(GameObject& o, const ObjectKeys& keys, const Scope& scope, const std::string& place, bool instance) {
  const std::string& file = scope.file;
  if (const json* v = keys.name) {
    if (!v->is_string() || v->get<std::string>().empty()) throw DataError(file, place, "\"name\" must be a text");
    const std::string n = v->get<std::string>();
    if (n.find('/') != std::string::npos) throw DataError(file, place, "a name may not contain \"/\"");
    o.setName(n);
  }
  if (const json* v = keys.tag) {
    if (!v->is_string()) throw DataError(file, place, "\"tag\" must be a text");
    o.setTag(v->get<std::string>());
  }
  if (const json* v = keys.layer) {
    // Compared in 64 bits: get<int> would wrap 2^32 to 0.
    if (!v->is_number_integer() || v->get<std::int64_t>() < 0 || v->get<std::int64_t>() > 31)
      throw DataError(file, place, "\"layer\" must be a whole number from 0 to 31");
    o.setLayer(v->get<int>());
  }
  if (const json* v = keys.active) {
    if (!v->is_boolean()) throw DataError(file, place, "\"active\" must be true or false");
    o.setActive(v->get<bool>());
  }
  if (const json* v = keys.position) o.transform().setLocalPosition(readVec3(*v, 0, file, place, "position", kMaxWorldNumber));
  if (const json* v = keys.rotation) {
    if (!v->is_number()) throw DataError(file, place, "\"rotation\" must be a number of degrees");
    o.transform().setLocalRotation(static_cast<float>(JsonReader(file).bounded(*v, place, "\"rotation\"", kMaxDegrees)));
  }
  if (const json* v = keys.scale) o.transform().setLocalScale(readVec3(*v, 1, file, place, "scale", kMaxScale));
  if (const json* v = instance ? nullptr : keys.survivesSceneLoad) {
    if (!v->is_boolean()) throw DataError(file, place, "\"survivesSceneLoad\" must be true or false");
    o.setSurvivesSceneLoad(v->get<bool>());
  }
}

void SceneLoader::setFields(Component& c, const TypeInfo& type, const json& fields, const Scope& scope, const std::string& place, bool skipType) {
  for (auto& [key, value] : fields.items()) {
    if (skipType && key == "type") continue;
    const FieldInfo* f = type.field(key);
    if (!f) throw DataError(scope.file, place, type.name + " has no field \"" + key + "\"");
    FieldContext ctx(*this, scope, place, type.name, key);
    try {
      f->load(c, value, ctx);
    } catch (const std::invalid_argument& e) {
      throw DataError(scope.file, place, type.name + "." + key + ": " + e.what());
    }
  }
}

void SceneLoader::addComponents(GameObject& o, const json& list, const Scope& scope, const std::string& place) {
  if (!list.is_array()) throw DataError(scope.file, place, "\"components\" must be a list");
  for (auto& cj : list) {
    const json* typeData = cj.is_object() ? member(cj, "type") : nullptr;
    if (!typeData || !typeData->is_string()) throw DataError(scope.file, place, "each component needs \"type\": NAME");
    const std::string& typeName = typeData->get_ref<const std::string&>();
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type || !type->create) throw DataError(scope.file, place, "unknown component type \"" + typeName + "\"");
    Component* c = o.attach(type->create());
    setFields(*c, *type, cj, scope, place, true);
  }
}

void SceneLoader::applyOverrides(GameObject& root, const json& overrides, const Scope& scope, const std::string& place) {
  if (!overrides.is_object()) throw DataError(scope.file, place, "\"overrides\" must map child paths to changes");
  for (auto& [path, change] : overrides.items()) {
    GameObject* target = path.empty() || path == "." ? &root : root.transform().find(path);
    const std::string where = path.empty() || path == "." ? place : childPlace(place, path);
    if (!target) throw DataError(scope.file, where, "the template has no object \"" + path + "\"");
    if (!change.is_object()) throw DataError(scope.file, where, "an override must be an object");
    JsonReader(scope.file).rejectUnknownKeys(change, where, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components"});
    applyObjectProps(*target, ObjectKeys(change), scope, where, true);
    if (change.contains("components")) {
      const auto& comps = change["components"];
      if (!comps.is_object()) throw DataError(scope.file, where, "override \"components\" must map type names to fields");
      for (auto& [typeName, fields] : comps.items()) {
        Component* c = nullptr;
        for (auto& comp : target->components())
          if (comp->typeInfo().name == typeName) {
            c = comp.get();
            break;
          }
        if (!c) throw DataError(scope.file, where, "the template object has no " + typeName);
        if (!fields.is_object()) throw DataError(scope.file, where, "fields of " + typeName + " must be an object");
        setFields(*c, c->typeInfo(), fields, scope, where, false);
      }
    }
    keepOverride(*target, change);
  }
}

void SceneLoader::keepOverride(GameObject& target, const json& change) {
  // A copy is built from the object's source: the override goes into it, so copies made later
  // (a thrower's snowballs from its hidden ball) have what the file set on the object.
  const std::shared_ptr<const ObjectSource>& old = target.source();
  if (!old) return;
  auto kept = std::make_shared<ObjectSource>(*old);
  json data = *old->data;
  data["overrides"]["."].merge_patch(change);
  kept->data = std::make_shared<const json>(std::move(data));
  target.setSource(std::move(kept));
}

GameObject* SceneLoader::buildObject(const json& data, const std::shared_ptr<const json>& document, GameObject* parent, const Scope& scope,
                                     const std::string& parentPlace, int depth) {
  if (depth > 32) throw DataError(scope.file, parentPlace, "objects nest too deep (a template that includes itself?)");
  if (++built_ > kMaxObjectsPerLoad)
    throw DataError(
        scope.file, parentPlace,
        "the load would build more than " + std::to_string(kMaxObjectsPerLoad) + " objects (templates that use templates many times over?)");
  if (!data.is_object()) throw DataError(scope.file, parentPlace, "an object must be a JSON object");
  JsonReader(scope.file)
      .rejectUnknownKeys(data, parentPlace,
                         {"name", "tag", "layer", "active", "position", "rotation", "scale", "survivesSceneLoad", "components", "children", "prefab",
                          "overrides", "origin"});
  const ObjectKeys keys(data);
  const std::string name = keys.name && keys.name->is_string() ? keys.name->get<std::string>() : "";
  const std::string place = childPlace(parentPlace, name.empty() ? "(unnamed)" : name);

  GameObject* o = nullptr;
  if (keys.prefab) {
    if (!keys.prefab->is_string()) throw DataError(scope.file, place, "\"prefab\" must be the path of a template file");
    std::shared_ptr<const Prefab> prefab;
    try {
      prefab = engine_.assets().prefab(keys.prefab->get<std::string>());
    } catch (const DataError& e) {
      throw DataError(scope.file, place, std::string("template: ") + e.what());
    }
    Scope inner{prefab->file(), std::make_shared<GameObject*>(nullptr), place, nullptr};
    o = buildObject(prefab->root(), prefab->rootData(), parent, inner, parentPlace, depth + 1);
    applyObjectProps(*o, keys, scope, place, true);
    if (keys.overrides) applyOverrides(*o, *keys.overrides, scope, place);
  } else {
    if (name.empty()) throw DataError(scope.file, place, "an object needs a \"name\"");
    o = newObject(name, parent);
    if (scope.root && !*scope.root) *scope.root = o;
    applyObjectProps(*o, keys, scope, place, false);
  }
  if (keys.origin) {
    if (!keys.origin->is_string()) throw DataError(scope.file, place, "\"origin\" must be a text");
    origins_[o] = keys.origin->get<std::string>();
  }
  if (keys.components) addComponents(*o, *keys.components, scope, place);
  if (keys.children) {
    if (!keys.children->is_array()) throw DataError(scope.file, place, "\"children\" must be a list");
    for (auto& child : *keys.children) buildObject(child, document, o, scope, place, depth + 1);
  }
  // An object's own overrides (kept from a file that changed it, see keepOverride) come last.
  if (!keys.prefab && keys.overrides) applyOverrides(*o, *keys.overrides, scope, place);
  if (keys.survivesSceneLoad && keys.prefab) {
    if (!keys.survivesSceneLoad->is_boolean()) throw DataError(scope.file, place, "\"survivesSceneLoad\" must be true or false");
    o->setSurvivesSceneLoad(keys.survivesSceneLoad->get<bool>());
  }
  auto source = std::make_shared<ObjectSource>();
  // The document is never changed once read, so the source shares it (a copy keeps it alive).
  source->data = std::shared_ptr<const json>(document, &data);
  source->file = scope.file;
  source->ownPath = place;
  source->scopeRoot = scope.root ? scope.rootPath : "";
  source->inTemplate = scope.root != nullptr;
  o->setSource(std::move(source));
  return o;
}

GameObject* SceneLoader::resolvePath(const PendingRef& ref) {
  std::string path = ref.path;
  auto findStaged = [&](const std::string& abs) -> GameObject* {
    std::string p = abs;
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    auto slash = p.find('/');
    const std::string head = p.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
    for (GameObject* r : out_.roots)
      if (r->name() == head)
        if (GameObject* f = r->transform().find(rest)) return f;
    return findOutside(p);
  };
  // Inside a template, plain paths start at the template's root; "/" starts at the scene root.
  if (ref.scope.root && (path.empty() || path.front() != '/')) {
    GameObject* root = *ref.scope.root;
    return path.empty() || path == "." ? root : root->transform().find(path);
  }
  if (const ObjectSource* src = ref.scope.copyOf) {
    // A copy's references into the original's own subtree point into the copy.
    std::string abs = path;
    if (src->inTemplate && (abs.empty() || abs.front() != '/')) abs = src->scopeRoot + (abs.empty() ? "" : "/" + abs);
    while (!abs.empty() && abs.front() == '/') abs.erase(0, 1);
    GameObject* copyRoot = out_.roots.front();
    if (abs == src->ownPath) return copyRoot;
    if (abs.rfind(src->ownPath + "/", 0) == 0) return copyRoot->transform().find(abs.substr(src->ownPath.size() + 1));
    return findOutside(abs);
  }
  return findStaged(path);
}

GameObject* SceneLoader::findOutside(const std::string& path) {
  GameObject* found = engine_.scene().findPath(path);
  if (found) out_.outside.emplace_back(path, found->handle());
  return found;
}

void SceneLoader::resolveAll() {
  for (auto& r : refs_) {
    GameObject* target = nullptr;
    if (!r.none && (!r.path.empty() || r.scope.root)) {
      target = resolvePath(r);
      if (!target) throw DataError(r.scope.file, r.place, r.field + ": no object at \"" + r.path + "\"");
    }
    try {
      r.assign(target);
    } catch (const std::invalid_argument& e) {
      throw DataError(r.scope.file, r.place, r.field + ": " + e.what());
    }
  }
  refs_.clear();
}

std::string SceneLoader::placeOf(const GameObject* o) const {
  // An object converted from another format is named as that file names it.
  for (const GameObject* a = o; a; a = a->transform().parent())
    if (auto it = origins_.find(a); it != origins_.end()) return it->second;
  return o->path();
}

void SceneLoader::checkComponents(const std::string& file) const {
  for (const auto& o : out_.objects)
    for (const auto& c : o->components())
      for (const ComponentCheck& check : c->typeInfo().checks) {
        const std::string problem = check(*c);
        if (problem.empty()) continue;
        throw DataError(file, placeOf(o.get()), c->typeInfo().name + "." + problem);
      }
}

void SceneLoader::checkPlacement(const std::string& file) const {
  // Each object is in bounds on its own; nesting adds positions and multiplies scales.
  for (const auto& o : out_.objects) {
    const Vec3 p = o->transform().position(), s = o->transform().lossyScale();
    if (std::fabs(p.x) > kMaxWorldPosition || std::fabs(p.y) > kMaxWorldPosition || std::fabs(p.z) > kMaxWorldPosition)
      throw DataError(file, placeOf(o.get()),
                      "with its parents' placement the object lies outside the world (-" + formatNumber(kMaxWorldPosition) + " to " +
                          formatNumber(kMaxWorldPosition) + ")");
    if (!(std::fabs(s.x) <= kMaxWorldScale && std::fabs(s.y) <= kMaxWorldScale && std::fabs(s.z) <= kMaxWorldScale))
      throw DataError(file, placeOf(o.get()), "with its parents' scales the object is scaled more than " + formatNumber(kMaxWorldScale) + " times");
  }
}

std::shared_ptr<const json> SceneLoader::readScene(const std::string& file) {
  const SceneConverter* convert = engine_.sceneFormats().find(file);
  return std::make_shared<const json>(convert ? (*convert)(engine_, file) : engine_.assets().readJson(file));
}

BuiltTree SceneLoader::buildScene(const std::string& file) { return buildScene(file, readScene(file)); }

BuiltTree SceneLoader::buildScene(const std::string& file, std::shared_ptr<const json> document) {
  const json& doc = *document;
  const std::string shown = engine_.assets().resolve(file).string();
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) throw DataError(shown, "", "a scene file is {\"objects\": [ … ]}");
  JsonReader(shown).rejectUnknownKeys(doc, "", {"objects", "comment"});
  Scope scope{shown, nullptr, "", nullptr};
  std::set<std::string> rootNames;
  for (auto& data : doc["objects"]) {
    GameObject* o = buildObject(data, document, nullptr, scope, "", 0);
    if (!rootNames.insert(o->name()).second) throw DataError(shown, o->name(), "two root objects share this name, so paths to them are ambiguous");
  }
  checkPlacement(shown);
  resolveAll();
  checkComponents(shown);
  return std::move(out_);
}

BuiltTree SceneLoader::buildPrefab(const Prefab& prefab) {
  Scope scope{prefab.file(), std::make_shared<GameObject*>(nullptr), "", nullptr};
  buildObject(prefab.root(), prefab.rootData(), nullptr, scope, "", 0);
  checkPlacement(prefab.file());
  resolveAll();
  return std::move(out_);
}

BuiltTree SceneLoader::buildCopy(const ObjectSource& source) {
  Scope scope{source.file, nullptr, "", &source};
  buildObject(*source.data, source.data, nullptr, scope, "", 0);
  resolveAll();
  return std::move(out_);
}

}  // namespace platform
