// SPDX-License-Identifier: MIT
// The settings store: values, round trips through the file, corrupt files kept aside, and saves that
// stay whole when the process is killed in the middle of one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/base/JsonRead.h"
#include "platform/data/SettingsStore.h"
#include "support/TempDir.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  fs::path r = p;
  r += suffix;
  return r;
}

// The temporary file a save of this process writes before renaming it over the file.
fs::path ownTemporary(const fs::path& p) { return withSuffix(p, ".tmp-" + std::to_string(::getpid())); }

// Whether any temporary file of a save is left beside `p`.
bool temporaryLeft(const fs::path& p) {
  for (const auto& e : fs::directory_iterator(p.parent_path()))
    if (e.path().filename().string().rfind(p.filename().string() + ".tmp", 0) == 0) return true;
  return false;
}

// A fresh directory per test, removed afterwards.
struct SettingsStoreFiles : ::testing::Test {
  test::TempDir dir{"settings"};
  fs::path file = dir / "settings.json";
};

}  // namespace

TEST(SettingsStore, AbsentKeyReadsZeroAndDeletesRemoveKeys) {
  SettingsStore s;
  EXPECT_FALSE(s.has("volume"));
  EXPECT_EQ(s.get("volume"), 0);

  s.set("volume", 0);  // a stored zero is still present
  s.set("level", 7);
  EXPECT_TRUE(s.has("volume"));
  EXPECT_EQ(s.get("level"), 7);

  s.deleteKey("volume");
  EXPECT_FALSE(s.has("volume"));
  EXPECT_TRUE(s.has("level"));
  s.deleteAll();
  EXPECT_TRUE(s.all().empty());
}

TEST(SettingsStore, MemoryOnlyStoreSavesAndLoadsNothing) {
  SettingsStore s;
  s.set("a", 3);
  EXPECT_TRUE(s.save());
  EXPECT_EQ(s.load(), std::nullopt);
  EXPECT_EQ(s.get("a"), 3);
  EXPECT_TRUE(s.file().empty());
}

TEST_F(SettingsStoreFiles, RoundTripThroughAFreshStore) {
  {
    SettingsStore s(file);
    s.set("max", INT_MAX);
    s.set("min", INT_MIN);
    s.set("zero", 0);
    s.set("gone", 5);
    s.set("music volume", -12);
    s.deleteKey("gone");
    ASSERT_TRUE(s.save());
  }
  EXPECT_FALSE(fs::exists(withSuffix(file, ".tmp")));

  SettingsStore fresh(file);
  EXPECT_TRUE(fresh.all().empty()) << "the constructor must not read the file";
  EXPECT_EQ(fresh.load(), std::nullopt);
  const std::map<std::string, int> want{{"max", INT_MAX}, {"min", INT_MIN}, {"zero", 0}, {"music volume", -12}};
  EXPECT_EQ(fresh.all(), want);
}

TEST_F(SettingsStoreFiles, FileIsSortedPrettyJsonWithTrailingNewline) {
  SettingsStore s(file);
  s.set("b", 2);
  s.set("a", -1);
  ASSERT_TRUE(s.save());
  EXPECT_EQ(readBytes(file), "{\n  \"a\": -1,\n  \"b\": 2\n}\n");
}

TEST_F(SettingsStoreFiles, SaveAfterDeleteAllLeavesAnEmptyObject) {
  SettingsStore s(file);
  s.set("a", 1);
  ASSERT_TRUE(s.save());
  s.deleteAll();
  ASSERT_TRUE(s.save());
  SettingsStore fresh(file);
  EXPECT_EQ(fresh.load(), std::nullopt);
  EXPECT_TRUE(fresh.all().empty());
}

TEST_F(SettingsStoreFiles, AbsentFileLoadsEmptyWithoutMessage) {
  SettingsStore s(file);
  s.set("stale", 1);
  EXPECT_EQ(s.load(), std::nullopt);
  EXPECT_TRUE(s.all().empty());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsStoreFiles, SaveCreatesMissingDirectories) {
  const fs::path deep = dir / "a" / "b" / "settings.json";
  SettingsStore s(deep);
  s.set("k", 42);
  ASSERT_TRUE(s.save());
  SettingsStore fresh(deep);
  EXPECT_EQ(fresh.load(), std::nullopt);
  EXPECT_EQ(fresh.get("k"), 42);
}

TEST_F(SettingsStoreFiles, FailedSaveReturnsFalseAndKeepsTheOldFile) {
  SettingsStore s(file);
  s.set("k", 1);
  ASSERT_TRUE(s.save());
  const std::string before = readBytes(file);

  // A directory in the way of the temporary file makes the write fail.
  fs::create_directory(ownTemporary(file));
  s.set("k", 2);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(readBytes(file), before);

  // A regular file in the way of the parent directory makes the directory creation fail.
  writeBytes(dir / "blocker", "x");
  SettingsStore blocked(dir / "blocker" / "settings.json");
  EXPECT_FALSE(blocked.save());
}

TEST_F(SettingsStoreFiles, FailedSaveIsReportedOnceAndTheNextSaveTriesAgain) {
  SettingsStore s(file);
  std::vector<std::string> reported;
  s.setReporter([&](const std::string& line) { reported.push_back(line); });
  s.set("k", 1);
  ASSERT_TRUE(s.save());
  const std::string before = readBytes(file);

  fs::create_directory(ownTemporary(file));  // the disk refuses the new file
  s.set("k", 2);
  EXPECT_FALSE(s.save());
  s.set("k", 3);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(readBytes(file), before);
  ASSERT_EQ(reported.size(), 1u) << "one line for a run of failures";
  EXPECT_EQ(reported[0].rfind(file.string() + ": (top): settings not saved (", 0), 0u) << reported[0];
  EXPECT_EQ(reported[0].find('\n'), std::string::npos);

  EXPECT_FALSE(s.saveFailure().empty());
  EXPECT_EQ(s.saveFailureRuns(), 1);
  fs::remove(ownTemporary(file));  // space again: the next save point writes everything
  EXPECT_TRUE(s.save());
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("saved again"), std::string::npos) << reported[1];
  EXPECT_EQ(s.saveFailure(), "");
  EXPECT_EQ(s.saveFailureRuns(), 1);
  SettingsStore fresh(file);
  EXPECT_EQ(fresh.load(), std::nullopt);
  EXPECT_EQ(fresh.get("k"), 3);
}

// The hook (the web build's write-through to the browser's storage) runs after each save that
// wrote the file, with the file already complete, and never after one that failed.
TEST_F(SettingsStoreFiles, TheSavedHookRunsAfterEachSaveThatWroteTheFile) {
  SettingsStore s(file);
  std::vector<std::string> seen;  // the file as the hook finds it
  s.setAfterSave([&] { seen.push_back(readBytes(file)); });
  s.set("k", 1);
  ASSERT_TRUE(s.save());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "{\n  \"k\": 1\n}\n");

  fs::create_directory(ownTemporary(file));  // the save's own temporary cannot be written
  s.set("k", 2);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(seen.size(), 1u) << "a failed save wrote nothing to pass on";

  fs::remove(ownTemporary(file));
  ASSERT_TRUE(s.save());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "{\n  \"k\": 2\n}\n");
}

// A settings file that exists but cannot be read may hold the player's progress: it is neither
// moved aside nor written over, and the game plays on with values in memory.
TEST_F(SettingsStoreFiles, UnreadableFileIsLeftInPlaceAndNeverWritten) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool needsNonRoot;
  } cases[] = {
      {"a folder where the file should be", [&] { fs::create_directories(file / "inside"); }, false},
      {"no read permission",
       [&] {
         writeBytes(file, "{\"saveEasyModeScence\": 9}");
         fs::permissions(file, fs::perms::none);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads any file
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    c.make();

    SettingsStore s(file);
    const auto message = s.load();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind(file.string() + ": (top): cannot read the file (", 0), 0u) << *message;
    EXPECT_NE(message->find("not written"), std::string::npos) << *message;
    EXPECT_FALSE(s.writable());
    s.set("saveEasyModeScence", 1);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.get("saveEasyModeScence"), 1) << "the game goes on with the value in memory";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
    EXPECT_FALSE(temporaryLeft(file));
    fs::permissions(file, fs::perms::owner_all);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(readBytes(file), "{\"saveEasyModeScence\": 9}");
    }
  }
}

namespace {
struct CorruptCase {
  const char* name;
  std::string bytes;
  std::string place;  // expected in the message
};
}  // namespace

TEST_F(SettingsStoreFiles, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
  const CorruptCase cases[] = {
      {"garbage bytes", std::string("\x00\xff\x13garbage", 10), "line 1"},
      {"empty file", "", "line 1"},
      {"truncated JSON", "{\n  \"a\": 1,\n  \"b\": ", "line 3"},
      {"not an object", "[1, 2, 3]\n", "(top)"},
      {"number too large for a double", "{\"a\": 1,\n \"big\": 1e309}", "line 2 column"},
      {"nested too deep", std::string(5000, '[') + std::string(5000, ']'), "nested more than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    writeBytes(file, c.bytes);

    SettingsStore s(file);
    s.set("stale", 9);
    const auto message = s.load();
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(s.all().empty());

    const fs::path aside = withSuffix(file, ".corrupt-1");
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), c.bytes);

    EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
    EXPECT_EQ(message->rfind(file.string() + ": ", 0), 0u) << *message;
    EXPECT_NE(message->find(c.place), std::string::npos) << *message;
    EXPECT_NE(message->find(aside.string()), std::string::npos) << *message;

    // The store is usable afterwards and its next save is a clean file.
    s.set("k", 1);
    ASSERT_TRUE(s.save());
    SettingsStore fresh(file);
    EXPECT_EQ(fresh.load(), std::nullopt);
    EXPECT_EQ(fresh.get("k"), 1);
  }
}

TEST_F(SettingsStoreFiles, SecondCorruptFileDoesNotOverwriteTheFirst) {
  writeBytes(file, "first broken");
  EXPECT_TRUE(SettingsStore(file).load().has_value());
  writeBytes(file, "{\"second\": true}");
  const auto message = SettingsStore(file).load();
  ASSERT_TRUE(message.has_value());

  EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-1")), "first broken");
  EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-2")), "{\"second\": true}");
  EXPECT_NE(message->find(withSuffix(file, ".corrupt-2").string()), std::string::npos) << *message;

  // The first free number is used, filling a gap left by a removed file.
  fs::remove(withSuffix(file, ".corrupt-1"));
  writeBytes(file, "third");
  EXPECT_TRUE(SettingsStore(file).load().has_value());
  EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-1")), "third");
  EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-2")), "{\"second\": true}");
}

// A child process saves ever-increasing values until it is killed at a varied moment; whatever moment
// it dies at, the file must hold a whole old or new version, never a broken one or an older value.
TEST_F(SettingsStoreFiles, SaveKilledAtAnyMomentLeavesAWholeFile) {
  {
    SettingsStore seed(file);
    seed.set("k", 0);
    ASSERT_TRUE(seed.save());
  }
  int seen = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      SettingsStore s(file);
      // Filler keys make each file long enough that a torn write would be visible.
      for (int f = 0; f < 64; ++f) s.set("filler " + std::to_string(f), f * 1000003);
      for (int i = seen + 1;; ++i) {
        s.set("k", i);
        if (!s.save()) ::_exit(3);
        if (i == seen + 1) {
          // Tell the parent one new value is saved, so every round checks real progress.
          if (::write(ready[1], "x", 1) != 1) ::_exit(4);
          ::close(ready[1]);
        }
      }
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    const int polled = ::poll(&p, 1, 2000);
    char byte = 0;
    const bool started = polled == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // Kill in the middle of later saves, at a different moment each round (0 to 3 ms).
    if (started) std::this_thread::sleep_for(std::chrono::microseconds((round * 7919) % 3001));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "the child never finished a save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;

    SettingsStore fresh(file);
    const auto message = fresh.load();
    ASSERT_EQ(message, std::nullopt) << *message;
    ASSERT_TRUE(fresh.has("k"));
    EXPECT_GT(fresh.get("k"), seen);
    EXPECT_EQ(fresh.get("filler 63"), 63 * 1000003);
    seen = fresh.get("k");
  }
}

// One bad value costs only its key: every key of the game with every kind of unusable value, the
// seven others keeping their values; the file is kept aside whole and the line names the key.
TEST_F(SettingsStoreFiles, ABadValueInOneKeyMakesOnlyThatKeyAbsent) {
  const std::pair<const char*, int> keys[] = {{"itemSkip", 2},
                                              {"saveEasyModeScence", 5},
                                              {"saveNormalModeScence", 104},
                                              {"OpenNormalMode", 1},
                                              {"rateOpenMap", 1},
                                              {"Rated", 0},
                                              {"Victory", 0},
                                              {"language", 1}};
  const char* bad[] = {"\"en\"", "1.5", "true", "null", "[1]", "{\"a\": 1}", "2147483648", "-2147483649"};
  for (const auto& [badKey, unused] : keys) {
    for (const char* value : bad) {
      SCOPED_TRACE(std::string(badKey) + " = " + value);
      fs::remove_all(dir.path);
      fs::create_directories(dir.path);
      std::string text = "{";
      for (const auto& [k, v] : keys)
        text += std::string(text.size() > 1 ? ", " : "") + "\"" + k + "\": " + (k == badKey ? value : std::to_string(v));
      text += "}";
      writeBytes(file, text);

      SettingsStore s(file);
      const auto message = s.load();
      ASSERT_TRUE(message.has_value());
      EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
      EXPECT_EQ(message->rfind(file.string() + ": key \"" + badKey + "\": not a 32-bit integer", 0), 0u) << *message;
      for (const auto& [k, v] : keys) {
        if (k == badKey) {
          EXPECT_FALSE(s.has(k));
        } else {
          EXPECT_EQ(s.all().count(k) ? s.get(k) : -1, v) << k;
        }
      }
      EXPECT_EQ(readBytes(withSuffix(file, ".corrupt-1")), text);
      EXPECT_TRUE(s.writable());
    }
  }
}

// A settings file that is not a plain file of a sane size is treated like an unreadable one: at
// once (a FIFO would block the start for ever, a device or a huge file would be read without end),
// left where it is, never written; a link to a good file is read and written through.
TEST_F(SettingsStoreFiles, OnlyARegularFileOfASaneSizeIsRead) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "a character device"},
      {"a sparse file past the limit",
       [&] {
         writeBytes(file, "{}");
         fs::resize_file(file, platform::kMaxDataFileBytes + 1);
       },
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    c.make();
    SettingsStore s(file);
    const auto start = std::chrono::steady_clock::now();
    const auto message = s.load();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind(file.string() + ": (top): cannot read the file (", 0), 0u) << *message;
    EXPECT_NE(message->find(c.reason), std::string::npos) << *message;
    EXPECT_FALSE(s.writable());
    s.set("saveEasyModeScence", 3);
    EXPECT_FALSE(s.save());
    EXPECT_FALSE(s.saveFailure().empty()) << "a save that cannot happen is a failed one";
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
  }

  // Through a link: the link stays and its target gets the values.
  fs::remove_all(dir.path);
  fs::create_directories(dir.path / "real");
  writeBytes(dir / "real" / "kept.json", "{\"saveEasyModeScence\": 4}");
  fs::create_symlink("real/kept.json", file);
  SettingsStore s(file);
  EXPECT_EQ(s.load(), std::nullopt);
  EXPECT_EQ(s.get("saveEasyModeScence"), 4);
  s.set("saveEasyModeScence", 6);
  ASSERT_TRUE(s.save());
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(readBytes(dir / "real" / "kept.json"), "{\n  \"saveEasyModeScence\": 6\n}\n");
}

// What two copies of the game saving the same file make of each other's keys.
TEST_F(SettingsStoreFiles, SavesMergeWithWhatAnotherCopySaved) {
  SettingsStore a(file), b(file);
  for (SettingsStore* s : {&a, &b}) {
    s->setMergeRule("progress", SettingsStore::Merge::Highest);
    s->setMergeRule("Rated", SettingsStore::Merge::Kept);
  }
  a.set("progress", 5);
  a.set("language", 0);
  a.set("items", 3);
  ASSERT_TRUE(a.save());
  ASSERT_EQ(b.load(), std::nullopt);
  // Both go on from the same file: a wins two levels and rates, b uses an item and switches language.
  a.set("progress", 7);
  a.set("Rated", 1);
  ASSERT_TRUE(a.save());
  b.set("items", 2);
  b.set("language", 1);
  b.set("progress", 6);  // a lower level won in b: progress never goes down
  b.deleteKey("Rated");  // b never saw it; a key that counts by its presence is not lost
  ASSERT_TRUE(b.save());
  const std::map<std::string, int> expected{{"Rated", 1}, {"items", 2}, {"language", 1}, {"progress", 7}};
  EXPECT_EQ(b.all(), expected) << "b takes what a saved";
  SettingsStore fresh(file);
  ASSERT_EQ(fresh.load(), std::nullopt);
  EXPECT_EQ(fresh.all(), expected);
  // Another save of a takes b's newer values for the keys a did not change since.
  ASSERT_TRUE(a.save());
  EXPECT_EQ(a.all(), expected);
}

// Two processes saving the same file in a loop while a third keeps starting (loading it): no save
// fails, the file always parses, no process's saved keys are lost and nothing ever goes down.
TEST_F(SettingsStoreFiles, TwoProcessesSavingInALoopLoseNothing) {
  constexpr int kSaves = 400;
  auto saver = [&](const std::string& own) {
    SettingsStore s(file);
    if (s.load()) ::_exit(5);
    for (int i = 1; i <= kSaves; ++i) {
      s.set(own, i);
      s.set("last writer", own == "a" ? 1 : 2);
      if (!s.save()) ::_exit(3);
    }
    ::_exit(0);
  };
  pid_t pids[2];
  const char* names[] = {"a", "b"};
  for (int k = 0; k < 2; ++k) {
    pids[k] = ::fork();
    ASSERT_GE(pids[k], 0);
    if (pids[k] == 0) saver(names[k]);
  }
  int reads = 0, lastA = 0, lastB = 0;
  bool running = true;
  while (running) {
    running = false;
    for (pid_t p : pids) running = running || ::waitpid(p, nullptr, WNOHANG) == 0;
    SettingsStore third(file);
    const auto message = third.load();
    ASSERT_EQ(message, std::nullopt) << "read " << reads << ": " << *message;
    ++reads;
    ASSERT_GE(third.get("a"), lastA) << "a went down";
    ASSERT_GE(third.get("b"), lastB) << "b went down";
    lastA = third.get("a");
    lastB = third.get("b");
    if (!running) break;
  }
  for (pid_t p : pids) {
    int status = 0;
    if (::waitpid(p, &status, 0) == p) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed: status " << status;
    }
  }
  SettingsStore end(file);
  ASSERT_EQ(end.load(), std::nullopt);
  EXPECT_EQ(end.get("a"), kSaves);
  EXPECT_EQ(end.get("b"), kSaves);
  EXPECT_GT(reads, 1);
  EXPECT_FALSE(temporaryLeft(file));
}

// A temporary file left by a copy killed mid-save goes at the next start.
TEST_F(SettingsStoreFiles, LoadRemovesTemporariesOfKilledSaves) {
  writeBytes(file, "{\"k\": 1}");
  writeBytes(withSuffix(file, ".tmp"), "{\"k\":");
  writeBytes(withSuffix(file, ".tmp-999999"), "{");
  SettingsStore s(file);
  EXPECT_EQ(s.load(), std::nullopt);
  EXPECT_EQ(s.get("k"), 1);
  EXPECT_FALSE(temporaryLeft(file));
}
