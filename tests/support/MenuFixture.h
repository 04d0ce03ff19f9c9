// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "publisher/hosts/ScriptedHost.h"
#include "support/LoggedErrors.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace test {

/// The game's real splash page and menu under a scene list written for the test: scene 0 the
/// splash, 1 the menu "lv0", and the first level map at every index of `levels` (so the menu's
/// level buttons find levels where a test wants them; by default at every scene the shipped game
/// holds a level, easy 1 to 20 and normal 1 to 20). A scripted host records the host calls.
struct MenuFixture : ::testing::Test {
  TempDir dir{"menu"};
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<ScriptedHost> host;
  /// Parts of the "error:" lines a test provokes on purpose; any other fails it at teardown.
  std::vector<std::string> expectedErrors;

  /// A behaviour that threw during the test fails it, even if everything the test checked held.
  void TearDown() override {
    if (!engine) return;
    EXPECT_EQ(loggedErrors(*engine, expectedErrors), "") << "errors logged in the menu";
  }

  /// The scene indices of the shipped levels: easy 1 to 20 (scenes 2 to 21), normal 1 to 20.
  static std::set<int> shippedLevelScenes() {
    std::set<int> s;
    for (int i = 2; i <= 41; ++i) s.insert(i);
    return s;
  }

  void makeEngine(const std::set<int>& levels = shippedLevelScenes()) {
    writeSceneList(levels);
    makeEngineWith((dir / "scenes.json").string());
  }
  /// An engine on the game's own scene list, with every shipped level.
  void makeShippedEngine() {
    const std::filesystem::path list = std::filesystem::path(EF_SOURCE_ASSETS) / "scenes.json";
    makeEngineWith(list.string());
  }

  void writeSceneList(const std::set<int>& levels) {
    const std::string assets = EF_SOURCE_ASSETS;
    std::string list = "[{\"index\":0,\"name\":\"splash\",\"file\":\"" + assets + "/scenes/splash.json\"}," +
                       "{\"index\":1,\"name\":\"lv0\",\"file\":\"" + assets + "/scenes/menu.json\"}";
    for (int i : levels)
      list +=
          ",{\"index\":" + std::to_string(i) + ",\"name\":\"level" + std::to_string(i) + "\",\"file\":\"" + assets + "/levels/fixture-door.tmj\"}";
    std::ofstream(dir / "scenes.json") << list << "]";
  }

  void makeEngineWith(const std::string& sceneList) {
    platform::EngineConfig config;
    config.assets = EF_SOURCE_ASSETS;
    config.sceneList = sceneList;
    engine = std::make_unique<platform::Engine>(config);
    registerGame(*engine);
    host = std::make_unique<ScriptedHost>(*engine);
    engine->setHostTransport(host.get());
  }

  /// Loads the menu and runs its first frame (making the engine first if needed).
  void openMenu() {
    if (!engine) makeEngine();
    ASSERT_EQ(engine->loadSceneNow(1), std::nullopt);
    frames(*engine);
  }

  platform::Engine& e() { return *engine; }
  platform::SettingsStore& store() { return engine->settings(); }
  platform::GameObject* at(const std::string& path) {
    platform::GameObject* o = engine->scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool shown(const std::string& path) { return at(path) && at(path)->activeSelf(); }
  /// A click on a control by its path, delivered with the next frame.
  void click(const std::string& path, int framesAfter = 1) {
    engine->post(platform::PlatformEvent::control(platform::PlatformEvent::Kind::Click, path));
    frames(*engine, framesAfter);
  }
  void key(int code, bool down) {
    engine->post(platform::PlatformEvent::key(code, down));
    frames(*engine);
  }
  bool logged(const std::string& line) const {
    const auto& l = engine->log().lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  /// The path of easy or normal level `level`'s button or lock ("Level" / "Lock").
  static std::string slot(bool easy, int level, const char* what) {
    return std::string("Canvas/") + (easy ? "PopEasy" : "PopNormal") + "/Frame/Page" + std::to_string((level - 1) / 10 + 1) + "/" + what +
           std::to_string(level);
  }
};

}  // namespace test
