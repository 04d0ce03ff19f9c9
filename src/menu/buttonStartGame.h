// SPDX-License-Identifier: MIT
#pragma once
// buttonStartGame: the main menu: every handler its buttons call.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The main menu: the play button and the mode popup, the easy and normal level selects with
/// their pages and locks, the sound button (the global audio pause), the rate button, the
/// message popups, and the back key (closes the popups, or quits on the main screen with no popup
/// open). A level slot whose scene the build does not hold shows "coming soon" instead of a lock,
/// and the mode popup's counts say how many levels each mode holds.
class buttonStartGame : public platform::Behaviour {
  EF_COMPONENT(buttonStartGame)
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  ObjectRef popSLM, popUpSLEasy, popUpSLNormal, popCommingSoon, popOpenNor, popRate, popRate2;
  /// The sound button's faces: sound on, sound off.
  ObjectRef btnOnS, btnOffS;
  /// Easy lock images and the level buttons under them (entry j: easy level j + 2).
  std::vector<ObjectRef> clockE, buttonLVE;
  /// Normal lock images and their level buttons (entry j: normal level j + 2).
  std::vector<ObjectRef> clock, buttonLV;
  ObjectRef selectEasylv1tolv10, selectEasylv11tolv20;
  ObjectRef selectlv1to10, selectlv11to20, selectlv21to30;
  ObjectRef buttonNextEasy, buttonPreviewEasy, buttonNextNormal, buttonPreviewNormal;
  platform::Ref<platform::AudioSource> audioClick, audioClickLv;
  /// The mode popup's level counts (optional): "N levels", N the levels the build holds.
  platform::Ref<platform::Text> easyCount, normalCount;

  void onStart() override;
  void onFrame() override;

  void btnPlay();
  void noThank();
  void playEasyMode();
  void playNormalMode();
  void commingSoon();
  void btnNext();
  void btnPreview();
  void btnNextEasy();
  void btnPreviewEasy();
  /// Sound off: the global audio pause goes on.
  void Onsound();
  /// Sound on again.
  void OffSound();
  void Rate();
  void lv1();
  void lv1Normal();
  void buyRemoveAds();
  /// Loads a level by scene index; easy level 11 waits behind the rating gate.
  void selectLV(int levelindex);
  /// Asks for a rewarded video that opens easy lock entry num for this visit of the menu.
  void EasyLockClick(int num);
  void NormalLockClick(int num);
  /// Opens a lock entry (num: its number as decimal text).
  void EasyLock(const std::string& num);
  void NormalLock(const std::string& num);

  /// Whether the back key quits (main screen) rather than closing the popups.
  bool backQuits() const { return Bg; }
  int normalPage() const { return index; }
  int easyPage() const { return indexEasy; }
  /// How many levels of a mode the build holds.
  int levelsInBuild(bool easy) const { return easy ? easyLevels_ : normalLevels_; }
  /// The name of the child a level slot shows while its level is not in the build.
  static constexpr const char* kComingSoonBadge = "Soon";

 private:
  void click();
  void closePopups();
  void showLocks();
  /// Slots of levels the build does not hold: no lock, the level button with its "coming soon"
  /// badge (its click says so).
  void showComingSoon();
  void showCounts();
  /// Whether any of the menu's popups is open (the rating popups too).
  bool popupOpen() const;
  void showPages();
  /// Loads a level scene, or says it is coming soon when the build does not hold it.
  void startLevel(int sceneIndex);
  /// Asks for the rewarded video whose reward runs `unlock` on lock entry num.
  void pendUnlock(int num, void (buttonStartGame::*unlock)(const std::string&));

  bool Bg = true;
  bool pressed = false;
  int index = 1;
  int indexEasy = 1;
  int easyLevels_ = 0, normalLevels_ = 0;
};
