// SPDX-License-Identifier: MIT
#pragma once
// InputManager: the level flow manager: steering and swaps, the win, the level's popups.
#include "characters/CharacterLevel.h"
#include "characters/touchButton.h"
#include "menu/MenuReturn.h"
#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Animator.h"
#include "platform/time/Routine.h"
#include "platform/ui/UI.h"

/// The level flow manager, one per level scene: chooses which character the controls steer and
/// shows it, handles the swap button and the back key, pulls a character that has gone through the
/// exit door onto the door, recognises the win and records it, opens the victory popup, and carries
/// the handlers of the level's popups (pause, victory, revival offer, game over, skip offer).
class InputManager : public CharacterLevel {
  EF_COMPONENT(InputManager)
 public:
  /// The manager of the level now running; set when its object is created (it is also the
  /// characters' current level).
  static inline platform::Ref<InputManager> manager;
  /// True while the on-screen controls steer the fire character, false for the ice character:
  /// the characters' steering flag, by the name the game's code and dumps use.
  static inline bool& fire = CharacterLevel::steersFire;
  /// Set by Next at the rating gate; read, and cleared, by the main menu.
  static inline bool& inGame = MenuReturn::inGame;

  platform::Ref<platform::Text> txtSkipItem;
  platform::Ref<platform::AudioSource> audioWin, audioBG, audioClick;
  platform::Ref<platform::GameObject> doorF;
  platform::Ref<platform::GameObject> popPause, popVic, popGO, popHS, popRemoveAds, popItemSkip;
  platform::Ref<platform::Animator> animF, animI;
  platform::Ref<platform::GameObject> sangF, sangI;
  platform::Ref<platform::GameObject> ImaRed, ImaBlue;
  platform::Ref<platform::GameObject> Pfire, Pwater;
  /// Latched once both characters are through the door.
  bool win = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  /// Entry point of a death: stops time and opens the revival offer (first time) or game over.
  void die();
  /// A character's death animation has ended: die().
  void characterDied() override { die(); }
  /// A character has left through the door: if the other one is still in the level, the controls
  /// pass to it.
  void characterLeft(bool fireLeft) override;
  int takenByTheDoor() const override;

  // Buttons of the level's popups.
  void btnPause();
  void btnResume();
  void btnReplay();
  void btnHome();
  void btnNext();

  // Revival and skip offers.
  /// Revive by rewarded video: the revival runs when the host reports the reward.
  void yesHoiSinh();
  /// Revive at once, without a video.
  void YesHoiSinh();
  /// The revival itself: every character lying dead comes back; the offer closes.
  void ReviveVideo_CallBack();
  /// Refuse the revival offer: game over.
  void noHoiSinh();
  /// Close the skip offer: back to game over.
  void btnXItemSkip();
  /// Click only.
  void btnBuyItemSkip();
  /// Skip this level, using a skip item when there is one.
  void buyRemoveAds();
  /// Skip this level without an item.
  void SkipLevel_CallBack();

  /// The log line before the end-of-level advert a win asks the host for (method "ShowDie").
  static constexpr const char* kWinAdvertLine = "win: the end-of-level advert (host method ShowDie)";

  /// Registers the class-wide values for the dump and their start values.
  static void registerClassState();

 private:
  /// Loads the scene at index, or the menu when the scene list has none there.
  void loadLevelOrMenu(int index);
  platform::Routine victory();
  void click();
  void steerIndicators();
  void swapStep();
  void backKeyStep();
  /// Holds a character that has gone through the open door on the door and plays its exit.
  void pullOntoDoor(platform::GameObject* character, platform::GameObject* glow, platform::Animator* anim, bool& canJump, bool& canMove);
  void winStep();
  static bool isActive(const platform::Ref<platform::GameObject>& o);

  platform::Ref<touchButton> btnSwap;
  platform::Ref<platform::GameObject> fireArrow_, iceArrow_;
  int levelIndex = 0;
  bool isCalWin = false;
  bool swap = false;
  int counths = 0;
};
