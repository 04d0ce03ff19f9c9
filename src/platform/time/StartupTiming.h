// SPDX-License-Identifier: MIT
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

/// The timing log behind --timing: where start-up goes (named marks, milliseconds since the
/// process was launched) and later one-off figures, printed to stderr as "timing: ..." lines.
/// Launch time is $EMBERFROST_LAUNCH_NS (CLOCK_REALTIME nanoseconds, set by a launching script)
/// when given, else the process start time the kernel reports (10 ms steps).
class StartupTiming {
 public:
  /// The one log of the process (start-up happens once).
  static StartupTiming& instance();

  /// Turns the log on; it writes to a copy of stderr taken now (stderr itself may be quieted for
  /// a while by a library's start).
  void enable();
  bool enabled() const { return enabled_; }
  /// Milliseconds since launch.
  double now() const;
  /// Records that a phase of start-up ended now (nothing when disabled).
  void mark(const std::string& phase);
  /// Prints the marks recorded so far, each phase's own time and the time since launch.
  void printMarks();
  /// Prints one "timing: TEXT" line (nothing when disabled).
  void line(const std::string& text) const;
  /// Peak resident memory and the memory the process itself owns (heap, its anonymous mappings,
  /// its own executable; shared libraries and device mappings left out), read from /proc, and
  /// each of those mappings on a line of its own.
  void printMemory() const;

 private:
  StartupTiming();
  struct Mark {
    std::string phase;
    double at;
  };
  bool enabled_ = false;
  std::FILE* out_ = stderr;
  double launchMs_ = 0;  // CLOCK_REALTIME of the launch, in ms
  std::vector<Mark> marks_;
};

}  // namespace platform
