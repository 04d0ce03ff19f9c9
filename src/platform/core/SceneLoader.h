// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Engine;
class Prefab;
struct TypeInfo;

/// The data an object was built from, kept so that copies of it can be built later.
struct ObjectSource {
  std::shared_ptr<const nlohmann::json> data;
  std::string file;
  std::string ownPath;    ///< the object's path when it was built
  std::string scopeRoot;  ///< path of the template instance it belongs to ("" in a scene file)
  bool inTemplate = false;
};

/// Objects built from data but not yet in the scene: nothing has run on them.
struct BuiltTree {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<GameObject*> roots;
  /// References that reached out of the file into the scene current at build time: each path
  /// and the object it named then (a tree built ahead holds only while they still match).
  std::vector<std::pair<std::string, ObjectHandle>> outside;
};

/// The most objects one scene load (or one template instance) may build, templates within
/// templates counted out in full: a few hundred is what the game's largest scene needs, and a
/// file using a template that uses another ten times, nine deep, would otherwise build 10^9.
constexpr int kMaxObjectsPerLoad = 20000;

/// Builds object trees from scene files and templates (see docs/scene-format.md). Everything is
/// built and every reference resolved before anything joins the scene, so a file with an error
/// throws DataError (file, object path, problem) and leaves no half-built scene behind.
class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  /// A whole scene file: {"objects": [ … ]}, or a file of a format registered in the engine's
  /// sceneFormats(), read through its converter and then built like any scene file (errors in
  /// the document it returns name the original file).
  BuiltTree buildScene(const std::string& file);
  /// The same from the scene file's document, read before by readScene.
  BuiltTree buildScene(const std::string& file, std::shared_ptr<const nlohmann::json> document);
  /// A scene file's document, read (or converted) but not built: DataError when it cannot be.
  std::shared_ptr<const nlohmann::json> readScene(const std::string& file);
  /// One instance of a template.
  BuiltTree buildPrefab(const Prefab& prefab);
  /// A fresh copy of an object, from the data it was built from.
  BuiltTree buildCopy(const ObjectSource& source);

 private:
  struct Scope {
    std::string file;
    std::shared_ptr<GameObject*> root;  ///< null pointer inside: paths are from the scene root
    std::string rootPath;               ///< path of the root at build time (for sources)
    const ObjectSource* copyOf = nullptr;
  };
  struct PendingRef {
    Scope scope;
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string place;
    std::string field;
    bool none = false;           ///< an empty reference: assign(nullptr) without a lookup
    const void* slot = nullptr;  ///< the field written
  };
  class FieldContext;
  /// The keys an object's data holds, found in one pass over it.
  struct ObjectKeys;

  /// `document` holds `data` (the file's or template's whole tree): the built objects' sources
  /// point into it instead of copying their part.
  GameObject* buildObject(const nlohmann::json& data, const std::shared_ptr<const nlohmann::json>& document, GameObject* parent, const Scope& scope,
                          const std::string& place, int depth);
  void applyObjectProps(GameObject& o, const ObjectKeys& keys, const Scope& scope, const std::string& place, bool instance);
  void addComponents(GameObject& o, const nlohmann::json& list, const Scope& scope, const std::string& place);
  void setFields(Component& c, const TypeInfo& type, const nlohmann::json& fields, const Scope& scope, const std::string& place, bool skipType);
  void applyOverrides(GameObject& root, const nlohmann::json& overrides, const Scope& scope, const std::string& place);
  void keepOverride(GameObject& target, const nlohmann::json& change);
  GameObject* resolvePath(const PendingRef& ref);
  /// An object of the current scene a reference names, kept in out_.outside.
  GameObject* findOutside(const std::string& path);
  void resolveAll();
  /// Runs the registered checks of every built component (required references, …).
  void checkComponents(const std::string& file) const;
  /// Refuses an object placed outside the world's bounds once its parents' placement is added.
  void checkPlacement(const std::string& file) const;
  /// Where a built object is named in an error: its path, or the place its converter gave.
  std::string placeOf(const GameObject* o) const;
  GameObject* newObject(const std::string& name, GameObject* parent);

  Engine& engine_;
  BuiltTree out_;
  std::vector<PendingRef> refs_;
  int built_ = 0;                                     // objects built by this load, against kMaxObjectsPerLoad
  std::map<const GameObject*, std::string> origins_;  // "origin" of objects converted from other formats
};

}  // namespace platform
