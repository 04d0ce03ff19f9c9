// SPDX-License-Identifier: MIT
// Bubble emitters, bubbles and the short-lived objects: release periods and spawn points in both
// modes, bursting by tag, drifting through a pause, lifetimes, and the bodies that let objects
// moved by code still meet static stoppers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "mechanisms/InitBongBong.h"
#include "mechanisms/MechanismFixture.h"
#include "platform/audio/Audio.h"
#include "platform/pictures/Sprite.h"
#include "support/TestEngine.h"

namespace {

using test::json;
using test::mapObject;
using test::point;

// An emitter at (0, 6) with `points` spawn points one unit apart along x, a stopper one unit above
// them so that bubbles burst soon, and the given emitter fields.
json emitter(int points, json fields) {
  json pos = json::array();
  for (int i = 0; i < points; ++i) pos.push_back(std::string("P").append(std::to_string(i)));
  fields["pos"] = pos;
  return mapObject("BubbleEmitter", "Emitter", 0, 6, {{"", {{"InitBongBong", fields}}}});
}
json spawnPoints(int points) {
  json o = json::array();
  for (int i = 0; i < points; ++i) o.push_back(point(std::string("P").append(std::to_string(i)), static_cast<float>(i), 6.5f));
  return o;
}
json stopper(float x, float y, float w = 8) {
  return {{"prefab", "prefabs/map/Stopper.json"},
          {"name", "Stopper"},
          {"position", {x, y}},
          {"overrides", {{"", {{"components", {{"BoxCollider", {{"size", {w, 0.5}}}}}}}}}}};
}

// The counters are right only while frames are run through watch(): a bubble that comes and goes
// during a plain run() is missed, and frameNo falls behind. GoogleTest makes a new fixture for
// each test, but a test that loops over cases has to clear them itself.
struct Bubbles : test::MechanismFixture {
  std::vector<platform::Ref<platform::GameObject>> seen;  // bubbles already counted (empty once gone)
  std::map<int, int> releasesAt;                          // spawn point x -> bubbles released there
  int released = 0;
  // Holds the value of frameNo at each first sighting, in order; bubbles released together give
  // equal entries.
  std::vector<int> releaseFrames;
  int frameNo = 0;

  // Runs frames, noting every bubble on its first frame by the spawn point it appeared at.
  void watch(int n) {
    for (int i = 0; i < n; ++i) {
      run();
      ++frameNo;
      for (platform::GameObject* o : scene().roots()) {
        // A bubble stays among the roots for many frames, so it is compared with those already
        // noted. References to destroyed bubbles read as null and cannot match a newer object that
        // reuses the address.
        if (o->name() != "Bubble" || std::any_of(seen.begin(), seen.end(), [&](auto& r) { return r.get() == o; })) continue;
        seen.emplace_back(o);
        ++released;
        releaseFrames.push_back(frameNo);
        // Rounding turns the position into the point's index and tolerates a sideways shift of
        // less than half a unit.
        ++releasesAt[static_cast<int>(std::lround(o->transform().position().x))];
      }
    }
  }
  // Leaves out bubbles whose destruction has been requested, since they can still be listed among
  // the roots.
  int bubblesAlive() {
    int n = 0;
    for (platform::GameObject* o : scene().roots()) n += o->name() == "Bubble" && !o->destroyRequested();
    return n;
  }
  int sounds() { return component<platform::AudioSource>("Emitter").playCount(); }
};

TEST_F(Bubbles, RandomModeReleasesOneBubbleAboutEveryWaitAtAPointDrawnUniformly) {
  json o = spawnPoints(4);
  o.push_back(emitter(4, {{"index2", 4}, {"timeLienTuc", 3}}));
  o.push_back(stopper(1.5f, 7.6f));
  build(o);
  watch(60 * 30);
  // A wait of 3 s plus the frame on which the next one starts.
  EXPECT_GE(released, 9);
  // 1800 frames hold 9.94 periods of 181 frames, so nine or ten releases fit, depending on when
  // the first one comes.
  EXPECT_LE(released, 10);
  for (std::size_t i = 1; i < releaseFrames.size(); ++i) EXPECT_NEAR(releaseFrames[i] - releaseFrames[i - 1], 181, 1) << i;
  EXPECT_EQ(sounds(), released) << "the sound plays for each bubble";
  // Ten draws may well miss a point, so this checks the range alone; the next test checks the
  // distribution.
  for (auto& [x, n] : releasesAt) EXPECT_TRUE(x >= 0 && x <= 3) << x;
}

// A vent warns before each bubble: its warning shows for the last 0.6 s of every wait and goes
// with the release, in both modes; one with a box standing on its mouth shows it is corked instead.
TEST_F(Bubbles, AVentWarnsBeforeEachBubbleAndShowsWhenItIsCorked) {
  struct Case {
    const char* name;
    json fields;
    bool corked;
  };
  for (const Case& c : {Case{"random", {{"index2", 1}, {"timeLienTuc", 2.0}}, false}, Case{"all", {{"lienTuc", true}, {"timeXuathien", 1.5}}, false},
                        Case{"corked", {{"index2", 1}, {"timeLienTuc", 2.0}}, true}}) {
    SCOPED_TRACE(c.name);
    engine.reset();
    seen.clear();
    released = 0;
    releaseFrames.clear();
    frameNo = 0;
    json o = spawnPoints(1);
    o.push_back(emitter(1, c.fields));
    o.push_back(stopper(0, 7.6f));
    if (c.corked) o.push_back(test::body("Crate", "box", 0, 6.65f, 0.8f, 0));
    build(o);
    platform::GameObject& warning = object("Emitter/Warning");
    platform::GameObject& corked = object("Emitter/Corked");
    std::vector<int> warned;  // frames with the warning shown
    for (int i = 0; i < 60 * 5; ++i) {
      watch(1);
      if (warning.activeSelf()) warned.push_back(frameNo);
      EXPECT_EQ(corked.activeSelf(), c.corked) << "frame " << frameNo;
    }
    if (c.corked) {
      EXPECT_TRUE(warned.empty()) << "a corked vent warns of nothing";
      continue;
    }
    ASSERT_GE(releaseFrames.size(), 2u);
    for (int release : releaseFrames) {
      // Shown for the 0.6 s (36 frames) up to the release (the bubble comes after that frame's
      // updates), gone on the next frame.
      const int before = static_cast<int>(std::count_if(warned.begin(), warned.end(), [&](int f) { return f <= release && f >= release - 40; }));
      EXPECT_NEAR(before, 36, 2) << "release at " << release;
      EXPECT_EQ(std::count(warned.begin(), warned.end(), release + 1), 0) << "release at " << release;
    }
    EXPECT_EQ(std::count_if(warned.begin(), warned.end(), [&](int f) { return f < releaseFrames[0] - 40; }), 0) << "only just before one";
  }
}

TEST_F(Bubbles, RandomPointsAreDrawnUniformly) {
  json o = spawnPoints(4);
  // A wait of 0.05 s is 3 frames, and the extra frame makes 4, so the 2400 frames watched give
  // about 600 releases.
  o.push_back(emitter(4, {{"index2", 4}, {"timeLienTuc", 0.05}}));
  o.push_back(stopper(1.5f, 7.6f));
  build(o);
  watch(60 * 40);
  ASSERT_GE(released, 600);
  // With 600 releases, 150 are expected at each point and 42 either way are allowed, about four
  // standard deviations of a fair draw (10.6). A point that was never drawn reads as 0 here and
  // fails.
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(releasesAt[x], released / 4.0, released * 0.07) << "point " << x;
}

TEST_F(Bubbles, AllPointsModeReleasesIndexPlusOneBubblesTogether) {
  struct Case {
    // The last point used, counted from 0: an index of 2 releases at points 0, 1 and 2.
    int index;
    int expectedPerCycle;
  };
  for (Case c : {Case{2, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.index);
    engine.reset();
    // The fixture lives through both cases, so counts left from the first would be added to the
    // second.
    seen.clear(), releasesAt.clear(), releaseFrames.clear(), released = frameNo = 0;
    json o = spawnPoints(4);
    o.push_back(emitter(4, {{"lienTuc", true}, {"index", c.index}, {"timeXuathien", 1.5}}));
    o.push_back(stopper(1.5f, 7.6f));
    build(o);
    // A cycle is 90 frames plus one. With the wait coming before the release, the fourth ends at
    // frame 364, inside the 370 watched, and a fifth would need frame 455.
    watch(60 * 6 + 10);
    EXPECT_EQ(released, 4 * c.expectedPerCycle) << "a cycle every 1.5 s and a frame";
    // All four points are given to the emitter, so a zero beyond the index shows that the index
    // limits them, not the list.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(releasesAt[x], x <= c.index ? 4 : 0) << "point " << x;
    EXPECT_EQ(sounds(), released);
  }
}

TEST_F(Bubbles, AnEmitterWithTooFewPointsSaysSoOnceAndUsesThoseItHas) {
  json o = spawnPoints(2);
  o.push_back(emitter(2, {{"index2", 4}, {"timeLienTuc", 0.1}}));
  o.push_back(stopper(0.5f, 7.6f));
  build(o);
  watch(60 * 5);
  EXPECT_GT(releasesAt[0], 0);
  EXPECT_GT(releasesAt[1], 0);
  // The two counts add up to the total only if no bubble appeared anywhere else.
  EXPECT_EQ(releasesAt[0] + releasesAt[1], released);
  int lines = 0;
  // The wait is 0.1 s, so the shortage is met again and again during these five seconds, yet one
  // line is expected.
  for (auto& l : e().log().lines()) lines += l.find("spawn points wanted") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(Bubbles, ABubbleBurstsOnceOnBoxesCharactersAndStoppersOnly) {
  struct Case {
    const char* tag;
    bool bursts;
  };
  for (Case c : {Case{"box", true}, Case{"pos", true}, Case{"PlayerIce", true}, Case{"Ground", false}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    engine.reset();
    // A bubble rising into two still triggers of the tag side by side: it meets both in one step.
    build(json::array({{{"prefab", "prefabs/mechanisms/bubble.json"}, {"name", "Bubble"}, {"position", {0, 5}}},
                       {{"name", "Thing"},
                        {"tag", c.tag},
                        {"position", {-0.5, 6.5}},
                        {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 0.4}}}}}},
                       {{"name", "Thing2"},
                        {"tag", c.tag},
                        {"position", {0.5, 6.5}},
                        {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 0.4}}}}}}}));
    std::vector<platform::Ref<platform::GameObject>> bursts;
    for (int i = 0; i < 90; ++i) {
      run();
      for (platform::GameObject* o : scene().roots())
        if (o->name() == "Burst" && std::none_of(bursts.begin(), bursts.end(), [&](auto& r) { return r.get() == o; })) {
          bursts.emplace_back(o);
          EXPECT_NEAR(o->transform().position().y, 6.3f - 0.3f, 0.1f) << "where the bubble met the thing";
        }
    }
    EXPECT_EQ(bubblesAlive(), c.bursts ? 0 : 1);
    EXPECT_EQ(bursts.size(), c.bursts ? 1u : 0u) << "one effect per burst, even touching two things at once";
  }
}

TEST_F(Bubbles, ABubbleDriftsThroughThePauseWhileTheEmitterWaits) {
  json o = spawnPoints(1);
  o.push_back(emitter(1, {{"index2", 1}, {"timeLienTuc", 0.5}}));
  build(o);
  // A period is about 31 frames, so 40 frames contain the first release but not the second, due
  // near frame 62.
  watch(40);
  ASSERT_EQ(released, 1);
  setTimeScale(0);
  platform::GameObject* bubble = nullptr;
  for (platform::GameObject* r : scene().roots())
    if (r->name() == "Bubble") bubble = r;
  ASSERT_NE(bubble, nullptr);
  const float y = bubble->transform().position().y;
  // With time running, these 120 frames would bring about four more releases.
  watch(120);
  EXPECT_NEAR(bubble->transform().position().y - y, 120 * 0.025f, 0.01f) << "a step per frame, paused or not";
  EXPECT_EQ(released, 1) << "nothing is released while paused";
}

TEST_F(Bubbles, ACodeMovedTriggerMeetsAStaticStopperOnlyWithABodyThatMovesUnderPhysics) {
  // Box2D reports no contact between a kinematic body and a static one: a bubble on a kinematic
  // body would drift through its stopper. The bubble template's body is dynamic without gravity.
  json kinematicBubble = mapObject("BubbleEmitter", "Unused", -15, 12);
  // The stopper reaches from -1 to 1, so both bubbles, at x = 0 and 0.5, rise into it and differ
  // in body type.
  json o = json::array({stopper(0, 3, 2),
                        kinematicBubble,
                        {{"prefab", "prefabs/mechanisms/bubble.json"}, {"name", "Real"}, {"position", {0, 1}}},
                        {{"prefab", "prefabs/mechanisms/bubble.json"},
                         {"name", "Kinematic"},
                         {"position", {0.5, 1}},
                         {"overrides", {{"", {{"components", {{"RigidBody", {{"bodyType", "kinematic"}}}}}}}}}}});
  build(o);
  run(120);
  EXPECT_EQ(scene().findPath("Real"), nullptr) << "the dynamic bubble burst at the stopper";
  ASSERT_NE(scene().findPath("Kinematic"), nullptr);
  // 120 frames at 0.025 are a rise of 3, from 1 to about 4, so this bound leaves little room for a
  // shorter run.
  EXPECT_GT(at("Kinematic").y, 4) << "the kinematic one passed through it";
}

// DestroyMe and DestroyLv on plain objects with an effect child.
json shortLived(const std::string& name, float x, json behaviour) {
  // Without gravity the object hangs at y = 2. The behaviour's "Effect" path has to begin with the
  // same name, as the inactive Puff is this object's child.
  return {
      {"name", name},
      {"position", {x, 2}},
      {"components", {{{"type", "RigidBody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", 0.3}}, behaviour}},
      {"children", {{{"name", "Puff"}, {"active", false}}}}};
}

TEST_F(Bubbles, DestroyMeWithoutABubbleLivesItsTimeAndWithOneBurstsOnBoxes) {
  build(json::array({shortLived("Timed", 0, {{"type", "DestroyMe"}, {"aliveTime", 1.0}, {"Effect", "Timed/Puff"}}),
                     shortLived("Kept", 3, {{"type", "DestroyMe"}, {"aliveTime", 1.0}, {"bongBong", "Kept"}, {"Effect", "Kept/Puff"}}),
                     shortLived("BoxProof", 6, {{"type", "DestroyMe"}, {"aliveTime", 5.0}, {"Effect", "BoxProof/Puff"}}),
                     test::body("CrateA", "box", 3, 2, 0.8f, 0), test::body("CrateB", "box", 6, 2, 0.8f, 0)}));
  // 50 frames are less than the one-second lifetime, so Kept can have gone only through its burst
  // on CrateA, which overlaps it from the start.
  run(50);
  EXPECT_NE(scene().findPath("Timed"), nullptr);
  EXPECT_EQ(scene().findPath("Kept"), nullptr) << "with bongBong it bursts on a box";
  EXPECT_NE(scene().findPath("BoxProof"), nullptr) << "without bongBong a box does nothing";
  run(20);
  EXPECT_EQ(scene().findPath("Timed"), nullptr) << "gone a second after its first frame";
  int puffs = 0;
  // A Puff still under its parent is not a root, so this counts effects that were let go.
  for (platform::GameObject* r : scene().roots()) puffs += r->name() == "Puff";
  EXPECT_EQ(puffs, 1) << "a lifetime ends without an effect; a burst leaves one";
}

TEST_F(Bubbles, DestroyLvIsReplacedByItsEffectAfterItsWholeSeconds) {
  build(json::array({shortLived("Spark", 0, {{"type", "DestroyLv"}, {"aliveTime", 2}, {"Effect", "Spark/Puff"}})}));
  // Two seconds are 120 frames: at 115 the object must still be there, and ten frames later it
  // must not.
  run(115);
  EXPECT_NE(scene().findPath("Spark"), nullptr);
  run(10);
  EXPECT_EQ(scene().findPath("Spark"), nullptr);
  ASSERT_NE(scene().findPath("Puff"), nullptr);
  EXPECT_NEAR(at("Puff").x, 0, 1e-4f);
}

}  // namespace

namespace {
// The scenes of the scene list that are levels (the numbered ones and the fixtures).
std::vector<int> levelScenes() {
  std::ifstream in(std::string(EF_SOURCE_ASSETS) + "/scenes.json");
  std::vector<int> out;
  for (const auto& entry : json::parse(in))
    if (entry["file"].get<std::string>().ends_with(".tmj")) out.push_back(entry["index"].get<int>());
  return out;
}
}  // namespace

// A vent blows its bubbles where they are seen: in every level each spawn point lies far enough
// from the walls beside it that a bubble's picture, rising its first two units, stays clear of
// them. One drawn over a notch's lip would reach a character standing beside the notch.
TEST(BubbleVents, EveryLevelsBubblesRiseClearOfTheWallsBesideTheirVent) {
  const std::vector<int> scenes = levelScenes();
  ASSERT_FALSE(scenes.empty());
  int vents = 0;
  for (int index : scenes) {
    const auto engine = test::makeEngine();
    ASSERT_EQ(engine->loadSceneNow(index), std::nullopt) << "scene " << index;
    test::frames(*engine);
    for (const auto& o : engine->scene().objects()) {
      const auto* vent = o->getComponent<InitBongBong>();
      if (!vent || !vent->bongBong) continue;
      ++vents;
      const auto* sprite = vent->bongBong->getComponent<platform::Sprite>();
      ASSERT_NE(sprite, nullptr);
      const float half = std::max(sprite->size.x, sprite->size.y) / 2;
      const int used = vent->lienTuc ? vent->index + 1 : vent->index2;
      for (int i = 0; i < used && i < static_cast<int>(vent->pos.size()); ++i) {
        const platform::Vec3 at = vent->pos[static_cast<std::size_t>(i)]->transform().position();
        for (float rise = 0; rise <= 2; rise += 0.25f)
          for (float side : {-1.0f, 1.0f}) {
            const auto hit = engine->physics().raycast({at.x, at.y + rise}, {side, 0}, half);
            EXPECT_FALSE(hit && hit->object->name() == "Terrain")
                << engine->scene().name() << ": " << o->name() << " spawn point " << i << " at x " << at.x << ", " << rise << " up: a wall "
                << (hit ? hit->distance : 0) << " to the side, the bubble's picture reaches " << half;
          }
      }
    }
  }
  EXPECT_GT(vents, 0);
}
