// SPDX-License-Identifier: MIT
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

/// Writes a play as an input file (docs/automation.md) while it goes: every event the engine
/// delivers, under the number of the frame it was delivered in. Each line is flushed as it is
/// written, so a game that is killed still leaves a file that replays up to its last event.
class InputRecorder {
 public:
  /// Opens (truncates) the file and writes the header comment lines; throws std::runtime_error
  /// "FILE: cannot write the recording" when the file cannot be opened.
  InputRecorder(const std::string& file, const std::vector<std::string>& header);
  /// Records into the engine's deliveries from now on (until the recorder goes).
  void attach(platform::Engine& engine);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// The frame whose events come next (1 = the first frame of the run).
  void beginFrame(long frame) { frame_ = frame; }
  /// Writes one event of the current frame (a comment for one the format cannot carry).
  void record(const platform::PlatformEvent& event);
  /// Writes the closing comment: how many frames the play ran.
  void finish();
  /// Lines of events written so far.
  long events() const { return events_; }

 private:
  void writeLine(const std::string& line);

  std::string file_;
  std::ofstream out_;
  platform::Engine* engine_ = nullptr;
  long frame_ = 0;
  long events_ = 0;
  bool failed_ = false;
};
