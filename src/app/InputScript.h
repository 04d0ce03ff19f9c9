#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"

/// Events to deliver at given frames, read from an input file (see docs/automation.md).
class InputScript {
 public:
  /// Reads a script; throws std::runtime_error "FILE:LINE: message" for a malformed line.
  static InputScript fromFile(const std::string& file);
  static InputScript fromText(const std::string& text, const std::string& name);
  /// Posts the events of frame n (1 = the first frame) to the engine, in file order; without
  /// `withPointers` the pointer events are left out (a window feeds them as touches).
  void post(platform::Engine& engine, long frame, bool withPointers = true) const;
  /// The pointer events of frame n, in file order.
  std::vector<platform::PlatformEvent> pointers(long frame) const;
  std::size_t size() const { return count_; }

 private:
  std::map<long, std::vector<platform::PlatformEvent>> byFrame_;
  std::size_t count_ = 0;
};
