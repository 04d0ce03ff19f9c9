// SPDX-License-Identifier: MIT
// The dead ends found in the levels and designed out: each recording plays the move that used to
// leave a level unwinnable with no sign of it, and the level must still be winnable after it (a
// box back where it can be pushed from, a diamond taken before the only way down).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

namespace {

using nlohmann::json;

json replay(const std::string& level, const std::string& recording, int frames) {
  test::TempDir dir{"softlock"};
  const std::string dumpFile = (dir / "dump.json").string();
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--headless", "--scene", level, "--frames", std::to_string(frames), "--input",
                                   test::fixture("../softlocks/" + recording + ".txt"), "--dump", dumpFile},
                                  (dir / "proc").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dumpFile);
  return json::parse(in);
}

// The x of the first object whose path ends with `name` (paths change as things stand on things).
float xOf(const json& dump, const std::string& name) {
  for (auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) return o["position"][0];
  }
  ADD_FAILURE() << "no object " << name;
  return 0;
}

struct SoftLock {
  const char* recording;
  const char* level;
  int frames;
  const char* box;     // the box that used to be lost, or nullptr
  float home;          // where that box starts
  const char* pusher;  // who pushed it away
  float pushSide;      // -1: the pusher must end left of the box (to push it right), +1 right of it
};
void PrintTo(const SoftLock& s, std::ostream* os) { *os << s.recording; }

class SoftLocks : public ::testing::TestWithParam<SoftLock> {};

// Pushed where no one can get behind it, the box goes back to its start, and its pusher then
// stands on the side it pushes from toward its button or lever.
TEST_P(SoftLocks, TheBoxPushedIntoTheDeadEndComesBackWithItsPusherBehindIt) {
  const SoftLock& s = GetParam();
  const json dump = replay(s.level, s.recording, s.frames);
  const float box = xOf(dump, s.box);
  EXPECT_NEAR(box, s.home, 0.1f) << "the box is not back at its start";
  EXPECT_GT((xOf(dump, s.pusher) - box) * s.pushSide, 0.5f) << "the pusher cannot push the box the way it must go";
}

INSTANTIATE_TEST_SUITE_P(Levels, SoftLocks,
                         ::testing::Values(SoftLock{"easy-08-box-into-the-wall", "easy-08", 300, "FireBox", 33.5f, "Fire", 1},
                                           SoftLock{"easy-14-crate-into-the-wall", "easy-14", 900, "IceCrate", 9.7f, "Ice", -1},
                                           SoftLock{"normal-15-box-into-the-crate", "normal-15", 640, "Box", 6.5f, "Ice", 1}),
                         [](const auto& info) { return test::paramName(info.param.recording); });

// Nothing climbs back onto easy 2's shelf: a jump off it from where it used to pass over the
// diamond still takes it on the way (the roof over the shelf keeps the jump under it).
TEST(SoftLocksEasy02, AJumpOffTheShelfStillTakesTheDiamond) {
  const json dump = replay("easy-02", "easy-02-jump-over-the-diamond", 300);
  EXPECT_LT(xOf(dump, "Fire"), 23) << "the fire character is not down on the floor";
  EXPECT_EQ(dump["state"]["KCblueText.Instance.key"], 0) << "the diamond was left on the shelf";
}

}  // namespace
