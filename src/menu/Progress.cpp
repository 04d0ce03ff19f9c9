// SPDX-License-Identifier: MIT
#include "menu/Progress.h"

#include <cstdint>

#include "platform/data/SettingsStore.h"

namespace Progress {

namespace {

// Normal scenes past this one (normal level 20) record no progress.
constexpr int kLastRecordedScene = 41;

// Stores and saves at once, so a write is never left only in memory.
void store(platform::SettingsStore& s, const char* key, int value) {
  s.set(key, value);
  s.save();
}

// Writes `value` under `key` when the key is absent.
void storeDefault(platform::SettingsStore& s, const char* key, int value) {
  if (!s.has(key)) store(s, key, value);
}

}  // namespace

bool normalModeOpen(const platform::SettingsStore& s) { return s.get(kNormalModeOpenKey) == 1 || s.get(kEasyProgressKey) > kEasyLevelCount; }

bool rateGateClosed(const platform::SettingsStore& s) { return s.get(kRateOpenMapKey) == 1; }

bool recordLevelProgress(platform::SettingsStore& s, int sceneIndex) {
  // Before the menu has written the defaults there is no progress to raise.
  if (!s.has(kEasyProgressKey)) return false;
  const char* key;
  int value;
  if (sceneIndex <= easyScene(kEasyLevelCount)) {
    key = kEasyProgressKey;
    value = sceneIndex;
  } else if (sceneIndex <= kLastRecordedScene) {
    // Scene 21 + m is normal level m; storing 101 + m opens the level after it.
    key = kNormalProgressKey;
    value = sceneIndex + 80;
  } else {
    return false;
  }
  if (s.get(key) > value) return false;
  store(s, key, value);
  return true;
}

LockGroups menuFirstFrame(platform::SettingsStore& s) {
  LockGroups shown;
  storeDefault(s, kItemSkipKey, kItemSkipDefault);
  shown.easy = s.has(kEasyProgressKey);
  storeDefault(s, kEasyProgressKey, kEasyProgressDefault);
  shown.normal = s.has(kNormalProgressKey);
  storeDefault(s, kNormalProgressKey, kNormalProgressDefault);
  storeDefault(s, kNormalModeOpenKey, kNormalModeOpenDefault);
  if (s.get(kEasyProgressKey) > kEasyLevelCount) store(s, kNormalModeOpenKey, 1);
  return shown;
}

// The comparisons run in 64 bits: stored values are any 32-bit int, and E - 1 or j + 100 must not
// overflow.

bool easyEntryOpen(const platform::SettingsStore& s, int entry) {
  if (entry < 0 || entry >= kEasyLockEntries) return false;
  return std::int64_t{entry} < std::int64_t{s.get(kEasyProgressKey)} - 1;
}

bool normalEntryOpen(const platform::SettingsStore& s, int entry) {
  if (entry < 0 || entry >= kNormalLockEntries) return false;
  return std::int64_t{entry} + kNormalProgressBase < std::int64_t{s.get(kNormalProgressKey)} - 1;
}

bool easyLevelOpen(const platform::SettingsStore& s, int level) {
  if (level < 1 || level > kEasyLevelCount) return false;
  return level == 1 || easyEntryOpen(s, level - 2);
}

bool normalLevelOpen(const platform::SettingsStore& s, int level) {
  if (level < 1 || level > kNormalLevelCount) return false;
  return level == 1 || normalEntryOpen(s, level - 2);
}

}  // namespace Progress
