// SPDX-License-Identifier: MIT
// The desktop stand-in host: as a desktop game, no adverts and rewarded offers granted at once with
// a note; playing the phone (--host desktop-ads), a simulated rewarded video that pays only when
// watched to the end and advert panels; answers from its config file and the service pages opened
// in the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "publisher/ADManager.h"
#include "publisher/hosts/DesktopHost.h"
#include "publisher/hosts/DesktopHostOverlay.h"
#include "support/RecordingServices.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

using FakeServices = test::RecordingServices;

// The host as --host desktop-ads makes it: with the phone's panels.
DesktopHostConfig phone() {
  DesktopHostConfig c;
  c.phonePanels = true;
  return c;
}

struct Desk {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  FakeServices services;
  DesktopHost host;
  explicit Desk(DesktopHostConfig config = phone(), const char* scene = "scenes/flat.json") : host(*engine, std::move(config)) {
    engine->setHostTransport(&host);
    engine->setServices(&services);
    EXPECT_EQ(engine->loadSceneNow(test::fixture(scene)), std::nullopt);
    test::frames(*engine);
  }
  platform::GameObject* overlay() const { return engine->scene().find("DesktopHostOverlay"); }
  void seconds(float s) { test::frames(*engine, static_cast<int>(s * 60)); }
  std::string countdown() const { return overlay()->transform().find("Panel/Countdown")->getComponent<platform::Text>()->text; }
};

}  // namespace

TEST(DesktopHost, AVideoWatchedToTheEndPaysTheRewardEvenWhileTheGameIsStopped) {
  Desk d;
  int revived = 0;
  d.engine->time().setTimeScale(0);  // a death stops the clock while the offer waits
  // SetAction both stores the action and asks the host for a video, so no separate call is needed
  // to start one.
  ADManager::Instance(d.engine->scene()).SetAction({[&] { ++revived; }, {}});
  test::frames(*d.engine);
  ASSERT_NE(d.overlay(), nullptr) << "no video on screen";
  EXPECT_EQ(d.countdown(), "5");
  d.seconds(2.5f);
  // About 2.5 of the 5 seconds are left here and the label reads 3, so a part of a second counts
  // as a whole one. The count also shows that the video runs on while the time scale is zero.
  EXPECT_EQ(d.countdown(), "3");
  EXPECT_EQ(revived, 0) << "paid before the end";
  // Together with the 2.5 seconds above this makes 5.5, just past the end of the five-second
  // video.
  d.seconds(3);
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(d.overlay(), nullptr);
  // The reward has used up the action, so a later report cannot run it a second time.
  EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
}

TEST(DesktopHost, AsADesktopGameItGrantsARewardedOfferAtOnceWithANoteInThePlayersLanguage) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    Desk d(DesktopHostConfig{});
    d.engine->settings().set("language", language);
    int revived = 0;
    d.engine->time().setTimeScale(0);  // a death stops the clock while the offer waits
    ADManager::Instance(d.engine->scene()).SetAction({[&] { ++revived; }, {}});
    test::frames(*d.engine);
    EXPECT_EQ(revived, 1) << "no video to watch";
    EXPECT_EQ(d.overlay(), nullptr);
    platform::GameObject* note = d.engine->scene().find("DesktopHostNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->transform().find("Pill/Text")->getComponent<platform::Text>()->text,
              language == 0 ? "电脑版免费，无需观看视频" : "Free on desktop: no video to watch");
    EXPECT_FALSE(note->transform().find("Pill")->getComponent<platform::Image>()->raycastTarget) << "the note takes no tap";
    d.seconds(2.2f);
    EXPECT_EQ(d.engine->scene().find("DesktopHostNote"), nullptr) << "it goes by itself, the clock stopped or not";
    EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
  }
}

TEST(DesktopHost, AsADesktopGameItShowsNoAdvert) {
  Desk d(DesktopHostConfig{});
  ADManager& bridge = ADManager::Instance(d.engine->scene());
  bridge.ShowPause();
  bridge.ShowStartGame();
  bridge.ShowDie();
  test::frames(*d.engine, 2);
  EXPECT_EQ(d.overlay(), nullptr);
  EXPECT_EQ(d.engine->scene().find("DesktopHostNote"), nullptr);
  const auto& log = d.engine->log().lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "desktop host: ShowDie()"), log.end()) << "the calls are still logged";
}

TEST(DesktopHost, AVideoClosedEarlyPaysNothingAndLeavesTheActionPending) {
  Desk d;
  int revived = 0;
  ADManager::Instance(d.engine->scene()).SetAction({[&] { ++revived; }, {}});
  // One second into the video the close button must already be there, with about four seconds
  // still to run.
  d.seconds(1);
  platform::GameObject* close = d.engine->scene().findPath("DesktopHostOverlay/Panel/Close");
  ASSERT_NE(close, nullptr);
  // The player clicks the close button where it is drawn.
  const platform::Vec2 at = close->getComponent<platform::UIRect>()->screenRect().center();
  // Press and release are both posted before the next frame, so they are handled in order once
  // seconds() starts running frames.
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, at));
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, at));
  // Six seconds are longer than the whole video, so a reward still paid at the original end time
  // would be caught by the next check.
  d.seconds(6);
  EXPECT_EQ(revived, 0);
  EXPECT_EQ(d.overlay(), nullptr);
  // Closing early withholds the payment but keeps the action in the list, where a later reward can
  // still run it.
  EXPECT_EQ(RewardCallBackScripts::MyRewardCallBack.size(), 1u);
  const auto& log = d.engine->log().lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "desktop host: video closed early: no reward"), log.end());
}

TEST(DesktopHost, ThePanelKeepsPointersFromTheControlsBehindIt) {
  Desk d;
  ADManager::Instance(d.engine->scene()).SetAction({[] {}, {}});
  test::frames(*d.engine);
  platform::GameObject* left = d.engine->scene().findPath("Controls/ButtonLeft");
  ASSERT_NE(left, nullptr);
  // The hit test is made at the centre of a real game control; nullptr shows that the panel covers
  // it, where an uncovered button would be returned.
  EXPECT_EQ(d.engine->ui().hit(left->getComponent<platform::UIRect>()->screenRect().center(), true), nullptr);
}

TEST(DesktopHost, ThePanelKeepsKeyPressesFromTheGameBehindItButLetsHeldKeysGo) {
  Desk d;
  d.engine->post(platform::PlatformEvent::key(platform::Key::Right, true));  // held before the panel
  // This frame lets the engine take in the held key before the panel exists; otherwise press and
  // panel would arrive together.
  test::frames(*d.engine);
  ADManager::Instance(d.engine->scene()).SetAction({[] {}, {}});
  test::frames(*d.engine);
  ASSERT_NE(d.overlay(), nullptr);
  for (int key : {platform::Key::Escape, platform::Key::Tab, platform::Key::Up}) d.engine->post(platform::PlatformEvent::key(key, true));
  // Unlike the three presses, this release belongs to a key that went down before the panel. Were
  // it held back too, the character would keep running after the advert.
  d.engine->post(platform::PlatformEvent::key(platform::Key::Right, false));
  test::frames(*d.engine);
  const platform::Input& in = d.engine->input();
  // Tab is left out of this check; its effect is looked for below, on the swap control.
  EXPECT_FALSE(in.keyDown(platform::Key::Escape) || in.keyDown(platform::Key::Up)) << "a press behind the advert reached the game";
  EXPECT_FALSE(in.keyDown(platform::Key::Right)) << "a key held before the advert is let go as usual";
  platform::GameObject* swap = d.engine->scene().findPath("Controls/ButtonSwap");
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->getComponent<platform::Button>()->pressCount(), 0) << "the swap control's shortcut key went through the panel";
}

TEST(DesktopHost, APanelThatOpensLetsGoOfTheKeysAndControlsThePlayerHeld) {
  Desk d;
  platform::GameObject* rightControl = d.engine->scene().findPath("Controls/ButtonRight");
  ASSERT_NE(rightControl, nullptr);
  const platform::Button* right = rightControl->getComponent<platform::Button>();
  d.engine->post(platform::PlatformEvent::key(platform::Key::Right, true));
  // The same direction is held in two ways, by key and by a finger on the on-screen control,
  // because the two are tracked apart: one in the input state, the other in the button's press
  // count.
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown,
                                                  rightControl->getComponent<platform::UIRect>()->screenRect().center()));
  // Both holds must be in force before the panel opens, or the checks after it would pass without
  // anything having been let go.
  test::frames(*d.engine);
  ASSERT_TRUE(d.engine->input().keyDown(platform::Key::Right));
  ASSERT_EQ(right->pressCount(), 1) << "a finger holds the on-screen control";
  ADManager::Instance(d.engine->scene()).ShowPause();
  test::frames(*d.engine, 2);
  ASSERT_NE(d.overlay(), nullptr);
  EXPECT_FALSE(d.engine->input().keyDown(platform::Key::Right)) << "still running behind the advert";
  // The count falls from 1 to 0 although no PointerUp was posted, so it is the opening panel that
  // ends the press.
  EXPECT_EQ(right->pressCount(), 0);
  // The real release comes after the key was already let go by the panel; it must leave the key up
  // and do no more.
  d.engine->post(platform::PlatformEvent::key(platform::Key::Right, false));  // the finger comes off later
  test::frames(*d.engine);
  EXPECT_FALSE(d.engine->input().keyDown(platform::Key::Right));
}

TEST(DesktopHost, AdvertsShowABriefPanelOrNothingAsConfigured) {
  {
    Desk d;
    ADManager::Instance(d.engine->scene()).ShowPause();
    test::frames(*d.engine);
    ASSERT_NE(d.overlay(), nullptr);
    d.seconds(2.2f);
    EXPECT_EQ(d.overlay(), nullptr) << "the advert stayed";
  }
  DesktopHostConfig none = phone();
  none.advertOverlay = false;
  Desk d(none);
  ADManager::Instance(d.engine->scene()).ShowDie();
  test::frames(*d.engine);
  EXPECT_EQ(d.overlay(), nullptr);
}

TEST(DesktopHost, ServiceRequestsAreAnsweredFromTheConfig) {
  DesktopHostConfig config = phone();
  config.policy = "-1";
  config.email = "4242";
  Desk d(config, "scenes/service-entries.json");
  d.engine->settings().set("language", 0);
  test::frames(*d.engine);
  EXPECT_FALSE(d.engine->scene().findPath("Menu/PolicyButton")->activeSelf());
  EXPECT_TRUE(d.engine->scene().findPath("Menu/MoreGameButton")->activeSelf());
  EXPECT_EQ(d.engine->scene().findPath("Menu/EmailLabel")->getComponent<platform::Text>()->text, "客服邮箱：4242@qq.com");
}

TEST(DesktopHost, PagesOpenInTheBrowserOnlyForWebAddresses) {
  DesktopHostConfig config;
  // A local file address stands for everything that is not a web page; the policy address keeps
  // its default.
  config.moreGameUrl = "file:///etc/passwd";
  Desk d(config, "scenes/service-entries.json");
  d.engine->ui().click(*d.engine->scene().findPath("Menu/PolicyButton"));
  d.engine->ui().click(*d.engine->scene().findPath("Menu/MoreGameButton"));
  // Comparing the whole list proves two things at once: the policy page was opened and the file
  // address was not.
  EXPECT_EQ(d.services.opened, (std::vector<std::string>{config.policyUrl}));
}

TEST(DesktopHostConfig, ABadFileGivesOneLineNamingFileAndKeyAndKeepsTheDefaults) {
  // One broken file for each kind of mistake; place is the part of the message that leads the
  // reader to the mistake, a line number or a key.
  struct Case {
    const char* name;
    const char* text;
    const char* place;  // expected in the line
  };
  const Case cases[] = {
      {"syntax", "{\"policy\": ", "line 1"},
      {"wrong type", "{\"email\": 12}", "email"},
      {"unknown setting", "{\"polcy\": \"1\"}", "polcy"},
      {"bad advert mode", "{\"adverts\": \"sometimes\"}", "adverts"},
      {"negative time", "{\"videoSeconds\": -3}", "videoSeconds"},
  };
  const fs::path dir = fs::temp_directory_path() / "ef-desktop-host-config";
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "desktop.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it. Each case overwrites the file of the one before.
    std::ofstream(file) << c.text;
    std::optional<std::string> error;
    const DesktopHostConfig config = DesktopHostConfig::load(file, &error);
    ASSERT_TRUE(error.has_value());
    // rfind with position 0 can match just at the start, so this asks whether the line begins with
    // the file's path.
    EXPECT_EQ(error->rfind(file.string(), 0), 0u) << *error;
    EXPECT_NE(error->find(c.place), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
    EXPECT_EQ(config.policy, DesktopHostConfig{}.policy);
    // For the case with -3 this shows that the rejected value does not leak into the returned
    // config.
    EXPECT_EQ(config.videoSeconds, DesktopHostConfig{}.videoSeconds);
  }
  std::optional<std::string> error;
  const DesktopHostConfig shipped = DesktopHostConfig::load(fs::path(EF_SOURCE_ASSETS) / "host" / "desktop.json", &error);
  // The message is built on failure alone, which is when error holds a value, so reading it here
  // is valid.
  EXPECT_EQ(error, std::nullopt) << *error;
  EXPECT_TRUE(shipped.advertOverlay);
}

namespace {

// A game button placed exactly under the panel's close button; a click on it hides "Clicked".
struct ButtonUnderClose {
  platform::GameObject* marker;
  platform::Vec2 at;
  // Takes the Desk by reference and builds into its scene, so it has to be made after the Desk and
  // before the panel is opened over it.
  explicit ButtonUnderClose(Desk& d) {
    platform::Scene& s = d.engine->scene();
    platform::GameObject* canvas = s.create("GameCanvas");
    canvas->setLayer(5);
    canvas->addComponent<platform::Canvas>();
    marker = s.create("Clicked");
    platform::GameObject* home = s.create("Home", canvas);
    home->setLayer(5);
    auto* r = home->addComponent<platform::UIRect>();
    r->size = {220, 64};
    r->position = {0, 150};  // where the close button of a 720 x 420 panel sits
    home->addComponent<platform::Image>();
    // A click calls SetActive with false on the marker. The marker thus tells whether the button
    // was ever clicked, not how often.
    home->addComponent<platform::Button>()->onClick.push_back({platform::Ref<platform::GameObject>(marker), false, "SetActive", 0});
    at = r->screenRect().center();
  }
  bool clicked() const { return !marker->activeSelf(); }
};

// Press and release fall in separate frames, so the panel has a chance to react to one before the
// other arrives. That is when a button beneath could pick up half of the click.
void tap(Desk& d, platform::Vec2 at) {
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, at));
  test::frames(*d.engine);
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, at));
  test::frames(*d.engine);
}

}  // namespace

// The tests below rest on this overlap. If the panel's layout changes, this test fails, instead of
// the others passing because their taps miss the close button.
TEST(DesktopHost, TheCloseButtonSitsOverTheGameButtonThisTestPlacesUnderIt) {
  Desk d;
  ButtonUnderClose home(d);
  ADManager::Instance(d.engine->scene()).ShowDie();
  test::frames(*d.engine);
  const platform::Rect close = d.engine->scene().findPath("DesktopHostOverlay/Panel/Close")->getComponent<platform::UIRect>()->screenRect();
  EXPECT_TRUE(close.contains(home.at));
}

TEST(DesktopHost, TheClickThatClosesAPanelNeverReachesTheButtonBeneath) {
  Desk d;
  ButtonUnderClose home(d);
  ADManager::Instance(d.engine->scene()).ShowDie();
  test::frames(*d.engine);
  tap(d, home.at);
  EXPECT_EQ(d.overlay(), nullptr);
  EXPECT_FALSE(home.clicked());
  // The guard outlives the panel to catch the rest of the click; with no finger down it is gone
  // two frames later.
  test::frames(*d.engine, 2);
  EXPECT_EQ(d.engine->scene().find("DesktopHostGuard"), nullptr);
  // The same tap at the same point now works, which proves that the first one was held back and
  // did not simply miss.
  tap(d, home.at);
  EXPECT_TRUE(home.clicked());
}

TEST(DesktopHost, APressAimedAtAPanelAsItClosesByItselfIsSwallowed) {
  Desk d;
  ButtonUnderClose home(d);
  ADManager::Instance(d.engine->scene()).ShowDie();
  d.seconds(2.05f);  // the two-second advert has just gone
  EXPECT_EQ(d.overlay(), nullptr);
  tap(d, home.at);
  EXPECT_FALSE(home.clicked());
  // Once the grace time has run out the guard must let presses through again, or the game would
  // stay dead to the player.
  d.seconds(DesktopHostOverlay::kGraceSeconds);
  tap(d, home.at);
  EXPECT_TRUE(home.clicked());
}

TEST(DesktopHost, AFingerHeldAsThePanelGoesKeepsTheGuardUntilItLifts) {
  Desk d;
  ButtonUnderClose home(d);
  ADManager::Instance(d.engine->scene()).ShowDie();
  test::frames(*d.engine);
  // The finger goes down on the open advert and stays down, away from the close button's test
  // point.
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, {200, 200}));
  // The advert ends by itself after two seconds, so the finger rests on the screen for about two
  // more while the guard has to wait for it.
  d.seconds(4);
  EXPECT_NE(d.engine->scene().find("DesktopHostGuard"), nullptr);
  d.engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, {200, 200}));
  test::frames(*d.engine, 2);
  EXPECT_EQ(d.engine->scene().find("DesktopHostGuard"), nullptr);
}

TEST(DesktopHost, TheAdvertIsAPlainPlaceholderAndNoTextCrossesTheDivider) {
  for (bool video : {false, true}) {
    SCOPED_TRACE(video);
    Desk d;
    d.engine->settings().set("language", 0);
    if (video) ADManager::Instance(d.engine->scene()).SetAction({[] {}, {}});
    else ADManager::Instance(d.engine->scene()).ShowDie();
    test::frames(*d.engine);
    auto text = [&](const char* part) { return d.overlay()->transform().find(std::string("Panel/") + part)->getComponent<platform::Text>(); };
    EXPECT_EQ(text("Title")->text, video ? "激励视频" : "广告");
    EXPECT_EQ(text("Message")->text, video ? "看完视频即可获得奖励" : "");
    EXPECT_EQ(d.overlay()->transform().find("Panel/Placeholder")->activeSelf(), !video);
    // The panel picture's divider lies 0.27 of its height (at most 120) below its top edge.
    const platform::Rect panel = d.overlay()->transform().find("Panel")->getComponent<platform::UIRect>()->screenRect();
    const float divider = panel.y + std::min(0.27f * panel.h, 120.0f);
    for (const char* part : {"Title", "Message"}) {
      const platform::Rect r = d.overlay()->transform().find(std::string("Panel/") + part)->getComponent<platform::UIRect>()->screenRect();
      EXPECT_TRUE(r.y + r.h < divider || r.y > divider) << part;
    }
  }
}
