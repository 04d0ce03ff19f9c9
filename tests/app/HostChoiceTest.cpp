// SPDX-License-Identifier: MIT
// Which host a run talks to: the desktop host plays a desktop game unless desktop-ads asks for the
// phone's panels; headless runs and recordings get the scripted host.
#include <gtest/gtest.h>

#include "app/HostChoice.h"
#include "publisher/hosts/DesktopHost.h"
#include "support/TestEngine.h"

TEST(HostChoice, TheDesktopHostShowsThePhonesPanelsOnlyWhenAskedFor) {
  struct Case {
    const char* host;
    bool headless;
    const char* chosen;
    bool panels;
  };
  for (Case c : {Case{"", false, "desktop", false}, Case{"desktop", false, "desktop", false}, Case{"desktop-ads", false, "desktop-ads", true},
                 Case{"desktop-ads", true, "desktop-ads", true}, Case{"", true, "script", false}}) {
    SCOPED_TRACE(std::string(c.host) + (c.headless ? " headless" : " window"));
    auto engine = test::makeEngine();
    CommandLine cl;
    cl.host = c.host;
    const ChosenHost chosen = chooseHost(*engine, cl, c.headless, EF_SOURCE_ASSETS);
    EXPECT_EQ(chosen.name, c.chosen);
    const auto* desktop = dynamic_cast<const DesktopHost*>(chosen.transport.get());
    ASSERT_EQ(desktop != nullptr, std::string(c.chosen) != "script");
    if (desktop) {
      EXPECT_EQ(desktop->config().phonePanels, c.panels);
    }
  }
}
