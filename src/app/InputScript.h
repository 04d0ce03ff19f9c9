// SPDX-License-Identifier: MIT
#pragma once
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

/// Events to deliver at given frames, read from an input file (see docs/automation.md). The file
/// is checked whole before the run and then read as the frames come, so a long soak input never
/// sits in memory.
class InputScript {
 public:
  InputScript() = default;
  /// Checks a script; throws std::runtime_error "FILE:LINE: message" for a malformed line or a
  /// frame number lower than the one before it.
  static InputScript fromFile(const std::string& file);
  static InputScript fromText(const std::string& text, const std::string& name);
  /// Posts the events of frame n (1 = the first frame) to the engine, in file order; without
  /// `withPointers` the pointer events are left out (a window feeds them as touches). Frames are
  /// asked for in increasing order; the events of skipped frames are dropped.
  void post(platform::Engine& engine, long frame, bool withPointers = true);
  /// The pointer events of frame n, in file order.
  std::vector<platform::PlatformEvent> pointers(long frame);
  /// How many events the script holds.
  std::size_t size() const { return count_; }

  /// One line of a script: its frame and event, nothing for a blank or comment line; throws
  /// std::runtime_error "NAME:LINE: message" when malformed.
  static std::optional<std::pair<long, platform::PlatformEvent>> parseLine(std::string line, const std::string& name, int lineNo);
  /// The line (without its newline) that parseLine reads back as this frame and event; nothing
  /// for an event the format cannot carry (a host argument that is empty, holds a '#', a line
  /// break or runs of spaces; a control path with a space).
  static std::optional<std::string> formatLine(long frame, const platform::PlatformEvent& event);

 private:
  // Reads every line once to check it; the stream is then rewound for the run.
  void check();
  // The events of `frame`, read from the stream up to the first line of a later frame.
  const std::vector<platform::PlatformEvent>& eventsOf(long frame);

  std::unique_ptr<std::istream> in_;
  std::string name_;
  int lineNo_ = 0;
  std::optional<std::pair<long, platform::PlatformEvent>> next_;  // read ahead: the first event of a later frame
  long cachedFrame_ = 0;
  std::vector<platform::PlatformEvent> cached_;
  std::size_t count_ = 0;
};
