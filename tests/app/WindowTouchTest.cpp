// SPDX-License-Identifier: MIT
// The real SDL window under a virtual X server: two scripted fingers on the on-screen controls
// (right held, jump tapped) reach the game through SDL's touch events, the steered character runs
// and jumps, and the screenshot shows the level with the controls where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/Picture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

using test::findProgram;
using test::ScopedEnv;
using test::VirtualDisplay;

int distance(platform::Color a, platform::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

TEST(WindowTouch, TwoFingersOnTheControlsRunAndJumpTheSteeredCharacter) {
  const auto xvfb = findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display(*xvfb);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  ScopedEnv x("DISPLAY", display.name()), audio("SDL_AUDIODRIVER", "dummy"), video("SDL_VIDEODRIVER", "x11");
  // The X libraries keep allocations past exit; that is not the game's to report.
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");

  test::TempDir dir{"window-touch"};
  // Finger 0 holds the right control from frame 5; finger 1 holds jump from frame 40 while it is
  // held, so the character jumps again each time it lands and is in the air at the end however
  // long the window's frames take.
  const std::string input = (dir / "touch.txt").string();
  std::ofstream(input) << "5 pointer down 310 600 0\n40 pointer down 1150 590 1\n";
  const std::string dumpFile = (dir / "dump.json").string(), shot = (dir / "shot.png").string();
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--window", "--scene", "fixture-door", "--frames", "70", "--input", input, "--dump", dumpFile,
                                   "--screenshot", shot, "--settings", (dir / "settings.json").string()},
                                  (dir / "proc").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::ifstream in(dumpFile);
  const nlohmann::json dump = nlohmann::json::parse(in);
  const nlohmann::json* ice = nullptr;
  for (auto& o : dump["objects"])
    if (o["tag"] == "PlayerIce") ice = &o;
  ASSERT_NE(ice, nullptr);
  // It starts at x 4.5 on the floor (pivot y 4.53); the window's frame time is real, so only the
  // direction and the jump are checked, not exact positions.
  EXPECT_GT((*ice)["position"][0].get<double>(), 5.5) << "ran right";
  EXPECT_GT((*ice)["position"][1].get<double>(), 4.7) << "in the air, jumping";

  test::Picture pic(shot);
  ASSERT_TRUE(pic.ok());
  ASSERT_EQ(pic.width(), 1280);
  // The controls sit over the level where the layout puts them: each one's square holds its light
  // glyph and rim (nothing in the level there is that bright), and the two held ones (right, jump)
  // wear the gold pressed rim that the free ones (left, swap) do not.
  struct Control {
    int x, y, half;
    bool held;
  };
  for (const Control c : {Control{120, 600, 80, false}, Control{310, 600, 80, true}, Control{950, 620, 60, false}, Control{1150, 590, 90, true}}) {
    int brightest = 0, gold = 0;
    for (int y = c.y - c.half; y <= c.y + c.half; ++y)
      for (int x = c.x - c.half; x <= c.x + c.half; ++x) {
        const platform::Color p = pic.at(x, y);
        brightest = std::max(brightest, (p.r + p.g + p.b) / 3);
        gold += p.r > 200 && p.g > 150 && p.b < 120;
      }
    EXPECT_GT(brightest, 200) << "control at " << c.x << "," << c.y;
    EXPECT_EQ(gold > 20, c.held) << "control at " << c.x << "," << c.y << ": " << gold << " gold pixels";
  }
  // And the level is drawn behind them: the open sky differs from the stone ground below the floor.
  EXPECT_GT(distance(pic.at(640, 300), pic.at(640, 690)), 10);
}

TEST(WindowTouch, FromTheSplashToALevelAndBackThenQuitWithFingersAndKeys) {
  const auto xvfb = findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display(*xvfb);
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  ScopedEnv x("DISPLAY", display.name()), audio("SDL_AUDIODRIVER", "dummy"), video("SDL_VIDEODRIVER", "x11");
  ScopedEnv leaks("ASAN_OPTIONS", "detect_leaks=0");

  test::TempDir dir{"window-menu"};
  const std::string dumpFile = (dir / "dump.json").string(), settings = (dir / "settings.json").string();
  // The same input file as the headless run: its taps arrive as touch-screen fingers through SDL.
  const auto r = test::runProcess(
      {EF_EMBERFROST_EXE, "--window", "--frames", "900", "--input", std::string(EF_TEST_FIXTURES) + "/input/splash-to-level-and-quit.txt", "--dump",
       dumpFile, "--settings", settings, "--host", "script"},
      (dir / "proc").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dumpFile);
  const nlohmann::json dump = nlohmann::json::parse(in);
  std::vector<std::string> scenes;
  for (auto& s : dump["scenes"]) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "lv0", "easy-01", "lv0"}));
  EXPECT_EQ(dump["quit"], true);
  EXPECT_LT(dump["frame"].get<int>(), 900) << "the back key on the main screen ended the run";
  EXPECT_TRUE(std::filesystem::exists(settings)) << "quitting saved the settings";
}
