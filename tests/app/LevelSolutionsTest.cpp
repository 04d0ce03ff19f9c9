// Every shipped level has a recorded solution; replayed through the command-line driver it must
// still win the level: the victory popup open, the level's progress recorded, the host told.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestNames.h"
#include "support/TestEngine.h"

namespace {

struct Solution {
  const char* level;
  int sceneIndex;
  std::vector<std::string> hostCalls;
};
void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }

class LevelSolutions : public ::testing::TestWithParam<Solution> {};

nlohmann::json activeOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return o["active"];
  return nullptr;
}

TEST_P(LevelSolutions, ReplayedFromTheInputFileTheLevelIsWon) {
  const Solution& s = GetParam();
  test::TempDir dir{"solution"};
  const std::string input = test::fixture(std::string("../solutions/") + s.level + ".txt");
  const std::string dumpFile = (dir / "dump.json").string();
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--headless", "--scene", std::to_string(s.sceneIndex), "--frames", "1500",
                                   "--input", input, "--dump", dumpFile},
                                  (dir / "proc").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dumpFile);
  const nlohmann::json dump = nlohmann::json::parse(in);

  EXPECT_EQ(dump["scene"]["name"], s.level);
  EXPECT_EQ(activeOf(dump, "Level/CanvasController/PopVic"), true);
  EXPECT_EQ(dump["state"]["OpenDoor.opdoor.openFire"], true);
  EXPECT_EQ(dump["state"]["KCblueText.Instance.keyOK"], true);
  // Winning easy level k (scene k + 1) opens level k + 1.
  EXPECT_EQ(dump["settings"]["saveEasyModeScence"], s.sceneIndex);
  std::vector<std::string> methods;
  for (auto& call : dump["host"]) methods.push_back(call["method"]);
  EXPECT_EQ(methods, s.hostCalls);
  EXPECT_EQ(dump["timeScale"], 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolutions,
                         ::testing::Values(Solution{"fixture-door", 2, {"ShowDie"}}, Solution{"fixture-pools", 3, {"ShowDie"}},
                                           // a death (ShowDie), the video, then the win (ShowDie)
                                           Solution{"fixture-revival", 4, {"ShowDie", "ShowVideo", "ShowDie"}}),
                         [](const auto& info) { return test::paramName(info.param.level); });

}  // namespace
