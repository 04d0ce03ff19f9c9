// SPDX-License-Identifier: MIT
#pragma once
// A hook that throws is logged by the engine's guard ("error: PATH: HOOK: what") and the frame goes
// on, so a level can still be won while a behaviour fails every frame. Replays and level fixtures
// read the log with these and fail on any such line.
#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace test {

/// The "error:" lines of a log, one a line, leaving out those containing one of `allowed` (a test
/// that provokes an error on purpose names it); "" when there are none. A log that dropped lines
/// from its front says so, since an error may have been among them.
inline std::string loggedErrors(const std::deque<std::string>& lines, std::size_t dropped, const std::vector<std::string>& allowed = {}) {
  std::string errors;
  if (dropped > 0) errors += std::to_string(dropped) + " log lines were dropped unread\n";
  for (const std::string& line : lines) {
    if (line.rfind("error:", 0) != 0) continue;
    bool expected = false;
    for (const std::string& a : allowed) expected |= line.find(a) != std::string::npos;
    if (!expected) errors += line + "\n";
  }
  return errors;
}

/// The same for a running engine's log.
inline std::string loggedErrors(platform::Engine& engine, const std::vector<std::string>& allowed = {}) {
  return loggedErrors(engine.log().lines(), engine.log().dropped(), allowed);
}

/// The same for the driver's dump ("log", "logDropped").
inline std::string loggedErrors(const nlohmann::json& dump) {
  const std::deque<std::string> lines = dump.value("log", std::deque<std::string>{});
  return loggedErrors(lines, dump.value("logDropped", std::size_t{0}));
}

}  // namespace test
