// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace platform {
class Engine;
}

/// A host for tests and scripted runs: it records every call and answers only when told to.
class ScriptedHost : public platform::HostTransport {
 public:
  explicit ScriptedHost(platform::Engine& engine) : engine_(engine) {}
  void call(const platform::HostCall& call) override {
    if (keepCalls) calls.push_back(call);
  }
  /// Sends a callback, delivered at the start of the next frame as a real host's would be.
  void callBack(std::string object, std::string operation, std::optional<std::string> argument = std::nullopt);
  /// The calls of one method, in order.
  std::vector<platform::HostCall> callsOf(const std::string& method) const;

  std::vector<platform::HostCall> calls;
  /// Off for the driver's long runs: the engine records what a dump needs, and a soak's calls
  /// would otherwise pile up without end.
  bool keepCalls = true;

 private:
  platform::Engine& engine_;
};
