// SPDX-License-Identifier: MIT
#pragma once
#include <coroutine>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class Engine;

/// A timed routine: a C++20 coroutine that waits seconds of scaled time or one frame.
///   Routine blink() { co_await WaitSeconds{0.5f}; show(); co_await NextFrame{}; hide(); }
/// Start it with Engine::startRoutine; it runs at once until its first wait.
class Routine {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds };
    Wait wait = Wait::Frame;
    float seconds = 0;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// Waits this many seconds of scaled time (a wait of 0 resumes on the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
  void await_resume() const noexcept {}
};

/// Runs timed routines and delayed calls of named operations, each owned by a component: they stop
/// when the owner's object is destroyed or deactivated.
class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine until its first wait, then keeps it until it finishes.
  void start(Component& owner, Routine routine);
  /// Calls the named operation on owner after `delay` seconds of scaled time.
  void invoke(Component& owner, std::string operation, float delay);
  /// Cancels owner's pending delayed calls of that operation (all of them when empty).
  void cancelInvoke(Component& owner, const std::string& operation = {});
  /// Whether owner has a pending delayed call of that operation.
  bool isInvoking(const Component& owner, const std::string& operation) const;
  /// Stops every routine that owner started.
  void stopAll(const Component& owner);
  /// Resumes routines and makes delayed calls that are due (once per frame).
  void runDue();
  /// Drops everything (scene teardown).
  void clear();
  std::size_t routineCount() const { return routines_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    ObjectHandle object;
    double until;
    long frame;  // frame of suspension; nothing resumes in the frame it waited in
  };
  struct Call {
    Component* owner;
    ObjectHandle object;
    std::string operation;
    double until;
    long frame;
  };
  bool ownerGone(const ObjectHandle& object) const;
  bool due(double until, long frame) const;
  // Resumes once; returns false when the routine is finished (or failed) and was destroyed.
  bool step(Entry& e);

  Engine& engine_;
  std::vector<Entry> routines_;
  std::vector<Call> calls_;
};

}  // namespace platform
