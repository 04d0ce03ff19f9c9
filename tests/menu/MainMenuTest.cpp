// SPDX-License-Identifier: MIT
// The main menu as the game ships it: its first frame writes the defaults and shows the locks the
// progress opens, its popups, pages, level buttons, the rating gate, locks opened by a video for
// the visit, the sound button and the back key.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/InputManager.h"
#include "menu/AudioControl.h"
#include "menu/buttonStartGame.h"
#include "menu/menuKeyboard.h"
#include "support/MenuFixture.h"

namespace Key = platform::Key;

namespace {

struct MainMenu : test::MenuFixture {
  buttonStartGame& menu() { return *at("Menu")->getComponent<buttonStartGame>(); }
  /// Play, then the mode: a level select as the player opens it.
  void openSelect(bool easy) {
    click("Canvas/Main/BtnPlay");
    click(easy ? "Canvas/PopSLM/Frame/BtnEasy" : "Canvas/PopSLM/Frame/BtnNormal");
    ASSERT_TRUE(shown(easy ? "Canvas/PopEasy" : "Canvas/PopNormal"));
  }
  /// The levels of a mode whose button is shown and whose lock is hidden, and which are there to
  /// play (not "coming soon").
  std::vector<int> openLevels(bool easy) {
    std::vector<int> open;
    for (int level = 1; level <= (easy ? 20 : 30); ++level) {
      const bool button = shown(slot(easy, level, "Level"));
      const bool lock = level > 1 && shown(slot(easy, level, "Lock"));
      if (button && !lock && !comingSoon(easy, level)) open.push_back(level);
    }
    return open;
  }
  /// Whether a slot shows "coming soon": its button with the badge, no lock.
  bool comingSoon(bool easy, int level) {
    if (level == 1) return false;
    return shown(slot(easy, level, "Level")) && !shown(slot(easy, level, "Lock")) && shown(slot(easy, level, "Level") + "/Soon");
  }
  std::string text(const std::string& path) { return at(path)->getComponent<platform::Text>()->text; }
};

std::vector<int> upTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

}  // namespace

// The stored progress of the normal mode starts at 100, not 0, and 100 still means that level 1 is
// open.
TEST_F(MainMenu, AFreshStoreOpensOnlyTheFirstLevelOfEachModeWithTheNormalModeClosedAndThreeItems) {
  openMenu();
  // The whole store is compared, so a default written under any further key would fail here too.
  EXPECT_EQ(store().all(),
            (std::map<std::string, int>{{"itemSkip", 3}, {"saveEasyModeScence", 1}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}}));
  EXPECT_EQ(openLevels(true), std::vector<int>{1});
  EXPECT_EQ(openLevels(false), std::vector<int>{1});
  EXPECT_EQ(e().time().timeScale(), 1);
  EXPECT_TRUE(menu().backQuits());
  // One entry less than there are levels, 19 for 20 and 29 for 30, because the first level of each
  // mode has no lock. An entry for level n therefore sits n - 2 places from the start if the lists
  // are in level order.
  EXPECT_EQ(menu().clockE.size(), 19u);
  EXPECT_EQ(menu().buttonLVE.size(), 19u);
  EXPECT_EQ(menu().clock.size(), 29u);
  EXPECT_EQ(menu().buttonLV.size(), 29u);
}

TEST_F(MainMenu, AllProgressOpensEveryLevelOfBothModes) {
  makeEngine();
  store().set("saveEasyModeScence", 21);
  store().set("saveNormalModeScence", 131);
  openMenu();
  EXPECT_EQ(openLevels(true), upTo(20));
  EXPECT_EQ(openLevels(false), upTo(20)) << "normal 21 to 30 are not in the build";
}

TEST_F(MainMenu, StoredProgressOpensTheLevelsUpToIt) {
  makeEngine();
  store().set("saveEasyModeScence", 5);
  // Normal progress is the level plus 100, so 112 opens levels 1 to 12. Easy progress is the level
  // itself.
  store().set("saveNormalModeScence", 112);
  openMenu();
  EXPECT_EQ(openLevels(true), upTo(5));
  EXPECT_EQ(openLevels(false), upTo(12));
}

TEST_F(MainMenu, TheNormalModeOpensOnceTheEasyProgressPassesTwenty) {
  // The two values on either side of the limit: 20 means the last easy level is open but not yet
  // passed, 21 that it has been passed.
  for (auto [easy, open] : {std::pair{20, 0}, std::pair{21, 1}}) {
    SCOPED_TRACE(easy);
    engine.reset();
    makeEngine();
    store().set("saveEasyModeScence", easy);
    openMenu();
    // The flag is already in the store before any button is clicked, so opening the menu is what
    // writes it.
    EXPECT_EQ(store().get("OpenNormalMode"), open);
    click("Canvas/Main/BtnPlay");
    click("Canvas/PopSLM/Frame/BtnNormal");
    EXPECT_EQ(shown("Canvas/PopNormal"), open == 1);
    EXPECT_EQ(shown("Canvas/PopOpenNormal"), open == 0);
    // The mode popup closes in both cases, whether the level select or the notice takes its place.
    EXPECT_FALSE(shown("Canvas/PopSLM"));
  }
}

TEST_F(MainMenu, PlayOpensTheModePopupAndEasyOpensItsLevelSelect) {
  openMenu();
  EXPECT_FALSE(shown("Canvas/PopSLM"));
  click("Canvas/Main/BtnPlay");
  EXPECT_TRUE(shown("Canvas/PopSLM"));
  // With a popup open the back key has to close it instead of quitting, and backQuits() tells
  // which of the two would happen.
  EXPECT_FALSE(menu().backQuits());
  click("Canvas/PopSLM/Frame/BtnEasy");
  EXPECT_FALSE(shown("Canvas/PopSLM"));
  EXPECT_TRUE(shown("Canvas/PopEasy"));
  click("Canvas/PopEasy/Frame/BtnClose");
  EXPECT_FALSE(shown("Canvas/PopEasy"));
  EXPECT_TRUE(menu().backQuits());
}

TEST_F(MainMenu, TheRatingGateHoldsLevelElevenOnlyWhileRateOpenMapHoldsOne) {
  for (bool gateClosed : {true, false}) {
    SCOPED_TRACE(gateClosed);
    engine.reset();
    // Scene 12 is part of this build, so when the level does not load, the gate is the reason and
    // not a missing scene.
    makeEngine({2, 12});
    if (gateClosed) store().set("rateOpenMap", 1);
    openMenu();
    // selectLV() takes a scene index, not a level number: 12 is easy level 11.
    menu().selectLV(12);
    test::frames(e());
    ASSERT_EQ(e().activeSceneIndex(), gateClosed ? 1 : 12);
    if (gateClosed) {
      EXPECT_TRUE(shown("Canvas/PopRate2"));
    }
  }
}

TEST_F(MainMenu, ALevelTheBuildDoesNotHoldSaysComingSoonAndLoadsNothing) {
  // This build has the scenes of easy levels 1 and 2 alone. The progress below opens the locks, so
  // a refusal can come just from the missing scene.
  makeEngine({2, 3});
  store().set("saveEasyModeScence", 21);
  store().set("saveNormalModeScence", 130);
  openMenu();
  // Easy level 3 is scene 4, which this build lacks; normal level 1 is scene 22.
  openSelect(true);
  click(slot(true, 3, "Level"));
  EXPECT_TRUE(shown("Canvas/PopComingSoon"));
  EXPECT_EQ(e().activeSceneIndex(), 1);
  // The start advert must not be asked for either: a player would otherwise watch it and then get
  // no level.
  EXPECT_TRUE(host->callsOf("ShowStartGame").empty());
  click("Canvas/PopComingSoon/Frame/BtnOK");
  EXPECT_FALSE(shown("Canvas/PopComingSoon"));
  // The first select has to close before openSelect() can press Play on the main screen again.
  click("Canvas/PopEasy/Frame/BtnClose");
  openSelect(false);
  click(slot(false, 1, "Level"));
  EXPECT_TRUE(shown("Canvas/PopComingSoon"));
  EXPECT_EQ(e().activeSceneIndex(), 1);
}

TEST_F(MainMenu, ALevelButtonAsksForTheStartAdvertThenLoadsItsLevel) {
  makeEngine();
  store().set("saveEasyModeScence", 3);
  openMenu();
  openSelect(true);
  click(slot(true, 2, "Level"));
  EXPECT_EQ(host->callsOf("ShowStartGame").size(), 1u);
  // Easy level 2 is scene 3. The test sends no answer from the host, so the load must not wait for
  // the advert to report back.
  EXPECT_EQ(e().activeSceneIndex(), 3);
}

TEST_F(MainMenu, InGameOpensTheEasySelectOnItsSecondPageOnceAndTheBackKeyClosesIt) {
  makeEngine();
  InputManager::inGame = true;
  openMenu();
  EXPECT_TRUE(shown("Canvas/PopEasy"));
  EXPECT_EQ(menu().easyPage(), 2);
  EXPECT_TRUE(shown("Canvas/PopEasy/Frame/Page2"));
  EXPECT_FALSE(shown("Canvas/PopEasy/Frame/Page1"));
  EXPECT_TRUE(shown("Canvas/PopEasy/Frame/BtnPreview"));
  EXPECT_FALSE(shown("Canvas/PopEasy/Frame/BtnNext"));
  EXPECT_FALSE(InputManager::inGame) << "used once";
  // The select is open: the back key closes it, it does not quit.
  key(Key::Escape, true);
  key(Key::Escape, false);
  EXPECT_FALSE(e().quitRequested());
  EXPECT_FALSE(shown("Canvas/PopEasy"));
  // Every later visit opens on the main screen, both selects on their first page.
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_FALSE(shown("Canvas/PopEasy"));
  EXPECT_EQ(menu().easyPage(), 1);
}

TEST_F(MainMenu, TheBackKeyNeverQuitsWhileARatingPopupIsOpen) {
  struct Case {
    const char* name;
    const char* popup;
  };
  for (Case c : {Case{"the rate button", "Canvas/PopRate"}, Case{"the rating gate", "Canvas/PopRate2"}}) {
    SCOPED_TRACE(c.name);
    engine.reset();
    makeEngine();
    store().set("saveEasyModeScence", 12);
    store().set("rateOpenMap", 1);
    openMenu();
    if (std::string(c.popup) == "Canvas/PopRate") {
      click("Canvas/Main/BtnRate");
    } else {
      openSelect(true);
      menu().btnNextEasy();
      test::frames(e());
      click(slot(true, 11, "Level"));
      EXPECT_EQ(e().activeSceneIndex(), 1);
    }
    ASSERT_TRUE(shown(c.popup));
    for (int press = 0; press < 3; ++press) {
      key(Key::Escape, true);
      key(Key::Escape, false);
    }
    EXPECT_FALSE(e().quitRequested());
    EXPECT_FALSE(logged("1"));
    EXPECT_TRUE(shown(c.popup)) << "the back key leaves the rating popups to their own buttons";
    EXPECT_FALSE(shown("Canvas/PopEasy"));
  }
}

TEST_F(MainMenu, SlotsOfLevelsTheBuildDoesNotHoldSayComingSoonWithNoLockAndNoVideo) {
  makeShippedEngine();
  openMenu();
  for (int level = 2; level <= 30; ++level) {
    SCOPED_TRACE(level);
    const bool inBuild = level <= 20;
    EXPECT_EQ(shown(slot(false, level, "Lock")), inBuild);
    EXPECT_EQ(comingSoon(false, level), !inBuild);
  }
  for (int level = 2; level <= 20; ++level) EXPECT_TRUE(shown(slot(true, level, "Lock"))) << level;
  store().set("OpenNormalMode", 1);
  openSelect(false);
  menu().btnNext(), menu().btnNext();
  test::frames(e());
  click(slot(false, 25, "Level"));
  EXPECT_TRUE(shown("Canvas/PopComingSoon"));
  EXPECT_EQ(e().activeSceneIndex(), 1);
  EXPECT_TRUE(host->callsOf("ShowVideo").empty()) << "no advert for a level that is not there";
  EXPECT_TRUE(host->callsOf("ShowStartGame").empty());
}

TEST_F(MainMenu, TheModePopupCountsTheLevelsTheBuildHolds) {
  struct Case {
    std::set<int> levels;
    int language;
    const char *easy, *normal;
  };
  for (const Case& c : {Case{shippedLevelScenes(), 1, "20 levels", "20 levels"}, Case{shippedLevelScenes(), 0, "20 个关卡", "20 个关卡"},
                        Case{{2, 3, 4, 22}, 1, "3 levels", "1 levels"}}) {
    SCOPED_TRACE(c.easy);
    engine.reset();
    makeEngine(c.levels);
    store().set("language", c.language);
    openMenu();
    click("Canvas/Main/BtnPlay");
    EXPECT_EQ(text("Canvas/PopSLM/Frame/BtnEasy/Count"), c.easy);
    EXPECT_EQ(text("Canvas/PopSLM/Frame/BtnNormal/Count"), c.normal);
  }
}

TEST_F(MainMenu, TheLevelSelectsCloseButtonsStayClearOfTheMoreGamesPanel) {
  openMenu();
  const platform::Rect panel = at("Canvas/Main/MoreGames")->getComponent<platform::UIRect>()->screenRect();
  for (bool easy : {true, false}) {
    store().set("OpenNormalMode", 1);
    openSelect(easy);
    const platform::Rect close =
        at(std::string("Canvas/") + (easy ? "PopEasy" : "PopNormal") + "/Frame/BtnClose")->getComponent<platform::UIRect>()->screenRect();
    const bool overlap = close.x < panel.x + panel.w && panel.x < close.x + close.w && close.y < panel.y + panel.h && panel.y < close.y + close.h;
    EXPECT_FALSE(overlap) << (easy ? "easy" : "normal") << ": close at x " << close.x << ".." << close.x + close.w << ", panel from x " << panel.x;
    click(std::string("Canvas/") + (easy ? "PopEasy" : "PopNormal") + "/Frame/BtnClose");
  }
}

TEST_F(MainMenu, ThePagesFollowTheirTables) {
  openMenu();
  // index: next, preview, page 1, 2, 3 shown
  const std::map<int, std::vector<bool>> normal{
      {1, {true, false, true, false, false}}, {2, {true, true, false, true, false}}, {3, {false, true, false, false, true}}};
  // The same order without a third page: next, preview, page 1, page 2.
  const std::map<int, std::vector<bool>> easy{{1, {true, false, true, false}}, {2, {false, true, false, true}}};
  auto normalNow = [&] {
    return std::vector<bool>{shown("Canvas/PopNormal/Frame/BtnNext"), shown("Canvas/PopNormal/Frame/BtnPreview"),
                             shown("Canvas/PopNormal/Frame/Page1"), shown("Canvas/PopNormal/Frame/Page2"), shown("Canvas/PopNormal/Frame/Page3")};
  };
  auto easyNow = [&] {
    return std::vector<bool>{shown("Canvas/PopEasy/Frame/BtnNext"), shown("Canvas/PopEasy/Frame/BtnPreview"), shown("Canvas/PopEasy/Frame/Page1"),
                             shown("Canvas/PopEasy/Frame/Page2")};
  };
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(menu().normalPage(), page);
    EXPECT_EQ(normalNow(), normal.at(page)) << page;
    // The step is skipped on page 3, so the loop ends there and the press beyond the last page is
    // tested separately below.
    if (page < 3) menu().btnNext(), test::frames(e());
  }
  // The arrows have no bounds: a fourth page changes nothing that is shown.
  menu().btnNext();
  test::frames(e());
  EXPECT_EQ(menu().normalPage(), 4);
  EXPECT_EQ(normalNow(), normal.at(3));
  // Four normal pages later the easy select is still on its first: each mode keeps its own page
  // number.
  EXPECT_EQ(easyNow(), easy.at(1));
  menu().btnNextEasy();
  test::frames(e());
  EXPECT_EQ(easyNow(), easy.at(2));
  menu().btnPreviewEasy();
  test::frames(e());
  EXPECT_EQ(easyNow(), easy.at(1));
}

TEST_F(MainMenu, TheBackKeyOnTheMainScreenLogsOneAndQuits) {
  openMenu();
  key(Key::Escape, true);
  EXPECT_TRUE(logged("1"));
  EXPECT_TRUE(e().quitRequested());
}

TEST_F(MainMenu, TheBackKeyClosesTheFivePopupsButNotTheRatingOnesAndWaitsForItsRelease) {
  openMenu();
  click("Canvas/Main/BtnPlay");
  for (const char* p : {"PopEasy", "PopNormal", "PopComingSoon", "PopOpenNormal", "PopRate", "PopRate2"})
    at(std::string("Canvas/") + p)->setActive(true);
  key(Key::Escape, true);
  for (const char* p : {"PopSLM", "PopEasy", "PopNormal", "PopComingSoon", "PopOpenNormal"}) EXPECT_FALSE(shown(std::string("Canvas/") + p)) << p;
  EXPECT_TRUE(shown("Canvas/PopRate"));
  EXPECT_TRUE(shown("Canvas/PopRate2"));
  EXPECT_TRUE(menu().backQuits());
  test::frames(e(), 10);  // still held
  EXPECT_FALSE(e().quitRequested());
  EXPECT_FALSE(logged("1"));
  // Once the rating popups are closed (their "Later"), the back key on the main screen quits.
  click("Canvas/PopRate/Frame/BtnLater");
  click("Canvas/PopRate2/Frame/BtnLater");
  key(Key::Escape, false);
  key(Key::Escape, true);
  EXPECT_TRUE(e().quitRequested());
}

TEST_F(MainMenu, AVideoOpensALockForThisVisitOnly) {
  openMenu();
  openSelect(true);
  click(slot(true, 2, "Lock"));
  ASSERT_EQ(host->callsOf("ShowVideo").size(), 1u);
  // Plays the part of the platform reporting a finished video. The lock opens through this reply,
  // not through the click.
  host->callBack("ShowADManager", "RewardCallBack");
  test::frames(e());
  EXPECT_EQ(openLevels(true), (std::vector<int>{1, 2}));
  EXPECT_EQ(store().get("saveEasyModeScence"), 1);  // nothing stored
  // Scene 1 is the menu itself. Loading it again rebuilds the locks from the store, which still
  // holds 1, so level 2 is closed once more.
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_EQ(openLevels(true), std::vector<int>{1});
}

TEST_F(MainMenu, AVideoClosedEarlyLeavesTheLockAndItsRewardNeverReachesALaterVisit) {
  makeEngine();
  // Progress 21 opens the normal mode; without it the click on BtnNormal would lead to the notice
  // and openSelect() would fail.
  store().set("saveEasyModeScence", 21);
  openMenu();
  openSelect(false);
  click(slot(false, 5, "Lock"));
  ASSERT_EQ(host->callsOf("ShowVideo").size(), 1u);
  test::frames(e(), 5);  // no reward comes
  EXPECT_EQ(openLevels(false), std::vector<int>{1});
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  // The reward of the first visit arrives during the second. It must be dropped with a log line,
  // not run on objects of the scene that has ended, and not open a lock of the new one.
  host->callBack("ShowADManager", "RewardCallBack");
  test::frames(e());
  EXPECT_EQ(openLevels(false), std::vector<int>{1});
  EXPECT_TRUE(logged("reward action dropped: its scene has ended"));
}

TEST_F(MainMenu, ALockNumberOutsideTheListIsReportedAndOpensNothing) {
  openMenu();
  expectedErrors = {"no lock entry 40"};
  menu().EasyLockClick(40);
  host->callBack("ShowADManager", "RewardCallBack");
  test::frames(e());
  EXPECT_EQ(openLevels(true), std::vector<int>{1});
  bool reported = false;
  for (const auto& line : e().log().lines()) reported |= line.find("no lock entry 40") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(MainMenu, TheSoundButtonPausesAllAudioAndTheNextVisitShowsItOff) {
  openMenu();
  click("Canvas/Main/BtnSoundOn");
  EXPECT_TRUE(e().mixer().paused());
  EXPECT_FALSE(shown("Canvas/Main/BtnSoundOn"));
  EXPECT_TRUE(shown("Canvas/Main/BtnSoundOff"));
  // The pause belongs to the engine's mixer and outlives the scene, so the new menu has to read it
  // and show the matching button.
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_FALSE(shown("Canvas/Main/BtnSoundOn"));
  EXPECT_TRUE(shown("Canvas/Main/BtnSoundOff"));
  click("Canvas/Main/BtnSoundOff");
  EXPECT_FALSE(e().mixer().paused());
  EXPECT_TRUE(shown("Canvas/Main/BtnSoundOn"));
}

namespace {
// An audio output that keeps which voices play, by sound.
class VoicesOut : public platform::AudioOut {
 public:
  int play(const std::string& sound, bool, float) override {
    playing[next] = sound;
    return next++;
  }
  void stop(int voice) override { playing.erase(voice); }
  void setPaused(bool) override {}
  bool plays(const std::string& sound) const {
    for (const auto& [voice, name] : playing)
      if (name == sound) return true;
    return false;
  }
  std::map<int, std::string> playing;
  int next = 1;
};
}  // namespace

TEST_F(MainMenu, TheMusicSwitchOnTheMainScreenTurnsTheMusicOffAndOnInTheMenuAndTheLevels) {
  makeEngine();
  VoicesOut out;
  e().setAudio(&out);
  // Through the splash page, as the game starts: it brings the switch's keeper (AudioControl).
  ASSERT_EQ(e().loadSceneNow(0), std::nullopt);
  for (int i = 0; i < 300 && e().activeSceneIndex() != 1; ++i) test::frames(e());
  ASSERT_EQ(e().activeSceneIndex(), 1);
  test::frames(e());
  auto face = [&] { return at("Canvas/Main/BtnMusic")->getComponent<platform::Image>()->sprite; };
  ASSERT_TRUE(out.plays("music"));
  EXPECT_EQ(face(), "iconMusicOn");
  click("Canvas/Main/BtnMusic");
  EXPECT_FALSE(AudioControl::enbaleSound);
  EXPECT_EQ(face(), "iconMusicOff");
  EXPECT_FALSE(out.plays("music"));
  EXPECT_FALSE(e().mixer().paused()) << "the sound button's pause of all audio is another switch";
  // A level opened while it is off starts without its music; so does the next visit of the menu.
  ASSERT_EQ(e().loadSceneNow(2), std::nullopt);
  test::frames(e(), 3);
  EXPECT_FALSE(out.plays("music"));
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e(), 3);
  EXPECT_FALSE(out.plays("music"));
  EXPECT_EQ(face(), "iconMusicOff");
  click("Canvas/Main/BtnMusic");
  EXPECT_TRUE(AudioControl::enbaleSound);
  EXPECT_EQ(face(), "iconMusicOn");
  EXPECT_TRUE(out.plays("music"));
  EXPECT_TRUE(logged("theem dong mo am thanh bg vao"));
  e().setAudio(nullptr);
}

TEST_F(MainMenu, TheLanguageSwitchChangesEveryLabelAtOnceAndIsSaved) {
  openMenu();
  click("Canvas/Main/Language/English");
  EXPECT_EQ(store().get("language"), 1);
  // Read without loading the scene again: the labels on screen must follow the click itself.
  EXPECT_EQ(at("Canvas/Main/BtnPlay/Label")->getComponent<platform::Text>()->text, "Play");
  click("Canvas/Main/Language/Chinese");
  EXPECT_EQ(store().get("language"), 0);
  EXPECT_EQ(at("Canvas/Main/BtnPlay/Label")->getComponent<platform::Text>()->text, "开始游戏");
}

TEST_F(MainMenu, EveryLabelHasBothLanguages) {
  openMenu();
  for (const auto& o : e().scene().objects())
    if (auto* t = o->getComponent<platform::Text>(); t && !t->key.empty()) {
      // A text equal to its key is taken as a missing translation. Labels without a key are
      // skipped above, as they hold fixed or computed text.
      for (int language : {0, 1}) EXPECT_NE(e().strings().text(t->key, language), t->key) << o->path();
    }
}

TEST_F(MainMenu, TheKeyboardMovesAFocusOverWhatAFingerCouldPressAndReturnPressesIt) {
  openMenu();
  menuKeyboard& keys = *at("Menu")->getComponent<menuKeyboard>();
  // Press and release together, so that the next tap of the same key counts as a new press.
  auto tapKey = [&](int code) {
    key(code, true);
    key(code, false);
  };
  EXPECT_FALSE(shown("Canvas/FocusRing"));
  tapKey(Key::Right);  // the first key only shows the focus, on the screen's first button
  EXPECT_TRUE(shown("Canvas/FocusRing"));
  ASSERT_NE(keys.focused(), nullptr);
  EXPECT_EQ(keys.focused()->path(), "Canvas/Main/BtnPlay");
  tapKey(Key::Down);
  // Which button lies below Play is left open. What matters is that the focus moves away and that
  // Up brings it back.
  EXPECT_NE(keys.focused()->path(), "Canvas/Main/BtnPlay");
  tapKey(Key::Up);
  EXPECT_EQ(keys.focused()->path(), "Canvas/Main/BtnPlay");
  tapKey(Key::Return);
  ASSERT_TRUE(shown("Canvas/PopSLM"));
  // With the mode popup open, only its buttons can take the focus.
  EXPECT_EQ(keys.focused()->path(), "Canvas/PopSLM/Frame/BtnEasy");
  // Goes in every direction, including twice to the right, to try to push the focus past the
  // popup's edge onto the main screen behind it.
  for (int code : {Key::Left, Key::Down, Key::Up, Key::Right, Key::Right}) {
    tapKey(code);
    EXPECT_TRUE(keys.focused()->transform().isChildOf(at("Canvas/PopSLM"))) << keys.focused()->path();
  }
  // Two steps left reach the leftmost button from wherever the loop ended, so the Return below
  // opens the easy mode.
  tapKey(Key::Left);
  tapKey(Key::Left);
  EXPECT_EQ(keys.focused()->path(), "Canvas/PopSLM/Frame/BtnEasy");
  tapKey(Key::Return);
  EXPECT_TRUE(shown("Canvas/PopEasy"));
  // The focus does not stay on the button of the closed popup; it moves to the first level of the
  // select that has just opened.
  EXPECT_EQ(keys.focused()->path(), slot(true, 1, "Level"));
  // A pointer press puts the ring away until the next key.
  e().post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, {5, 5}));
  e().post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, {5, 5}));
  // Posted events are handled in a frame, so one has to pass before the ring is checked.
  test::frames(e());
  EXPECT_FALSE(shown("Canvas/FocusRing"));
}
