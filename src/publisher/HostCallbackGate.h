// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace platform {
class Engine;
}

/// Lets through only the host callbacks of the contract: "RewardCallBack" to the bridge on
/// "ShowADManager", and each service answer to the entry behaviour that takes it, on the object of
/// the name the entry sent. Anything else is ignored with one log line, so a host (or anything
/// posing as one) reaches no other object or operation of the game.
class HostCallbackGate {
 public:
  /// Makes the gate the engine's receiver of host callbacks.
  static void install(platform::Engine& engine);
  /// Delivers one callback, or logs why it was ignored; true when delivered.
  static bool deliver(platform::Engine& engine, const std::string& object, const std::string& operation, const std::string& argument);
};
