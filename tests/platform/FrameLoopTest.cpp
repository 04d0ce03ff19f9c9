// SPDX-License-Identifier: MIT
// The frame order, time scale, routines, delayed calls, deferred destruction and weak references.
#include <gtest/gtest.h>

#include "platform/pictures/Animator.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Drives a test engine frame by frame and checks which hooks run, in what order and on which
// frame. Recorder components write "object:hook" lines through this shared pointer into the
// fixture's log, and the tests compare what take() hands back with the expected sequence. Waiter
// does the same for coroutines by storing frame numbers. Work is set up between calls to
// test::frames, so the spot where the log is emptied decides which hooks a check sees. The later
// tests read the hook masks kept per class, then change the scene in the middle of a pass.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
  EF_COMPONENT(Recorder)
 public:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onFrame() override { note("frame"); }
  void onLateFrame() override { note("late"); }
  void onPhysicsStep() override { note("step"); }
  void onDestroy() override { note("destroy"); }
  void onAppPause(bool p) override { note(p ? "pause" : "resume"); }
  void ping() { note("ping"); }
  void note(const std::string& what) {
    // With no journal set the note is dropped, so a recorder may outlive the test body without
    // writing into a log that is going away.
    if (journal) journal->push_back(gameObject().name() + ":" + what);
  }
};
// Registers ping under its name, which lets the scheduler's invoke find it from the string "ping".
void Recorder::describe(TypeBuilder<Recorder>& t) { t.op("ping", &Recorder::ping); }

class Waiter : public Behaviour {
  EF_COMPONENT(Waiter)
 public:
  std::vector<long> resumedAt;
  // Leaves two marks: one when the timed wait ends and one a frame later. The body uses members
  // after each suspension, so the component must still exist whenever the routine resumes.
  Routine waitThenMark(float seconds) {
    co_await WaitSeconds{seconds};
    resumedAt.push_back(engine().time().frameCount());
    co_await NextFrame{};
    resumedAt.push_back(engine().time().frameCount());
  }
};
void Waiter::describe(TypeBuilder<Waiter>&) {}

class Faulty : public Behaviour {
  EF_COMPONENT(Faulty)
 public:
  Ref<GameObject> missing;  // never set: reading through it throws
  // Throws on each call, since the reference is empty; the fault test relies on this happening in
  // frame after frame.
  void onFrame() override { missing->setActive(false); }
};
void Faulty::describe(TypeBuilder<Faulty>&) {}

struct FrameLoop : ::testing::Test {
  std::vector<std::string> log;
  // Declared after log, so it is destroyed before it.
  std::unique_ptr<Engine> engine = test::makeEngine();
  void SetUp() override { journal = &log; }
  // Runs before the fixture's members are destroyed, so hooks fired while the engine is torn down
  // are not recorded.
  void TearDown() override { journal = nullptr; }
  // Hands over the lines so far and leaves log empty but in place, so journal still points at a
  // valid vector. Calling it without using the result just discards earlier lines.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(FrameLoop, HooksRunInFrameOrderAndStartComesBeforeTheFirstFrame) {
  GameObject* a = engine->scene().create("a");
  a->addComponent<Recorder>();
  // Create and enable run inside addComponent itself, before any frame; start waits for the frame
  // loop.
  EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable"}));
  // 1/60 s frames: the first frame holds no physics step yet, the second one does.
  test::frames(*engine);
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a:frame", "a:late"}));
  test::frames(*engine);
  // A step lasts 1/50 s, or 0.02 s. One frame gives 0.0167 s, too little; two give 0.0333 s,
  // enough for one step, which runs ahead of the frame hook.
  EXPECT_EQ(take(), (std::vector<std::string>{"a:step", "a:frame", "a:late"}));
}

TEST_F(FrameLoop, FiftyPhysicsStepsPerSecondAtSixtyFrames) {
  GameObject* a = engine->scene().create("a");
  a->addComponent<Recorder>();
  test::frames(*engine, 60);
  auto steps = std::count(log.begin(), log.end(), "a:step");
  EXPECT_EQ(steps, 50);
}

TEST_F(FrameLoop, ObjectsCreatedDuringAFrameStartOnTheNext) {
  test::frames(*engine);
  GameObject* b = engine->scene().create("b");
  b->addComponent<Recorder>();
  // Drops b's create and enable lines, so the front of the log is the first hook of the coming
  // frame.
  take();
  test::frames(*engine);
  EXPECT_EQ(log.front(), "b:start");
}

TEST_F(FrameLoop, TimeScaleZeroStopsStepsAndWaitsButNotFrames) {
  GameObject* a = engine->scene().create("a");
  a->addComponent<Recorder>();
  auto* w = a->addComponent<Waiter>();
  test::frames(*engine, 2);
  // Started while time still runs at full scale, so the half second is pending when the scale
  // drops to zero.
  engine->startRoutine(*w, w->waitThenMark(0.5f));
  engine->time().setTimeScale(0);
  take();
  test::frames(*engine, 120);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:step"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:frame"), 120);
  EXPECT_TRUE(w->resumedAt.empty());
  engine->time().setTimeScale(1);
  // 29 frames make 0.483 s, just short of 0.5 s. The 120 frames at scale zero added nothing to the
  // wait.
  test::frames(*engine, 29);
  EXPECT_TRUE(w->resumedAt.empty());
  test::frames(*engine, 1);  // 30 frames of 1/60 s make the half second
  ASSERT_EQ(w->resumedAt.size(), 1u);
  test::frames(*engine, 1);
  ASSERT_EQ(w->resumedAt.size(), 2u);
  EXPECT_EQ(w->resumedAt[1], w->resumedAt[0] + 1);
}

TEST_F(FrameLoop, AZeroWaitResumesOnTheNextFrame) {
  GameObject* a = engine->scene().create("a");
  auto* w = a->addComponent<Waiter>();
  test::frames(*engine);
  const long started = engine->time().frameCount();
  engine->startRoutine(*w, w->waitThenMark(0));
  EXPECT_TRUE(w->resumedAt.empty());
  test::frames(*engine);
  ASSERT_EQ(w->resumedAt.size(), 1u);
  // A wait of zero seconds still gives up the current frame: the mark carries the number of the
  // frame after the one in which the routine was started.
  EXPECT_EQ(w->resumedAt[0], started + 1);
}

TEST_F(FrameLoop, RoutinesStopWithTheirObject) {
  GameObject* a = engine->scene().create("a");
  auto* w = a->addComponent<Waiter>();
  test::frames(*engine);
  engine->startRoutine(*w, w->waitThenMark(0.1f));
  EXPECT_EQ(engine->scheduler().routineCount(), 1u);
  engine->scene().destroy(a);
  test::frames(*engine, 20);
  EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(FrameLoop, DelayedCallsRunByNameAfterScaledTime) {
  GameObject* a = engine->scene().create("a");
  auto* r = a->addComponent<Recorder>();
  test::frames(*engine);
  engine->scheduler().invoke(*r, "ping", 0.25f);
  EXPECT_TRUE(engine->scheduler().isInvoking(*r, "ping"));
  take();
  // 0.25 s is 15 frames. After 14 the call is still pending; the two that follow pass the limit
  // with one frame to spare for rounding, and the count of 1 shows it does not repeat.
  test::frames(*engine, 14);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:ping"), 0);
  test::frames(*engine, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:ping"), 1);
  EXPECT_FALSE(engine->scheduler().isInvoking(*r, "ping"));
}

TEST_F(FrameLoop, DestructionWaitsForTheEndOfTheFrameAndEmptiesReferences) {
  GameObject* parent = engine->scene().create("p");
  GameObject* child = engine->scene().create("c", parent);
  child->addComponent<Recorder>();
  Ref<GameObject> refParent(parent), refChild(child);
  Ref<Recorder> refComponent(child->getComponent<Recorder>());
  test::frames(*engine);
  // Destroying the parent takes the child and its component along, though neither is named here.
  engine->scene().destroy(parent);
  EXPECT_TRUE(refChild);  // still there until the frame ends
  take();
  test::frames(*engine);
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComponent);
  EXPECT_THROW((void)refComponent->ping(), EmptyReference);
  ASSERT_GE(log.size(), 2u);
  // The child still gets its ordinary hooks in that last frame, so the check looks at the tail of
  // the log, where disable comes before destroy.
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"c:disable", "c:destroy"}));
}

TEST_F(FrameLoop, DestroyAfterADelayFollowsScaledTime) {
  GameObject* a = engine->scene().create("a");
  Ref<GameObject> ref(a);
  engine->scene().destroy(a, 0.5f);
  engine->time().setTimeScale(0);
  test::frames(*engine, 60);
  EXPECT_TRUE(ref);
  engine->time().setTimeScale(1);
  // Half a second is 30 frames at full scale, plus one to spare; the 60 frames at scale zero did
  // not count towards the delay.
  test::frames(*engine, 31);
  EXPECT_FALSE(ref);
}

TEST_F(FrameLoop, DeactivatingAParentDisablesTheSubtreeOnce) {
  GameObject* p = engine->scene().create("p");
  GameObject* c = engine->scene().create("c", p);
  c->addComponent<Recorder>();
  take();
  c->setActive(false);
  // The child is already off, so hiding its parent brings no second disable.
  p->setActive(false);
  c->setActive(true);  // still hidden by its parent
  EXPECT_EQ(take(), (std::vector<std::string>{"c:disable"}));
  p->setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"c:enable"}));
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(FrameLoop, AFaultInOneBehaviourIsLoggedOnceAndTheFrameGoesOn) {
  GameObject* bad = engine->scene().create("bad");
  bad->addComponent<Faulty>();
  // Added after Faulty on the same object, so its three frame lines show that the throw does not
  // cost the object's other components their hooks.
  bad->addComponent<Recorder>();
  test::frames(*engine, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bad:frame"), 3);
  const auto& lines = engine->log().lines();
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("error: bad: onFrame") == 0; }), 1);
}

TEST_F(FrameLoop, ApplicationPauseReachesBehavioursAndReleasesKeys) {
  GameObject* a = engine->scene().create("a");
  a->addComponent<Recorder>();
  engine->post(PlatformEvent::key(Key::Left, true));
  test::frames(*engine);
  EXPECT_TRUE(engine->input().keyDown(Key::Left));
  engine->post(PlatformEvent::of(PlatformEvent::Kind::Pause));
  take();
  test::frames(*engine);
  EXPECT_FALSE(engine->input().keyDown(Key::Left));
  EXPECT_TRUE(engine->input().keyReleased(Key::Left));
  // The pause reaches behaviours before the frame's other hooks, and the key release is visible in
  // that same frame.
  EXPECT_EQ(log.front(), "a:pause");
}

TEST(FrameTime, SmoothedTimeIsTheRecentMeanAndFollowsTheTimeScale) {
  Time t;
  t.beginFrame(1.0f / 60);
  EXPECT_EQ(t.smoothDeltaTime(), 1.0f / 60);  // exact from the first frame
  for (int i = 0; i < 7; ++i) t.beginFrame(1.0f / 60);
  EXPECT_EQ(t.smoothDeltaTime(), 1.0f / 60);
  t.beginFrame(1.0f / 30);  // one slow frame among the last eight
  // Seven frames of 1/60 s and one of 1/30 s sum to 0.15 s; divided by eight that is 0.01875 s.
  EXPECT_NEAR(t.smoothDeltaTime(), (7.0f / 60 + 1.0f / 30) / 8, 1e-7f);
  t.beginFrame(5.0f);  // a stall is cut to a third of a second
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 3);
  t.setTimeScale(0);
  // Eight frames replace the whole window, so neither the slow frame nor the stall is left in the
  // mean.
  for (int i = 0; i < 8; ++i) t.beginFrame(1.0f / 60);
  EXPECT_EQ(t.deltaTime(), 0);
  EXPECT_EQ(t.smoothDeltaTime(), 0);
}

namespace {

// Overrides one per-frame hook; the frame loop leaves it out of the other moments.
class FrameOnly : public Behaviour {
  EF_COMPONENT(FrameOnly)
 public:
  void onFrame() override {}
};
void FrameOnly::describe(TypeBuilder<FrameOnly>&) {}

// Its hooks inherited from a class that overrides them all.
class RecorderChild : public Recorder {
  EF_COMPONENT(RecorderChild)
};
void RecorderChild::describe(TypeBuilder<RecorderChild>&) {}

// An override the frame loop cannot name is still called.
class HiddenStep : public Behaviour {
  EF_COMPONENT(HiddenStep)
 private:
  void onPhysicsStep() override {}
};
void HiddenStep::describe(TypeBuilder<HiddenStep>&) {}

// Overrides one contact hook, and keeps another out of sight.
class TriggerBeginOnly : public Behaviour {
  EF_COMPONENT(TriggerBeginOnly)
 public:
  void onTriggerBegin(const Contact&) override {}

 private:
  void onContactEnd(const Contact&) override {}
};
void TriggerBeginOnly::describe(TypeBuilder<TriggerBeginOnly>&) {}

// Makes an object with a recorder in its first frame, changing the scene under the pass.
class Spawner : public Behaviour {
  EF_COMPONENT(Spawner)
 public:
  void onFrame() override {
    // Without this guard a later frame would create another "made" and give "c" a second recorder.
    if (spawned) return;
    spawned = true;
    GameObject* made = scene().create("made");
    made->addComponent<Recorder>();
    // A component added to an object the pass has yet to reach.
    scene().findPath("c")->addComponent<Recorder>();
  }
  bool spawned = false;
};
void Spawner::describe(TypeBuilder<Spawner>&) {}

// Makes an object with a recorder in its third frame.
class ThirdFrameSpawner : public Behaviour {
  EF_COMPONENT(ThirdFrameSpawner)
 public:
  void onFrame() override {
    // Counts before comparing, so the object is made in the third call and in no other.
    if (++frames == 3) scene().create("born")->addComponent<Recorder>();
  }
  int frames = 0;
};
void ThirdFrameSpawner::describe(TypeBuilder<ThirdFrameSpawner>&) {}

}  // namespace

TEST(FrameMoments, AClassTakesPartInTheMomentsWhoseHooksItOverrides) {
  const auto bit = [](Moment m) { return static_cast<unsigned>(m); };
  const unsigned all = bit(Moment::PhysicsStep) | bit(Moment::Frame) | bit(Moment::LateFrame) | bit(Moment::AppPause);
  EXPECT_EQ(typeInfoOf<FrameOnly>().moments, bit(Moment::Frame));
  EXPECT_EQ(typeInfoOf<Recorder>().moments, all);
  EXPECT_EQ(typeInfoOf<RecorderChild>().moments, all);
  EXPECT_EQ(typeInfoOf<HiddenStep>().moments, bit(Moment::PhysicsStep));
  // Waiting in a routine needs no per-frame hook, so this class takes part in no moment.
  EXPECT_EQ(typeInfoOf<Waiter>().moments, 0u);
}

TEST(FrameMoments, ContactsReachOnlyTheHooksAClassOverrides) {
  // The first argument tells trigger from contact and the second picks the phase: 0 for begin, 2
  // for end.
  EXPECT_EQ(typeInfoOf<TriggerBeginOnly>().contactHooks, contactHookBit(true, 0) | contactHookBit(false, 2))
      << "the one it names, and the private one it cannot be seen to leave out";
  EXPECT_EQ(typeInfoOf<FrameOnly>().contactHooks, 0u);
  EXPECT_EQ(typeInfoOf<HiddenStep>().contactHooks, 0u);
}

TEST(FrameMoments, TheAnimatorPassKnowsAnimatorsByTheirClass) {
  EXPECT_TRUE(typeInfoOf<Animator>().animator);
  EXPECT_FALSE(typeInfoOf<FrameOnly>().animator);
  EXPECT_FALSE(typeInfoOf<Recorder>().animator);
}

TEST_F(FrameLoop, ThePassGoesOnInOrderWhenTheSceneChangesUnderIt) {
  engine->scene().create("a")->addComponent<Spawner>();
  engine->scene().create("b")->addComponent<Recorder>();
  engine->scene().create("c");
  engine->scene().create("d")->addComponent<Recorder>();
  take();
  test::frames(*engine);  // Spawner makes "made" and gives "c" a recorder during onFrame
  // b and d go on in this frame's pass; what came during it starts next frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"b:start", "d:start", "made:create", "made:enable", "c:create", "c:enable", "b:frame", "d:frame",
                                              "b:late", "d:late"}));
  test::frames(*engine);
  // "c" takes its place between b and d, by scene order and not by when its recorder was added,
  // while "made" comes last. Both start before the frame's physics step, so they already take part
  // in it.
  EXPECT_EQ(take(), (std::vector<std::string>{"c:start", "made:start", "b:step", "c:step", "d:step", "made:step", "b:frame", "c:frame", "d:frame",
                                              "made:frame", "b:late", "c:late", "d:late", "made:late"}));
}

TEST_F(FrameLoop, PassesKeepScanOrderWhileObjectsComeAndGo) {
  // The moments' lists follow births and deaths in place: a death renumbers the objects after it,
  // and a pass that then sees the scene change must go on from the right one.
  GameObject* doomed = engine->scene().create("doomed");
  doomed->addComponent<Recorder>();
  engine->scene().create("spawner")->addComponent<ThirdFrameSpawner>();
  engine->scene().create("after")->addComponent<Recorder>();
  test::frames(*engine);
  // "doomed" is first in the scene, so its removal shifts the place of all the objects behind it.
  engine->scene().destroy(doomed);
  engine->scene().create("late")->addComponent<Recorder>();
  test::frames(*engine);  // "doomed" goes at the end of this frame
  const auto passes = [&] {
    std::vector<std::string> out;
    for (std::string& line : take())
      if (!line.ends_with(":step")) out.push_back(std::move(line));  // steps fall on some frames only
    return out;
  };
  // Throws away the lines of setup and of the first two frames, including the end of "doomed".
  passes();
  test::frames(*engine);  // the spawner's third frame makes "born" under the frame pass
  // The spawner stands before "after", so born's creation is logged ahead of the remaining frame
  // hooks. "born" gets neither frame nor late hook until the next frame.
  EXPECT_EQ(passes(), (std::vector<std::string>{"born:create", "born:enable", "after:frame", "late:frame", "after:late", "late:late"}));
  test::frames(*engine);
  EXPECT_EQ(passes(), (std::vector<std::string>{"born:start", "after:frame", "late:frame", "born:frame", "after:late", "late:late", "born:late"}));
}

TEST_F(FrameLoop, AFrameThatLoadsASceneIsNotDrawnAndTheNextOneIs) {
  int draws = 0;
  engine->setRenderHook([&] { ++draws; });
  test::frames(*engine);
  EXPECT_EQ(draws, 1);
  engine->loadScene("lv0");
  test::frames(*engine);
  // The new scene is already in place after this frame, yet the draw count has not moved.
  EXPECT_EQ(draws, 1) << "the scene going away was drawn";
  EXPECT_EQ(engine->scene().name(), "lv0");
  test::frames(*engine);
  EXPECT_EQ(draws, 2);
  // The hook refers to the local draws, while the fixture's engine lives on past this body, so it
  // is taken off first.
  engine->setRenderHook(nullptr);
}
