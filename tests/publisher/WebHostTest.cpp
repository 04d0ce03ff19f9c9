// SPDX-License-Identifier: MIT
// The web page's host: calls go to the page's own host when it takes them, else to the desktop
// stand-in's panels; a page never quits; the page's answers pass the same gate as a native host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "publisher/ADManager.h"
#include "publisher/HostContract.h"
#include "publisher/hosts/WebHost.h"
#include "support/RecordingServices.h"
#include "support/TestEngine.h"

namespace {

struct Page {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  test::RecordingServices services;
  bool hasHost = true;  // whether the page set window.emberfrostHost
  std::vector<platform::HostCall> taken;
  WebHost host{*engine,
               [this](const platform::HostCall& c) {
                 if (hasHost) taken.push_back(c);
                 return hasHost;
               },
               DesktopHostConfig{}};
  Page() {
    engine->setHostTransport(&host);
    engine->setServices(&services);
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/flat.json")), std::nullopt);
    test::frames(*engine);
  }
  bool panelShown() const { return engine->scene().find("DesktopHostOverlay") != nullptr; }
  bool logged(const std::string& line) const {
    const auto& log = engine->log().lines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

}  // namespace

TEST(WebHost, ThePagesHostTakesTheCallsAndTheStandInShowsNothing) {
  Page p;
  p.host.call({"ShowVideo", {}});
  p.host.call({"SetPolicy", {"BtnPolicy", "setPolicy", "-1"}});
  test::frames(*p.engine, 3);
  ASSERT_EQ(p.taken.size(), 2u);
  EXPECT_EQ(p.taken[1], (platform::HostCall{"SetPolicy", {"BtnPolicy", "setPolicy", "-1"}}));
  EXPECT_FALSE(p.panelShown());
  EXPECT_TRUE(p.logged("web host: ShowVideo to the page's host"));
}

// Without a page's host there is no advert to show: the stand-in is the desktop host, which grants a
// rewarded offer at once with its short note, and opens pages in a tab.
TEST(WebHost, WithoutThePagesHostTheStandInGrantsRewardsAtOnceAndOpensPagesInATab) {
  Page p;
  p.hasHost = false;
  p.host.call({"ShowVideo", {}});
  test::frames(*p.engine);
  EXPECT_FALSE(p.panelShown());
  EXPECT_NE(p.engine->scene().find("DesktopHostNote"), nullptr);
  EXPECT_TRUE(p.logged("desktop host: rewarded offer granted at once (free on desktop)"));
  p.host.call({"Policy", {}});
  ASSERT_EQ(p.services.opened.size(), 1u);
  EXPECT_EQ(p.services.opened[0], DesktopHostConfig{}.policyUrl);
}

TEST(WebHost, APageNeverQuitsOnTheHostsExit) {
  for (const bool hasHost : {true, false}) {
    Page p;
    p.hasHost = hasHost;
    p.host.call({std::string(HostContract::Exit), {}});
    test::frames(*p.engine);
    EXPECT_FALSE(p.engine->quitRequested());
    EXPECT_EQ(p.services.quits, 0);
    EXPECT_TRUE(p.taken.empty()) << "the page's host is not asked to close the tab";
    EXPECT_TRUE(p.logged("web host: Exit: a page does not quit"));
  }
}

// Answers arrive between frames through the gate: the contract's reach their receivers; anything
// else is logged and reaches nothing.
TEST(WebHost, ThePagesAnswersPassTheSameGateAsANativeHosts) {
  Page p;
  int revived = 0;
  ADManager::Instance(p.engine->scene()).SetAction({[&] { ++revived; }, {}});  // asks for a video
  test::frames(*p.engine);
  ASSERT_FALSE(p.taken.empty());
  EXPECT_EQ(p.taken.back().method, "ShowVideo");
  p.host.answer("Main Camera", "Destroy", "now");
  EXPECT_EQ(revived, 0) << "answers wait for the frame";
  p.host.answer("ShowADManager", "RewardCallBack", "");
  test::frames(*p.engine);
  EXPECT_EQ(revived, 1);
  EXPECT_NE(p.engine->scene().find("Main Camera"), nullptr);
  const auto& log = p.engine->log().lines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("host callback ignored: Main Camera.Destroy", 0) == 0; }),
            1);
}
