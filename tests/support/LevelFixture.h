// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/InputManager.h"
#include "level/KCblueText.h"
#include "level/OpenDoor.h"
#include "platform/engine/Engine.h"
#include "support/LoggedErrors.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace test {

/// The path of an object under the level's "CanvasController".
std::string inCanvas(const std::string& rest);

/// A level built from the shared level template, loaded under a chosen scene index of a scene list
/// written for the test (so Next, Replay and the progress rule see real indices). Every listed
/// scene is the same fixture level unless a test lists others.
struct LevelFixture : ::testing::Test {
  TempDir dir{"level"};
  std::unique_ptr<platform::Engine> engine;
  /// Parts of the "error:" lines a test provokes on purpose; any other fails it at teardown.
  std::vector<std::string> expectedErrors;

  /// A behaviour that threw during the test fails it, even if everything the test checked held.
  void TearDown() override {
    if (!engine) return;
    EXPECT_EQ(loggedErrors(*engine, expectedErrors), "") << "errors logged during the level";
  }

  /// Writes the scene list and makes the engine; `scenes` are (index, fixture file) pairs.
  void makeEngine(const std::vector<std::pair<int, std::string>>& scenes) {
    std::string list = "[";
    for (auto& [index, file] : scenes) {
      if (list.size() > 1) list += ",";
      list += std::string("{\"index\":").append(std::to_string(index)) + ",\"name\":\"" +
              (index == 1 ? std::string("lv0") : std::string("s").append(std::to_string(index))) + "\",\"file\":\"" +
              (file.front() == '/' ? file : fixture(file)) + "\"}";
    }
    list += "]";
    std::ofstream(dir / "scenes.json") << list;
    platform::EngineConfig config;
    config.assets = EF_SOURCE_ASSETS;
    config.sceneList = (dir / "scenes.json").string();
    engine = std::make_unique<platform::Engine>(config);
    registerGame(*engine);
    engine->setRecordHostCalls(true);
  }

  /// Makes the engine with the level at `index` (and its neighbours and the menu listed too), loads
  /// it and runs its first frame.
  void startLevel(int index = 2, const std::string& file = "scenes/level-door.json") {
    if (!engine) {
      std::map<int, std::string> listed{{1, file}, {index - 1, file}, {index, file}, {index + 1, file}};
      makeEngine({listed.begin(), listed.end()});
    }
    ASSERT_EQ(engine->loadSceneNow(index), std::nullopt);
    // The characters are held by tag: standing on something makes them its children, so their
    // paths change as they move.
    fire_.reset(scene().findWithTag("Player"));
    ice_.reset(scene().findWithTag("PlayerIce"));
    frames(*engine);
  }

  void run(int n = 1) { frames(*engine, n); }
  platform::Engine& e() { return *engine; }
  platform::Scene& scene() { return engine->scene(); }
  platform::GameObject& object(const std::string& path) {
    platform::GameObject* o = scene().findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  bool active(const std::string& path) { return object(path).activeInHierarchy(); }
  InputManager& manager() { return *InputManager::manager; }
  platform::GameObject& fire() { return *fire_; }
  platform::GameObject& ice() { return *ice_; }
  FireController& fireCharacter() { return *fire().getComponent<FireController>(); }
  IceController& iceCharacter() { return *ice().getComponent<IceController>(); }
  OpenDoor& door() { return *OpenDoor::opdoor; }
  KCblueText& counter() { return *KCblueText::Instance; }
  std::string counterText() { return object("Level/CanvasController/DiamondCounter/Count").getComponent<platform::Text>()->text; }

  /// Puts an object at a world point; its body follows at the next physics step.
  void teleport(platform::GameObject& o, platform::Vec3 p) { o.transform().setPosition(p); }
  /// Takes a diamond by putting `taker` on it, then sets the taker back on the floor at x.
  void takeDiamond(const std::string& diamond, platform::GameObject& taker, float backX) {
    teleport(taker, object(diamond).transform().position());
    run(3);
    teleport(taker, {backX, 0.52f, 0});
    run(3);
  }
  /// Takes every diamond of the fixture level with the fire character.
  void takeAllDiamonds() {
    for (const char* d : {"Diamond1", "Diamond2", "Diamond3"})
      if (scene().findPath(d)) takeDiamond(d, fire(), -2);
  }
  /// Moves a character into the door's trigger.
  void enterDoor(platform::GameObject& character) {
    teleport(character, object("Level/Door").transform().position());
    run(2);
  }
  bool logHas(const std::string& line) {
    for (auto& l : engine->log().lines())
      if (l == line) return true;
    return false;
  }
  int hostCalls(const std::string& method) {
    int n = 0;
    for (auto& c : engine->hostCalls()) n += c.method == method;
    return n;
  }
  platform::Ref<platform::GameObject> fire_, ice_;

  /// Runs frames until the condition holds (at most `limit`); returns whether it did.
  template <class F>
  bool runUntil(F&& condition, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      run();
    }
    return condition();
  }
};

}  // namespace test
