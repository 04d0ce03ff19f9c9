// SPDX-License-Identifier: MIT
#pragma once
// A scene of terrain and both real characters on the real physics, for tests of how they walk,
// jump and stand: the terrain given as outlines, the ice character steered.
#include <fstream>
#include <string>
#include <vector>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace test {

inline std::string point(float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

/// The level's terrain as a map makes it: one object at the origin, each outline a closed loop
/// (counter-clockwise around the ground); `friction` < 0 leaves the collider's own.
inline std::string terrainObject(const std::vector<std::vector<platform::Vec2>>& outlines, float friction = -1) {
  std::string components;
  for (const auto& outline : outlines) {
    std::string points;
    for (platform::Vec2 p : outline) points += (points.empty() ? "" : ",") + point(p.x, p.y);
    const std::string rub = friction < 0 ? "" : R"("friction": )" + std::to_string(friction) + ", ";
    components += std::string(components.empty() ? "" : ",") + R"({"type": "EdgeCollider", "loop": true, )" + rub + R"("points": [)" + points + "]}";
  }
  return R"({"name": "Terrain", "tag": "Ground", "components": [)" + components + "]},";
}

/// A character from its prefab, steered by the on-screen controls.
inline std::string characterObject(const char* prefab, const char* cls, float x, float y) {
  return std::string(R"({"prefab": "prefabs/)") + prefab + R"(.json", "position": )" + point(x, y) + R"(, "overrides": {"": {"components": {")" +
         cls + R"(": {"btnA": "Controls/ButtonLeft", "btnD": "Controls/ButtonRight", "btnW": "Controls/ButtonJump"}}}}})";
}

/// One scene of terrain and both characters, the ice character steered, settled for 30 frames.
struct CharacterGround {
  TempDir dir;
  std::unique_ptr<platform::Engine> engine = makeEngine();
  platform::GameObject *ice = nullptr, *fire = nullptr;

  CharacterGround(const std::string& terrainObjects, platform::Vec2 iceAt, platform::Vec2 fireAt, const char* name = "ground") : dir(name) {
    std::ofstream(dir / "ground.json") << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"prefab": "prefabs/controls.json"},)"
                                       << terrainObjects << characterObject("fire", "FireController", fireAt.x, fireAt.y) << ","
                                       << characterObject("ice", "IceController", iceAt.x, iceAt.y) << "]}";
    EXPECT_EQ(engine->loadSceneNow((dir / "ground.json").string()), std::nullopt);
    ice = engine->scene().findWithTag("PlayerIce");
    fire = engine->scene().findWithTag("Player");
    CharacterLevel::steersFire = false;
    frames(30);  // settle
  }
  void key(int code, bool down) { engine->post(platform::PlatformEvent::key(code, down)); }
  void frames(int n = 1) { test::frames(*engine, n); }
  platform::Vec3 pos() const { return ice->transform().position(); }
  float vy() const { return ice->getComponent<platform::RigidBody>()->velocity().y; }
};

}  // namespace test
