// SPDX-License-Identifier: MIT
// Crash-safe settings, proven in the game itself: the game plays a level, wins it and saves again
// and again, and is killed with SIGKILL at a random moment; after every kill the settings file must
// parse, hold for every key a value it had before the run or one the run saves (the defaults of
// its first frame, its end), and the recorded progress must never be lower than before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "platform/data/SettingsStore.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

namespace {

// Sized for a two-core machine running the other tests beside it: most kills land after the run
// saved something new (the test checks a tenth do), so this many prove the point.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 60;  // the sanitized game starts and saves several times slower
#else
constexpr int kKills = 150;
#endif
constexpr const char* kLevels[] = {"easy-01", "easy-02", "easy-03"};  // scenes 2, 3, 4
constexpr const char* kProgressKey = "saveEasyModeScence";
// Each solution wins its level before this frame; the saves follow until the run ends.
constexpr int kSavesFrom = 1700, kFrames = 1900;

// The level's solution, then a save every few frames once it is won (an app pause saves).
std::string inputFor(const std::string& level) {
  std::ifstream in(fs::path(EF_SOURCE_ASSETS) / "solutions" / (level + ".txt"));
  std::stringstream s;
  s << in.rdbuf() << "\n";
  for (int f = kSavesFrom; f < kFrames; f += 4) s << f << " pause\n" << f + 1 << " resume\n";
  return s.str();
}

std::vector<std::string> gameArgs(const std::string& level, const fs::path& input, const fs::path& settings, int frames = kFrames) {
  return {EF_EMBERFROST_EXE,      "--headless", "--scene",      level,        "--frames",
          std::to_string(frames), "--input",    input.string(), "--settings", settings.string()};
}

Values load(const fs::path& file, std::string* problem) {
  platform::SettingsStore s(file);
  if (auto m = s.load()) *problem = *m;
  return s.all();
}

// The settings after a kill: no file was kept aside as corrupt, a file that was there is still
// there, and it parses. `failure` says which of that failed; nothing comes back when there is no
// file and rightly none.
std::optional<Values> afterKill(const fs::path& dir, const fs::path& settings, const Values& before, std::string& failure) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().string().find(".corrupt-") != std::string::npos) failure = "a file was found corrupt: " + e.path().string();
  if (!failure.empty()) return std::nullopt;
  if (!fs::exists(settings)) {
    if (!before.empty()) failure = "the settings file vanished";
    return std::nullopt;
  }
  std::string problem;
  const Values now = load(settings, &problem);
  if (!problem.empty()) failure = "the file does not parse after the kill: " + problem;
  return now;
}

// Starts the game with its output thrown away; -1 when it cannot be started.
pid_t spawnQuiet(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

int progressOf(const Values& v) { return v.count(kProgressKey) ? v.at(kProgressKey) : 1; }

// The settings as a run finds them (`before`) and the next level to win from them; after the last
// level a new player starts over: the file goes and "" comes back.
std::string nextLevel(const fs::path& settings, Values& before, std::string& problem) {
  before = fs::exists(settings) ? load(settings, &problem) : Values{};
  const int progress = progressOf(before);
  if (progress >= 4) {
    fs::remove(settings);
    return "";
  }
  return kLevels[std::max(progress, 1) - 1];
}

}  // namespace

TEST(KillTest, SettingsSurviveHundredsOfKillsWhileTheGamePlaysAndSaves) {
  test::TempDir dir("kill");
  const fs::path settings = dir / "settings.json", scratch = dir / "whole.json";
  std::map<std::string, fs::path> inputs;
  for (const char* level : kLevels) {
    inputs[level] = dir / (std::string(level) + ".txt");
    std::ofstream(inputs[level]) << inputFor(level);
  }
  std::mt19937 rng(20261224);
  // By level and the file before: what a run that is not killed saves on its first frame (the
  // defaults of absent keys) and what it leaves at the end.
  std::map<std::string, Values> firstFrame, wholeRun;
  int kills = 0, changed = 0;
  std::chrono::microseconds longest{0};

  while (kills < kKills) {
    std::string problem;
    Values before;
    const std::string level = nextLevel(settings, before, problem);
    ASSERT_EQ(problem, "");
    if (level.empty()) continue;
    const int progress = progressOf(before);

    // What the whole run leaves, found once for each starting file.
    const std::string key = level + ":" + (fs::exists(settings) ? test::readFile(settings.string()) : "");
    auto fromBefore = [&] {
      if (fs::exists(settings)) fs::copy_file(settings, scratch, fs::copy_options::overwrite_existing);
      else fs::remove(scratch);
    };
    if (!wholeRun.count(key)) {
      fromBefore();
      ASSERT_EQ(test::runProcess(gameArgs(level, inputs[level], scratch, 1), (dir / "first").string()).exitCode, 0);
      firstFrame[key] = load(scratch, &problem);
      fromBefore();
      const auto start = std::chrono::steady_clock::now();
      ASSERT_EQ(test::runProcess(gameArgs(level, inputs[level], scratch), (dir / "whole").string()).exitCode, 0);
      longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
      wholeRun[key] = load(scratch, &problem);
      ASSERT_EQ(problem, "");
      ASSERT_GT(wholeRun[key].at(kProgressKey), progress) << level << " was not won";
    }
    const Values& after = wholeRun[key];
    const Values& first = firstFrame[key];

    // Run and kill at a random moment of the run.
    const pid_t pid = spawnQuiet(gameArgs(level, inputs[level], settings));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, longest.count())(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ++kills;

    SCOPED_TRACE("kill " + std::to_string(kills) + " in " + level);
    std::string failure;
    const std::optional<Values> found = afterKill(dir.path, settings, before, failure);
    ASSERT_EQ(failure, "");
    if (!found) continue;
    const Values& now = *found;
    for (const auto& entry : now) {
      const std::string& k = entry.first;
      const int v = entry.second;
      auto holds = [&](const Values& version) { return version.count(k) && version.at(k) == v; };
      ASSERT_TRUE(holds(before) || holds(first) || holds(after)) << k << " = " << v << " is none of the values the run could have saved";
    }
    if (before.count(kProgressKey)) {
      ASSERT_GE(now.at(kProgressKey), before.at(kProgressKey)) << "progress went down";
    }
    changed += now != before;
  }
  std::cout << "killed the game " << kills << " times while it played and saved; " << changed
            << " kills came after new values were saved; the file parsed every time and progress never went down\n";
  EXPECT_GT(changed, kKills / 10) << "too few kills landed after a save to prove anything";
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTwinKills = 100;
#else
constexpr int kTwinKills = 200;  // two a round; both copies run at once, so two cores suffice
#endif

bool temporaryIn(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

}  // namespace

// Two copies of the game (a double click on the desktop entry) play and save the same settings
// file at once, and each is killed at its own random moment: the file must parse after every
// round and the progress must never go down, whichever copy saved last. One copy wins the level;
// the other only pauses and resumes (each pause saves), so its saves hold the progress it read
// at its start and would take the win back if they replaced the file.
TEST(KillTest, TwoCopiesSavingAtOnceNeverBreakTheFileOrLoseProgress) {
  test::TempDir dir("kill-twins");
  const fs::path settings = dir / "settings.json";
  std::map<std::string, fs::path> inputs;
  for (const char* level : kLevels) {
    inputs[level] = dir / (std::string(level) + ".txt");
    std::ofstream(inputs[level]) << inputFor(level);
  }
  const fs::path idle = dir / "idle.txt";
  {
    std::ofstream out(idle);
    for (int f = 10; f < kFrames; f += 4) out << f << " pause\n" << f + 1 << " resume\n";
  }
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(test::runProcess(gameArgs(kLevels[0], inputs[kLevels[0]], dir / "timing.json"), (dir / "whole").string()).exitCode, 0);
  const long longest = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 rng(20270104);
  int kills = 0, raised = 0;
  for (int round = 0; kills < kTwinKills; ++round) {
    std::string problem;
    Values before;
    const std::string level = nextLevel(settings, before, problem);
    ASSERT_EQ(problem, "");
    if (level.empty()) continue;
    const int progress = progressOf(before);
    const pid_t first = spawnQuiet(gameArgs(level, inputs[level], settings));
    const pid_t second = spawnQuiet(gameArgs(level, idle, settings));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const long at[2] = {std::uniform_int_distribution<long>(0, longest)(rng), std::uniform_int_distribution<long>(0, longest)(rng)};
    const pid_t order[2] = {at[0] <= at[1] ? first : second, at[0] <= at[1] ? second : first};
    const auto began = std::chrono::steady_clock::now();
    // Until the kills, a third copy keeps starting: every read must parse, and no read may show
    // less progress than an earlier one.
    int highest = progress;
    int next = 0;
    while (next < 2) {
      const long now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
      if (now >= std::min(at[0], at[1]) + (next == 1 ? std::labs(at[0] - at[1]) : 0)) {
        ::kill(order[next++], SIGKILL);
        continue;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      if (!fs::exists(settings)) continue;
      const Values seen = load(settings, &problem);
      ASSERT_EQ(problem, "") << "a copy starting while the others save found the file broken";
      if (!seen.count(kProgressKey)) continue;
      ASSERT_GE(seen.at(kProgressKey), highest) << "progress went down while both copies saved";
      highest = seen.at(kProgressKey);
    }
    for (pid_t p : {first, second}) ASSERT_EQ(::waitpid(p, nullptr, 0), p);
    kills += 2;

    SCOPED_TRACE("round " + std::to_string(round) + " in " + level);
    std::string failure;
    const std::optional<Values> found = afterKill(dir.path, settings, before, failure);
    ASSERT_EQ(failure, "");
    if (!found) continue;
    const Values& now = *found;
    if (before.count(kProgressKey)) {
      ASSERT_TRUE(now.count(kProgressKey)) << "progress was lost";
      ASSERT_GE(now.at(kProgressKey), std::max(before.at(kProgressKey), highest)) << "progress went down";
      raised += now.at(kProgressKey) > before.at(kProgressKey);
    }
  }
  // A copy that starts after the kills leaves no temporary file of theirs behind.
  ASSERT_EQ(test::runProcess(gameArgs(kLevels[0], inputs[kLevels[0]], settings, 1), (dir / "after").string()).exitCode, 0);
  EXPECT_FALSE(temporaryIn(dir.path)) << "a temporary file was left";
  std::cout << "killed two copies of the game " << kills << " times while both played and saved; progress rose in " << raised
            << " rounds; the file parsed every time and progress never went down\n";
  EXPECT_GT(raised, kTwinKills / 20) << "too few kills landed after a save to prove anything";
}
