// SPDX-License-Identifier: MIT
// Every shipped level and fixture has a recorded solution; replayed through the command-line driver it must
// still win the level: the victory popup open, the level's progress recorded, the host told.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/LoggedErrors.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

namespace {

struct Solution {
  const char* level;
  int sceneIndex;
  std::vector<std::string> hostCalls;
  int frames = 1500;
};
// The fixture levels sit outside the levels' numbering (scenes 100 and up), where a win records
// no progress.
constexpr int kFirstFixtureScene = 100;
constexpr int kFirstNormalScene = 22;
// Every numbered level's solution wins within this many frames.
constexpr int kLevelFrames = 3600;
void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }

class LevelSolutions : public ::testing::TestWithParam<Solution> {};

nlohmann::json activeOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return o["active"];
  return nullptr;
}

// The winning solutions ship with the game (they are the levels' hints); the recorded losses are
// the tests' own.
std::string solutionFile(const std::string& level) { return std::string(EF_SOURCE_ASSETS) + "/solutions/" + level + ".txt"; }
std::string lossFile(const std::string& recording) { return test::fixture("../solutions/" + recording + ".txt"); }

// Replays a recorded input file through the command-line driver and returns the dump (with the
// game's assets, or those of `assets`).
nlohmann::json replay(const std::string& input, int sceneIndex, int frames, const std::string& assets = "") {
  test::TempDir dir{"solution"};
  const std::string dumpFile = (dir / "dump.json").string();
  std::vector<std::string> args = {
      EF_EMBERFROST_EXE, "--headless", "--scene", std::to_string(sceneIndex), "--frames", std::to_string(frames), "--input", input,
      "--dump",          dumpFile};
  if (!assets.empty()) args.insert(args.end(), {"--assets", assets});
  const auto r = test::runProcess(args, (dir / "proc").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dumpFile);
  return nlohmann::json::parse(in);
}

// What keeps a replay from being a win, or "" when it is one.
std::string whyNotWon(const nlohmann::json& dump, const std::string& level, int sceneIndex, const std::vector<std::string>& hostCalls) {
  // A win while a behaviour threw is no win: the guard logged it and the level went on.
  if (const std::string errors = test::loggedErrors(dump); !errors.empty()) return "errors logged: " + errors;
  if (dump["scene"]["name"] != level) return "ended in the scene " + dump["scene"]["name"].dump();
  if (activeOf(dump, "Level/CanvasController/PopVic") != true) return "no victory popup";
  if (dump["state"]["OpenDoor.opdoor.openFire"] != true) return "the door did not open";
  if (dump["state"]["KCblueText.Instance.keyOK"] != true) return "diamonds left";
  // Winning easy level k (scene k + 1) opens level k + 1; winning normal level k (scene k + 21)
  // opens normal level k + 1, saved as 100 + (k + 1); a fixture records nothing.
  const bool normal = sceneIndex >= kFirstNormalScene && sceneIndex < kFirstFixtureScene;
  const char* key = normal ? "saveNormalModeScence" : "saveEasyModeScence";
  const int progress = normal ? sceneIndex + 80 : sceneIndex < kFirstFixtureScene ? sceneIndex : 1;
  if (dump["settings"][key] != progress) return std::string("progress ") + key + " " + dump["settings"][key].dump();
  std::vector<std::string> methods;
  for (auto& call : dump["host"]) methods.push_back(call["method"]);
  if (methods != hostCalls) return "other host calls: " + dump["host"].dump();
  if (dump["timeScale"] != 1) return "time stopped";
  return "";
}

TEST_P(LevelSolutions, ReplayedFromTheInputFileTheLevelIsWon) {
  const Solution& s = GetParam();
  EXPECT_EQ(whyNotWon(replay(solutionFile(s.level), s.sceneIndex, s.frames), s.level, s.sceneIndex, s.hostCalls), "");
}

// Every level the scene list numbers (scenes 2 to 41, the ones the menu offers) has a solution
// under its scene name, and replayed from its scene index it wins: one line per level.
TEST(LevelSolutions, EveryNumberedLevelHasASolutionThatWinsIt) {
  std::ifstream listFile(std::string(EF_SOURCE_ASSETS) + "/scenes.json");
  const nlohmann::json list = nlohmann::json::parse(listFile);
  const std::filesystem::path solutions = std::filesystem::path(EF_SOURCE_ASSETS) / "solutions";
  int passed = 0, failed = 0, levels = 0;
  for (const auto& entry : list) {
    const int index = entry["index"];
    const std::string name = entry["name"];
    if (index < 2 || index > 41) continue;
    ++levels;
    std::string problem;
    if (!std::filesystem::exists(solutions / (name + ".txt"))) problem = "no solution " + (solutions / (name + ".txt")).string();
    else problem = whyNotWon(replay(solutionFile(name), index, kLevelFrames), name, index, {"ShowDie"});
    std::printf("%s (scene %d): %s\n", name.c_str(), index, problem.empty() ? "won" : problem.c_str());
    (problem.empty() ? passed : failed)++;
    EXPECT_EQ(problem, "") << name;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  EXPECT_GT(levels, 0) << "the scene list numbers no level";
}

// The check above, shown on a planted fault: a copy of the assets whose level template holds a
// behaviour that throws (a vanishing crate without its Animator). The level is still won along its
// solution, and the replay fails naming the error.
TEST(LevelSolutions, AWinWhileABehaviourThrewFails) {
  namespace fs = std::filesystem;
  test::TempDir dir{"planted"};
  const fs::path assets = dir / "assets";
  fs::copy(EF_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  nlohmann::json level;
  std::ifstream(assets / "prefabs/level.json") >> level;
  level["children"].push_back({{"name", "Planted"}, {"components", {{{"type", "boxBienMat"}}}}});
  std::ofstream(assets / "prefabs/level.json") << level.dump(1);
  const nlohmann::json dump = replay(solutionFile("fixture-door"), 100, 1500, assets.string());
  EXPECT_EQ(activeOf(dump, "Level/CanvasController/PopVic"), true) << "won all the same";
  EXPECT_EQ(whyNotWon(dump, "fixture-door", 100, {"ShowDie"}),
            "errors logged: error: Level/Planted: onStart: a vanishing box needs an Animator on its own object\n");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolutions,
                         ::testing::Values(Solution{"fixture-door", 100, {"ShowDie"}}, Solution{"fixture-pools", 101, {"ShowDie"}},
                                           // a death (ShowDie), the video, then the win (ShowDie)
                                           Solution{"fixture-revival", 102, {"ShowDie", "ShowVideo", "ShowDie"}},
                                           Solution{"fixture-buttons", 103, {"ShowDie"}, 1800}, Solution{"fixture-levers", 104, {"ShowDie"}},
                                           Solution{"fixture-bubbles", 105, {"ShowDie"}}, Solution{"fixture-props", 106, {"ShowDie"}, 2200}),
                         [](const auto& info) { return test::paramName(info.param.level); });

// A recorded way to lose a level, one line of tests/solutions/losses.txt: a mechanism kills a
// character or bars the way.
struct Loss {
  std::string recording;
  int sceneIndex = 0;
  int frames = 0;
  std::string dead;     // the class whose character died ("" when none must)
  std::string blocker;  // an object still standing in the way, on the `side` of which `who` is stuck
  std::string who;
  std::string side;     // "left" or "right"
  std::string problem;  // why the line could not be read ("" when it could)
};
void PrintTo(const Loss& l, std::ostream* os) { *os << l.recording; }

std::vector<Loss> recordedLosses() {
  const std::string file = test::fixture("../solutions/losses.txt");
  std::ifstream in(file);
  std::vector<Loss> losses;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Loss l;
    std::string extra;
    const auto orEmpty = [](std::string& f) {
      if (f == "-") f.clear();
    };
    if (!(fields >> l.recording >> l.sceneIndex >> l.frames >> l.dead >> l.blocker >> l.who >> l.side) || (fields >> extra) ||
        (l.side != "left" && l.side != "right" && l.side != "-"))
      l.problem = file + ":" + std::to_string(number) + ": expected: recording scene frames dead blocker who left|right";
    orEmpty(l.dead), orEmpty(l.blocker), orEmpty(l.who), orEmpty(l.side);
    if (l.recording.empty()) l.recording = "line" + std::to_string(number);
    losses.push_back(l);
  }
  if (losses.empty()) losses.push_back(Loss{"none", 0, 0, "", "", "", "", file + ": no losses recorded"});
  return losses;
}

class LevelLosses : public ::testing::TestWithParam<Loss> {};

nlohmann::json objectOf(const nlohmann::json& dump, const std::string& endsWith) {
  for (auto& o : dump["objects"]) {
    const std::string p = o["path"];
    if (p == endsWith || (p.size() > endsWith.size() && p.compare(p.size() - endsWith.size() - 1, std::string::npos, "/" + endsWith) == 0)) return o;
  }
  return nullptr;
}

TEST_P(LevelLosses, ReplayedTheMechanismKillsOrBlocks) {
  const Loss& l = GetParam();
  ASSERT_EQ(l.problem, "");
  const nlohmann::json dump = replay(lossFile(l.recording), l.sceneIndex, l.frames);
  EXPECT_EQ(test::loggedErrors(dump), "") << "a behaviour threw during the loss";
  EXPECT_EQ(activeOf(dump, "Level/CanvasController/PopVic"), false);
  if (!l.dead.empty()) {
    EXPECT_EQ(dump["state"][l.dead + ".Die"], true);
    EXPECT_EQ(activeOf(dump, "Level/CanvasController/popUpHoiSinh"), true) << "the revival offer";
    EXPECT_EQ(dump["timeScale"], 0);
  } else {
    const nlohmann::json blocker = objectOf(dump, l.blocker), who = objectOf(dump, l.who);
    ASSERT_FALSE(blocker.is_null()) << l.blocker << " is gone";
    ASSERT_FALSE(who.is_null());
    const float whoX = who["position"][0].get<float>(), blockerX = blocker["position"][0].get<float>();
    if (l.side == "left") EXPECT_LT(whoX, blockerX) << l.who << " got past " << l.blocker;
    else EXPECT_GT(whoX, blockerX) << l.who << " got past " << l.blocker;
    EXPECT_EQ(dump["state"]["FireController.Die"], false);
    EXPECT_EQ(dump["state"]["IceController.Die"], false);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLosses, ::testing::ValuesIn(recordedLosses()),
                         [](const auto& info) { return test::paramName(info.param.recording); });

}  // namespace
