// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace platform {

/// The platform log: plain text lines. The last kKeptLines are kept in memory, in order, for tests
/// and the dump; older ones are counted and dropped, so a chatty host cannot grow the process. The
/// echo (stderr, or the phone's system log) gets every line.
class Log {
 public:
  static constexpr std::size_t kKeptLines = 1000;

  /// Appends one line, made valid UTF-8 first; also echoes it when echo is on.
  void write(const std::string& line);
  /// The kept lines, oldest first.
  const std::deque<std::string>& lines() const { return lines_; }
  /// How many lines were dropped from the front since the last clear().
  std::size_t dropped() const { return dropped_; }
  /// Whether lines are echoed to stderr as they are written (on in a window, off headless).
  void setEcho(bool on) { echo_ = on; }
  /// Forgets every line.
  void clear() {
    lines_.clear();
    dropped_ = 0;
  }

 private:
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
  bool echo_ = false;
};

}  // namespace platform
