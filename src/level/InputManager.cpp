// SPDX-License-Identifier: MIT
#include "level/InputManager.h"

#include <string>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/OpenDoor.h"
#include "menu/Progress.h"
#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "publisher/ADManager.h"

namespace {
// The straight-line step that pulls a character onto the door: far beyond any level's size, so
// it lands on the door at once.
constexpr float kDoorPull = 3000;
}  // namespace

// The four fields marked required are used every frame without a null check, whereas the glows and
// animators may stay empty.
void InputManager::describe(platform::TypeBuilder<InputManager>& t) {
  t.field("btnSwap", &InputManager::btnSwap)
      .field("txtSkipItem", &InputManager::txtSkipItem)
      .field("audioWin", &InputManager::audioWin)
      .field("audioBG", &InputManager::audioBG)
      .field("audioClick", &InputManager::audioClick)
      .field("doorF", &InputManager::doorF)
      .field("popPause", &InputManager::popPause)
      .field("popVic", &InputManager::popVic)
      .field("popGO", &InputManager::popGO)
      .field("popHS", &InputManager::popHS)
      .field("popRemoveAds", &InputManager::popRemoveAds)
      .field("popItemSkip", &InputManager::popItemSkip)
      .field("animF", &InputManager::animF)
      .field("animI", &InputManager::animI)
      .field("sangF", &InputManager::sangF)
      .field("sangI", &InputManager::sangI)
      .field("ImaRed", &InputManager::ImaRed)
      .field("ImaBlue", &InputManager::ImaBlue)
      .required("btnSwap", &InputManager::btnSwap)
      .required("txtSkipItem", &InputManager::txtSkipItem)
      .required("ImaRed", &InputManager::ImaRed)
      .required("ImaBlue", &InputManager::ImaBlue)
      .op("die", &InputManager::die)
      .op("btnPause", &InputManager::btnPause)
      .op("btnResume", &InputManager::btnResume)
      .op("btnReplay", &InputManager::btnReplay)
      .op("btnHome", &InputManager::btnHome)
      .op("btnNext", &InputManager::btnNext)
      .op("yesHoiSinh", &InputManager::yesHoiSinh)
      .op("YesHoiSinh", &InputManager::YesHoiSinh)
      .op("ReviveVideo_CallBack", &InputManager::ReviveVideo_CallBack)
      .op("noHoiSinh", &InputManager::noHoiSinh)
      .op("btnXItemSkip", &InputManager::btnXItemSkip)
      .op("btnBuyItemSkip", &InputManager::btnBuyItemSkip)
      .op("buyRemoveAds", &InputManager::buyRemoveAds)
      .op("SkipLevel_CallBack", &InputManager::SkipLevel_CallBack);
}

void InputManager::onCreate() {
  manager.reset(this);
  current.reset(this);
}

int InputManager::takenByTheDoor() const {
  const OpenDoor* door = OpenDoor::opdoor.get();
  return door ? static_cast<int>(door->fireOpenDoor) + static_cast<int>(door->iceOpenDoor) : 0;
}

// With fireLeft true the other character is Pwater, and fire becomes false. When the other one is
// gone too, fire keeps its value.
void InputManager::characterLeft(bool fireLeft) {
  if (isActive(fireLeft ? Pwater : Pfire)) fire = !fireLeft;
}

void InputManager::onStart() {
  platform::Engine& e = engine();
  e.time().setTimeScale(1);
  // Back to 0 at each level start, so a replay offers a revival again.
  counths = 0;
  levelIndex = e.activeSceneIndex();
  Pfire.reset(e.scene().findWithTag(FireController::kOwnTag));
  Pwater.reset(e.scene().findWithTag(IceController::kOwnTag));
  // The arrows are fixed parts of the characters: looked up once, not every frame.
  if (auto* c = Pfire ? Pfire->getComponent<FireController>() : nullptr) fireArrow_ = c->arrow;
  if (auto* c = Pwater ? Pwater->getComponent<IceController>() : nullptr) iceArrow_ = c->arrow;
  isCalWin = false;
  swap = true;
  // A level started without the menu (from the command line, or a level-select shortcut) still
  // needs the progress keys, or its win could never be recorded.
  if (!e.settings().has(Progress::kEasyProgressKey)) Progress::menuFirstFrame(e.settings());
}

void InputManager::onFrame() {
  txtSkipItem->text = std::to_string(engine().settings().get(Progress::kItemSkipKey));
  // Comes before swapStep, so a swap shows in the arrows and pictures one frame later.
  steerIndicators();
  swapStep();
  backKeyStep();
  OpenDoor& door = *OpenDoor::opdoor;
  // canJump and canMove go in by reference, so the pull switches off the controllers' own
  // class-wide flags. It repeats every frame while the character is active.
  if (door.fireOpenDoor && isActive(Pfire)) pullOntoDoor(Pfire.get(), sangF.get(), animF.get(), FireController::canJump, FireController::canMove);
  if (door.iceOpenDoor && isActive(Pwater)) pullOntoDoor(Pwater.get(), sangI.get(), animI.get(), IceController::canJump, IceController::canMove);
  winStep();
}

bool InputManager::isActive(const platform::Ref<platform::GameObject>& o) { return o && o->activeInHierarchy(); }

void InputManager::steerIndicators() {
  ImaBlue->setActive(!fire);
  ImaRed->setActive(fire);
  if (platform::GameObject* a = fireArrow_.get()) a->setActive(fire);
  if (platform::GameObject* a = iceArrow_.get()) a->setActive(!fire);
}

void InputManager::swapStep() {
  // The swap happens on the first frame that reads the button as held, once per press; it re-arms
  // only once the button reads None again.
  const ButtonState state = btnSwap->CurrentState;
  // A tap seen by one frame only reads PressedDown, then Released, and does not swap. With one
  // character inactive nothing swaps and the press is not used up.
  if (state == ButtonState::Held && swap && isActive(Pwater) && isActive(Pfire)) {
    fire = !fire;
    swap = false;
  }
  if (state == ButtonState::None) swap = true;
}

void InputManager::backKeyStep() {
  if (!engine().input().keyDown(platform::Key::Escape)) return;
  if (isActive(popGO) || isActive(popVic) || isActive(popHS) || isActive(popRemoveAds)) return;
  popPause->setActive(true);
  engine().time().setTimeScale(0);
}

void InputManager::pullOntoDoor(platform::GameObject* character, platform::GameObject* glow, platform::Animator* anim, bool& canJump, bool& canMove) {
  platform::Transform& t = character->transform();
  // A character 12 units away is within the step of 3000, so it lands exactly on the door, with no
  // overshoot.
  t.setPosition(platform::moveTowards(t.position(), doorF->transform().position(), kDoorPull));
  if (glow) glow->setActive(false);
  if (anim) anim->setBool("isVic", true);
  canJump = false;
  canMove = false;
}

void InputManager::winStep() {
  if (OpenDoor::opdoor->openFire) win = true;
  if (!win || isCalWin) return;
  platform::SettingsStore& store = engine().settings();
  store.save();
  // Without the key nothing is recorded and isCalWin stays false, so the next frame tries again.
  if (!store.has(Progress::kEasyProgressKey)) return;
  Progress::recordLevelProgress(store, engine().activeSceneIndex());
  // Set as soon as the win is recorded: win stays true, and each later frame would otherwise
  // record it and start the routine again.
  isCalWin = true;
  engine().startRoutine(*this, victory());
}

platform::Routine InputManager::victory() {
  engine().log().write("win");
  // The host has one end-of-level advert, named after a death; a win asks for it too. Said here,
  // so that the bridge's "ShowDie" line after a win does not read as a death.
  engine().log().write(kWinAdvertLine);
  ADManager::Instance(scene()).ShowDie();
  audioWin->play();
  audioBG->stop();
  co_await platform::WaitSeconds{0.5f};
  popVic->setActive(true);
}

void InputManager::die() {
  ADManager::Instance(scene()).ShowDie();
  engine().log().write("111");
  // Two characters dying together spend one offer: the first call opens popHS and sets counths to
  // 1, and the second finds it open and changes no popup. A later death, after a revival, finds
  // counths at 1 and gets popGO.
  if (!isActive(popHS) && !isActive(popGO)) {
    if (counths == 0) {
      counths = 1;
      popHS->setActive(true);
    } else {
      popHS->setActive(false);
      popGO->setActive(true);
    }
  }
  engine().time().setTimeScale(0);
}

void InputManager::click() { audioClick->play(); }

void InputManager::btnPause() {
  click();
  ADManager::Instance(scene()).ShowPause();
  if (isActive(popGO) || isActive(popVic) || isActive(popHS)) return;
  popPause->setActive(true);
  engine().time().setTimeScale(0);
}

void InputManager::btnResume() {
  click();
  popPause->setActive(false);
  engine().time().setTimeScale(1);
}

void InputManager::btnReplay() {
  click();
  engine().loadScene(engine().activeSceneIndex());
  engine().time().setTimeScale(1);
}

void InputManager::btnHome() {
  click();
  engine().loadScene(std::string(Progress::kMenuSceneName));
  engine().time().setTimeScale(1);
}

void InputManager::btnNext() {
  click();
  const int next = engine().activeSceneIndex() + 1;
  // At the rating gate Next leads to the menu instead, with inGame set before the load so that the
  // menu can read it.
  if (next == Progress::kRateGateScene && Progress::rateGateClosed(engine().settings())) {
    inGame = true;
    engine().loadScene(Progress::kMenuScene);
  } else {
    loadLevelOrMenu(next);
  }
  engine().time().setTimeScale(1);
}

void InputManager::loadLevelOrMenu(int index) {
  // After the last level the build holds there is no next one: back to the menu, not a dead end.
  // Past the last easy level the next one is normal level 1, but only once the normal mode is
  // open (a level played without saved progress leaves it closed): else back to the menu too.
  const bool closedMode = index == Progress::normalScene(1) && !Progress::normalModeOpen(engine().settings());
  // If the list ends at index 40, 41 finds no scene and leads to the menu. Only normal level 1 is
  // tested for a closed mode; other indexes depend on the list alone.
  if (engine().sceneList().byIndex(index) && !closedMode) engine().loadScene(index);
  else engine().loadScene(Progress::kMenuScene);
}

// The offer is closed in ReviveVideo_CallBack, not here, so popHS stays on screen until the reward
// arrives or another button closes it.
void InputManager::yesHoiSinh() {
  click();
  // The action holds the manager weakly: once this level has ended it is dropped unrun.
  platform::Ref<InputManager> self(this);
  ADManager::Instance(scene()).SetAction(RewardAction::heldBy(gameObject(), [self] {
    if (InputManager* m = self.get()) m->ReviveVideo_CallBack();
  }));
}

void InputManager::YesHoiSinh() {
  click();
  ReviveVideo_CallBack();
}

void InputManager::ReviveVideo_CallBack() {
  // Each flag is tested on its own, so both characters come back when both died, and a living one
  // is left alone.
  if (FireController::Die) Pfire->getComponent<FireController>()->hoisinh();
  if (IceController::Die) Pwater->getComponent<IceController>()->hoisinh();
  popHS->setActive(false);
}

void InputManager::noHoiSinh() {
  click();
  popHS->setActive(false);
  popGO->setActive(true);
}

void InputManager::btnXItemSkip() {
  click();
  popItemSkip->setActive(false);
  popGO->setActive(true);
}

void InputManager::btnBuyItemSkip() { click(); }

// Spends a skip item: with 3 held it stores 2 and then skips the level; with 0 it skips and leaves
// the count alone, so the count does not drop below zero here.
void InputManager::buyRemoveAds() {
  click();
  platform::SettingsStore& store = engine().settings();
  const int items = store.get(Progress::kItemSkipKey);
  if (items <= 0) {
    SkipLevel_CallBack();
    return;
  }
  store.set(Progress::kItemSkipKey, items - 1);
  store.save();
  SkipLevel_CallBack();
}

// A skipped level is recorded just like a won one. The record comes first because loadLevelOrMenu
// reads the same store to see whether the normal mode is open. The rating gate of btnNext is not
// consulted.
void InputManager::SkipLevel_CallBack() {
  platform::SettingsStore& store = engine().settings();
  if (store.has(Progress::kEasyProgressKey)) Progress::recordLevelProgress(store, engine().activeSceneIndex());
  loadLevelOrMenu(levelIndex + 1);
  engine().time().setTimeScale(1);
}

void InputManager::registerClassState() {
  platform::ClassState::value("InputManager.fire", [] { return fire; });
  platform::ClassState::value("InputManager.inGame", [] { return inGame; });
  platform::ClassState::reset([] {
    fire = false;
    inGame = false;
    manager.reset();
    current.reset();
  });
  platform::ClassState::keep(fire, inGame, manager, current);
}
