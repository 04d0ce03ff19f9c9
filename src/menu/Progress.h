// SPDX-License-Identifier: MIT
#pragma once

namespace platform {
class SettingsStore;
}

/// The player's saved progress: the settings keys, the scene numbering of the levels, the rule that
/// records a won level, the defaults the main menu writes, and which level locks are open. The level
/// manager, the skip items and the menu all read these from here so they agree.
///
/// Every write to the store is followed at once by save(), so progress survives the app being killed.
namespace Progress {

// Settings keys (integer values).

/// Number of level-skip items the player holds.
inline constexpr char kItemSkipKey[] = "itemSkip";
/// Easy progress E: number of the highest open easy level, 1..21 (21: all easy levels won).
inline constexpr char kEasyProgressKey[] = "saveEasyModeScence";
/// Normal progress N: 100 + number of the highest open normal level.
inline constexpr char kNormalProgressKey[] = "saveNormalModeScence";
/// 1 once normal mode may be entered.
inline constexpr char kNormalModeOpenKey[] = "OpenNormalMode";
/// Rating gate before easy level 11: closed while this holds 1. No default.
inline constexpr char kRateOpenMapKey[] = "rateOpenMap";
/// Set once the player has rated the game. No default.
inline constexpr char kRatedKey[] = "Rated";
/// No default.
inline constexpr char kVictoryKey[] = "Victory";

inline constexpr int kItemSkipDefault = 3;
inline constexpr int kEasyProgressDefault = 1;
inline constexpr int kNormalProgressDefault = 100;
inline constexpr int kNormalModeOpenDefault = 0;
/// Normal progress counts from this base: N = kNormalProgressBase + highest open normal level.
inline constexpr int kNormalProgressBase = 100;

// Scene numbering: 0 splash, 1 main menu, then the easy levels, then the normal levels.

inline constexpr int kSplashScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr char kMenuSceneName[] = "lv0";
inline constexpr int kEasyLevelCount = 20;
inline constexpr int kNormalLevelCount = 30;

/// Scene index of easy level `level` (1..20 gives scenes 2..21).
constexpr int easyScene(int level) { return level + 1; }
/// Scene index of normal level `level` (normal level 1 is scene 22).
constexpr int normalScene(int level) { return level + 21; }

/// The easy level behind the rating gate, and its scene.
inline constexpr int kRateGateLevel = 11;
inline constexpr int kRateGateScene = easyScene(kRateGateLevel);

/// Whether the normal mode is open: the menu has opened it ("OpenNormalMode" 1) or the last easy
/// level has been won or skipped (E above 20; the menu opens the mode at its next start).
bool normalModeOpen(const platform::SettingsStore& store);

/// Whether the rating gate before easy level 11 is closed ("rateOpenMap" holds 1).
bool rateGateClosed(const platform::SettingsStore& store);

/// Records progress for the active scene `sceneIndex`: an easy scene (index <= 21) stores its index
/// as E, a normal scene (22..41) stores index + 80 as N; other scenes record nothing, and nothing is
/// recorded before the menu has written E. A stored value higher than the new one is kept; an equal
/// or lower one is overwritten and saved. Returns whether it wrote.
bool recordLevelProgress(platform::SettingsStore& store, int sceneIndex);

/// Which lock groups the menu shows: a group is shown only when its progress key was already stored
/// when the menu started (on a fresh store every lock stays closed).
struct LockGroups {
  bool easy = false;
  bool normal = false;
};

/// The main menu's first frame: writes each missing default (itemSkip, E, N, OpenNormalMode) and
/// opens normal mode once E is above 20. Existing values are left alone.
LockGroups menuFirstFrame(platform::SettingsStore& store);

/// The menu's lock entries: easy entry j (0..18) locks easy level j + 2, normal entry j (0..28)
/// locks normal level j + 2. Level 1 of each mode never has a lock.
inline constexpr int kEasyLockEntries = kEasyLevelCount - 1;
inline constexpr int kNormalLockEntries = kNormalLevelCount - 1;

/// Whether easy lock entry `entry` is open (its level <= E). Entries outside 0..18 read as closed.
bool easyEntryOpen(const platform::SettingsStore& store, int entry);
/// Whether normal lock entry `entry` is open (its level <= N - 100). Entries outside 0..28 read as
/// closed.
bool normalEntryOpen(const platform::SettingsStore& store, int entry);

/// Whether easy level `level` (1..20) may be played; level 1 always, others by their lock entry.
/// Levels outside 1..20 read as closed.
bool easyLevelOpen(const platform::SettingsStore& store, int level);
/// Whether normal level `level` (1..30) may be played; level 1 always, others by their lock entry.
/// Levels outside 1..30 read as closed.
bool normalLevelOpen(const platform::SettingsStore& store, int level);

}  // namespace Progress
