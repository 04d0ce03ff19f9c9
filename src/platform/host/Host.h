// SPDX-License-Identifier: MIT
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// One call into the app's native host: a method name and its string arguments.
struct HostCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const HostCall&) const = default;
};

/// A call from the host: a named operation on a named object, with at most one string.
struct HostCallback {
  std::string object;
  std::string operation;
  std::optional<std::string> argument;
};

/// The app's native host (adverts, videos, service pages) as seen from the game: calls go out by
/// method name and are never answered directly; answers come back later as callbacks.
class HostTransport {
 public:
  virtual ~HostTransport() = default;
  /// Calls the host method with exactly these arguments. Fire and forget.
  virtual void call(const HostCall& call) = 0;
};

/// Callbacks posted by the host from any thread, kept until the main thread takes them between
/// frames.
class HostInbox {
 public:
  void post(HostCallback callback) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
  }
  std::vector<HostCallback> take() {
    std::lock_guard lock(mutex_);
    std::vector<HostCallback> out;
    out.swap(pending_);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<HostCallback> pending_;
};

}  // namespace platform
