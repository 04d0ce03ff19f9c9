// SPDX-License-Identifier: MIT
// The level flow manager: swapping, the back key and the pause button against the popups, the win
// with its recorded progress and delayed victory popup, and the Next button at the rating gate.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/LevelFixture.h"

namespace {

using LevelFlow = test::LevelFixture;
using platform::PlatformEvent;
using Kind = PlatformEvent::Kind;

// Plays whole stretches of a level through its controls and its manager, and checks which popup,
// scene, time scale and stored setting result. The tests start a level, post key or click events
// or call the manager directly, and run frames before looking. `InputManager::fire` and
// `InputManager::inGame` are static, so they outlive a scene, which the replay test relies on.
// Tests that loop over cases drop the engine before each one, so popups and stopped time don't
// leak into the next.
constexpr const char* kSwap = "Level/Controls/ButtonSwap";

// Presses the swap control for `frames` frames, then releases it and lets it settle.
void pressSwap(test::LevelFixture& f, int frames) {
  f.e().post(PlatformEvent::control(Kind::Press, kSwap));
  f.run(frames);
  f.e().post(PlatformEvent::control(Kind::Release, kSwap));
  // A released control shows Released for one frame and None after that; the wait lets the next
  // press count as a new one.
  f.run(3);
}

TEST_F(LevelFlow, SwapNeedsAPressLongerThanOneFrameAndSwapsOncePerPress) {
  startLevel();
  ASSERT_FALSE(InputManager::fire) << "the first level after start steers the ice character";
  // One frame only reaches PressedDown, so the flag stays false; the two-frame press below reaches
  // Held and turns it true.
  pressSwap(*this, 1);
  EXPECT_FALSE(InputManager::fire);
  pressSwap(*this, 2);
  EXPECT_TRUE(InputManager::fire);
  pressSwap(*this, 90);
  EXPECT_FALSE(InputManager::fire) << "a long press swaps exactly once";
  // The Tab key presses the control as a finger would.
  e().post(PlatformEvent::key(platform::Key::Tab, true));
  run(5);
  e().post(PlatformEvent::key(platform::Key::Tab, false));
  run(3);
  EXPECT_TRUE(InputManager::fire);
}

TEST_F(LevelFlow, TheIndicatorsAndArrowsFollowTheSteeredCharacter) {
  startLevel();
  // Reads the scene anew at each call, in the order red image, blue image, Fire's arrow, Ice's
  // arrow. Red goes with Fire and blue with Ice.
  auto shown = [&] {
    return std::vector<bool>{active("Level/CanvasController/ImaRed"), active("Level/CanvasController/ImaBlue"),
                             fire().transform().find("Arrow")->activeInHierarchy(), ice().transform().find("Arrow")->activeInHierarchy()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true}));
  pressSwap(*this, 2);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(LevelFlow, NoSwapOnceOneCharacterHasLeft) {
  startLevel();
  fire().setActive(false);
  // Five frames would be enough for a swap, so only the missing character can prevent it.
  pressSwap(*this, 5);
  EXPECT_FALSE(InputManager::fire);
}

TEST_F(LevelFlow, TheBackKeyOpensThePauseOnlyWhileNoBlockingPopupIsOpen) {
  struct Case {
    const char* open;  // popup open before the key, or nullptr
    bool pauses;
  };
  const Case cases[] = {{nullptr, true}, {"PopGameOver", false}, {"PopVic", false}, {"popUpHoiSinh", false}, {"PopRemoveAds", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open ? c.open : "no popup");
    engine.reset();
    startLevel();
    // The popup is switched on directly, without the event that would normally open it. Time
    // therefore still runs at 1, and a scale of 0 can only come from the pause.
    if (c.open) object(test::inCanvas(c.open)).setActive(true);
    e().post(PlatformEvent::key(platform::Key::Escape, true));
    run(2);
    EXPECT_EQ(active(test::inCanvas("PopPause")), c.pauses);
    EXPECT_EQ(e().time().timeScale(), c.pauses ? 0.0f : 1.0f);
    EXPECT_EQ(hostCalls("ShowPause"), 0) << "the back key never asks the host";
  }
}

TEST_F(LevelFlow, PauseWhileTheRevivalOfferIsOpenAsksTheHostButOpensNothing) {
  startLevel();
  manager().die();
  ASSERT_TRUE(active(test::inCanvas("popUpHoiSinh")));
  // Unlike the back key, the button asks the host for `ShowPause` even when the pause popup stays
  // shut.
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("ButtonPause")));
  run(2);
  EXPECT_EQ(hostCalls("ShowPause"), 1);
  EXPECT_FALSE(active(test::inCanvas("PopPause")));
  EXPECT_EQ(e().time().timeScale(), 0.0f);
}

// The pause button is drawn as a small disc in the HUD's row, but a finger anywhere in its corner
// takes it; a touch beside the corner is play.
TEST_F(LevelFlow, TheSmallPauseDiscHasAFingerSizedTargetInItsCorner) {
  struct Case {
    const char* where;
    platform::Vec2 at;
    bool pauses;
  };
  for (const Case& c : {Case{"the disc's centre", {}, true}, Case{"the screen's corner", {1278, 2}, true}, Case{"under the disc", {1215, 80}, true},
                        Case{"beside the corner", {1180, 100}, false}}) {
    SCOPED_TRACE(c.where);
    engine.reset();
    startLevel();
    const platform::Vec2 at = c.at.x > 0 ? c.at : object(test::inCanvas("ButtonPause/Disc")).getComponent<platform::UIRect>()->screenRect().center();
    e().post(PlatformEvent::pointer(Kind::PointerDown, at));
    e().post(PlatformEvent::pointer(Kind::PointerUp, at));
    run(2);
    EXPECT_EQ(active(test::inCanvas("PopPause")), c.pauses);
  }
}

TEST_F(LevelFlow, PauseAndResumeStopAndRestartTime) {
  startLevel();
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("ButtonPause")));
  run(2);
  EXPECT_TRUE(active(test::inCanvas("PopPause")));
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  // This click arrives while the time scale is 0, so the controls have to work with time stopped.
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("PopPause/ImageKhung/BtnResume")));
  run(2);
  EXPECT_FALSE(active(test::inCanvas("PopPause")));
  EXPECT_EQ(e().time().timeScale(), 1.0f);
}

// Frames from the "win" log line to the victory popup, with an optional pause of `pauseFrames`.
int framesFromWinToVictory(test::LevelFixture& f, int pauseFrames) {
  f.takeAllDiamonds();
  f.enterDoor(f.fire());
  f.enterDoor(f.ice());
  // Counting starts at the log line, not at the door, so the time spent getting there doesn't
  // enter the result.
  EXPECT_TRUE(f.runUntil([&] { return f.logHas("win"); }));
  if (pauseFrames > 0) {
    f.e().post(PlatformEvent::control(Kind::Click, test::inCanvas("ButtonPause")));
    f.run(pauseFrames);
    f.e().post(PlatformEvent::control(Kind::Click, test::inCanvas("PopPause/ImageKhung/BtnResume")));
  }
  // The paused frames have already run, so they are counted from the start: 60 paused frames and
  // 30 of delay make 90.
  int n = pauseFrames;
  // The limit ends the loop if the popup never opens; the 1000 returned then fails the caller's
  // comparison.
  while (!f.active(test::inCanvas("PopVic")) && n < 1000) {
    f.run();
    ++n;
  }
  return n;
}

TEST_F(LevelFlow, WinningRecordsProgressAndOpensTheVictoryPopupHalfASecondLater) {
  startLevel(4);
  EXPECT_EQ(e().settings().get("saveEasyModeScence"), 1) << "a level started directly writes the menu's defaults";
  const int frames = framesFromWinToVictory(*this, 0);
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_EQ(e().settings().get("saveEasyModeScence"), 4);
  EXPECT_EQ(hostCalls("ShowDie"), 1);
  // The log says that the host's "ShowDie" advert is the end-of-level one, before the bridge's line.
  const auto& log = e().log().lines();
  const auto win = std::find(log.begin(), log.end(), "win");
  ASSERT_NE(win, log.end());
  ASSERT_GE(log.end() - win, 3);
  EXPECT_EQ(*(win + 1), InputManager::kWinAdvertLine);
  EXPECT_EQ(*(win + 2), "ShowDie调用成功");
  EXPECT_EQ(e().time().timeScale(), 1.0f) << "the level keeps running behind the victory popup";
}

TEST_F(LevelFlow, APauseBeforeTheVictoryPopupDelaysIt) {
  startLevel(4);
  const int frames = framesFromWinToVictory(*this, 60);
  // The delay stands still while the time scale is 0, so the pause adds its full length.
  EXPECT_NEAR(frames, 60 + 30, 2);
}

TEST_F(LevelFlow, NextButtonAtTheRatingGate) {
  struct Case {
    int rateOpenMap;
    int expectedScene;
    bool inGame;
  };
  for (const Case c : {Case{1, 1, true}, Case{0, 12, false}}) {
    SCOPED_TRACE("rateOpenMap " + std::to_string(c.rateOpenMap));
    engine.reset();
    // Static, so a new engine alone doesn't reset it; otherwise the first case's true could show
    // up in the second.
    InputManager::inGame = false;
    startLevel(11);
    // Stored before `btnNext` is called. With 1 the button leads from scene 11 to the menu, scene
    // 1, and with 0 to the next level, scene 12.
    e().settings().set("rateOpenMap", c.rateOpenMap);
    manager().btnNext();
    run(2);
    EXPECT_EQ(e().activeSceneIndex(), c.expectedScene);
    EXPECT_EQ(InputManager::inGame, c.inGame);
  }
}

TEST_F(LevelFlow, ReplayKeepsTheSteeredCharacterAndMakesTheOfferAgain) {
  startLevel(3);
  pressSwap(*this, 2);
  ASSERT_TRUE(InputManager::fire);
  manager().die();
  // Declining the revival offer is what brings up the game over popup with its replay button, so
  // `die` has to come first.
  manager().noHoiSinh();
  ASSERT_TRUE(active(test::inCanvas("PopGameOver")));
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("PopGameOver/ImageYesds/BtnReplay")));
  run(2);
  EXPECT_EQ(e().activeSceneIndex(), 3);
  EXPECT_TRUE(InputManager::fire);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  // `manager()` is called again instead of keeping a reference, because the replay has loaded the
  // scene anew.
  manager().die();
  EXPECT_TRUE(active(test::inCanvas("popUpHoiSinh"))) << "a fresh manager makes its one offer again";
}

}  // namespace

namespace {

TEST_F(LevelFlow, NextAndSkipAfterTheLastListedLevelGoToTheMenu) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "next");
    engine.reset();
    // Only scenes 1 and 2 are listed, so going on from 2 finds no scene 3.
    makeEngine({{1, "scenes/level-door.json"}, {2, "scenes/level-door.json"}});
    startLevel(2);
    if (skip) manager().SkipLevel_CallBack();
    else manager().btnNext();
    run(2);
    EXPECT_EQ(e().activeSceneIndex(), 1) << "no scene 3: the menu, not a dead end";
    EXPECT_EQ(e().time().timeScale(), 1.0f);
  }
}

}  // namespace

namespace {

// Past the last easy level (scene 21) lies normal level 1 (scene 22): Next and skip go there only
// when the normal mode is open, else back to the menu. Winning or skipping easy level 20 records
// progress 21, which opens it (a level started without saved progress writes the defaults first).
TEST_F(LevelFlow, NextAndSkipFromTheLastEasyLevelReachTheNormalModeOnlyOnceItIsOpen) {
  struct Case {
    const char* name;
    bool skip;
    int easyProgress;  // 0: none stored before the level starts
    int openNormalMode;
    int expectedScene;
  };
  // Progress 21 opens the way to scene 22 even with `OpenNormalMode` at 0, while progress 12 with
  // the same 0 leads back to scene 1. A skip starting from 20 records 21 first and so passes as
  // well.
  for (const Case c : {Case{"next after the win", false, 21, 0, 22}, Case{"next, the mode opened", false, 21, 1, 22},
                       Case{"next with the mode still closed", false, 12, 0, 1}, Case{"skip records the level", true, 20, 0, 22},
                       Case{"skip without saved progress", true, 0, 0, 22}}) {
    SCOPED_TRACE(c.name);
    engine.reset();
    // Built before `startLevel`, so that the scene list and the stored settings are in place when
    // the level starts.
    makeEngine({{1, "scenes/level-door.json"}, {21, "scenes/level-door.json"}, {22, "scenes/level-door.json"}});
    // With 0 the key is left out rather than stored as 0, so the level start finds no progress and
    // writes its defaults.
    if (c.easyProgress) e().settings().set("saveEasyModeScence", c.easyProgress);
    e().settings().set("OpenNormalMode", c.openNormalMode);
    startLevel(21);
    if (c.skip) manager().SkipLevel_CallBack();
    else manager().btnNext();
    run(2);
    EXPECT_EQ(e().activeSceneIndex(), c.expectedScene);
  }
}

}  // namespace
