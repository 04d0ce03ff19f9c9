// SPDX-License-Identifier: MIT
// A flood of input events on one frame (a broken driver, a hostile host) is bounded: the frame
// delivers its limit and drops the rest with one log line, and an input file asking for more is
// refused before frame 1 with its line.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/InputScript.h"
#include "support/TestEngine.h"

TEST(EventFlood, AFrameDeliversItsLimitAndLogsTheRest) {
  auto engine = test::makeEngine();
  const int posted = static_cast<int>(platform::Engine::kMaxEventsPerFrame) + 476;
  for (int code = 1; code <= posted; ++code) engine->post(platform::PlatformEvent::key(1000 + code, true));
  test::frames(*engine);
  EXPECT_TRUE(engine->input().keyDown(1000 + static_cast<int>(platform::Engine::kMaxEventsPerFrame)));
  EXPECT_FALSE(engine->input().keyDown(1000 + static_cast<int>(platform::Engine::kMaxEventsPerFrame) + 1));
  const auto& lines = engine->log().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "476 events past a frame's limit of 1024 were dropped"), 1);
  // The next frame takes events again.
  engine->post(platform::PlatformEvent::key(7, true));
  test::frames(*engine);
  EXPECT_TRUE(engine->input().keyDown(7));
}

TEST(EventFlood, AnInputFileWithTooManyEventsOnOneFrameIsRefused) {
  std::string text;
  for (std::size_t i = 0; i < platform::Engine::kMaxEventsPerFrame; ++i) text += "5 key down 32\n";
  EXPECT_NO_THROW(InputScript::fromText(text, "flood.txt"));
  text += "5 key up 32\n";
  try {
    InputScript::fromText(text, "flood.txt");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "flood.txt:1025: frame 5 holds more than 1024 events (a frame's limit)");
  }
}
