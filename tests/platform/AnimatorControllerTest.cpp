// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/DataError.h"
#include "platform/pictures/AnimatorController.h"

namespace platform {
namespace {

using nlohmann::json;

std::shared_ptr<const AnimatorController> load(const char* text) { return AnimatorController::fromJson(json::parse(text), "test.json"); }

// Advances once and returns the fired operations (with ":argument" when there is one).
std::vector<std::string> step(AnimatorRuntime& a, float dt) {
  // A fresh list for each call, so the result holds the events of this one step, in the order they
  // fired.
  std::vector<FiredEvent> fired;
  a.advance(dt, fired);
  std::vector<std::string> ops;
  for (const FiredEvent& e : fired) ops.push_back(e.argument.empty() ? e.operation : e.operation + ":" + e.argument);
  return ops;
}

using Ops = std::vector<std::string>;

// ---- Transitions ------------------------------------------------------------------------------

const char* kTransitionDoc = R"({
  "parameters": {"isRun": {"type": "bool"}, "grounded": {"type": "bool", "default": true},
                 "isDash": {"type": "bool"}, "speed": {"type": "float"}, "rbY": {"type": "float"},
                 "hit": {"type": "trigger"}},
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true},
             {"name": "Jump", "length": 1}, {"name": "Fall", "length": 1}, {"name": "Hurt", "length": 1},
             {"name": "Air", "length": 1}, {"name": "Dash", "length": 1}, {"name": "Sprint", "length": 1}],
  "transitions": [
    {"from": "Idle", "to": "Run", "when": [{"param": "isRun", "is": true}]},
    {"from": "Idle", "to": "Jump", "when": [{"param": "rbY", "greater": 0.1}]},
    {"from": "Idle", "to": "Fall", "when": [{"param": "rbY", "less": -0.1}]},
    {"from": "Idle", "to": "Hurt", "when": [{"param": "hit"}]},
    {"from": "Idle", "to": "Air", "when": [{"param": "grounded", "is": false}]},
    {"from": "Idle", "to": "Dash", "when": [{"param": "isDash", "is": true}, {"param": "speed", "greater": 2}]},
    {"from": "Run", "to": "Sprint", "when": [{"param": "isRun", "is": true}]}
  ]})";

struct TransitionCase {
  const char* name;
  std::function<void(AnimatorRuntime&)> setup;
  const char* expected;
};

// Each row has a single step in which to leave Idle. With hit set and rbY at 0.2 both Jump and
// Hurt match, and Jump wins as it is listed first. The rows at the threshold need a comparison in
// float: 0.1f widened to double is about 0.1000000015, which is greater than the double 0.1, so a
// comparison in double would leave Idle.
TEST(AnimatorTransitions, ConditionsSelectTheTarget) {
  const std::vector<TransitionCase> cases = {
      {"nothing set stays", [](AnimatorRuntime&) {}, "Idle"},
      {"bool is true", [](AnimatorRuntime& a) { a.setBool("isRun", true); }, "Run"},
      {"bool is false (default true)", [](AnimatorRuntime& a) { a.setBool("grounded", false); }, "Air"},
      {"float greater", [](AnimatorRuntime& a) { a.setFloat("rbY", 0.2f); }, "Jump"},
      {"float equal to threshold is not greater", [](AnimatorRuntime& a) { a.setFloat("rbY", 0.1f); }, "Idle"},
      {"float less", [](AnimatorRuntime& a) { a.setFloat("rbY", -0.2f); }, "Fall"},
      {"float equal to threshold is not less", [](AnimatorRuntime& a) { a.setFloat("rbY", -0.1f); }, "Idle"},
      {"trigger set", [](AnimatorRuntime& a) { a.setTrigger("hit"); }, "Hurt"},
      {"trigger set then reset",
       [](AnimatorRuntime& a) {
         a.setTrigger("hit");
         a.resetTrigger("hit");
       },
       "Idle"},
      {"only first of two conditions", [](AnimatorRuntime& a) { a.setBool("isDash", true); }, "Idle"},
      {"only second of two conditions", [](AnimatorRuntime& a) { a.setFloat("speed", 3); }, "Idle"},
      {"both conditions",
       [](AnimatorRuntime& a) {
         a.setBool("isDash", true);
         a.setFloat("speed", 3);
       },
       "Dash"},
      {"two match: file order wins",
       [](AnimatorRuntime& a) {
         a.setFloat("rbY", 0.2f);
         a.setTrigger("hit");
       },
       "Jump"},
  };
  const auto controller = load(kTransitionDoc);
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller is shared by the rows but the parameters live in the runtime, so a new
    // runtime starts each row from the defaults.
    AnimatorRuntime a(controller);
    c.setup(a);
    step(a, 0.1f);
    EXPECT_EQ(a.currentState(), c.expected);
  }
}

// The condition from Run to Sprint also holds from the start, yet that transition waits for the
// second advance. Steps of 0.25 are exact in binary, so the times carry no rounding error.
TEST(AnimatorTransitions, AtMostOnePerAdvanceAndTargetStartsAtZero) {
  AnimatorRuntime a(load(kTransitionDoc));
  a.setBool("isRun", true);  // Idle -> Run and Run -> Sprint both hold
  step(a, 0.25f);
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);  // reset on entry, then advanced by this dt
  step(a, 0.25f);
  EXPECT_EQ(a.currentState(), "Sprint");
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);
}

// Die is listed first although Idle is the default state, and its "*" transition matches in any
// state, Die included. Its events lie at the two edges, 0 and the full length.
const char* kDieDoc = R"({
  "parameters": {"isDie": {"type": "bool"}},
  "defaultState": "Idle",
  "states": [{"name": "Die", "length": 0.75, "events": [{"time": 0, "call": "dieStart"},
                                                      {"time": 0.75, "call": "pDie"}]},
             {"name": "Idle", "length": 1, "loop": true}],
  "transitions": [{"from": "*", "to": "Die", "when": [{"param": "isDie", "is": true}]}]})";

// The steps reach 0.25, 0.5 and 0.75 s: the first enters Die and fires the event at 0, the third
// reaches the end and fires pDie. Had the transition been taken again, stateTime would fall back
// to 0.25 and dieStart would fire once more.
TEST(AnimatorTransitions, AnyStateTransitionDoesNotRestartThePlayingState) {
  AnimatorRuntime a(load(kDieDoc));
  EXPECT_EQ(a.currentState(), "Idle");  // defaultState, not the first state
  a.setBool("isDie", true);
  EXPECT_EQ(step(a, 0.25f), Ops({"dieStart"}));
  EXPECT_EQ(a.currentState(), "Die");
  // The condition still holds, but Die keeps running instead of re-entering.
  EXPECT_EQ(step(a, 0.25f), Ops{});
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.5);
  EXPECT_EQ(step(a, 0.25f), Ops({"pDie"}));
  EXPECT_EQ(step(a, 0.25f), Ops{});
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.75);
}

// exitTime counts in lengths of the state, not in seconds: Land may leave at 0.5 s, Spin after one
// and a half laps at 0.75 s, and Attack at 0.5 s, provided cancel is true as well.
const char* kExitDoc = R"({
  "parameters": {"cancel": {"type": "bool"}},
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "Land", "length": 0.5},
             {"name": "Spin", "length": 0.5, "loop": true},
             {"name": "Attack", "length": 1}],
  "transitions": [{"from": "Land", "to": "Idle", "exitTime": 1.0},
                  {"from": "Spin", "to": "Idle", "exitTime": 1.5},
                  {"from": "Attack", "to": "Idle", "exitTime": 0.5, "when": [{"param": "cancel", "is": true}]}]})";

// Transitions are judged before the time moves, so the step that reaches the exit time still ends
// in the old state and the next one leaves. Spin: 0.5 s is normalized 1.0, 0.75 s is 1.5, and the
// step after that moves to Idle. Land: the 5 s step stops at 0.5 s and the excess is lost.
TEST(AnimatorTransitions, ExitTimeGatesLeaving) {
  struct Case {
    const char* state;
    std::vector<float> stepsBeforeLeaving;  // after these the state is still playing
    bool cancel;
  };
  const std::vector<Case> cases = {
      // Non-looping: an overshooting step stops at normalized 1; it leaves on the next evaluation.
      {"Land", {0.25f, 0.125f, 5.0f}, false},
      // Looping: compares total normalized time, so a full first lap (1.0) is not enough.
      {"Spin", {0.5f, 0.25f}, false},
      // Exit time and condition together: the condition alone does not let it leave early.
      {"Attack", {0.25f, 0.25f}, true},
  };
  const auto controller = load(kExitDoc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    AnimatorRuntime a(controller);
    a.setBool("cancel", c.cancel);
    ASSERT_TRUE(a.play(c.state));
    for (float dt : c.stepsBeforeLeaving) {
      step(a, dt);
      EXPECT_EQ(a.currentState(), c.state);
    }
    // The leaving step counts wholly towards Idle, hence a state time of 0.125 with nothing
    // carried over from the old state.
    step(a, 0.125f);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.125);
  }
  // Attack with its exit time passed but the condition false stays.
  AnimatorRuntime a(controller);
  a.play("Attack");
  // cancel still has its default, false. Normalized 0.75 is past the exit time 0.5, so the
  // condition alone holds Attack back.
  step(a, 0.75f);
  step(a, 0.125f);
  EXPECT_EQ(a.currentState(), "Attack");
}

// A trigger is cleared when a transition that uses it is taken, not when it is merely looked at.
// Otherwise a jump asked for while blocked would be lost, or one request would jump twice.
TEST(AnimatorTransitions, TriggerIsConsumedOnlyByTheTransitionTaken) {
  const auto controller = load(R"({
    "parameters": {"jump": {"type": "trigger"}, "blocked": {"type": "bool"}},
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Jump", "length": 0.5}],
    "transitions": [{"from": "Idle", "to": "Jump", "when": [{"param": "jump"}, {"param": "blocked", "is": false}]},
                    {"from": "Jump", "to": "Idle", "exitTime": 1.0}]})");
  AnimatorRuntime a(controller);

  // Blocked by another condition: the trigger stays set for later.
  a.setBool("blocked", true);
  ASSERT_TRUE(a.setTrigger("jump"));
  step(a, 0.1f);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_TRUE(a.isTriggerSet("jump"));

  a.setBool("blocked", false);
  step(a, 0.1f);
  EXPECT_EQ(a.currentState(), "Jump");
  EXPECT_FALSE(a.isTriggerSet("jump"));

  // Jump already stands at 0.1 s; this step is cut off at its 0.5 s end, where exitTime 1.0 is met
  // for the next step.
  step(a, 0.5f);  // to the end of Jump
  step(a, 0.1f);  // exit time reached: back to Idle
  EXPECT_EQ(a.currentState(), "Idle");
  step(a, 0.1f);  // the consumed trigger does not jump again
  EXPECT_EQ(a.currentState(), "Idle");
}

// ---- Events -----------------------------------------------------------------------------------

TEST(AnimatorEvents, NonLoopingEndEventFiresOnceEvenWhenDtOvershoots) {
  // An event fires when the time moves from before it to it or past it. Here 0.5 + 10 is cut to
  // 0.8, which reaches the event; later steps go from 0.8 to 0.8 and pass nothing.
  AnimatorRuntime a(load(R"({"states": [{"name": "Die", "length": 0.8, "loop": false,
                                         "events": [{"time": 0.8, "call": "pDie", "arg": "fire"}]}]})"));
  EXPECT_EQ(step(a, 0.5f), Ops{});
  EXPECT_EQ(step(a, 10.0f), Ops({"pDie:fire"}));
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.8);
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 1.0);
  EXPECT_EQ(step(a, 1.0f), Ops{});
  EXPECT_EQ(step(a, 100.0f), Ops{});

  // A single huge first step fires it once too.
  AnimatorRuntime b(load(R"({"states": [{"name": "Die", "length": 0.8,
                                         "events": [{"time": 0.8, "call": "pDie"}]}]})"));
  EXPECT_EQ(step(b, 1000.0f), Ops({"pDie"}));
  EXPECT_EQ(step(b, 1000.0f), Ops{});
}

TEST(AnimatorEvents, LoopingStateFiresEveryLapsEventsInOrder) {
  AnimatorRuntime a(load(R"({"states": [{"name": "Walk", "length": 1, "loop": true,
      "events": [{"time": 0.75, "call": "R"}, {"time": 0.25, "call": "L"}, {"time": 0, "call": "start"}]}]})"));
  EXPECT_EQ(step(a, 0.5f), Ops({"start", "L"}));
  // 0.5 -> 3.0 spans two and a half laps.
  EXPECT_EQ(step(a, 2.5f), Ops({"R", "start", "L", "R", "start", "L", "R", "start"}));
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 3.0);
  EXPECT_DOUBLE_EQ(a.cycleTime(), 0.0);
  EXPECT_EQ(step(a, 0.25f), Ops({"L"}));
  EXPECT_DOUBLE_EQ(a.cycleTime(), 0.25);
}

TEST(AnimatorEvents, LoopEventAtLengthFiresOncePerLap) {
  // In a loop, the end of a lap and the start of the next are the same moment; an event at the
  // full length belongs to the lap that ends.
  AnimatorRuntime a(load(R"({"states": [{"name": "Tick", "length": 0.5, "loop": true,
                                         "events": [{"time": 0.5, "call": "tick"}]}]})"));
  EXPECT_EQ(step(a, 0.25f), Ops{});
  EXPECT_EQ(step(a, 0.25f), Ops({"tick"}));                  // exactly at the lap end
  EXPECT_EQ(step(a, 0.25f), Ops{});                          // not again from the new lap's start
  EXPECT_EQ(step(a, 1.25f), Ops({"tick", "tick", "tick"}));  // 0.75 -> 2.0: ends at 1.0, 1.5, 2.0

  // Entered at a lap boundary: the new lap starts there, the previous lap's end is not replayed.
  ASSERT_TRUE(a.play("Tick", 2.0f));
  // From the boundary, 0.25 s is mid-lap and 0.5 s completes the lap, so the tick comes with the
  // second step.
  EXPECT_EQ(step(a, 0.25f), Ops{});
  EXPECT_EQ(step(a, 0.25f), Ops({"tick"}));
}

TEST(AnimatorEvents, EventAtTimeZeroFiresOncePerEntry) {
  AnimatorRuntime a(load(kDieDoc));
  ASSERT_TRUE(a.play("Die"));
  EXPECT_EQ(step(a, 0.125f), Ops({"dieStart"}));
  EXPECT_EQ(step(a, 0.125f), Ops{});
  EXPECT_EQ(step(a, 0.125f), Ops{});

  // Entering by transition fires it once as well.
  AnimatorRuntime b(load(kDieDoc));
  EXPECT_EQ(step(b, 0.125f), Ops{});
  b.setBool("isDie", true);
  // The transition and the event at 0 happen in the same advance, so the step that enters Die
  // already reports dieStart.
  EXPECT_EQ(step(b, 0.125f), Ops({"dieStart"}));
  EXPECT_EQ(step(b, 0.125f), Ops{});
}

TEST(AnimatorEvents, PlayRestartsAndRefires) {
  const auto controller = load(R"({"states": [{"name": "Idle", "length": 1, "loop": true},
      {"name": "Die", "length": 1, "events": [{"time": 0, "call": "a"}, {"time": 0.4, "call": "b"},
                                              {"time": 0.6, "call": "c"}, {"time": 1, "call": "d"}]}]})");
  AnimatorRuntime a(controller);
  ASSERT_TRUE(a.play("Die"));
  EXPECT_EQ(step(a, 2.0f), Ops({"a", "b", "c", "d"}));

  ASSERT_TRUE(a.play("Die"));  // same state again: from the start
  EXPECT_EQ(a.currentState(), "Die");
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.0);
  EXPECT_EQ(step(a, 0.5f), Ops({"a", "b"}));

  ASSERT_TRUE(a.play("Die", 0.5f));  // from the middle: only later events
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.5);
  // From 0.5 the time runs to the end at 1, passing 0.6 and 1; a and b, at 0 and 0.4, lie behind
  // the start point and aren't caught up.
  EXPECT_EQ(step(a, 2.0f), Ops({"c", "d"}));

  ASSERT_TRUE(a.play("Die", 3.0f));  // non-looping: clamped to the end
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 1.0);

  // An unknown name is refused and changes nothing: Die stays at its end, where the call before
  // put it.
  EXPECT_FALSE(a.play("Nope"));
  EXPECT_EQ(a.currentState(), "Die");
  EXPECT_DOUBLE_EQ(a.stateTime(), 1.0);
}

// A dt that is zero, negative, NaN or infinite has to leave the runtime untouched, without even
// taking the transition that is ready. NaN needs care, since a test for dt <= 0 is false for it
// and adding it would make the state time NaN for good.
TEST(AnimatorEvents, NonPositiveDtDoesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  AnimatorRuntime a(load(kDieDoc));
  a.setBool("isDie", true);  // a transition is ready, and Die has an event at 0
  for (float dt : {0.0f, -0.5f, nan, inf}) {
    SCOPED_TRACE(dt);
    EXPECT_EQ(step(a, dt), Ops{});
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.0);
  }
  // The ordinary step that follows behaves like a first one, so the refused values left nothing
  // behind.
  EXPECT_EQ(step(a, 0.25f), Ops({"dieStart"}));
  EXPECT_EQ(step(a, 0.0f), Ops{});
  EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);
}

// ---- Parameters -------------------------------------------------------------------------------

TEST(AnimatorParameters, UnknownOrWrongKindIsRejectedWithoutThrowing) {
  // The setters tell success by their result. An unknown name and a parameter of another kind both
  // give false and change nothing, so a caller with a misspelt name gets no exception.
  AnimatorRuntime a(load(R"({"parameters": {"run": {"type": "bool", "default": true},
      "vy": {"type": "float", "default": 1.5}, "hit": {"type": "trigger"}},
      "states": [{"name": "Idle", "length": 1}]})"));
  EXPECT_EQ(a.parameterNames(), (std::vector<std::string>{"hit", "run", "vy"}));
  EXPECT_TRUE(a.getBool("run"));
  EXPECT_FLOAT_EQ(a.getFloat("vy"), 1.5f);
  EXPECT_FALSE(a.isTriggerSet("hit"));

  EXPECT_FALSE(a.setBool("missing", true));
  EXPECT_FALSE(a.setBool("vy", false));  // float parameter
  EXPECT_FALSE(a.setFloat("run", 0));    // bool parameter
  EXPECT_FALSE(a.setTrigger("run"));
  EXPECT_FALSE(a.resetTrigger("missing"));
  EXPECT_TRUE(a.getBool("run"));  // unchanged by the rejected calls
  EXPECT_FLOAT_EQ(a.getFloat("vy"), 1.5f);

  EXPECT_TRUE(a.setFloat("vy", -2));
  EXPECT_TRUE(a.setTrigger("hit"));
  EXPECT_EQ(a.parameterText("vy"), "-2");
  EXPECT_EQ(a.parameterText("hit"), "set");
  EXPECT_EQ(a.parameterText("run"), "true");
  EXPECT_EQ(a.parameterText("missing"), "");
}

// ---- JSON -------------------------------------------------------------------------------------

json validDoc() {
  // The error cases address this document by position, such as states[1] for Die or
  // transitions[1].when[1] for the rbY condition, so reordering it breaks them. It is parsed anew
  // on each call, so changes made by a test stay in its own copy.
  return json::parse(R"({
    "parameters": {"isRun": {"type": "bool"}, "rbY": {"type": "float", "default": 0.5},
                   "hit": {"type": "trigger"}},
    "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1.0, "loop": true},
               {"name": "Die", "length": 0.8, "events": [{"time": 0.8, "call": "pDie"},
                                                         {"time": 0.2, "call": "fx", "arg": "smoke"},
                                                         {"time": 0.8, "call": "fade"}]}],
    "transitions": [{"from": "*", "to": "Die", "when": [{"param": "hit"}]},
                    {"from": "Idle", "to": "Die", "when": [{"param": "isRun", "is": true},
                                                           {"param": "rbY", "greater": 0.1}]},
                    {"from": "Die", "to": "Idle", "exitTime": 1.0}]})");
}

TEST(AnimatorJson, ValidDocumentLoads) {
  const auto c = AnimatorController::fromJson(validDoc(), "anim.json");
  ASSERT_EQ(c->states().size(), 2u);
  EXPECT_EQ(c->defaultState(), c->findState("Idle"));
  const AnimState& die = c->states()[c->findState("Die")];
  EXPECT_FALSE(die.loop);
  // Sorted by time; equal times keep file order.
  ASSERT_EQ(die.events.size(), 3u);
  EXPECT_EQ(die.events[0].operation, "fx");
  EXPECT_EQ(die.events[0].argument, "smoke");
  EXPECT_EQ(die.events[1].operation, "pDie");
  EXPECT_EQ(die.events[2].operation, "fade");
  ASSERT_EQ(c->transitions().size(), 3u);
  EXPECT_EQ(c->transitions()[0].from, AnimTransition::kAnyState);
  // An absent exitTime stays an empty optional, so it can be told from an exitTime of 0.
  EXPECT_FALSE(c->transitions()[1].exitTime.has_value());
  EXPECT_EQ(c->transitions()[2].exitTime, 1.0);
}

// One mistake: breakIt changes a valid document, place is the exact path the error has to give,
// and problem needs only to occur somewhere in its text.
struct JsonErrorCase {
  const char* name;
  std::function<void(json&)> breakIt;
  const char* place;
  const char* problem;  // a fragment of the problem text
};

// Positions in the path count in document order, not in the order events are sorted into: the fx
// event is reported as events[1] though it sorts first. A key absent from a state, event or
// transition is reported at that object, while a bad length is reported at the key itself. Exit
// time 1.5 is refused for Die because a state that doesn't loop stops at 1 and would never get
// there.
TEST(AnimatorJson, BadDocumentsNameThePlaceAndProblem) {
  const std::vector<JsonErrorCase> cases = {
      {"top not an object", [](json& j) { j = json::array(); }, "", "must be an object"},
      {"unknown top key", [](json& j) { j["transition"] = json::array(); }, "", "unknown key \"transition\""},
      {"no states key", [](json& j) { j.erase("states"); }, "states", "missing"},
      {"empty states", [](json& j) { j["states"] = json::array(); }, "states", "at least one state"},
      {"states not array", [](json& j) { j["states"] = 3; }, "states", "must be an array"},
      {"state without name", [](json& j) { j["states"][1].erase("name"); }, "states[1]", "missing \"name\""},
      {"state name not string", [](json& j) { j["states"][0]["name"] = 7; }, "states[0].name", "non-empty string"},
      {"duplicate state", [](json& j) { j["states"][1]["name"] = "Idle"; }, "states[1].name", "duplicate state name 'Idle'"},
      {"zero length", [](json& j) { j["states"][0]["length"] = 0; }, "states[0].length", "greater than 0"},
      {"length not number", [](json& j) { j["states"][0]["length"] = "1"; }, "states[0].length", "must be a number"},
      {"loop not bool", [](json& j) { j["states"][0]["loop"] = 1; }, "states[0].loop", "true or false"},
      {"misspelt state key", [](json& j) { j["states"][0]["lenght"] = 1; }, "states[0]", "unknown key \"lenght\""},
      {"negative event time", [](json& j) { j["states"][1]["events"][0]["time"] = -0.1; }, "states[1].events[0].time", "outside the state"},
      {"event after length", [](json& j) { j["states"][1]["events"][2]["time"] = 0.81; }, "states[1].events[2].time", "outside the state"},
      {"event without call", [](json& j) { j["states"][1]["events"][1].erase("call"); }, "states[1].events[1]", "missing \"call\""},
      {"event arg not string", [](json& j) { j["states"][1]["events"][1]["arg"] = 2; }, "states[1].events[1].arg", "must be a string"},
      {"unknown parameter type", [](json& j) { j["parameters"]["isRun"]["type"] = "int"; }, "parameters.isRun.type", "unknown type 'int'"},
      {"bool default not bool", [](json& j) { j["parameters"]["isRun"]["default"] = 0; }, "parameters.isRun.default", "true or false"},
      {"float default not number", [](json& j) { j["parameters"]["rbY"]["default"] = true; }, "parameters.rbY.default", "must be a number"},
      {"trigger with default", [](json& j) { j["parameters"]["hit"]["default"] = true; }, "parameters.hit.default", "no default"},
      {"unknown default state", [](json& j) { j["defaultState"] = "Nope"; }, "defaultState", "unknown state 'Nope'"},
      {"transition from unknown", [](json& j) { j["transitions"][1]["from"] = "Nope"; }, "transitions[1].from", "unknown state 'Nope'"},
      {"transition to unknown", [](json& j) { j["transitions"][2]["to"] = "Walk"; }, "transitions[2].to", "unknown state 'Walk'"},
      {"transition to any", [](json& j) { j["transitions"][0]["to"] = "*"; }, "transitions[0].to", "unknown state '*'"},
      {"transition without to", [](json& j) { j["transitions"][0].erase("to"); }, "transitions[0]", "missing \"to\""},
      {"unknown parameter", [](json& j) { j["transitions"][1]["when"][1]["param"] = "speed"; }, "transitions[1].when[1]",
       "unknown parameter 'speed'"},
      {"'is' on a float",
       [](json& j) {
         j["transitions"][1]["when"][1] = {{"param", "rbY"}, {"is", true}};
       },
       "transitions[1].when[1]", "'rbY' is a float"},
      {"'greater' on a bool",
       [](json& j) {
         j["transitions"][1]["when"][0] = {{"param", "isRun"}, {"greater", 1}};
       },
       "transitions[1].when[0]", "'isRun' is a bool"},
      {"'is' on a trigger", [](json& j) { j["transitions"][0]["when"][0]["is"] = true; }, "transitions[0].when[0]", "'hit' is a trigger"},
      {"two operators", [](json& j) { j["transitions"][1]["when"][1]["less"] = 5; }, "transitions[1].when[1]", "only one of"},
      {"threshold not number", [](json& j) { j["transitions"][1]["when"][1]["greater"] = "0.1"; }, "transitions[1].when[1].greater",
       "must be a number"},
      {"condition not object", [](json& j) { j["transitions"][1]["when"][0] = "isRun"; }, "transitions[1].when[0]", "must be an object"},
      {"negative exit time", [](json& j) { j["transitions"][2]["exitTime"] = -1; }, "transitions[2].exitTime", "must not be negative"},
      {"unreachable exit time", [](json& j) { j["transitions"][2]["exitTime"] = 1.5; }, "transitions[2].exitTime", "does not loop"},
  };
  for (const JsonErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    json doc = validDoc();
    c.breakIt(doc);
    try {
      AnimatorController::fromJson(doc, "anim.json");
      // Reached only when fromJson accepted the document, so a mistake that goes unnoticed is a
      // failure as well. An exception of another type isn't caught here and fails the whole test.
      ADD_FAILURE() << "no error thrown";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "anim.json");
      EXPECT_EQ(e.place(), c.place);
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
  }
}

TEST(AnimatorJson, LoopingStateAcceptsExitTimeAboveOne) {
  json doc = validDoc();
  // The lap count keeps growing in a looping state, so Idle can reach 2.5, whereas an exit time on
  // Die can't be reached above 1.
  doc["transitions"][2] = {{"from", "Idle"}, {"to", "Die"}, {"exitTime", 2.5}};
  EXPECT_EQ(AnimatorController::fromJson(doc, "anim.json")->transitions()[2].exitTime, 2.5);
}

std::string writeTemp(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  // The temporary stream is destroyed at the end of the statement, which closes the file, so the
  // text is written out before the path is returned. Binary mode keeps the line ends as given.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(AnimatorJson, FromFileReportsUnreadableFilesAndSyntaxErrorLines) {
  const std::string missing = ::testing::TempDir() + "no_such_animator.json";
  try {
    AnimatorController::fromFile(missing);
    ADD_FAILURE() << "no error for a missing file";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), missing);
    EXPECT_NE(e.problem().find("cannot open"), std::string::npos);
  }

  const std::string bad = writeTemp("animator_bad.json", "{\n  \"states\": [\n    {\"name\": \"A\",, }\n  ]\n}\n");
  try {
    AnimatorController::fromFile(bad);
    ADD_FAILURE() << "no error for a syntax error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), bad);
    EXPECT_EQ(e.place().rfind("line 3 column", 0), 0u) << e.place();
    EXPECT_NE(e.problem().find("not valid JSON"), std::string::npos) << e.what();
  }

  // Errors in a well-formed file carry the path too.
  const std::string wrong = writeTemp("animator_wrong.json", R"({"states": [{"name": "A", "length": -1}]})");
  try {
    AnimatorController::fromFile(wrong);
    ADD_FAILURE() << "no error for a bad length";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), wrong);
    EXPECT_EQ(e.place(), "states[0].length");
  }

  const std::string good = writeTemp("animator_good.json", validDoc().dump(2));
  const auto c = AnimatorController::fromFile(good);
  AnimatorRuntime a(c);
  EXPECT_EQ(a.currentState(), "Idle");
}

}  // namespace
}  // namespace platform
