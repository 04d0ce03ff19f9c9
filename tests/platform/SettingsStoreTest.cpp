// The settings store: values, round trips through the file, corrupt files kept aside, and saves that
// stay whole when the process is killed in the middle of one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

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
  fs::create_directory(withSuffix(file, ".tmp"));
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

  fs::create_directory(withSuffix(file, ".tmp"));  // the disk refuses the new file
  s.set("k", 2);
  EXPECT_FALSE(s.save());
  s.set("k", 3);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(readBytes(file), before);
  ASSERT_EQ(reported.size(), 1u) << "one line for a run of failures";
  EXPECT_EQ(reported[0].rfind(file.string() + ": (top): settings not saved (", 0), 0u) << reported[0];
  EXPECT_EQ(reported[0].find('\n'), std::string::npos);

  fs::remove(withSuffix(file, ".tmp"));  // space again: the next save point writes everything
  EXPECT_TRUE(s.save());
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("saved again"), std::string::npos) << reported[1];
  SettingsStore fresh(file);
  EXPECT_EQ(fresh.load(), std::nullopt);
  EXPECT_EQ(fresh.get("k"), 3);
}

// The hook (the web build's write-through to the browser's storage) runs after each save that
// wrote the file, with the file already complete, and never after one that failed.
TEST_F(SettingsStoreFiles, TheSavedHookRunsAfterEachSaveThatWroteTheFile) {
  SettingsStore s(file);
  std::vector<std::string> seen;  // the file as the hook finds it
  s.setSavedHook([&] { seen.push_back(readBytes(file)); });
  s.set("k", 1);
  ASSERT_TRUE(s.save());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "{\n  \"k\": 1\n}\n");

  fs::create_directory(withSuffix(file, ".tmp"));
  s.set("k", 2);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(seen.size(), 1u) << "a failed save wrote nothing to pass on";

  fs::remove(withSuffix(file, ".tmp"));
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
    EXPECT_FALSE(fs::exists(withSuffix(file, ".tmp")));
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
      {"string value", "{\"a\": 1, \"volume\": \"loud\"}", "key \"volume\""},
      {"fractional value", "{\"speed\": 1.5}", "key \"speed\""},
      {"above int32", "{\"a\": 1, \"big\": 2147483648}", "key \"big\""},
      {"below int32", "{\"small\": -2147483649}", "key \"small\""},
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
