// SPDX-License-Identifier: MIT
// How the game starts when it looks for a window: a display that is there but fails is an error
// naming what failed (never "no display", never a quiet fall-back to a run without a window);
// only where there is no display at all does it run without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/RefusingXServer.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

// Sets (or with no value unsets) environment variables for the child processes a test starts.
class Environment {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first, it->second->c_str(), 1);
      else unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct Start {
  const char* name;
  std::vector<std::string> args;
  /// The X display, the Wayland display and SDL_VIDEODRIVER; "refusing" is a busy X server.
  std::optional<std::string> x, wayland, driver;
  int exitCode;
  std::string says;
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class WindowStart : public ::testing::TestWithParam<Start> {};

TEST_P(WindowStart, SaysExactlyWhatFailed) {
  const Start& s = GetParam();
  test::RefusingXServer busy;
  ASSERT_TRUE(busy.ok());
  test::TempDir dir{"window-start"};
  Environment env;
  env.set("DISPLAY", s.x == "refusing" ? std::optional<std::string>(busy.display()) : s.x);
  env.set("WAYLAND_DISPLAY", s.wayland);
  env.set("SDL_VIDEODRIVER", s.driver);
  // The X and D-Bus libraries keep allocations past exit; that is not the game's to report.
  env.set("ASAN_OPTIONS", "detect_leaks=0");
  std::vector<std::string> args{EF_EMBERFROST_EXE, "--settings", (dir / "settings.json").string()};
  args.insert(args.end(), s.args.begin(), s.args.end());
  const test::ProcessResult r = test::runProcess(args, (dir / "proc").string());
  EXPECT_EQ(r.exitCode, s.exitCode) << r.err;
  EXPECT_NE((r.out + r.err).find(s.says), std::string::npos) << r.out << r.err;
  if (s.exitCode != 0) {
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out.find("No display found"), std::string::npos) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowStart,
    ::testing::Values(
        Start{"BusyXServer", {}, "refusing", std::nullopt, std::nullopt, 2, "the X server at \":"},
        Start{"BusyXServerForAScriptedRun", {"--frames", "5"}, "refusing", std::nullopt, std::nullopt, 2, "refused the connection"},
        Start{"BusyXServerForAWindow", {"--window", "--frames", "5"}, "refusing", std::nullopt, std::nullopt, 1, "refused the connection"},
        Start{"DriverThatIsNotThere",
              {},
              std::nullopt,
              std::nullopt,
              "no-such-driver",
              2,
              "the video driver \"no-such-driver\" named by SDL_VIDEODRIVER did not start"},
        Start{"NoDisplayAskedForAWindow",
              {"--window", "--frames", "5"},
              std::nullopt,
              std::nullopt,
              std::nullopt,
              1,
              "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        // Without any display a scripted run goes on without a window, as asked for by its frames.
        Start{"NoDisplayForAScriptedRun", {"--frames", "5"}, std::nullopt, std::nullopt, std::nullopt, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
