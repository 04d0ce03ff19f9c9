// SPDX-License-Identifier: MIT
#pragma once
// A level built for one test: the shared level template (both characters, their controls, the
// manager and the popups) on a flat floor, plus the mechanisms the test places, each an instance
// of the template a level map would use (prefabs/map/TYPE.json).
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/physics/Physics.h"
#include "support/LevelFixture.h"

namespace test {

using nlohmann::json;

/// An instance of prefabs/map/TYPE.json named `name` at (x, y); `fields` sets fields of its
/// components by path inside it ({"": {"controllerRope": {"Rope": "Gate"}}}).
inline json mapObject(const std::string& type, const std::string& name, float x, float y, json fields = json::object()) {
  json o = {{"prefab", "prefabs/map/" + type + ".json"}, {"name", name}, {"position", {x, y}}};
  if (!fields.empty()) {
    json overrides = json::object();
    for (auto& [path, components] : fields.items()) overrides[path]["components"] = components;
    o["overrides"] = overrides;
  }
  return o;
}

/// An empty object at (x, y): a target or spawn point.
inline json point(const std::string& name, float x, float y) { return {{"name", name}, {"position", {x, y}}}; }

/// A dynamic body with a box collider and a tag (something that presses or blocks).
inline json body(const std::string& name, const std::string& tag, float x, float y, float size = 0.8f, float gravity = 1) {
  return {{"name", name},
          {"tag", tag},
          {"position", {x, y}},
          {"components", {{{"type", "RigidBody"}, {"gravityScale", gravity}}, {{"type", "BoxCollider"}, {"size", {size, size}}}}}};
}

struct MechanismFixture : LevelFixture {
  /// The characters' starting points (on the floor, left of the middle).
  static constexpr float kFireX = -8, kIceX = -6, kFloorY = 0.52f;

  /// Builds the level from the given objects and runs its first frame; `fireLasers` lets beams
  /// kill both characters.
  void build(const json& objects, bool lasersKill = false) {
    json all = json::array();
    all.push_back({{"prefab", "prefabs/level.json"},
                   {"name", "Level"},
                   {"overrides",
                    {{"Fire", {{"position", {kFireX, kFloorY}}, {"components", {{"FireController", {{"colaze", lasersKill}}}}}}},
                     {"Ice", {{"position", {kIceX, kFloorY}}, {"components", {{"IceController", {{"coLaze", lasersKill}}}}}}},
                     {"Door", {{"position", {14, 1}}}}}}});
    all.push_back({{"name", "Floor"}, {"tag", "Ground"}, {"components", {{{"type", "EdgeCollider"}, {"points", {{20, 0}, {-20, 0}}}}}}});
    for (const json& o : objects) all.push_back(o);
    const std::string file = (dir / "mechanisms.json").string();
    std::ofstream(file) << json{{"objects", all}}.dump(1);
    startLevel(2, file);
  }

  platform::Vec3 at(const std::string& path) { return object(path).transform().position(); }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }
  /// Steps the physics and frames with the time scale as it is (0 freezes scaled time).
  void setTimeScale(float s) { e().time().setTimeScale(s); }
};

}  // namespace test
