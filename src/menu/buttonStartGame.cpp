// SPDX-License-Identifier: MIT
#include "menu/buttonStartGame.h"

#include "menu/LevelScenes.h"
#include "menu/MenuReturn.h"
#include "menu/Progress.h"
#include "platform/engine/Engine.h"
#include "publisher/ADManager.h"

void buttonStartGame::describe(platform::TypeBuilder<buttonStartGame>& t) {
  t.field("popSLM", &buttonStartGame::popSLM)
      .field("popUpSLEasy", &buttonStartGame::popUpSLEasy)
      .field("popUpSLNormal", &buttonStartGame::popUpSLNormal)
      .field("popCommingSoon", &buttonStartGame::popCommingSoon)
      .field("popOpenNor", &buttonStartGame::popOpenNor)
      .field("popRate", &buttonStartGame::popRate)
      .field("popRate2", &buttonStartGame::popRate2)
      .field("btnOnS", &buttonStartGame::btnOnS)
      .field("btnOffS", &buttonStartGame::btnOffS)
      .field("clockE", &buttonStartGame::clockE)
      .field("buttonLVE", &buttonStartGame::buttonLVE)
      .field("clock", &buttonStartGame::clock)
      .field("buttonLV", &buttonStartGame::buttonLV)
      .field("selectEasylv1tolv10", &buttonStartGame::selectEasylv1tolv10)
      .field("selectEasylv11tolv20", &buttonStartGame::selectEasylv11tolv20)
      .field("selectlv1to10", &buttonStartGame::selectlv1to10)
      .field("selectlv11to20", &buttonStartGame::selectlv11to20)
      .field("selectlv21to30", &buttonStartGame::selectlv21to30)
      .field("buttonNextEasy", &buttonStartGame::buttonNextEasy)
      .field("buttonPreviewEasy", &buttonStartGame::buttonPreviewEasy)
      .field("buttonNextNormal", &buttonStartGame::buttonNextNormal)
      .field("buttonPreviewNormal", &buttonStartGame::buttonPreviewNormal)
      .field("audioClick", &buttonStartGame::audioClick)
      .field("audioClickLv", &buttonStartGame::audioClickLv)
      .field("easyCount", &buttonStartGame::easyCount)
      .field("normalCount", &buttonStartGame::normalCount)
      .op("btnPlay", &buttonStartGame::btnPlay)
      .op("noThank", &buttonStartGame::noThank)
      .op("playEasyMode", &buttonStartGame::playEasyMode)
      .op("playNormalMode", &buttonStartGame::playNormalMode)
      .op("commingSoon", &buttonStartGame::commingSoon)
      .op("btnNext", &buttonStartGame::btnNext)
      .op("btnPreview", &buttonStartGame::btnPreview)
      .op("btnNextEasy", &buttonStartGame::btnNextEasy)
      .op("btnPreviewEasy", &buttonStartGame::btnPreviewEasy)
      .op("Onsound", &buttonStartGame::Onsound)
      .op("OffSound", &buttonStartGame::OffSound)
      .op("Rate", &buttonStartGame::Rate)
      .op("lv1", &buttonStartGame::lv1)
      .op("lv1Normal", &buttonStartGame::lv1Normal)
      .op("buyRemoveAds", &buttonStartGame::buyRemoveAds)
      .op("selectLV", &buttonStartGame::selectLV)
      .op("EasyLockClick", &buttonStartGame::EasyLockClick)
      .op("NormalLockClick", &buttonStartGame::NormalLockClick)
      .op("EasyLock", &buttonStartGame::EasyLock)
      .op("NormalLock", &buttonStartGame::NormalLock);
}

void buttonStartGame::onStart() {
  showLocks();
  index = 1;
  indexEasy = 1;
  engine().time().setTimeScale(1);
  Bg = true;
  if (engine().mixer().paused()) {
    btnOnS->setActive(false);
    btnOffS->setActive(true);
  }
  pressed = false;
  if (MenuReturn::inGame) {
    indexEasy = 2;
    popUpSLEasy->setActive(true);
    // The easy select is open: the back key closes it rather than quitting. The flag has done
    // its work: later visits open on the main screen.
    Bg = false;
    MenuReturn::inGame = false;
  }
  showComingSoon();
}

void buttonStartGame::showComingSoon() {
  auto mark = [this](std::vector<ObjectRef>& locks, std::vector<ObjectRef>& buttons, int (*sceneOf)(int), int& inBuild) {
    // Level 1 of the mode has no entry: entry j is level j + 2.
    inBuild = LevelScenes::available(engine(), sceneOf(1)) ? 1 : 0;
    for (std::size_t j = 0; j < std::min(locks.size(), buttons.size()); ++j) {
      if (LevelScenes::available(engine(), sceneOf(static_cast<int>(j) + 2))) {
        ++inBuild;
        continue;
      }
      // No lock and no video for a level that is not there: the slot says it is coming.
      locks[j]->setActive(false);
      buttons[j]->setActive(true);
      if (platform::GameObject* badge = buttons[j]->transform().find(kComingSoonBadge)) badge->setActive(true);
    }
  };
  mark(clockE, buttonLVE, &Progress::easyScene, easyLevels_);
  mark(clock, buttonLV, &Progress::normalScene, normalLevels_);
}

void buttonStartGame::showCounts() {
  auto show = [this](platform::Ref<platform::Text>& label, int levels) {
    platform::Text* t = label.get();
    if (!t) return;
    std::string text = engine().word("mode.levelCount");
    if (const auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(levels));
    if (t->text != text) t->text = text;
  };
  show(easyCount, easyLevels_);
  show(normalCount, normalLevels_);
}

bool buttonStartGame::popupOpen() const {
  for (const ObjectRef* p : {&popSLM, &popUpSLEasy, &popUpSLNormal, &popCommingSoon, &popOpenNor, &popRate, &popRate2})
    if (const platform::GameObject* o = p->get(); o && o->activeSelf()) return true;
  return false;
}

void buttonStartGame::showLocks() {
  platform::SettingsStore& store = engine().settings();
  // This has to come before the entry tests: it writes the missing defaults they read, and its
  // flags tell which progress keys existed before that.
  const Progress::LockGroups shown = Progress::menuFirstFrame(store);
  // A lock that stays closed is left as the scene placed it.
  if (shown.easy)
    for (int j = 0; j < static_cast<int>(clockE.size()); ++j)
      if (Progress::easyEntryOpen(store, j)) EasyLock(std::to_string(j));
  if (shown.normal)
    for (int j = 0; j < static_cast<int>(clock.size()); ++j)
      if (Progress::normalEntryOpen(store, j)) NormalLock(std::to_string(j));
}

void buttonStartGame::onFrame() {
  platform::Input& input = engine().input();
  if (input.keyPressed(platform::Key::Escape) && !pressed) {
    pressed = true;
    // Never quit from under a popup: the rating popups are opened without leaving the main
    // screen, and the back key leaves them open.
    if (Bg && !popupOpen()) {
      engine().log().write("1");
      engine().quit();
    } else {
      closePopups();
      Bg = true;
    }
  }
  if (input.keyReleased(platform::Key::Escape)) pressed = false;
  showPages();
  showCounts();
}

// Applies both page numbers every frame, so the handlers need only change a number. The first page
// hides the preview button and the last hides the next button; the handlers leave it to this to
// keep index within 1 to 3 and indexEasy within 1 to 2. Another number leaves the objects as they
// are.
void buttonStartGame::showPages() {
  auto show = [](ObjectRef& o, bool on) { o->setActive(on); };
  switch (index) {
    case 1:
      show(buttonNextNormal, true), show(buttonPreviewNormal, false);
      show(selectlv1to10, true), show(selectlv11to20, false), show(selectlv21to30, false);
      break;
    case 2:
      show(buttonNextNormal, true), show(buttonPreviewNormal, true);
      show(selectlv1to10, false), show(selectlv11to20, true), show(selectlv21to30, false);
      break;
    case 3:
      show(buttonNextNormal, false), show(buttonPreviewNormal, true);
      show(selectlv1to10, false), show(selectlv11to20, false), show(selectlv21to30, true);
      break;
    default: break;
  }
  switch (indexEasy) {
    case 1:
      show(buttonNextEasy, true), show(buttonPreviewEasy, false);
      show(selectEasylv1tolv10, true), show(selectEasylv11tolv20, false);
      break;
    case 2:
      show(buttonNextEasy, false), show(buttonPreviewEasy, true);
      show(selectEasylv1tolv10, false), show(selectEasylv11tolv20, true);
      break;
    default: break;
  }
}

void buttonStartGame::click() { audioClick->play(); }

// Leaves Bg alone; the callers set it to true themselves once the popups are closed.
void buttonStartGame::closePopups() {
  popSLM->setActive(false);
  popUpSLNormal->setActive(false);
  popUpSLEasy->setActive(false);
  popCommingSoon->setActive(false);
  popOpenNor->setActive(false);
}

void buttonStartGame::btnPlay() {
  click();
  popSLM->setActive(true);
  // From here the back key closes the popups instead of quitting. playEasyMode and playNormalMode
  // rely on this, as they swap popups without touching Bg.
  Bg = false;
}

void buttonStartGame::noThank() {
  click();
  closePopups();
  Bg = true;
}

void buttonStartGame::playEasyMode() {
  click();
  popSLM->setActive(false);
  popUpSLEasy->setActive(true);
}

void buttonStartGame::playNormalMode() {
  click();
  // Reading the key alone is enough: showLocks has already had it set to 1 at the menu's start if
  // E was above 20.
  if (engine().settings().get(Progress::kNormalModeOpenKey) == 1) {
    popSLM->setActive(false);
    popUpSLNormal->setActive(true);
  } else {
    popOpenNor->setActive(true);
    popSLM->setActive(false);
  }
}

// Plays no click of its own, since startLevel calls it after its callers have played theirs.
void buttonStartGame::commingSoon() { popCommingSoon->setActive(true); }

void buttonStartGame::btnNext() {
  click();
  ++index;
}

void buttonStartGame::btnPreview() {
  click();
  --index;
}

void buttonStartGame::btnNextEasy() {
  click();
  ++indexEasy;
}

void buttonStartGame::btnPreviewEasy() {
  click();
  --indexEasy;
}

// Swaps the faces by hand, because onStart matches them to the mixer only once.
void buttonStartGame::Onsound() {
  click();
  engine().mixer().setPaused(true);
  btnOnS->setActive(false);
  btnOffS->setActive(true);
}

void buttonStartGame::OffSound() {
  click();
  engine().mixer().setPaused(false);
  btnOnS->setActive(true);
  btnOffS->setActive(false);
}

void buttonStartGame::Rate() {
  click();
  popRate->setActive(true);
}

// The availability test comes first so that a scene index without a level map shows the popup and
// the menu stays loaded.
void buttonStartGame::startLevel(int sceneIndex) {
  if (!LevelScenes::available(engine(), sceneIndex)) {
    commingSoon();
    return;
  }
  engine().loadScene(sceneIndex);
}

void buttonStartGame::lv1() {
  audioClickLv->play();
  // This is scene 2. The rating gate concerns scene 12 alone, so it needs no test here.
  startLevel(Progress::easyScene(1));
}

void buttonStartGame::lv1Normal() {
  audioClickLv->play();
  startLevel(Progress::normalScene(1));
}

void buttonStartGame::buyRemoveAds() { click(); }

// Takes a scene index, not a level number: 12 is easy level 11, the gated one, and 22 is normal
// level 1. While the gate is closed, popRate2 appears and nothing loads.
void buttonStartGame::selectLV(int levelindex) {
  click();
  if (levelindex == Progress::kRateGateScene && Progress::rateGateClosed(engine().settings())) {
    popRate2->setActive(true);
    return;
  }
  startLevel(levelindex);
}

void buttonStartGame::EasyLockClick(int num) { pendUnlock(num, &buttonStartGame::EasyLock); }

void buttonStartGame::NormalLockClick(int num) { pendUnlock(num, &buttonStartGame::NormalLock); }

// The action may run after this call has returned, so it captures copies of the entry text and the
// method pointer, and a Ref in place of a bare this. The number is not checked here but in
// openLock, when the reward arrives.
void buttonStartGame::pendUnlock(int num, void (buttonStartGame::*unlock)(const std::string&)) {
  platform::Ref<buttonStartGame> self(this);
  const std::string entry = std::to_string(num);
  // Held by the menu: a reward that comes after the menu has been left opens nothing.
  ADManager::Instance(scene()).SetAction(RewardAction::heldBy(gameObject(), [self, entry, unlock] {
    if (buttonStartGame* menu = self.get()) (menu->*unlock)(entry);
  }));
}

namespace {
// Opens the lock entry named by num (its number as decimal text): the lock hides, its level button
// shows. A number outside the lists is an error the caller's guard logs.
void openLock(const std::string& num, std::vector<buttonStartGame::ObjectRef>& locks, std::vector<buttonStartGame::ObjectRef>& buttons) {
  // Text that does not start with a number makes stoi throw, before any object has changed.
  const int n = std::stoi(num);
  // Both lists are indexed, so the shorter one sets the bound. With 19 locks and 18 buttons, entry
  // 18 throws here, before its lock could hide with no button to show.
  if (n < 0 || static_cast<std::size_t>(n) >= std::min(locks.size(), buttons.size())) throw std::out_of_range("no lock entry " + num);
  locks[static_cast<std::size_t>(n)]->setActive(false);
  buttons[static_cast<std::size_t>(n)]->setActive(true);
}
}  // namespace

// Changes only what is displayed and stores nothing, so the next start of the menu goes by the
// saved progress again.
void buttonStartGame::EasyLock(const std::string& num) { openLock(num, clockE, buttonLVE); }

void buttonStartGame::NormalLock(const std::string& num) { openLock(num, clock, buttonLV); }
