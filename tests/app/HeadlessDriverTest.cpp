// SPDX-License-Identifier: MIT
// The command-line driver as tests and scripts use it: determinism, input files, the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "art/Art.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Shared fixture that runs the real executable in a child process. GoogleTest builds a new fixture
// object per test, so the files of one test do not reach another.
struct Driver : ::testing::Test {
  test::TempDir dir{"driver"};
  // Returns a path in the test's folder and writes the file if there is text. With no text nothing
  // is created, which is how tests name a dump for the driver to write.
  std::string file(const std::string& name, const std::string& text = "") {
    const std::string p = (dir / name).string();
    if (!text.empty()) std::ofstream(p) << text;
    return p;
  }
  // Puts the executable's path in front, so callers list just the options.
  test::ProcessResult run(std::vector<std::string> args) {
    args.insert(args.begin(), EF_EMBERFROST_EXE);
    return test::runProcess(args, (dir / "proc").string());
  }
  // Finds the first object with this path, or null. The pointer refers into dump, so dump must
  // outlive it.
  static const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
};

}  // namespace

TEST_F(Driver, TheSameArgumentsGiveAByteIdenticalDump) {
  const std::string input =
      file("in.txt", "# run, jump, swap nothing\n1 key down 275\n30 key down 273\n33 key up 273\n50 pointer down 300 600\n52 pointer up 300 600\n");
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    const std::string name = std::string("d").append(std::to_string(i));
    auto r = run({"--headless", "--scene", "sandbox", "--frames", "150", "--input", input, "--dump", file(name)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    dumps[i] = test::readFile((dir / name).string());
  }
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
}

// Checks the movement against hand-worked numbers, so a change to the frame time, the physics step
// or the walking speed shows up here.
TEST_F(Driver, TheDumpShowsTheSteeredCharacterWhereTheMovementRulesPutIt) {
  // Ice is steered at start. Held from frame 1, the key moves it from the second frame's steps on:
  // 20 frames of 1/60 s hold 16 physics steps of 0.02 s, each moving 3 × 1/60 along the flat floor.
  const std::string input = file("in.txt", "1 key down 275\n");
  auto r = run({"--headless", "--scene", "110", "--frames", "20", "--input", input, "--dump", file("d.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dump = nlohmann::json::parse(test::readFile((dir / "d.json").string()));
  EXPECT_EQ(dump["scene"]["index"], 110);
  EXPECT_EQ(dump["scene"]["name"], "sandbox");
  EXPECT_EQ(dump["frame"], 20);
  const nlohmann::json* ice = object(dump, "Terrain/Ice");
  const nlohmann::json* fire = object(dump, "Terrain/Fire");
  ASSERT_NE(ice, nullptr) << "the ice character should stand on (and ride) the terrain";
  ASSERT_NE(fire, nullptr);
  // 20/60 s divided by 0.02 s is 16.67, so 16 whole steps ran. Each adds 3/60 = 0.05, which takes
  // x from 0.8 to 1.6.
  EXPECT_NEAR((*ice)["position"][0].get<double>(), 0.8 + 16 * 3.0 / 60.0, 2e-4);
  // The key must move just the steered character; the other stays at -0.8.
  EXPECT_NEAR((*fire)["position"][0].get<double>(), -0.8, 2e-4);
  for (const char* key : {"InputManager.fire", "InputManager.inGame", "FireController.canMove", "FireController.canJump", "IceController.canMove",
                          "IceController.canJump", "FireController.Die", "IceController.Die", "FireController.dieLaze", "IceController.dieLaze"})
    EXPECT_TRUE(dump["state"].contains(key)) << key;
  EXPECT_EQ(dump["state"]["InputManager.fire"], false);
  EXPECT_EQ(dump["state"]["IceController.canMove"], true);
}

// One faulty input file: its text, the line that must be blamed, counted from 1, and the message
// without the file and line prefix.
struct BadInput {
  const char* text;
  int line;
  const char* message;
};

// Joins the fixture with GoogleTest's parameter interface, so the table test can use file and run
// as well as GetParam.
class DriverBadInput : public Driver, public ::testing::WithParamInterface<BadInput> {};

TEST_P(DriverBadInput, StopsBeforeTheFirstFrameNamingFileAndLine) {
  const std::string input = file("bad.txt", GetParam().text);
  auto r = run({"--headless", "--scene", "sandbox", "--frames", "5", "--input", input, "--dump", file("d.json")});
  EXPECT_EQ(r.exitCode, 2);
  // Compares the whole error output, so a second message or a stray log line fails the test too.
  EXPECT_EQ(r.err, input + ":" + std::to_string(GetParam().line) + ": " + GetParam().message + "\n");
  // The dump was asked for; its absence shows that the run stopped before writing one.
  EXPECT_FALSE(fs::exists(dir / "d.json"));
}

INSTANTIATE_TEST_SUITE_P(Table, DriverBadInput,
                         ::testing::Values(BadInput{"1 key down 275\n\n0 key up 275\n", 3, "the first field must be a frame number from 1 up"},
                                           BadInput{"# fine\n2 key sideways 3\n", 2, "expected: N key down|up CODE"},
                                           BadInput{"4 pointer down 10\n", 1, "expected: N pointer down|move|up X Y [FINGER]"},
                                           BadInput{"4 pointer down 10 abc\n", 1, "pointer position must be two numbers"},
                                           BadInput{"5 press\n", 1, "expected: N press PATH (an object path without spaces)"},
                                           BadInput{"5 dance\n", 1,
                                                    "unknown event \"dance\" (key, pointer, press, release, click, pause, resume, host)"},
                                           BadInput{"x key down 1\n", 1, "the first field must be a frame number from 1 up"}));

TEST_F(Driver, ListsTheScenesAndRejectsUnknownOnes) {
  auto list = run({"--list-scenes"});
  ASSERT_EQ(list.exitCode, 0);
  // Index, name and file are matched as one piece, so a scene that keeps its name but changes its
  // number is noticed.
  EXPECT_NE(list.out.find("0 splash scenes/splash.json\n"), std::string::npos);
  EXPECT_NE(list.out.find("1 lv0 scenes/menu.json\n"), std::string::npos);
  EXPECT_NE(list.out.find("110 sandbox scenes/sandbox.json\n"), std::string::npos);
  auto bad = run({"--headless", "--scene", "nowhere", "--frames", "1"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("nowhere"), std::string::npos);
  // A name longer than the file system takes is refused like any missing file.
  auto tooLong = run({"--headless", "--scene", std::string(5000, 'x') + ".json", "--frames", "1"});
  EXPECT_EQ(tooLong.exitCode, 2) << tooLong.err;
  // The file is valid JSON with an unknown component type, so the error must come from building
  // the scene, and it names the file and the object "A".
  const std::string broken = file("broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  auto err = run({"--headless", "--scene", broken, "--frames", "1"});
  EXPECT_EQ(err.exitCode, 2);
  EXPECT_EQ(err.err, broken + ": A: unknown component type \"Nope\"\n");
}

// What the world gallery's generator reads: each registered picture and its gallery, a line each,
// without any assets (the pictures are drawn in code).
TEST_F(Driver, ListsThePicturesWithTheirGalleries) {
  auto list = run({"--list-pictures", "--assets", (dir / "no-assets").string()});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::string expected;
  for (const auto& [gallery, name] : art::pictureGalleries()) expected += gallery + " " + name + "\n";
  EXPECT_EQ(list.out, expected);
  EXPECT_NE(list.out.find("world fire\n"), std::string::npos);
}

// Looks for milestones in the printed text, so a demo that exits with 0 without opening the door
// or winning the level still fails.
TEST_F(Driver, TheDemoRunsWithoutADisplay) {
  auto r = run({"--demo"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("the door opens"), std::string::npos);
  EXPECT_NE(r.out.find("the level is won"), std::string::npos);
  EXPECT_NE(r.out.find("Demo finished"), std::string::npos);
}

// Follows host traffic both ways: the calls the scene makes are read from the dump, and the
// answers come from the input lines. The third line names an operation outside the host contract,
// which must be refused and logged.
TEST_F(Driver, HostCallsAreDumpedAndInputLinesDeliverHostCallbacks) {
  const std::string input = file("in.txt",
                                 "3 host PolicyButton setPolicy -1\n"
                                 "3 host EmailLabel setEmail 5551234\n"
                                 "4 host Menu Destroy now\n");
  auto r = run({"--headless", "--host", "script", "--scene", std::string(EF_TEST_FIXTURES) + "/scenes/service-entries.json", "--frames", "5",
                "--input", input, "--dump", file("d.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dump = nlohmann::json::parse(test::readFile((dir / "d.json").string()));
  ASSERT_EQ(dump["host"].size(), 3u);
  // The arguments are receiver, operation and test value, in the order a host needs to send its
  // answer back.
  EXPECT_EQ(dump["host"][0], (nlohmann::json{{"method", "SetPolicy"}, {"args", {"PolicyButton", "setPolicy", "-1"}}}));
  // The answer "-1" hides the policy entry, while the email answer leaves its label active.
  EXPECT_EQ((*object(dump, "Menu/PolicyButton"))["active"], false);
  EXPECT_EQ((*object(dump, "Menu/EmailLabel"))["active"], true);
  // Menu would be gone or inactive if the refused Destroy had been carried out.
  EXPECT_EQ((*object(dump, "Menu"))["active"], true);
  const auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "隐藏PolicyButton"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "host callback ignored: Menu.Destroy: not a callback of the host contract"), log.end());
}

TEST_F(Driver, ABadHostChoiceIsACommandLineError) {
  auto r = run({"--headless", "--host", "phone", "--frames", "1"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--host needs script, desktop or desktop-ads"), std::string::npos) << r.err;
}

// Plays one session from a recorded input file and checks its traces in the dump: scene order,
// host calls, sounds and the saved settings.
TEST_F(Driver, FromTheSplashToALevelAndBackThenQuitWithTheSettingsSaved) {
  const std::string settings = (dir / "settings.json").string();
  // 600 frames is an upper limit; the input quits the game earlier, at frame 250.
  auto r = run({"--headless", "--frames", "600", "--input", std::string(EF_TEST_FIXTURES) + "/input/splash-to-level-and-quit.txt", "--dump",
                file("d.json"), "--settings", settings});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dump = nlohmann::json::parse(test::readFile((dir / "d.json").string()));
  std::vector<std::string> scenes;
  for (auto& s : dump["scenes"]) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "lv0", "easy-01", "lv0"}));
  // Two seconds at 60 frames a second give frame 120.
  EXPECT_EQ(dump["scenes"][1]["frame"], 120) << "the menu opens two seconds after the splash";
  EXPECT_EQ(dump["quit"], true);
  EXPECT_EQ(dump["frame"], 250) << "the run ends with the frame that quit";
  const auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "1"), log.end());
  std::vector<std::string> methods;
  for (auto& h : dump["host"]) methods.push_back(h["method"]);
  EXPECT_NE(std::find(methods.begin(), methods.end(), "ShowStartGame"), methods.end());
  bool clicked = false;
  for (auto& s : dump["sounds"]) clicked |= s["name"] == "startClick";
  EXPECT_TRUE(clicked) << "the level button's sound is in the dump";
  // Read after the process has ended, so these values really reached the disk.
  const auto saved = nlohmann::json::parse(test::readFile(settings));
  EXPECT_EQ(saved["itemSkip"], 3);
  EXPECT_EQ(saved["saveEasyModeScence"], 1);
}

// Runs the same scene without and with the option and compares the search result with the flag
// itself, so the line must be absent in the first run and present in the second.
TEST_F(Driver, LogLinesReachTheTerminalOnlyWithVerbose) {
  for (bool verbose : {false, true}) {
    std::vector<std::string> args{"--headless", "--scene", "lv0", "--frames", "2"};
    if (verbose) args.push_back("--verbose");
    auto r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("隐私政策检测器已就绪") != std::string::npos, verbose) << r.err;
  }
}
