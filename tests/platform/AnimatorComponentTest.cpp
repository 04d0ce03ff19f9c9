// SPDX-License-Identifier: MIT
// The animator on an object: scaled time, enable/disable, events calling named operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/pictures/Animator.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class EventSink : public Behaviour {
  EF_COMPONENT(EventSink)
 public:
  int ends = 0;
  std::string lastArg;
  void pEnd() { ++ends; }
  void pSay(const std::string& s) { lastArg = s; }
};
// Registers the operations under the names that the controller's events use in "call"; pSay
// receives the event's "arg". A name changed here has to change in the JSON below too.
void EventSink::describe(TypeBuilder<EventSink>& t) { t.op("pEnd", &EventSink::pEnd).op("pSay", &EventSink::pSay); }

struct AnimatorOnObject : ::testing::Test {
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject* o = nullptr;
  Animator* anim = nullptr;
  EventSink* sink = nullptr;
  // The animator and the sink sit on the same object, so the animator's events can reach the
  // sink's operations. Setting go is the only way out of Idle, and Act stops at its end.
  void SetUp() override {
    auto c = AnimatorController::fromJson(nlohmann::json::parse(R"({
      "parameters": {"go": {"type": "bool"}},
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Act", "length": 0.5, "loop": false,
                  "events": [{"time": 0.25, "call": "pSay", "arg": "half"}, {"time": 0.5, "call": "pEnd"}]}],
      "transitions": [{"from": "Idle", "to": "Act", "when": [{"param": "go", "is": true}]}]})"),
                                          "test");
    o = engine->scene().create("Actor");
    anim = o->addComponent<Animator>();
    anim->setController(c);
    sink = o->addComponent<EventSink>();
  }
};

}  // namespace

TEST_F(AnimatorOnObject, EventsCallOperationsOnTheObjectOnceAtTheirTime) {
  anim->setBool("go", true);
  test::frames(*engine, 1);
  EXPECT_EQ(anim->currentState(), "Act");
  // The first frame both takes the transition and counts towards Act, so 1 + 14 frames make 15.
  test::frames(*engine, 14);  // 15 frames: exactly 0.25 s
  EXPECT_EQ(sink->lastArg, "half");
  EXPECT_EQ(sink->ends, 0);
  test::frames(*engine, 60);
  EXPECT_EQ(sink->ends, 1);
  anim->play("Act");  // from its start again
  // Act lasts 30 frames; the 31st makes sure its end is passed even if the summed frame times fall
  // slightly short.
  test::frames(*engine, 31);
  EXPECT_EQ(sink->ends, 2);
}

// go is set from the start, so a single working update would move to Act; staying in Idle for 60
// frames shows that the animator didn't run.
TEST_F(AnimatorOnObject, TimeScaleZeroAndDisablingStopIt) {
  anim->setBool("go", true);
  engine->time().setTimeScale(0);
  test::frames(*engine, 60);
  EXPECT_EQ(anim->currentState(), "Idle");
  engine->time().setTimeScale(1);
  anim->setEnabled(false);
  test::frames(*engine, 60);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->setEnabled(true);
  test::frames(*engine, 40);
  EXPECT_EQ(sink->ends, 1);
}
