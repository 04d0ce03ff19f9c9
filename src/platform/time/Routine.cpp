// SPDX-License-Identifier: MIT
#include "platform/time/Routine.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace platform {

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  calls_.clear();
}

bool Scheduler::ownerGone(const ObjectHandle& object) const {
  GameObject* o = object.get();
  return !o || !o->activeInHierarchy();
}

bool Scheduler::due(double until, long frame) const {
  const Time& t = engine_.time();
  // The epsilon keeps accumulated float frame times from missing a due frame by a hair.
  return t.frameCount() > frame && t.time() + 1e-6 >= until;
}

bool Scheduler::step(Entry& e) {
  e.handle.resume();
  auto& p = e.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      engine_.reportFault(&e.owner->gameObject(), "routine", ex.what());
    } catch (...) {
      engine_.reportFault(&e.owner->gameObject(), "routine", "unknown exception");
    }
  }
  if (p.error || e.handle.done()) {
    e.handle.destroy();
    e.handle = {};
    return false;
  }
  const Time& t = engine_.time();
  e.frame = t.frameCount();
  e.until = p.wait == Routine::promise_type::Wait::Seconds ? t.time() + p.seconds : t.time();
  return true;
}

void Scheduler::start(Component& owner, Routine routine) {
  Entry e{routine.release(), &owner, owner.gameObject().handle(), 0, 0};
  if (!e.handle) return;
  if (step(e)) routines_.push_back(e);
}

void Scheduler::invoke(Component& owner, std::string operation, float delay) {
  const Time& t = engine_.time();
  calls_.push_back({&owner, owner.gameObject().handle(), std::move(operation), t.time() + delay, t.frameCount()});
}

void Scheduler::cancelInvoke(Component& owner, const std::string& operation) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && (operation.empty() || c.operation == operation); });
}

bool Scheduler::isInvoking(const Component& owner, const std::string& operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner && c.operation == operation; });
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

void Scheduler::runDue() {
  // Routines started while this runs are appended and wait for the next frame; index loops stay
  // valid while the vector grows.
  const std::size_t routineCount = routines_.size();
  for (std::size_t i = 0; i < routineCount; ++i) {
    Entry& e = routines_[i];
    if (!e.handle) continue;
    if (ownerGone(e.object)) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (!due(e.until, e.frame)) continue;
    Entry copy = e;  // resuming may start routines and grow the vector
    bool alive = step(copy);
    routines_[i] = copy;
    if (!alive) routines_[i].handle = {};
  }
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });

  // Delayed calls in order of due time, then of request.
  std::vector<Call> dueCalls;
  std::vector<Call> keep;
  for (auto& c : calls_) {
    if (ownerGone(c.object)) continue;
    (due(c.until, c.frame) ? dueCalls : keep).push_back(std::move(c));
  }
  calls_ = std::move(keep);
  std::stable_sort(dueCalls.begin(), dueCalls.end(), [](const Call& a, const Call& b) { return a.until < b.until; });
  for (auto& c : dueCalls)
    if (c.object.get()) engine_.callOperationOn(*c.owner, c.operation, {});
}

}  // namespace platform
