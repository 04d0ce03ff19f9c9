// The main menu as the game ships it: its first frame writes the defaults and shows the locks the
// progress opens, its popups, pages, level buttons, the rating gate, locks opened by a video for
// the visit, the sound button and the back key.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/InputManager.h"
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
  /// The levels of a mode whose button is shown and whose lock is hidden.
  std::vector<int> openLevels(bool easy) {
    std::vector<int> open;
    for (int level = 1; level <= (easy ? 20 : 30); ++level) {
      const bool button = shown(slot(easy, level, "Level"));
      const bool lock = level > 1 && shown(slot(easy, level, "Lock"));
      if (button && !lock) open.push_back(level);
    }
    return open;
  }
};

std::vector<int> upTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST_F(MainMenu, AFreshStoreOpensOnlyTheFirstLevelOfEachModeWithTheNormalModeClosedAndThreeItems) {
  openMenu();
  EXPECT_EQ(store().all(),
            (std::map<std::string, int>{{"itemSkip", 3}, {"saveEasyModeScence", 1}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}}));
  EXPECT_EQ(openLevels(true), std::vector<int>{1});
  EXPECT_EQ(openLevels(false), std::vector<int>{1});
  EXPECT_EQ(e().time().timeScale(), 1);
  EXPECT_TRUE(menu().backQuits());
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
  EXPECT_EQ(openLevels(false), upTo(30));
}

TEST_F(MainMenu, StoredProgressOpensTheLevelsUpToIt) {
  makeEngine();
  store().set("saveEasyModeScence", 5);
  store().set("saveNormalModeScence", 112);
  openMenu();
  EXPECT_EQ(openLevels(true), upTo(5));
  EXPECT_EQ(openLevels(false), upTo(12));
}

TEST_F(MainMenu, TheNormalModeOpensOnceTheEasyProgressPassesTwenty) {
  for (auto [easy, open] : {std::pair{20, 0}, std::pair{21, 1}}) {
    SCOPED_TRACE(easy);
    engine.reset();
    makeEngine();
    store().set("saveEasyModeScence", easy);
    openMenu();
    EXPECT_EQ(store().get("OpenNormalMode"), open);
    click("Canvas/Main/BtnPlay");
    click("Canvas/PopSLM/Frame/BtnNormal");
    EXPECT_EQ(shown("Canvas/PopNormal"), open == 1);
    EXPECT_EQ(shown("Canvas/PopOpenNormal"), open == 0);
    EXPECT_FALSE(shown("Canvas/PopSLM"));
  }
}

TEST_F(MainMenu, PlayOpensTheModePopupAndEasyOpensItsLevelSelect) {
  openMenu();
  EXPECT_FALSE(shown("Canvas/PopSLM"));
  click("Canvas/Main/BtnPlay");
  EXPECT_TRUE(shown("Canvas/PopSLM"));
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
    makeEngine({2, 12});
    if (gateClosed) store().set("rateOpenMap", 1);
    openMenu();
    menu().selectLV(12);
    test::frames(e());
    ASSERT_EQ(e().activeSceneIndex(), gateClosed ? 1 : 12);
    if (gateClosed) {
      EXPECT_TRUE(shown("Canvas/PopRate2"));
    }
  }
}

TEST_F(MainMenu, ALevelTheBuildDoesNotHoldSaysComingSoonAndLoadsNothing) {
  makeEngine({2, 3});
  store().set("saveEasyModeScence", 21);
  store().set("saveNormalModeScence", 130);
  openMenu();
  // Easy level 3 is scene 4, which this build lacks; normal level 1 is scene 22.
  openSelect(true);
  click(slot(true, 3, "Level"));
  EXPECT_TRUE(shown("Canvas/PopComingSoon"));
  EXPECT_EQ(e().activeSceneIndex(), 1);
  EXPECT_TRUE(host->callsOf("ShowStartGame").empty());
  click("Canvas/PopComingSoon/Frame/BtnOK");
  EXPECT_FALSE(shown("Canvas/PopComingSoon"));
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
  EXPECT_EQ(e().activeSceneIndex(), 3);
}

TEST_F(MainMenu, InGameOpensTheEasySelectOnItsSecondPage) {
  makeEngine();
  InputManager::inGame = true;
  openMenu();
  EXPECT_TRUE(shown("Canvas/PopEasy"));
  EXPECT_EQ(menu().easyPage(), 2);
  EXPECT_TRUE(shown("Canvas/PopEasy/Frame/Page2"));
  EXPECT_FALSE(shown("Canvas/PopEasy/Frame/Page1"));
  EXPECT_TRUE(shown("Canvas/PopEasy/Frame/BtnPreview"));
  EXPECT_FALSE(shown("Canvas/PopEasy/Frame/BtnNext"));
}

TEST_F(MainMenu, ThePagesFollowTheirTables) {
  openMenu();
  // index: next, preview, page 1, 2, 3 shown
  const std::map<int, std::vector<bool>> normal{
      {1, {true, false, true, false, false}}, {2, {true, true, false, true, false}}, {3, {false, true, false, false, true}}};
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
    if (page < 3) menu().btnNext(), test::frames(e());
  }
  // The arrows have no bounds: a fourth page changes nothing that is shown.
  menu().btnNext();
  test::frames(e());
  EXPECT_EQ(menu().normalPage(), 4);
  EXPECT_EQ(normalNow(), normal.at(3));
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
  key(Key::Escape, false);
  key(Key::Escape, true);
  EXPECT_TRUE(e().quitRequested());
}

TEST_F(MainMenu, AVideoOpensALockForThisVisitOnly) {
  openMenu();
  openSelect(true);
  click(slot(true, 2, "Lock"));
  ASSERT_EQ(host->callsOf("ShowVideo").size(), 1u);
  host->callBack("ShowADManager", "RewardCallBack");
  test::frames(e());
  EXPECT_EQ(openLevels(true), (std::vector<int>{1, 2}));
  EXPECT_EQ(store().get("saveEasyModeScence"), 1);  // nothing stored
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_EQ(openLevels(true), std::vector<int>{1});
}

TEST_F(MainMenu, AVideoClosedEarlyLeavesTheLockAndItsRewardNeverReachesALaterVisit) {
  makeEngine();
  store().set("saveEasyModeScence", 21);
  openMenu();
  openSelect(false);
  click(slot(false, 5, "Lock"));
  ASSERT_EQ(host->callsOf("ShowVideo").size(), 1u);
  test::frames(e(), 5);  // no reward comes
  EXPECT_EQ(openLevels(false), std::vector<int>{1});
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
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
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_FALSE(shown("Canvas/Main/BtnSoundOn"));
  EXPECT_TRUE(shown("Canvas/Main/BtnSoundOff"));
  click("Canvas/Main/BtnSoundOff");
  EXPECT_FALSE(e().mixer().paused());
  EXPECT_TRUE(shown("Canvas/Main/BtnSoundOn"));
}

TEST_F(MainMenu, TheLanguageSwitchChangesEveryLabelAtOnceAndIsSaved) {
  openMenu();
  click("Canvas/Main/Language/English");
  EXPECT_EQ(store().get("language"), 1);
  EXPECT_EQ(at("Canvas/Main/BtnPlay/Label")->getComponent<platform::Text>()->text, "Play");
  click("Canvas/Main/Language/Chinese");
  EXPECT_EQ(store().get("language"), 0);
  EXPECT_EQ(at("Canvas/Main/BtnPlay/Label")->getComponent<platform::Text>()->text, "开始游戏");
}

TEST_F(MainMenu, EveryLabelHasBothLanguages) {
  openMenu();
  for (const auto& o : e().scene().objects())
    if (auto* t = o->getComponent<platform::Text>(); t && !t->key.empty()) {
      for (int language : {0, 1}) EXPECT_NE(e().strings().text(t->key, language), t->key) << o->path();
    }
}

TEST_F(MainMenu, TheKeyboardMovesAFocusOverWhatAFingerCouldPressAndReturnPressesIt) {
  openMenu();
  menuKeyboard& keys = *at("Menu")->getComponent<menuKeyboard>();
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
  EXPECT_NE(keys.focused()->path(), "Canvas/Main/BtnPlay");
  tapKey(Key::Up);
  EXPECT_EQ(keys.focused()->path(), "Canvas/Main/BtnPlay");
  tapKey(Key::Return);
  ASSERT_TRUE(shown("Canvas/PopSLM"));
  // With the mode popup open, only its buttons can take the focus.
  EXPECT_EQ(keys.focused()->path(), "Canvas/PopSLM/Frame/BtnEasy");
  for (int code : {Key::Left, Key::Down, Key::Up, Key::Right, Key::Right}) {
    tapKey(code);
    EXPECT_TRUE(keys.focused()->transform().isChildOf(at("Canvas/PopSLM"))) << keys.focused()->path();
  }
  tapKey(Key::Left);
  tapKey(Key::Left);
  EXPECT_EQ(keys.focused()->path(), "Canvas/PopSLM/Frame/BtnEasy");
  tapKey(Key::Return);
  EXPECT_TRUE(shown("Canvas/PopEasy"));
  EXPECT_EQ(keys.focused()->path(), slot(true, 1, "Level"));
  // A pointer press puts the ring away until the next key.
  e().post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, {5, 5}));
  e().post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, {5, 5}));
  test::frames(e());
  EXPECT_FALSE(shown("Canvas/FocusRing"));
}
