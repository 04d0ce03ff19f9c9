// SPDX-License-Identifier: MIT
// Saved progress: the defaults the menu writes, the rule that records a won level, and which level
// locks open, checked against a store persisted to a temporary file so every save can be seen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "menu/Progress.h"
#include "platform/data/SettingsStore.h"
#include "support/TempDir.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

// A settings file in a fresh directory per test, removed afterwards.
struct ProgressFiles : ::testing::Test {
  // Declared before file, because members are initialized in declaration order and file is built
  // from dir.
  test::TempDir dir{"progress"};
  fs::path file = dir / "settings.json";

  // A store holding `values` whose file has been removed, so the file exists afterwards only if
  // something saved.
  SettingsStore storeWith(const Values& values) {
    // Fills the store first and deletes the file afterwards, so a save made while filling leaves
    // no trace. The returned store still knows its path, so a later save creates the file anew.
    SettingsStore s(file);
    for (const auto& [k, v] : values) s.set(k, v);
    fs::remove(file);
    return s;
  }

  // What a fresh start of the game would read back.
  Values onDisk() {
    // A second store on the same path, so the values come from the file and not from the memory of
    // the store under test.
    SettingsStore s(file);
    EXPECT_EQ(s.load(), std::nullopt);
    return s.all();
  }
};

// A memory-only store holding `values`.
SettingsStore memoryStore(const Values& values) {
  SettingsStore s;
  for (const auto& [k, v] : values) s.set(k, v);
  return s;
}

// Suites named after what they check, all on a temporary settings file.
struct ProgressMenuStart : ProgressFiles {};
struct ProgressRecord : ProgressFiles {};

}  // namespace

// Pins the scene layout: easy level L is scene L + 1, so level 20 is scene 21, and normal level L
// is scene L + 21, so level 30 is scene 51. The rate gate scene 12 is therefore that of easy level
// 11. Each mode has one lock entry fewer than levels, since level 1 has no lock.
TEST(ProgressScenes, LevelsMapToTheirSceneIndices) {
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  const Case cases[] = {
      {"splash", Progress::kSplashScene, 0},
      {"menu", Progress::kMenuScene, 1},
      {"easy 1", Progress::easyScene(1), 2},
      {"easy 20", Progress::easyScene(20), 21},
      {"rate gate scene", Progress::kRateGateScene, 12},
      {"normal 1", Progress::normalScene(1), 22},
      {"normal 30", Progress::normalScene(30), 51},
      {"easy levels", Progress::kEasyLevelCount, 20},
      {"normal levels", Progress::kNormalLevelCount, 30},
      {"easy lock entries", Progress::kEasyLockEntries, 19},
      {"normal lock entries", Progress::kNormalLockEntries, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_STREQ(Progress::kMenuSceneName, "lv0");
}

// Only the exact value 1 closes the gate; the case with 2 rules out a plain nonzero test.
TEST(ProgressRateGate, ClosedOnlyWhileRateOpenMapHoldsOne) {
  struct Case {
    const char* name;
    Values values;
    bool closed;
  };
  const Case cases[] = {
      {"absent", {}, false},
      {"zero", {{"rateOpenMap", 0}}, false},
      {"one", {{"rateOpenMap", 1}}, true},
      {"two", {{"rateOpenMap", 2}}, false},
      {"other key holds one", {{"Rated", 1}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Progress::rateGateClosed(memoryStore(c.values)), c.closed);
  }
}

// On an empty store the first menu frame fills in four defaults. Progress 1 opens easy level 1
// alone; progress 100 gives 100 - 100 = 0, yet normal level 1 is open because the first level of a
// mode has no lock.
TEST_F(ProgressMenuStart, OnAFreshStoreWritesDefaultsAndOpensOnlyTheFirstLevels) {
  SettingsStore s = storeWith({});
  const Progress::LockGroups shown = Progress::menuFirstFrame(s);

  // Nothing was stored before this frame, so no lock group is shown.
  EXPECT_FALSE(shown.easy);
  EXPECT_FALSE(shown.normal);

  const Values expected = {{"itemSkip", 3}, {"saveEasyModeScence", 1}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}};
  EXPECT_EQ(s.all(), expected);
  EXPECT_EQ(onDisk(), expected);

  EXPECT_TRUE(Progress::easyLevelOpen(s, 1));
  EXPECT_FALSE(Progress::easyLevelOpen(s, 2));
  EXPECT_TRUE(Progress::normalLevelOpen(s, 1));
  EXPECT_FALSE(Progress::normalLevelOpen(s, 2));
  EXPECT_FALSE(Progress::rateGateClosed(s));
}

// A lock group is shown when its progress key was in the store before the frame, whatever the
// value, even INT_MIN. Absent keys get their defaults and stored ones stay as they are, with one
// exception: OpenNormalMode becomes 1 once easy progress reaches 21, the scene of easy level 20.
// Progress 20 leaves it at 0, and a 1 already stored stays even with easy progress 4.
TEST_F(ProgressMenuStart, KeepsStoredValuesAndOpensNormalModeAfterTheLastEasyLevel) {
  struct Case {
    const char* name;
    Values before;
    Values after;
    bool easyShown, normalShown;
  };
  const Case cases[] = {
      {"all easy levels won",
       {{"itemSkip", 0}, {"saveEasyModeScence", 21}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       {{"itemSkip", 0}, {"saveEasyModeScence", 21}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 1}},
       true,
       true},
      {"one easy level left",
       {{"itemSkip", 0}, {"saveEasyModeScence", 20}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       {{"itemSkip", 0}, {"saveEasyModeScence", 20}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       true,
       true},
      {"normal mode already open stays open",
       {{"itemSkip", 7}, {"saveEasyModeScence", 4}, {"saveNormalModeScence", 115}, {"OpenNormalMode", 1}},
       {{"itemSkip", 7}, {"saveEasyModeScence", 4}, {"saveNormalModeScence", 115}, {"OpenNormalMode", 1}},
       true,
       true},
      {"only easy progress stored",
       {{"saveEasyModeScence", 6}},
       {{"itemSkip", 3}, {"saveEasyModeScence", 6}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       true,
       false},
      {"only normal progress stored",
       {{"saveNormalModeScence", 103}},
       {{"itemSkip", 3}, {"saveEasyModeScence", 1}, {"saveNormalModeScence", 103}, {"OpenNormalMode", 0}},
       false,
       true},
      {"largest easy progress",
       {{"itemSkip", 1}, {"saveEasyModeScence", INT_MAX}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       {{"itemSkip", 1}, {"saveEasyModeScence", INT_MAX}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 1}},
       true,
       true},
      {"smallest easy progress",
       {{"itemSkip", 1}, {"saveEasyModeScence", INT_MIN}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       {{"itemSkip", 1}, {"saveEasyModeScence", INT_MIN}, {"saveNormalModeScence", 100}, {"OpenNormalMode", 0}},
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore s = storeWith(c.before);
    const Progress::LockGroups shown = Progress::menuFirstFrame(s);
    EXPECT_EQ(shown.easy, c.easyShown);
    EXPECT_EQ(shown.normal, c.normalShown);
    EXPECT_EQ(s.all(), c.after);
    // Whatever the frame wrote reached the file; a frame that wrote nothing saved nothing.
    if (c.before == c.after) {
      // storeWith deleted the file, so its absence proves that a frame with nothing to change
      // didn't save the old values again.
      EXPECT_FALSE(fs::exists(file));
    } else {
      EXPECT_EQ(onDisk(), c.after);
    }
  }
}

// Easy scenes, up to 21, are recorded as they are under saveEasyModeScence. Scenes 22 to 41 go to
// saveNormalModeScence as scene + 80, so 22 becomes 102 and 41 becomes 121, and scene 42 writes
// nothing. A lower value doesn't replace a higher one, but an equal one is written again. The easy
// key must already exist, even for a normal scene, while an absent normal key is created: scene 30
// then stores 110.
TEST_F(ProgressRecord, RaisesTheActiveModesProgressAndSavesAtOnce) {
  struct Case {
    const char* name;
    Values before;
    int scene;
    bool writes;
    Values after;
  };
  const Case cases[] = {
      {"last easy scene",
       {{"saveEasyModeScence", 5}, {"saveNormalModeScence", 100}},
       21,
       true,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 100}}},
      {"next easy scene", {{"saveEasyModeScence", 3}}, 4, true, {{"saveEasyModeScence", 4}}},
      {"first normal scene",
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 100}},
       22,
       true,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 102}}},
      {"last recorded normal scene",
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 110}},
       41,
       true,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 121}}},
      {"normal scene without normal progress", {{"saveEasyModeScence", 21}}, 30, true, {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 110}}},
      {"scene past the recorded ones",
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 110}},
       42,
       false,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 110}}},
      {"higher easy progress kept", {{"saveEasyModeScence", 9}}, 4, false, {{"saveEasyModeScence", 9}}},
      {"equal easy progress rewritten", {{"saveEasyModeScence", 9}}, 9, true, {{"saveEasyModeScence", 9}}},
      {"higher normal progress kept",
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 125}},
       30,
       false,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 125}}},
      {"equal normal progress rewritten",
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 121}},
       41,
       true,
       {{"saveEasyModeScence", 21}, {"saveNormalModeScence", 121}}},
      {"no easy progress, easy scene", {{"saveNormalModeScence", 100}}, 5, false, {{"saveNormalModeScence", 100}}},
      {"no easy progress, normal scene", {{"saveNormalModeScence", 100}}, 30, false, {{"saveNormalModeScence", 100}}},
      {"no progress at all", {}, 5, false, {}},
      {"smallest stored progress raised", {{"saveEasyModeScence", INT_MIN}}, 3, true, {{"saveEasyModeScence", 3}}},
      {"largest stored progress kept", {{"saveEasyModeScence", INT_MAX}}, 21, false, {{"saveEasyModeScence", INT_MAX}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore s = storeWith(c.before);
    EXPECT_EQ(Progress::recordLevelProgress(s, c.scene), c.writes);
    EXPECT_EQ(s.all(), c.after);
    // An equal value written again doesn't change the map, so only the result and the new file
    // show that save.
    EXPECT_EQ(fs::exists(file), c.writes);
    if (c.writes) {
      EXPECT_EQ(onDisk(), c.after);
    }
  }
}

// Plays the whole easy mode through one store. Winning level L records scene L + 1, and progress E
// opens levels up to E, so each win opens just the next level. After level 20 progress stands at
// 21, the value that opens normal mode at the next menu start.
TEST_F(ProgressRecord, WinningTheLastEasyLevelOpensNormalModeAtTheNextMenuStart) {
  SettingsStore s(file);
  // Needed before the first win: it writes saveEasyModeScence, and without that key
  // recordLevelProgress stores nothing.
  Progress::menuFirstFrame(s);
  for (int level = 1; level <= Progress::kEasyLevelCount; ++level) {
    ASSERT_TRUE(Progress::easyLevelOpen(s, level)) << "level " << level;
    EXPECT_FALSE(Progress::easyLevelOpen(s, level + 1)) << "level " << level + 1;
    // Winning a level records its scene, which opens the level after it.
    EXPECT_TRUE(Progress::recordLevelProgress(s, Progress::easyScene(level)));
  }
  // Recording a win leaves OpenNormalMode alone, so it still has its default until the menu starts
  // again.
  EXPECT_EQ(onDisk().at("OpenNormalMode"), 0);

  Progress::menuFirstFrame(s);
  EXPECT_EQ(s.get("OpenNormalMode"), 1);
  EXPECT_EQ(onDisk().at("OpenNormalMode"), 1);
  EXPECT_FALSE(Progress::normalLevelOpen(s, 2));

  // Normal level 1 is scene 22, stored as 22 + 80 = 102, and 102 - 100 = 2 is then the highest
  // open level.
  EXPECT_TRUE(Progress::recordLevelProgress(s, Progress::normalScene(1)));
  EXPECT_TRUE(Progress::normalLevelOpen(s, 2));
  EXPECT_FALSE(Progress::normalLevelOpen(s, 3));
  EXPECT_EQ(onDisk().at("saveNormalModeScence"), 102);
}

// The highest open level is E held between 1 and 20: 5 gives 5, 21 gives 20, and 0 or a negative
// value still gives 1.
TEST(ProgressLocks, EasyLevelsUpToEAreOpen) {
  struct Case {
    int e;
    int highestOpen;
  };
  const Case cases[] = {{5, 5}, {1, 1}, {2, 2}, {20, 20}, {21, 20}, {0, 1}, {-4, 1}, {INT_MAX, 20}, {INT_MIN, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("E = " + std::to_string(c.e));
    const SettingsStore s = memoryStore({{"saveEasyModeScence", c.e}});
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(Progress::easyLevelOpen(s, level), level <= c.highestOpen) << "level " << level;
    // Entry j is the lock of level j + 2.
    for (int entry = 0; entry < 19; ++entry) EXPECT_EQ(Progress::easyEntryOpen(s, entry), entry + 2 <= c.highestOpen) << "entry " << entry;
  }
}

// Here the highest open level is N - 100, held between 1 and 30: 103 gives 3, 131 gives 30, and
// both 100 and 101 give 1. INT_MIN is an edge of its own, because subtracting 100 from it in int
// would overflow.
TEST(ProgressLocks, NormalLevelsUpToNMinus100AreOpen) {
  struct Case {
    int n;
    int highestOpen;
  };
  const Case cases[] = {{102, 2}, {100, 1}, {101, 1}, {103, 3}, {130, 30}, {131, 30}, {0, 1}, {2, 1}, {INT_MAX, 30}, {INT_MIN, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.n));
    const SettingsStore s = memoryStore({{"saveNormalModeScence", c.n}});
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(Progress::normalLevelOpen(s, level), level <= c.highestOpen) << "level " << level;
    for (int entry = 0; entry < 29; ++entry) EXPECT_EQ(Progress::normalEntryOpen(s, entry), entry + 2 <= c.highestOpen) << "entry " << entry;
  }
}

// The 130 below would open all thirty normal levels if it were read as normal progress, so level 2
// staying locked shows the keys are kept apart. Changing s between calls shows that no earlier
// answer is remembered.
TEST(ProgressLocks, EachModeReadsOnlyItsOwnProgressAndReadsItAfresh) {
  SettingsStore s = memoryStore({{"saveEasyModeScence", 2}, {"saveNormalModeScence", 100}});
  EXPECT_FALSE(Progress::easyLevelOpen(s, 3));
  EXPECT_FALSE(Progress::normalLevelOpen(s, 2));

  s.set("saveEasyModeScence", 130);
  EXPECT_TRUE(Progress::easyLevelOpen(s, 3));
  EXPECT_FALSE(Progress::normalLevelOpen(s, 2));

  s.set("saveNormalModeScence", 105);
  EXPECT_TRUE(Progress::normalLevelOpen(s, 5));
  EXPECT_FALSE(Progress::normalLevelOpen(s, 6));
}

// With both progress values at INT_MAX no lock can be the reason for a refusal, so these cases
// test the range of the argument alone: levels 1 to 20 and 1 to 30, entries 0 to 18 and 0 to 28.
// Entry INT_MAX has to be turned down before 2 is added to get its level, as that sum overflows
// int.
TEST(ProgressLocks, NoLevelsOrEntriesBeyondTheMenusOwn) {
  const SettingsStore s = memoryStore({{"saveEasyModeScence", INT_MAX}, {"saveNormalModeScence", INT_MAX}});
  struct Case {
    const char* what;
    bool open;
  };
  const Case cases[] = {
      {"easy level 0", Progress::easyLevelOpen(s, 0)},
      {"easy level 21", Progress::easyLevelOpen(s, 21)},
      {"normal level 0", Progress::normalLevelOpen(s, 0)},
      {"normal level 31", Progress::normalLevelOpen(s, 31)},
      {"easy entry -1", Progress::easyEntryOpen(s, -1)},
      {"easy entry 19", Progress::easyEntryOpen(s, 19)},
      {"normal entry -1", Progress::normalEntryOpen(s, -1)},
      {"normal entry 29", Progress::normalEntryOpen(s, 29)},
      {"easy entry INT_MAX", Progress::easyEntryOpen(s, INT_MAX)},
      {"normal entry INT_MAX", Progress::normalEntryOpen(s, INT_MAX)},
      {"normal level INT_MIN", Progress::normalLevelOpen(s, INT_MIN)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.open);
  }
}
