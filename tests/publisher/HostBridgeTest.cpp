// SPDX-License-Identifier: MIT
// The host bridge: adverts and videos asked of the host by name, pending reward actions run by the
// host's reward report, and the gate that lets only the contract's callbacks in.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "publisher/ADManager.h"
#include "publisher/hosts/ScriptedHost.h"
#include "support/TestEngine.h"

using platform::HostCall;

namespace {

// Like a desktop session, but with a ScriptedHost that records the calls made to it and answers
// when a test tells it to. The constructor loads the scene without running a frame, so tests that
// count log lines run one first.
struct Bridge {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  ScriptedHost host{*engine};
  Bridge() {
    engine->setHostTransport(&host);
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/flat.json")), std::nullopt);
  }
  ADManager& bridge() { return ADManager::Instance(engine->scene()); }
  void frames(int n = 1) { test::frames(*engine, n); }
  const std::deque<std::string>& log() const { return engine->log().lines(); }
  bool logged(const std::string& line) const { return std::find(log().begin(), log().end(), line) != log().end(); }
  // Matches whole lines, so a message that merely contains the text is not counted.
  int count(const std::string& line) const { return static_cast<int>(std::count(log().begin(), log().end(), line)); }
  /// The reward report, as the host sends it.
  void reward() {
    // The host addresses the bridge by object name and operation name, which is why the object
    // must carry exactly this name.
    host.callBack("ShowADManager", "RewardCallBack", "");
    // Callbacks are delivered while frames run, so the actions have finished by the time reward()
    // returns.
    frames();
  }
};

}  // namespace

TEST(HostBridge, InstanceIsOneSurvivingObjectNamedForTheContract) {
  Bridge b;
  ADManager& first = b.bridge();
  EXPECT_EQ(&first, &b.bridge());
  b.frames();
  EXPECT_TRUE(b.logged("不可删除单例广告类生成完毕"));
  ASSERT_EQ(b.engine->loadSceneNow(test::fixture("scenes/flat.json")), std::nullopt);
  b.frames();
  int named = 0;
  // Each comparison adds 0 or 1, giving the number of root objects with the contract's name. A
  // second bridge made by the reload would raise it to 2.
  for (platform::GameObject* o : b.engine->scene().roots()) named += o->name() == "ShowADManager";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(&b.bridge(), &first) << "the bridge did not survive the scene load";
  // One line after two loads shows that the bridge was set up once and not started again by the
  // new scene.
  EXPECT_EQ(b.count("不可删除单例广告类生成完毕"), 1);
}

TEST(HostBridge, ABridgePlacedUnderAnotherNameTakesTheContractsName) {
  Bridge b;
  platform::GameObject* o = b.engine->scene().create("Ads");
  // The name changes while the component is being added: the check that follows runs no frame in
  // between.
  o->addComponent<ADManager>();
  EXPECT_EQ(o->name(), "ShowADManager");
  EXPECT_TRUE(b.logged("更改载体名字完毕"));
}

TEST(HostBridge, EachAdvertOperationCallsItsHostMethodThenLogsItsLine) {
  struct Case {
    const char* operation;
    const char* method;
    const char* line;  // nullptr: no line
  };
  const Case cases[] = {
      {"ShowPause", "ShowPause", "ShowPause调用成功"}, {"ShowStartGame", "ShowStartGame", "ShowStartGame调用成功"},
      {"ShowDie", "ShowDie", "ShowDie调用成功"},       {"ShowYS", "ShowYS", "原生调用成功"},
      {"ShowCtrl", "ShowCtrl", "ShowCtrl调用成功"},    {"CleanPackageData", "CleanPackageData", nullptr},
      {"ExitGame", "Exit", "退出游戏调用成功"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Bridge b;
    ADManager& m = b.bridge();
    // Taken after the bridge exists, so lines written while creating it do not count as the
    // operation's own.
    const std::size_t linesBefore = b.log().size();
    // The operation is called by its name, as a scene's button would do it, and must be found on
    // the bridge's object.
    ASSERT_TRUE(b.engine->callOperation(m.gameObject(), c.operation));
    // Operation and host method can differ: ExitGame has to reach the host as Exit. The exact list
    // also rules out a second call.
    EXPECT_EQ(b.host.calls, (std::vector<HostCall>{{c.method, {}}}));
    const std::vector<std::string> added(b.log().begin() + static_cast<long>(linesBefore), b.log().end());
    // A nullptr line turns into an empty list, so CleanPackageData must log nothing at all.
    EXPECT_EQ(added, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST(HostBridge, ShowAdWithAnArgumentLogsTheMethodAndPassesTheArgument) {
  Bridge b;
  b.bridge().ShowAD("ShowVideo", "level-7");
  EXPECT_EQ(b.host.calls, (std::vector<HostCall>{{"ShowVideo", {"level-7"}}}));
  EXPECT_EQ(b.log().back(), "ShowVideo");
  // Of the four arguments the first is the host method and the last its argument; the two between
  // name the receiver and stay on this side.
  b.bridge().ShowVideo("ShowVideo", "ShowADManager", "RewardCallBack", "x");
  EXPECT_EQ(b.host.calls.back(), (HostCall{"ShowVideo", {"x"}})) << "the receiver names are not passed on";
  EXPECT_EQ(b.log().back(), "ShowVideo激励调用成功");
}

TEST(HostBridge, TwoActionsAndOneRewardRunBothInOrderAndEmptyTheList) {
  Bridge b;
  std::vector<int> ran;
  b.bridge().SetAction({[&] { ran.push_back(1); }, {}});
  b.bridge().SetAction({[&] { ran.push_back(2); }, {}});
  // Every SetAction asks for a video of its own, even while an earlier action is still waiting.
  EXPECT_EQ(b.host.callsOf("ShowVideo"), (std::vector<HostCall>{{"ShowVideo", {}}, {"ShowVideo", {}}}));
  EXPECT_EQ(b.count("ShowVideo激励调用成功"), 2);
  EXPECT_TRUE(ran.empty()) << "an action ran before the reward";
  // A single report settles the whole list, oldest action first, and is not matched to one of the
  // two videos.
  b.reward();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
  b.reward();
  EXPECT_EQ(ran.size(), 2u) << "a second reward ran the actions again";
}

TEST(HostBridge, ARewardWithNothingPendingDoesNothing) {
  Bridge b;
  b.bridge();
  // Lets the bridge write its start-up lines before the log is measured; otherwise they would look
  // like the reward's doing.
  b.frames();
  const std::size_t linesBefore = b.log().size();
  b.reward();
  EXPECT_EQ(b.log().size(), linesBefore);
  EXPECT_TRUE(b.host.calls.empty());
}

TEST(HostBridge, AnActionOfAnEndedSceneIsDroppedAndTheLaterOnesRun) {
  Bridge b;
  std::vector<std::string> ran;
  platform::GameObject* manager = b.engine->scene().create("LevelManager");
  // heldBy ties the action to the manager object. The closure uses a raw pointer to it, which is
  // no longer valid once the scene has ended, so the action must not run after that.
  b.bridge().SetAction(RewardAction::heldBy(*manager, [&] { ran.push_back("revive " + manager->name()); }));
  b.frames();
  // The load ends the manager's scene while the bridge and its list live on, leaving an action
  // whose holder is gone.
  ASSERT_EQ(b.engine->loadSceneNow(test::fixture("scenes/flat.json")), std::nullopt);  // the video was closed, the player moved on
  platform::GameObject* next = b.engine->scene().create("NextManager");
  b.bridge().SetAction(RewardAction::heldBy(*next, [&] { ran.push_back("revive " + next->name()); }));
  // Without a holder this action depends on no scene and runs whenever the reward comes.
  b.bridge().SetAction({[&] { ran.push_back("unlock"); }, {}});
  b.reward();
  EXPECT_EQ(ran, (std::vector<std::string>{"revive NextManager", "unlock"}));
  EXPECT_TRUE(b.logged("reward action dropped: its scene has ended"));
  EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
}

TEST(HostBridge, AFailingActionNeitherStopsTheOthersNorLosesOnesAddedWhileRunning) {
  Bridge b;
  std::vector<int> ran;
  ADManager& m = b.bridge();
  // The failing action comes first, so that a throw escaping from the loop would keep the second
  // one from running.
  m.SetAction({[&] { throw std::runtime_error("revival failed"); }, {}});
  m.SetAction({[&] {
                 ran.push_back(2);
                 // The list grows while the report is working through it. The new action belongs
                 // to a new video, so it must neither run now nor be wiped when the list is
                 // emptied.
                 m.SetAction({[&] { ran.push_back(3); }, {}});  // asks for another video while running
               },
               {}});
  b.reward();
  EXPECT_EQ(ran, (std::vector<int>{2}));
  ASSERT_EQ(RewardCallBackScripts::MyRewardCallBack.size(), 1u) << "the action added while running should wait for the next reward";
  // The exception ends in the log with its own text instead of leaving the frame.
  EXPECT_TRUE(std::any_of(b.log().begin(), b.log().end(), [](const std::string& l) { return l.find("revival failed") != std::string::npos; }));
  b.reward();
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
}

TEST(HostCallbacks, AnythingOutsideTheContractIsIgnoredWithOneLine) {
  struct Case {
    const char* name;
    std::string object, operation;
  };
  const Case cases[] = {
      {"an operation the contract does not list", "ShowADManager", "ExitGame"},
      {"the reward on another object", "Fire", "RewardCallBack"},
      {"a service answer nobody asked for", "ShowADManager", "setPolicy"},
      {"an unknown object", "NoSuchThing", "setEmail"},
      {"control characters in the names", "Show\nADManager", "Reward\rCallBack\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bridge b;
    std::vector<int> ran;
    // A pending action serves as the probe: if the gate let a callback through as a reward, ran
    // would fill and the list would shrink.
    b.bridge().SetAction({[&] { ran.push_back(1); }, {}});
    b.frames();
    const std::size_t linesBefore = b.log().size();
    // SetAction has just made its own ShowVideo call; clearing it means that any call found later
    // was caused by the callback.
    b.host.calls.clear();
    b.host.callBack(c.object, c.operation, "-1");
    b.frames();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(RewardCallBackScripts::MyRewardCallBack.size(), 1u);
    EXPECT_TRUE(b.host.calls.empty()) << "a host call was made";
    ASSERT_EQ(b.log().size(), linesBefore + 1);
    const std::string& line = b.log().back();
    EXPECT_EQ(line.rfind("host callback ignored: ", 0), 0u) << line;
    // The cast matters where char is signed: a byte such as 0xE4 would be -28 there and wrongly
    // count as a control character.
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; })) << line;
  }
}

TEST(HostCallbacks, CallbacksPostedFromAnotherThreadArriveBetweenFrames) {
  Bridge b;
  std::vector<int> ran;
  b.bridge().SetAction({[&] { ran.push_back(1); }, {}});
  std::thread hostThread([&] { b.engine->postHostCallback({"ShowADManager", "RewardCallBack", std::nullopt}); });
  // Joining first makes certain that the callback has been posted, so an empty list below means it
  // is waiting and not merely late. It also keeps the two threads from touching ran at once.
  hostThread.join();
  EXPECT_TRUE(ran.empty()) << "ran outside a frame";
  b.frames();
  EXPECT_EQ(ran, (std::vector<int>{1}));
}
