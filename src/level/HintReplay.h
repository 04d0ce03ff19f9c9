// SPDX-License-Identifier: MIT
#pragma once
// HintReplay: the level's hint: "Show me" plays the level's solution as ghosts while the level waits.
#include <vector>

#include "level/DeadEnd.h"
#include "level/GhostReplay.h"
#include "platform/core/TypeInfo.h"

/// The level's hint. A player stuck on a level (two deaths, or two minutes of play, on it since
/// it was last entered from elsewhere; replays count on; or at once, stranded in a dead end the
/// designer marked) is offered "Show me" and "Restart" in the heads-up
/// display; the pause popup offers it always. Taken (through the rewarded-offer path, as the phone
/// pays for it with a video), it plays the level's recorded solution from the level's start as
/// translucent ghosts of both characters, the view following them, while the player's own level
/// waits with time stopped; at the end, or on "Back to play" or the back key, the level goes on
/// where the player left it.
class HintReplay : public platform::Behaviour {
  EF_COMPONENT(HintReplay)
 public:
  /// Deaths and seconds of play on the level `levelHere` since it was entered from another scene.
  static inline int levelHere = -1;
  static inline int deathsHere = 0;
  static inline float secondsHere = 0;

  /// The ghosts (world objects drawn see-through) and the ghost view's own panel.
  platform::Ref<platform::GameObject> ghostFire, ghostIce, view;
  /// The offers: a button in the heads-up display, shown once the player is stuck, and one shown
  /// with the pause popup.
  platform::Ref<platform::GameObject> offerHud, offerPause;
  /// "Restart", shown beside the heads-up display's offer: a player stuck may be stuck for good
  /// (a way used up that does not come back), and the level's start is then the way on.
  platform::Ref<platform::GameObject> restartHud;
  /// The level's camera, which the ghost view moves and puts back.
  platform::Ref<platform::GameObject> cam;
  /// Deaths, and seconds of play, after which the heads-up display offers the hint.
  int stuckDeaths = 2;
  float stuckSeconds = 120;

  void onStart() override;
  void onFrame() override;

  /// "Show me": asks for the rewarded offer; the ghost view opens when it is granted.
  void showMe();
  /// Ends the ghost view: the level goes on.
  void backToPlay();

  /// Whether the ghost view is open.
  bool viewing() const { return viewing_; }
  /// The run the ghost view plays (empty before the first).
  const GhostReplay& replay() const { return replay_; }
  /// The frame of the run the ghosts show now.
  int shownFrame() const { return static_cast<int>(playhead_); }

  static void registerClassState();

 private:
  void open();
  void play();
  /// Whether a character stands in a dead end with its way out gone: the level is lost.
  bool stranded() const;
  void countStuck();
  bool popupOpen() const;
  platform::Vec3 viewTarget(const GhostReplay::Frame& f) const;

  /// A part of the player's level that the ghost view moves as the run moved it, and where it
  /// stood (its local place, put back exactly).
  struct Shown {
    platform::Ref<platform::GameObject> object;
    const GhostReplay::Mover* mover;
    platform::Vec3 localPosition;
    float localRotation;
  };
  void showParts(int frame);
  void putPartsBack();

  GhostReplay replay_;
  std::vector<Shown> parts_;
  std::vector<platform::Ref<DeadEnd>> deadEnds_;
  bool granted_ = false, viewing_ = false;
  bool fireDead_ = false, iceDead_ = false;
  double playhead_ = 0;
  platform::Vec3 camBefore_;
};
