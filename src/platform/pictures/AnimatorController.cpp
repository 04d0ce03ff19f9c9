// SPDX-License-Identifier: MIT
#include "platform/pictures/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"

namespace platform {

namespace {

using nlohmann::json;

// A dt spanning more laps than this fires only the last ones, so an absurd frame time (e.g. after
// a debugger pause) cannot flood the event list or loop for ages.
constexpr double kMaxLapsPerAdvance = 10000;

}  // namespace

const char* animParamKindName(AnimParamKind kind) {
  switch (kind) {
    case AnimParamKind::Bool: return "bool";
    case AnimParamKind::Float: return "float";
    case AnimParamKind::Trigger: return "trigger";
  }
  return "?";
}

/// Reads a controller file into a controller, a section at a time; every error is a DataError with
/// the file and the place.
class ControllerReader {
 public:
  ControllerReader(const std::string& file, AnimatorController& c) : r_(file), c_(c) {}

  void read(const json& j) {
    r_.requireObject(j, "", {"parameters", "defaultState", "states", "transitions"});
    if (auto it = j.find("parameters"); it != j.end()) readParameters(*it);
    readStates(j);
    if (auto it = j.find("defaultState"); it != j.end()) {
      const std::string name = r_.text(*it, "defaultState");
      c_.defaultState_ = c_.findState(name);
      if (c_.defaultState_ < 0) r_.fail("defaultState", "unknown state '" + name + "'");
    }
    if (auto it = j.find("transitions"); it != j.end()) readTransitions(*it);
  }

 private:
  // Parameters (nlohmann objects iterate sorted by key, so the list is sorted by name).
  void readParameters(const json& parameters) {
    if (!parameters.is_object()) r_.fail("parameters", "must be an object");
    for (const auto& item : parameters.items()) {
      const std::string place = memberPlace("parameters", item.key());
      if (item.key().empty()) r_.fail("parameters", "empty parameter name");
      r_.requireObject(item.value(), place, {"type", "default"});
      const std::string type = r_.text(r_.required(item.value(), place, "type"), memberPlace(place, "type"));
      AnimParameter p;
      p.name = item.key();
      if (type == "bool") p.kind = AnimParamKind::Bool;
      else if (type == "float") p.kind = AnimParamKind::Float;
      else if (type == "trigger") p.kind = AnimParamKind::Trigger;
      else r_.fail(memberPlace(place, "type"), "unknown type '" + type + "' (expected bool, float or trigger)");
      if (auto d = item.value().find("default"); d != item.value().end()) {
        const std::string dplace = memberPlace(place, "default");
        switch (p.kind) {
          case AnimParamKind::Bool: p.defaultValue = r_.boolean(*d, dplace) ? 1.f : 0.f; break;
          case AnimParamKind::Float: p.defaultValue = static_cast<float>(r_.number(*d, dplace)); break;
          case AnimParamKind::Trigger: r_.fail(dplace, "a trigger takes no default (it starts unset)");
        }
      }
      c_.parameterIndex_[p.name] = static_cast<int>(c_.parameters_.size());
      c_.parameters_.push_back(std::move(p));
    }
  }

  void readStates(const json& j) {
    auto it = j.find("states");
    if (it == j.end()) r_.fail("states", "missing (a controller needs at least one state)");
    if (!it->is_array()) r_.fail("states", "must be an array");
    if (it->empty()) r_.fail("states", "needs at least one state");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string place = elementPlace("states", i);
      const json& sj = (*it)[i];
      r_.requireObject(sj, place, {"name", "length", "loop", "events"});
      AnimState s;
      s.name = r_.text(r_.required(sj, place, "name"), memberPlace(place, "name"));
      if (s.name == "*") r_.fail(memberPlace(place, "name"), "'*' is reserved for any-state transitions");
      if (c_.stateIndex_.count(s.name)) r_.fail(memberPlace(place, "name"), "duplicate state name '" + s.name + "'");
      s.length = r_.number(r_.required(sj, place, "length"), memberPlace(place, "length"));
      if (!(s.length > 0)) r_.fail(memberPlace(place, "length"), "must be greater than 0");
      if (auto l = sj.find("loop"); l != sj.end()) s.loop = r_.boolean(*l, memberPlace(place, "loop"));
      if (auto ev = sj.find("events"); ev != sj.end()) readEvents(*ev, memberPlace(place, "events"), s);
      c_.stateIndex_[s.name] = static_cast<int>(c_.states_.size());
      c_.states_.push_back(std::move(s));
    }
  }

  void readEvents(const json& events, const std::string& place, AnimState& s) {
    if (!events.is_array()) r_.fail(place, "must be an array");
    for (std::size_t k = 0; k < events.size(); ++k) {
      const std::string eplace = elementPlace(place, k);
      const json& ej = events[k];
      r_.requireObject(ej, eplace, {"time", "call", "arg"});
      AnimEvent e;
      e.time = r_.number(r_.required(ej, eplace, "time"), memberPlace(eplace, "time"));
      if (e.time < 0 || e.time > s.length)
        r_.fail(memberPlace(eplace, "time"), "time " + formatNumber(e.time) + " is outside the state (0 to " + formatNumber(s.length) + ")");
      e.operation = r_.text(r_.required(ej, eplace, "call"), memberPlace(eplace, "call"));
      if (auto a = ej.find("arg"); a != ej.end()) {
        if (!a->is_string()) r_.fail(memberPlace(eplace, "arg"), "must be a string");
        e.argument = a->get<std::string>();
      }
      s.events.push_back(std::move(e));
    }
    std::stable_sort(s.events.begin(), s.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }

  void readTransitions(const json& transitions) {
    if (!transitions.is_array()) r_.fail("transitions", "must be an array");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::string place = elementPlace("transitions", i);
      const json& tj = transitions[i];
      r_.requireObject(tj, place, {"from", "to", "when", "exitTime"});
      AnimTransition t;
      const std::string from = r_.text(r_.required(tj, place, "from"), memberPlace(place, "from"));
      if (from != "*") {
        t.from = c_.findState(from);
        if (t.from < 0) r_.fail(memberPlace(place, "from"), "unknown state '" + from + "'");
      }
      const std::string to = r_.text(r_.required(tj, place, "to"), memberPlace(place, "to"));
      t.to = c_.findState(to);
      if (t.to < 0) r_.fail(memberPlace(place, "to"), "unknown state '" + to + "'");
      if (auto w = tj.find("when"); w != tj.end()) {
        if (!w->is_array()) r_.fail(memberPlace(place, "when"), "must be an array");
        for (std::size_t k = 0; k < w->size(); ++k) t.conditions.push_back(readCondition((*w)[k], elementPlace(memberPlace(place, "when"), k)));
      }
      if (auto e = tj.find("exitTime"); e != tj.end()) {
        const double exitTime = r_.number(*e, memberPlace(place, "exitTime"));
        if (exitTime < 0) r_.fail(memberPlace(place, "exitTime"), "must not be negative");
        if (t.from >= 0 && !c_.states_[t.from].loop && exitTime > 1)
          r_.fail(memberPlace(place, "exitTime"), "exitTime " + formatNumber(exitTime) + " is never reached: state '" + from + "' does not loop");
        t.exitTime = exitTime;
      }
      c_.transitions_.push_back(std::move(t));
    }
  }

  AnimCondition readCondition(const json& cj, const std::string& cplace) {
    r_.requireObject(cj, cplace, {"param", "is", "greater", "less"});
    const std::string pname = r_.text(r_.required(cj, cplace, "param"), memberPlace(cplace, "param"));
    AnimCondition cond;
    cond.parameter = c_.findParameter(pname);
    if (cond.parameter < 0) r_.fail(cplace, "unknown parameter '" + pname + "'");
    const AnimParamKind kind = c_.parameters_[cond.parameter].kind;
    const std::string kindText = "'" + pname + "' is a " + animParamKindName(kind);
    const bool hasIs = cj.contains("is"), hasGreater = cj.contains("greater"), hasLess = cj.contains("less");
    if (int(hasIs) + int(hasGreater) + int(hasLess) > 1) r_.fail(cplace, "use only one of 'is', 'greater', 'less'");
    switch (kind) {
      case AnimParamKind::Bool:
        if (!hasIs) r_.fail(cplace, kindText + ": the condition needs 'is': true or false");
        cond.op = r_.boolean(cj["is"], memberPlace(cplace, "is")) ? AnimCondition::Op::IsTrue : AnimCondition::Op::IsFalse;
        break;
      case AnimParamKind::Float:
        if (!hasGreater && !hasLess) r_.fail(cplace, kindText + ": the condition needs 'greater' or 'less'");
        cond.op = hasGreater ? AnimCondition::Op::Greater : AnimCondition::Op::Less;
        cond.threshold = static_cast<float>(hasGreater ? r_.number(cj["greater"], memberPlace(cplace, "greater"))
                                                       : r_.number(cj["less"], memberPlace(cplace, "less")));
        break;
      case AnimParamKind::Trigger:
        if (hasIs || hasGreater || hasLess) r_.fail(cplace, kindText + ": a trigger condition takes no 'is', 'greater' or 'less'");
        cond.op = AnimCondition::Op::TriggerSet;
        break;
    }
    return cond;
  }

  const JsonReader r_;
  AnimatorController& c_;
};

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const json& j, const std::string& file) {
  std::shared_ptr<AnimatorController> c(new AnimatorController());
  ControllerReader(file, *c).read(j);
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::fromFile(const std::string& path) { return fromJson(readJsonFile(path), path); }

int AnimatorController::findState(const std::string& name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::findParameter(const std::string& name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  if (!controller_) throw std::invalid_argument("AnimatorRuntime needs a controller");
  for (const AnimParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  enter(controller_->defaultState(), 0);
}

int AnimatorRuntime::parameterIndex(const std::string& name, AnimParamKind kind) const {
  const int i = controller_->findParameter(name);
  return (i >= 0 && controller_->parameters()[i].kind == kind) ? i : -1;
}

bool AnimatorRuntime::setBool(const std::string& name, bool value) {
  const int i = parameterIndex(name, AnimParamKind::Bool);
  if (i < 0) return false;
  values_[i] = value ? 1.f : 0.f;
  return true;
}

bool AnimatorRuntime::getBool(const std::string& name) const {
  const int i = parameterIndex(name, AnimParamKind::Bool);
  return i >= 0 && values_[i] != 0;
}

bool AnimatorRuntime::setFloat(const std::string& name, float value) {
  const int i = parameterIndex(name, AnimParamKind::Float);
  if (i < 0) return false;
  values_[i] = value;
  return true;
}

float AnimatorRuntime::getFloat(const std::string& name) const {
  const int i = parameterIndex(name, AnimParamKind::Float);
  return i >= 0 ? values_[i] : 0.f;
}

bool AnimatorRuntime::setTrigger(const std::string& name) {
  const int i = parameterIndex(name, AnimParamKind::Trigger);
  if (i < 0) return false;
  values_[i] = 1;
  return true;
}

bool AnimatorRuntime::resetTrigger(const std::string& name) {
  const int i = parameterIndex(name, AnimParamKind::Trigger);
  if (i < 0) return false;
  values_[i] = 0;
  return true;
}

bool AnimatorRuntime::isTriggerSet(const std::string& name) const {
  const int i = parameterIndex(name, AnimParamKind::Trigger);
  return i >= 0 && values_[i] != 0;
}

std::vector<std::string> AnimatorRuntime::parameterNames() const {
  std::vector<std::string> names;
  for (const AnimParameter& p : controller_->parameters()) names.push_back(p.name);
  return names;
}

std::string AnimatorRuntime::parameterText(const std::string& name) const {
  const int i = controller_->findParameter(name);
  if (i < 0) return "";
  switch (controller_->parameters()[i].kind) {
    case AnimParamKind::Bool: return values_[i] != 0 ? "true" : "false";
    case AnimParamKind::Float: return formatNumber(values_[i]);
    case AnimParamKind::Trigger: return values_[i] != 0 ? "set" : "unset";
  }
  return "";
}

bool AnimatorRuntime::play(const std::string& state, float normalizedTime) {
  const int i = controller_->findState(state);
  if (i < 0) return false;
  const AnimState& s = controller_->states()[i];
  double n = normalizedTime > 0 ? normalizedTime : 0.0;  // also maps NaN to 0
  if (!s.loop) n = std::min(n, 1.0);
  enter(i, n * s.length);
  return true;
}

void AnimatorRuntime::enter(int state, double time) {
  state_ = state;
  time_ = time;
  entryPending_ = true;
}

bool AnimatorRuntime::transitionHolds(const AnimTransition& t) const {
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const AnimCondition& c : t.conditions) {
    const float v = values_[c.parameter];
    bool holds = false;
    switch (c.op) {
      case AnimCondition::Op::IsTrue: holds = v != 0; break;
      case AnimCondition::Op::IsFalse: holds = v == 0; break;
      case AnimCondition::Op::Greater: holds = v > c.threshold; break;
      case AnimCondition::Op::Less: holds = v < c.threshold; break;
      case AnimCondition::Op::TriggerSet: holds = v != 0; break;
    }
    if (!holds) return false;
  }
  return true;
}

void AnimatorRuntime::advance(float dt, std::vector<FiredEvent>& out) {
  if (!(dt > 0) || !std::isfinite(dt)) return;

  for (const AnimTransition& t : controller_->transitions()) {
    if (t.from == AnimTransition::kAnyState ? t.to == state_ : t.from != state_) continue;
    if (!transitionHolds(t)) continue;
    for (const AnimCondition& c : t.conditions)
      if (c.op == AnimCondition::Op::TriggerSet) values_[c.parameter] = 0;
    enter(t.to, 0);
    break;
  }

  const AnimState& s = controller_->states()[state_];
  const double from = time_;
  double to = time_ + dt;
  if (!s.loop) to = std::min(to, s.length);
  const bool closedStart = entryPending_;
  auto passed = [&](double t) { return (closedStart ? t >= from : t > from) && t <= to; };

  if (!s.loop) {
    for (const AnimEvent& e : s.events)
      if (passed(e.time)) out.push_back({e.operation, e.argument});
  } else {
    // Lap k's event at e.time happens at k * length + e.time. Laps before the one holding `from`
    // end at or before it, so none of their events can lie in the window.
    const double last = std::floor(to / s.length);
    const double first = std::max(std::floor(from / s.length), last - kMaxLapsPerAdvance);
    for (double k = first; k <= last; ++k)
      for (const AnimEvent& e : s.events)
        if (passed(k * s.length + e.time)) out.push_back({e.operation, e.argument});
  }
  time_ = to;
  entryPending_ = false;
}

const std::string& AnimatorRuntime::currentState() const { return controller_->states()[state_].name; }

double AnimatorRuntime::normalizedTime() const { return time_ / controller_->states()[state_].length; }

double AnimatorRuntime::cycleTime() const {
  const AnimState& s = controller_->states()[state_];
  return s.loop ? std::fmod(time_, s.length) : time_;
}

}  // namespace platform
