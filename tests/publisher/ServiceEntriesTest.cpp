// SPDX-License-Identifier: MIT
// The publisher's menu entries: each asks the host whether to stay whenever it is shown, hides on
// "-1", and the policy and more-games entries open the host's page when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "publisher/hosts/ScriptedHost.h"
#include "support/TestEngine.h"

using platform::HostCall;

namespace {

// Loads the menu scene with the host already in place, since the entries ask their questions on
// being shown, and runs a frame so that the questions stand in host.calls when a test begins.
struct Menu {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  ScriptedHost host{*engine};
  Menu() {
    engine->setHostTransport(&host);
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/service-entries.json")), std::nullopt);
    test::frames(*engine);
  }
  platform::GameObject* entry(const char* name) { return engine->scene().findPath(std::string("Menu/") + name); }
  // Plays the host's answer to one entry and runs the frame in which it takes effect.
  void answer(const char* object, const char* operation, const char* value) {
    host.callBack(object, operation, value);
    test::frames(*engine);
  }
  bool logged(const std::string& line) const {
    const auto& l = engine->log().lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
};

}  // namespace

TEST(ServiceEntries, EachEntryAsksTheHostWithItsNameItsAnswerAndItsTestValue) {
  Menu m;
  // Each call carries the object to answer, the operation to answer with and a test value. The
  // first two are what the host must send back, so a wrong name here would lose the answer.
  EXPECT_EQ(m.host.calls, (std::vector<HostCall>{{"SetPolicy", {"PolicyButton", "setPolicy", "-1"}},
                                                 {"SetMoreGame", {"MoreGameButton", "setMoreGame", "7"}},
                                                 {"SetEmail", {"EmailLabel", "setEmail", "-1"}}}));
  for (const char* line : {"隐私政策检测器已就绪", "更多精彩检测器已就绪", "邮箱检测器已就绪"}) EXPECT_TRUE(m.logged(line)) << line;
}

TEST(ServiceEntries, MinusOneHidesTheEntryAndLogsItsName) {
  const std::pair<const char*, const char*> cases[] = {{"PolicyButton", "setPolicy"}, {"MoreGameButton", "setMoreGame"}, {"EmailLabel", "setEmail"}};
  for (auto [name, operation] : cases) {
    SCOPED_TRACE(name);
    Menu m;
    m.answer(name, operation, "-1");
    EXPECT_FALSE(m.entry(name)->activeSelf());
    EXPECT_TRUE(m.logged(std::string("隐藏") + name));
  }
}

TEST(ServiceEntries, TheEmailLabelShowsTheAccountBeforeTheMailSuffixInThePlayersLanguage) {
  Menu m;
  auto label = [&] { return m.entry("EmailLabel")->getComponent<platform::Text>()->text; };
  m.engine->settings().set("language", 0);
  m.answer("EmailLabel", "setEmail", "20261222");
  EXPECT_EQ(label(), "客服邮箱：20261222@qq.com");
  EXPECT_TRUE(m.entry("EmailLabel")->activeSelf());
  EXPECT_FALSE(m.entry("EmailLabel")->getComponent<platform::Button>()->enabled()) << "its button should be off after asking";
  // A change of language shows at once, the account kept.
  m.engine->settings().set("language", 1);
  test::frames(*m.engine);
  EXPECT_EQ(label(), "Support email: 20261222@qq.com");
}

TEST(ServiceEntries, TheEmailLabelIsInEnglishFromItsFirstAnswerWhenThePlayerChoseEnglish) {
  Menu m;
  m.engine->settings().set("language", 1);
  m.host.callBack("EmailLabel", "setEmail", "77");
  test::frames(*m.engine);
  EXPECT_EQ(m.entry("EmailLabel")->getComponent<platform::Text>()->text, "Support email: 77@qq.com");
}

TEST(ServiceEntries, OtherAnswersKeepThePolicyEntryAndItsClickStillCallsThePage) {
  // Just "-1" hides an entry; "0" and an empty answer both count as permission to stay.
  for (const char* value : {"0", ""}) {
    SCOPED_TRACE(std::string("answer \"") + value + "\"");
    Menu m;
    m.answer("PolicyButton", "setPolicy", value);
    ASSERT_TRUE(m.entry("PolicyButton")->activeSelf());
    m.host.calls.clear();
    m.engine->ui().click(*m.entry("PolicyButton"));
    EXPECT_EQ(m.host.calls, (std::vector<HostCall>{{"Policy", {}}}));
  }
}

TEST(ServiceEntries, EnablingThreeTimesAsksThreeTimesButOneClickCallsOnce) {
  const std::pair<const char*, const char*> cases[] = {{"PolicyButton", "Policy"}, {"MoreGameButton", "MoreGame"}};
  for (auto [name, page] : cases) {
    SCOPED_TRACE(name);
    Menu m;
    platform::GameObject* entry = m.entry(name);
    // Loading the scene asked once and each of the two off-and-on turns asks again, which makes
    // three.
    for (int i = 0; i < 2; ++i) {
      entry->setActive(false);
      entry->setActive(true);
    }
    int requests = 0;
    // The first argument of a question is the entry's name, so this leaves out the questions of
    // the other entries.
    for (const HostCall& c : m.host.calls) requests += !c.args.empty() && c.args[0] == name;
    EXPECT_EQ(requests, 3);
    m.host.calls.clear();
    m.engine->ui().click(*entry);
    // Had each enabling added another click handler, one click would open the page three times.
    EXPECT_EQ(m.host.calls, (std::vector<HostCall>{{page, {}}}));
  }
}

TEST(ServiceEntries, AnAnswerForAnotherEntryOrOperationReachesNothing) {
  Menu m;
  // Both answers use an existing object and an operation the host knows, but not the pair that was
  // asked for. If names were checked separately, the "-1" would hide the entry.
  m.answer("PolicyButton", "setEmail", "-1");  // the policy entry asked for setPolicy only
  m.answer("EmailLabel", "setPolicy", "-1");
  EXPECT_TRUE(m.entry("PolicyButton")->activeSelf());
  EXPECT_TRUE(m.entry("EmailLabel")->activeSelf());
}
