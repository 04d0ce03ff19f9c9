// SPDX-License-Identifier: MIT
// The hint: "Show me" plays the level's shipped solution as ghosts while the player's level waits,
// offered once the player is stuck and from the pause popup, through the rewarded offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/HintReplay.h"
#include "level/InputManager.h"
#include "level/OpenDoor.h"
#include "mechanisms/controllerRope.h"
#include "platform/core/ClassState.h"
#include "publisher/ADManager.h"
#include "support/TestEngine.h"

namespace {

using platform::PlatformEvent;

// A long real frame: the ghosts play by real time, so each engine frame shows about 15 of the
// run's frames and a whole hint takes a couple of hundred frames.
constexpr float kLongFrame = 0.25f;

struct Hint {
  std::unique_ptr<platform::Engine> e = test::makeEngine();

  bool load(int index) {
    e->setRecordHostCalls(true);
    if (e->loadSceneNow(index)) return false;
    test::frames(*e, 2);
    return true;
  }
  HintReplay& hint() { return *e->scene().findPath("Level/Hint")->getComponent<HintReplay>(); }
  platform::GameObject& at(const std::string& path) { return *e->scene().findPath(path); }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  void reward() {
    e->post(PlatformEvent::host("ShowADManager", "RewardCallBack", std::nullopt));
    test::frames(*e, 2);
  }
  int hostCalls(const std::string& method) {
    int n = 0;
    for (auto& c : e->hostCalls()) n += c.method == method;
    return n;
  }
};

float distance(platform::Vec3 a, platform::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// What keeps the hint of the level at `index` from showing its way to the door ("" when it does).
std::string whyNoWayShown(int index) {
  Hint h;
  if (!h.load(index)) return "the level does not load";
  const platform::Vec3 fireAt = h.e->scene().findWithTag("Player")->transform().position();
  const platform::Vec3 door = h.at("Level/Door").transform().position();
  h.hint().showMe();
  h.reward();
  if (!h.hint().viewing()) return "no ghost view: " + h.hint().replay().error;
  if (h.e->time().timeScale() != 0) return "the level did not wait";
  bool fireAtDoor = false, iceAtDoor = false;
  for (int i = 0; i < 1000 && h.hint().viewing(); ++i) {
    for (auto [path, seen] : {std::pair{"Level/Hint/GhostFire", &fireAtDoor}, std::pair{"Level/Hint/GhostIce", &iceAtDoor}})
      if (h.shown(path) && distance(h.at(path).transform().position(), door) < 0.3f) *seen = true;
    h.e->frame(kLongFrame);
  }
  if (h.hint().viewing()) return "the ghost view never ended";
  if (h.hint().replay().doorFrame < 0) return "the ghosts never got both through the door";
  if (!fireAtDoor || !iceAtDoor) return std::string("the ghost view did not show ") + (fireAtDoor ? "the ice" : "the fire") + " ghost at the door";
  if (h.e->time().timeScale() != 1) return "not back to play";
  if (h.shown("Level/Hint/GhostFire") || h.shown("Level/CanvasController/GhostView")) return "the ghosts stayed";
  if (distance(h.e->scene().findWithTag("Player")->transform().position(), fireAt) > 1e-4f) return "the player's level moved";
  if (!OpenDoor::opdoor || OpenDoor::opdoor->openFire) return "the level's door is not its own";
  return "";
}

// Every level the scene list numbers, and every fixture level, shows its way in the ghost view.
TEST(HintReplay, EveryLevelsHintPlaysItsSolutionToTheDoorInTheGhostView) {
  const auto e = test::makeEngine();
  int passed = 0, levels = 0;
  for (const auto& entry : e->sceneList().entries()) {
    if (entry.index < 2 || entry.index >= 110) continue;
    ++levels;
    const std::string problem = whyNoWayShown(entry.index);
    std::printf("%s (scene %d): %s\n", entry.name.c_str(), entry.index, problem.empty() ? "shown" : problem.c_str());
    passed += problem.empty();
    EXPECT_EQ(problem, "") << entry.name;
  }
  std::printf("%d of %d levels show their way\n", passed, levels);
  EXPECT_GT(levels, 40);
}

// The player's level goes on after the hint exactly as it would have: its solution, broken off
// half-way for the hint, still wins; every class-wide value the game names is as it was (the
// ghost run is an engine of its own, which resets them all).
TEST(HintReplay, TheLevelGoesOnWhereThePlayerLeftIt) {
  Hint h;
  ASSERT_TRUE(h.load(8));  // easy-07: a plate holds the gate open while a character stands on it
  InputScript solution = InputScript::fromFile(std::string(EF_SOURCE_ASSETS) + "/solutions/easy-07.txt");
  long frame = 1;
  // Stopped as the ice character sets off: the camera rests against its bounds there (where it
  // follows a character, it glides on in the reward's two frames, as the characters walk on), and
  // the ghosts' run moves the gate the level holds shut.
  for (; frame <= 10; ++frame) {
    solution.post(*h.e, frame);
    test::frames(*h.e);
  }
  // Values the level has not set are given ones of their own, so none of them can pass by chance.
  InputManager::inGame = true;
  FireController::dieLaze = true;
  ADManager::Instance(h.e->scene()).SetAction(RewardAction{[] {}, std::nullopt});
  const nlohmann::json before = platform::ClassState::dump();
  // Where the level's parts stand (the characters, which the two frames of the reward still move,
  // are checked while the level waits, below; the ghosts are the hint's own).
  std::vector<std::pair<const platform::GameObject*, platform::Vec3>> placed;
  const auto isCharacter = [](const platform::GameObject& o) {
    for (const platform::GameObject* p = &o; p; p = p->transform().parent())
      if (p->tag() == "Player" || p->tag() == "PlayerIce" || p->name() == "Hint") return true;
    return false;
  };
  for (const auto& o : h.e->scene().objects())
    if (!isCharacter(*o)) placed.push_back({o.get(), o->transform().position()});
  const platform::Vec3 camera = h.at("Level/Main Camera").transform().position();
  h.hint().showMe();
  h.reward();
  // The reward ran both pending actions: put the stand-in back for the comparison.
  ADManager::Instance(h.e->scene()).SetAction(RewardAction{[] {}, std::nullopt});
  ASSERT_TRUE(h.hint().viewing());
  ASSERT_FALSE(h.hint().replay().movers.empty()) << "the run moves the gate";
  const platform::Vec3 fireWaits = h.e->scene().findWithTag("Player")->transform().position();
  const platform::Vec3 iceWaits = h.e->scene().findWithTag("PlayerIce")->transform().position();
  float farthest = 0;
  for (int i = 0; i < 1000 && h.hint().viewing(); ++i) {
    h.e->frame(kLongFrame);
    farthest = std::max(farthest, std::fabs(h.at("Level/Main Camera").transform().position().x - camera.x));
  }
  EXPECT_GT(farthest, 3) << "the view follows the ghosts";
  ASSERT_FALSE(h.hint().viewing());
  nlohmann::json after = platform::ClassState::dump();
  EXPECT_EQ(after, before);
  EXPECT_EQ(h.at("Level/Main Camera").transform().position().x, camera.x);
  EXPECT_EQ(distance(h.e->scene().findWithTag("Player")->transform().position(), fireWaits), 0) << "the level waited";
  EXPECT_EQ(distance(h.e->scene().findWithTag("PlayerIce")->transform().position(), iceWaits), 0) << "the level waited";
  // The gate and the plates the ghost view showed as the run moved them are back in their places.
  for (const auto& [o, position] : placed) EXPECT_LT(distance(o->transform().position(), position), 1e-5f) << o->path();
  InputManager::inGame = false;
  FireController::dieLaze = false;
  RewardCallBackScripts::MyRewardCallBack.clear();
  for (; frame <= 3600 && !h.shown("Level/CanvasController/PopVic"); ++frame) {
    solution.post(*h.e, frame);
    test::frames(*h.e);
  }
  EXPECT_TRUE(h.shown("Level/CanvasController/PopVic")) << "the solution, resumed after the hint, wins";
}

// The heads-up display offers the hint once the player is stuck: two deaths, or two minutes of
// play, on this level (a replay of it keeps the count, another level starts it again); the pause
// popup offers it always.
TEST(HintReplay, OfferedOnceStuckAndFromThePausePopup) {
  Hint h;
  ASSERT_TRUE(h.load(4));
  const std::string hud = "Level/CanvasController/HintOffer", pause = "Level/CanvasController/HintPause";
  // "Restart" stands beside the heads-up display's offer, shown and hidden with it.
  const std::string restart = "Level/CanvasController/HintRestart";
  const auto offered = [&] {
    EXPECT_EQ(h.shown(restart), h.shown(hud)) << "Restart comes and goes with the offer";
    return h.shown(hud);
  };
  EXPECT_FALSE(offered());
  EXPECT_FALSE(h.shown(pause));
  // A death and a revival, twice: the flag going up is what counts.
  for (int death = 1; death <= 2; ++death) {
    EXPECT_FALSE(offered()) << "after " << death - 1 << " deaths";
    FireController::Die = true;
    test::frames(*h.e);
    FireController::Die = false;
    test::frames(*h.e);
  }
  EXPECT_TRUE(offered()) << "after two deaths";
  h.e->loadScene(4);
  test::frames(*h.e, 2);
  EXPECT_TRUE(offered()) << "a replay of the same level keeps the count";
  h.e->post(PlatformEvent::key(27, true));
  test::frames(*h.e);
  h.e->post(PlatformEvent::key(27, false));
  test::frames(*h.e);
  EXPECT_FALSE(offered()) << "not over the pause popup";
  EXPECT_TRUE(h.shown(pause));
  h.e->loadScene(5);
  test::frames(*h.e, 2);
  EXPECT_FALSE(offered()) << "another level starts the count again";
  EXPECT_FALSE(h.shown(pause));
  test::frames(*h.e, 60 * 119);
  EXPECT_FALSE(offered()) << "after 119 seconds";
  test::frames(*h.e, 61);
  EXPECT_TRUE(offered()) << "after two minutes";
  // Restart loads the level again from its start: the fire character is back where it began.
  platform::GameObject* fire = h.e->scene().findWithTag("Player");
  const platform::Vec3 began = fire->transform().position();
  fire->transform().setPosition(began + platform::Vec3{-6, 0, 0});
  test::frames(*h.e);
  h.e->post(PlatformEvent::control(PlatformEvent::Kind::Click, restart));
  test::frames(*h.e, 3);
  EXPECT_LT(distance(h.e->scene().findWithTag("Player")->transform().position(), began), 0.1f) << "the level started again";
  EXPECT_TRUE(offered()) << "a restart keeps the count";
}

// A dead end the designer marked tells at once: in normal-17 a character left before a goo pit
// whose vanishing crates are gone cannot go on, and "Restart" is offered without waiting for two
// deaths or two minutes; while the way is there, or the character is past the dead end, nothing.
TEST(HintReplay, AStrandedCharacterIsOfferedRestartAtOnce) {
  struct Case {
    const char* name;
    const char* cratesGone;  // the crates of this kind vanished ("" none)
    bool fireMoved;          // the fire character is put past the first pit
    bool offered;
  };
  const Case cases[] = {{"ice crates gone, fire left before them", "IceBox", false, true},
                        {"ice crates gone, fire already past", "IceBox", true, false},
                        {"fire crates gone, ice left before them", "FireBox", false, true},
                        {"nothing gone", "", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hint h;
    ASSERT_TRUE(h.load(38));  // normal-17
    if (*c.cratesGone)
      for (const auto& o : h.e->scene().objects())
        if (o->name().rfind(c.cratesGone, 0) == 0) o->setActive(false);
    if (c.fireMoved) h.e->scene().findWithTag("Player")->transform().setPosition({20.5f, 6.53f, 0});
    test::frames(*h.e, 3);
    EXPECT_EQ(h.shown("Level/CanvasController/HintOffer"), c.offered);
    EXPECT_EQ(h.shown("Level/CanvasController/HintRestart"), c.offered);
  }
}

// "Show me" goes through the rewarded offer: the host is asked for its video and the ghosts come
// only with the reward. The back key, or "Back to play", ends the view.
TEST(HintReplay, TheRewardOpensTheViewAndBackEndsIt) {
  Hint h;
  ASSERT_TRUE(h.load(2));
  h.e->post(PlatformEvent::key(27, true));
  test::frames(*h.e);
  h.e->post(PlatformEvent::key(27, false));
  test::frames(*h.e);
  h.e->post(PlatformEvent::control(PlatformEvent::Kind::Click, "Level/CanvasController/HintPause"));
  test::frames(*h.e, 5);
  EXPECT_EQ(h.hostCalls("ShowVideo"), 1);
  EXPECT_FALSE(h.hint().viewing()) << "no reward yet";
  h.reward();
  ASSERT_TRUE(h.hint().viewing());
  EXPECT_FALSE(h.shown("Level/CanvasController/PopPause")) << "the pause popup makes way for the ghosts";
  EXPECT_TRUE(h.shown("Level/Hint/GhostIce"));
  EXPECT_TRUE(h.shown("Level/CanvasController/GhostView"));
  h.e->post(PlatformEvent::control(PlatformEvent::Kind::Click, "Level/CanvasController/GhostView/BtnBack"));
  test::frames(*h.e);
  EXPECT_FALSE(h.hint().viewing());
  EXPECT_EQ(h.e->time().timeScale(), 1);

  h.hint().showMe();
  h.reward();
  ASSERT_TRUE(h.hint().viewing());
  h.e->post(PlatformEvent::key(27, true));
  test::frames(*h.e);
  h.e->post(PlatformEvent::key(27, false));
  test::frames(*h.e);
  EXPECT_FALSE(h.hint().viewing());
  EXPECT_TRUE(h.shown("Level/CanvasController/PopPause")) << "the back key pauses the level as ever";
  EXPECT_EQ(h.e->time().timeScale(), 0);
}

}  // namespace
