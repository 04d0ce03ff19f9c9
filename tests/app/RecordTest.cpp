// SPDX-License-Identifier: MIT
// --record: a play in a real window (under a virtual X server), driven by an input file or by
// keys typed with xdotool, is written as an input file that a headless run replays to the same
// positions of every object; a game killed mid-play leaves a recording that still replays.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "app/InputScript.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

std::map<std::string, nlohmann::json> positions(const nlohmann::json& dump) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& o : dump["objects"]) out[o["path"].get<std::string>()] = o["position"];
  return out;
}

nlohmann::json iceCharacter(const nlohmann::json& dump) {
  for (const auto& o : dump["objects"])
    if (o["tag"] == "PlayerIce") return o;
  return nullptr;
}

// Replays the recording headless for `frames` frames (from the splash without a scene) and
// returns the dump.
nlohmann::json replay(const test::TempDir& dir, const std::string& recording, long frames, const std::string& scene = "fixture-door") {
  const std::string dump = (dir / "replay.json").string();
  std::vector<std::string> args{EF_EMBERFROST_EXE, "--headless", "--frames", std::to_string(frames), "--input",
                                recording,         "--dump",     dump,       "--settings",           (dir / "replay-settings.json").string()};
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  const auto r = test::runProcess(args, (dir / "replay").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.exitCode == 0 ? readJson(dump) : nlohmann::json::object();
}

// Every object of the replay stands where it stood at the end of the recorded play.
void expectSamePositions(const nlohmann::json& played, const nlohmann::json& replayed) {
  const auto a = positions(played), b = positions(replayed);
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [path, at] : a) {
    auto it = b.find(path);
    if (it == b.end()) ADD_FAILURE() << path << " is not in the replay";
    else EXPECT_EQ(at, it->second) << path;
  }
}

// The game in a window on a virtual display, with the sound off.
struct WindowSetting {
  std::optional<test::VirtualDisplay> display;
  std::optional<test::ScopedEnv> x, audio, video, leaks;
  std::string skip;
  WindowSetting() {
    const auto xvfb = test::findProgram("Xvfb");
    if (!xvfb) {
      skip = "Xvfb is not installed";
      return;
    }
    display.emplace(*xvfb);
    if (display->name().empty()) {
      skip = "Xvfb did not start";
      return;
    }
    x.emplace("DISPLAY", display->name());
    audio.emplace("SDL_AUDIODRIVER", "dummy");
    video.emplace("SDL_VIDEODRIVER", "x11");
    // The X libraries keep allocations past exit; that is not the game's to report.
    leaks.emplace("ASAN_OPTIONS", "detect_leaks=0");
  }
};

pid_t spawn(const std::vector<std::string>& args, const std::string& scratch) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, (scratch + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (scratch + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Record, AWindowPlayFromAnInputFileReplaysHeadlessToTheSamePositions) {
  WindowSetting window;
  if (!window.skip.empty()) GTEST_SKIP() << window.skip;
  test::TempDir dir{"record-input"};
  // Keys run and jump the ice character; a finger taps the on-screen right control (it reaches
  // the window as a touch-screen finger, as a player's would).
  const std::string input = (dir / "play.txt").string(), recording = (dir / "recording.txt").string(), dump = (dir / "played.json").string();
  std::ofstream(input) << "5 key down 275\n40 key down 273\n42 key up 273\n61 key up 275\n80 pointer down 310 600 0\n110 pointer up 310 600 0\n";
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--window", "--scene", "fixture-door", "--frames", "150", "--input", input, "--record",
                                   recording, "--dump", dump, "--settings", (dir / "settings.json").string()},
                                  (dir / "play").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const std::string text = test::readFile(recording);
  EXPECT_TRUE(std::regex_search(text, std::regex("^# .*recorded with --record on \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC\n")));
  EXPECT_NE(text.find("# scene: fixture-door (index 100, levels/fixture-door.tmj)\n"), std::string::npos) << text;
  for (const char* line : {"\n5 key down 275\n", "\n42 key up 273\n", "\n80 pointer down 310 600 1\n", "\n110 pointer up 310 600 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << "missing" << line << "in\n" << text;
  EXPECT_NE(text.find("# end of the play: 150 frames"), std::string::npos) << text;

  const nlohmann::json played = readJson(dump), replayed = replay(dir, recording, 150);
  // The play did move things (the ice character ran right from x 4.5), and the replay meets them.
  EXPECT_GT(iceCharacter(played)["position"][0].get<double>(), 6.5);
  expectSamePositions(played, replayed);
}

// The real game from the splash, with no frame count: the window steps the replay's frame time
// however fast it draws, and the play ends when the back key on the main screen quits.
TEST(Record, ThePlayFromTheSplashToALevelAndBackReplaysHeadless) {
  WindowSetting window;
  if (!window.skip.empty()) GTEST_SKIP() << window.skip;
  test::TempDir dir{"record-splash"};
  const std::string recording = (dir / "recording.txt").string(), dump = (dir / "played.json").string();
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--window", "--input", std::string(EF_TEST_FIXTURES) + "/input/splash-to-level-and-quit.txt",
                                   "--record", recording, "--dump", dump, "--settings", (dir / "settings.json").string()},
                                  (dir / "play").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string text = test::readFile(recording);
  EXPECT_NE(text.find("# scene: splash (index 0, scenes/splash.json): the game from its start\n"), std::string::npos) << text;
  std::smatch end;
  ASSERT_TRUE(std::regex_search(text, end, std::regex("# end of the play: (\\d+) frames"))) << text;
  const nlohmann::json played = readJson(dump), replayed = replay(dir, recording, std::stol(end[1]), "");
  EXPECT_EQ(played["quit"], true);
  EXPECT_EQ(replayed["quit"], true) << "the replay quits on the main screen too";
  EXPECT_EQ(played["scenes"], replayed["scenes"]) << "the same scenes at the same frames";
  expectSamePositions(played, replayed);
}

TEST(Record, KeysTypedIntoTheWindowReplayHeadlessToTheSamePositions) {
  WindowSetting window;
  if (!window.skip.empty()) GTEST_SKIP() << window.skip;
  const auto xdotool = test::findProgram("xdotool");
  if (!xdotool) GTEST_SKIP() << "xdotool is not installed";
  test::TempDir dir{"record-keys"};
  const std::string recording = (dir / "recording.txt").string(), dump = (dir / "played.json").string();
  const pid_t game = spawn({EF_EMBERFROST_EXE, "--window", "--scene", "fixture-door", "--frames", "360", "--record", recording, "--dump", dump,
                            "--settings", (dir / "settings.json").string()},
                           (dir / "game").string());
  ASSERT_GT(game, 0);
  // The player: focus the window once it is there, hold right, tap jump, let go.
  const auto found = test::runProcess({*xdotool, "search", "--sync", "--name", "Ember & Frost"}, (dir / "search").string());
  std::string id = found.out.substr(0, found.out.find('\n'));
  ASSERT_FALSE(id.empty()) << found.err;
  test::runProcess({*xdotool, "windowfocus", "--sync", id}, (dir / "focus").string());
  // The window shows before its first frame is done; keys typed then would all arrive in one
  // frame on a slow machine (a sanitizer build beside other work), so the player waits a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  test::runProcess({*xdotool, "keydown", "Right"}, (dir / "k1").string());
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  test::runProcess({*xdotool, "key", "Up"}, (dir / "k2").string());
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  test::runProcess({*xdotool, "keyup", "Right"}, (dir / "k3").string());
  ASSERT_EQ(waitFor(game), 0) << test::readFile((dir / "game").string() + ".err");

  const std::string text = test::readFile(recording);
  EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d+ key down 275\n(.*\n)*\\d+ key up 275\n"))) << text;
  const nlohmann::json played = readJson(dump), replayed = replay(dir, recording, 360);
  // How far the keys carried it depends on how many frames the window drew while they were held
  // (fewer on a loaded machine): measure it against the same frames with no keys.
  const std::string noKeys = (dir / "no-keys.txt").string();
  std::ofstream(noKeys) << "# nothing pressed\n";
  const double still = iceCharacter(replay(dir, noKeys, 360))["position"][0].get<double>();
  EXPECT_GT(iceCharacter(played)["position"][0].get<double>(), still + 0.5) << "the typed keys moved the ice character";
  expectSamePositions(played, replayed);
}

TEST(Record, AKilledGameLeavesARecordingThatReplays) {
  WindowSetting window;
  if (!window.skip.empty()) GTEST_SKIP() << window.skip;
  test::TempDir dir{"record-kill"};
  // A play with no end of its own (no frame count), driven by a file so it is the same each time.
  const std::string input = (dir / "play.txt").string(), recording = (dir / "recording.txt").string();
  std::ofstream(input) << "5 key down 275\n60 key up 275\n";
  const pid_t game = spawn({EF_EMBERFROST_EXE, "--window", "--scene", "fixture-door", "--input", input, "--record", recording, "--settings",
                            (dir / "settings.json").string()},
                           (dir / "game").string());
  ASSERT_GT(game, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (test::readFile(recording).find("60 key up 275") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(game, SIGKILL);
  waitFor(game);

  const std::string text = test::readFile(recording);
  ASSERT_NE(text.find("\n60 key up 275\n"), std::string::npos) << "the lines were on disk before the kill:\n" << text;
  EXPECT_EQ(text.find("# end of the play"), std::string::npos) << "a killed game writes no end";
  EXPECT_NO_THROW(InputScript::fromFile(recording)) << "the file is whole up to its last line";
  // 55 frames of running at 2.5 units a second from x 4.5.
  const nlohmann::json replayed = replay(dir, recording, 90);
  EXPECT_NEAR(iceCharacter(replayed)["position"][0].get<double>(), 4.5 + 55 * 2.5 / 60, 0.2);
}

TEST(Record, ARecordingThatCannotBeMadeStopsBeforeThePlay) {
  test::TempDir dir{"record-refused"};
  // Headless runs are replays: there is no player to record.
  auto r = test::runProcess({EF_EMBERFROST_EXE, "--headless", "--scene", "fixture-door", "--frames", "5", "--record", (dir / "r.txt").string()},
                            (dir / "headless").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--record records a play in a window"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));

  WindowSetting window;
  if (!window.skip.empty()) GTEST_SKIP() << window.skip;
  const std::string unwritable = (dir / "no-folder" / "r.txt").string();
  r = test::runProcess({EF_EMBERFROST_EXE, "--window", "--scene", "fixture-door", "--frames", "5", "--record", unwritable, "--settings",
                        (dir / "settings.json").string()},
                       (dir / "window").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(unwritable + ": cannot write the recording"), std::string::npos) << r.err;
}
