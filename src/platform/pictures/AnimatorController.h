// SPDX-License-Identifier: MIT
#pragma once
// Animation state machine logic: an immutable controller (parameters, states with timed events,
// transitions) loaded from JSON, and a per-object runtime that plays it. No rendering here: the
// engine component calls AnimatorRuntime::advance() each frame and invokes the fired events'
// operations by name on its object's behaviours.
//
// JSON form of a controller file:
//   {
//     "parameters": {                                   // optional; name -> definition
//       "isRun": {"type": "bool", "default": false},    // "default" optional (false)
//       "rbY":   {"type": "float", "default": 0.0},     // "default" optional (0)
//       "hit":   {"type": "trigger"}                    // triggers start unset, take no default
//     },
//     "defaultState": "FireIdle",                       // optional; the first state if omitted
//     "states": [                                       // required, at least one
//       {"name": "FireIdle", "length": 1.0, "loop": true},   // length in seconds, > 0
//       {"name": "Die", "length": 0.8, "loop": false,        // "loop" optional (false)
//        "events": [{"time": 0.8, "call": "pDie", "arg": "fire"}]}  // 0 <= time <= length;
//     ],                                                           // "arg" optional
//     "transitions": [                                  // optional; checked in this order
//       {"from": "*", "to": "Die", "when": [{"param": "isDie", "is": true}]},
//       {"from": "FireIdle", "to": "Run", "when": [{"param": "isRun", "is": true}]},
//       {"from": "Run", "to": "Jump", "when": [{"param": "rbY", "greater": 0.1}]},
//       {"from": "Run", "to": "Hurt", "when": [{"param": "hit"}]},
//       {"from": "Land", "to": "FireIdle", "exitTime": 1.0}
//     ]
//   }
// Conditions (all of a transition's must hold): a bool parameter with "is": true|false; a float
// parameter with exactly one of "greater"/"less" (strict comparisons); a trigger parameter with no
// operator (holds while the trigger is set). "from": "*" means any state, but such a transition is
// never taken into the state already playing, so it does not restart it every frame. "exitTime"
// is in normalized time and is compared with the state's total normalized time (laps included for
// looping states, so 1.5 means "halfway through the second lap"). Unknown keys are errors, so a
// misspelt key is reported instead of silently ignored.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

enum class AnimParamKind { Bool, Float, Trigger };

/// The kind's name as written in JSON ("bool", "float", "trigger").
const char* animParamKindName(AnimParamKind kind);

struct AnimParameter {
  std::string name;
  AnimParamKind kind = AnimParamKind::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimEvent {
  double time = 0;  // seconds from the start of the state (each lap, for looping states)
  std::string operation;
  std::string argument;
};

struct AnimState {
  std::string name;
  double length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<AnimEvent> events;  // sorted by time; events at equal times keep file order
};

struct AnimCondition {
  enum class Op { IsTrue, IsFalse, Greater, Less, TriggerSet };
  int parameter = 0;  // index into AnimatorController::parameters()
  Op op = Op::IsTrue;
  float threshold = 0;  // Greater / Less only
};

struct AnimTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;            // state index
  std::vector<AnimCondition> conditions;
  std::optional<double> exitTime;  // normalized; none = may leave at any time
};

/// Immutable animation state machine data, shared by every animator that plays it.
class AnimatorController {
 public:
  /// Builds a controller from its JSON form (see the top of this header). Throws DataError naming
  /// `file`, the place in the document (e.g. "states[2].events[0]") and the problem.
  static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& j, const std::string& file);
  /// Reads and builds a controller file. Throws DataError for an unreadable file, a JSON syntax
  /// error (place "line N") or any problem fromJson reports.
  static std::shared_ptr<const AnimatorController> fromFile(const std::string& path);

  /// Parameters sorted by name.
  const std::vector<AnimParameter>& parameters() const { return parameters_; }
  /// States in file order.
  const std::vector<AnimState>& states() const { return states_; }
  /// Transitions in file (evaluation) order.
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

  /// Index of the named state / parameter, or -1.
  int findState(const std::string& name) const;
  int findParameter(const std::string& name) const;

 private:
  friend class ControllerReader;  // fromJson's steps, one per section of the file
  AnimatorController() = default;

  std::vector<AnimParameter> parameters_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  int defaultState_ = 0;
  std::unordered_map<std::string, int> stateIndex_;
  std::unordered_map<std::string, int> parameterIndex_;
};

/// An event reached during AnimatorRuntime::advance().
struct FiredEvent {
  std::string operation;
  std::string argument;
};

/// One object's playback of a controller: its parameter values, current state and time.
class AnimatorRuntime {
 public:
  /// Starts in the controller's default state at time 0. Throws std::invalid_argument if null.
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

  const AnimatorController& controller() const { return *controller_; }

  // Parameter access. A setter returns false (and changes nothing) when no parameter of that
  // name and kind exists; a getter then returns false / 0.
  bool setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  bool setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  /// A set trigger stays set until a transition conditioned on it is taken, or it is reset.
  bool setTrigger(const std::string& name);
  bool resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const;

  /// Parameter names sorted by name, for debug displays.
  std::vector<std::string> parameterNames() const;
  /// A parameter's value as text ("true", "false", "0.25", "set", "unset"), or "" if unknown.
  std::string parameterText(const std::string& name) const;

  /// Jumps to a state at a normalized time (clamped to >= 0, and to <= 1 for non-looping
  /// states). Events at exactly that time fire on the next advance, so play(s) refires an
  /// event at time 0. Returns false, changing nothing, for an unknown state.
  bool play(const std::string& state, float normalizedTime = 0);

  /// Takes at most one transition (entering a state starts it at time 0), then advances the
  /// state's time by dt and appends, in time order, every event passed: those in
  /// (previous time, new time], plus those at the entry time if the state was just entered.
  /// Looping states fire each lap's events, however many laps dt spans; non-looping states stop
  /// at their length and so fire their end event once. A dt that is not > 0 (e.g. paused time)
  /// does nothing: no transition, no time, no events.
  void advance(float dt, std::vector<FiredEvent>& out);

  const std::string& currentState() const;
  /// Seconds since the state was entered (laps included; non-looping states stop at length).
  double stateTime() const { return time_; }
  /// stateTime() / length: may exceed 1 for looping states.
  double normalizedTime() const;
  /// Seconds into the current lap (equals stateTime() for non-looping states), for picking frames.
  double cycleTime() const;

 private:
  void enter(int state, double time);
  bool transitionHolds(const AnimTransition& t) const;
  /// Index of the parameter with that name and kind, or -1.
  int parameterIndex(const std::string& name, AnimParamKind kind) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 / 1
  int state_ = 0;
  double time_ = 0;
  bool entryPending_ = true;  // the first advance after entering includes events at the entry time
};

}  // namespace platform
