// SPDX-License-Identifier: MIT
#pragma once
#include "platform/host/AndroidJava.h"
#include "platform/host/Host.h"

namespace platform {
class Engine;
}

/// The phone app's native host on Android: each call runs the activity's public void method of the
/// same name, with one String parameter per argument, through JNI on the calling (main) thread.
/// Answers come back through org.emberfrost.game.HostBridge.nativeHostCallback, on any Java thread,
/// and are posted to the attached engine. The JNI environment and the activity come from the
/// backend that runs the game in the app (platform::sdl::androidJava()).
class AndroidHost : public platform::HostTransport {
 public:
  explicit AndroidHost(platform::AndroidJava& java) : java_(java) {}

  /// Refuses a method outside the host contract, or a wrong argument count, with
  /// std::invalid_argument before touching Java; a Java failure (no such method, an exception
  /// thrown by it) is described to logcat, cleared and reported as std::runtime_error.
  void call(const platform::HostCall& call) override;

  /// Makes `engine` the receiver of host callbacks; until then they are dropped.
  static void attach(platform::Engine& engine);
  /// Stops delivery; once it returns no callback thread touches the engine any more.
  static void detach();

 private:
  platform::AndroidJava& java_;
};
