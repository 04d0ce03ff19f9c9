#pragma once
#include <string>
#include <vector>

namespace platform {

/// The platform log: plain text lines, kept in order so tests and the dump can read them.
class Log {
 public:
  /// Appends one line; also echoes it to stderr when echo is on.
  void write(const std::string& line);
  /// Every line written so far, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Whether lines are echoed to stderr as they are written (on in a window, off headless).
  void setEcho(bool on) { echo_ = on; }
  /// Forgets every line.
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace platform
