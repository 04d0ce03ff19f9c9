// SPDX-License-Identifier: MIT
// The Box2D bridge: contact points and normals as behaviours see them, triggers, one-way
// platforms, ray casts, and transforms moved by code.
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Builds small worlds of boxes and chains, runs frames, and compares what the bridge reported with
// positions worked out from the sizes. A probe component on a body turns each contact callback
// into a record that holds copies, so a test can look at the whole history after the frames have
// run. Colliders are given their shape and then refreshed, or switched on only once the shape is
// set, because a change to the fields alone does not rebuild the fixture.
struct Seen {
  std::string phase;
  std::string other;
  int points;
  Vec2 p0, p1, normal;
  bool enabled;
};

class ContactProbe : public Behaviour {
  EF_COMPONENT(ContactProbe)
 public:
  std::vector<Seen> seen;
  void onContactBegin(const Contact& c) override { keep("begin", c); }
  void onContactContinue(const Contact& c) override { keep("continue", c); }
  void onContactEnd(const Contact& c) override { keep("end", c); }
  void onTriggerBegin(const Contact& c) override { keep("trigger-begin", c); }
  void onTriggerEnd(const Contact& c) override { keep("trigger-end", c); }
  int count(const std::string& phase) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.phase == phase; }));
  }
  // The pointer leads into `seen`, and a later callback may move the vector's storage, so take it
  // after the last frame has run. It is null when the phase never occurred.
  const Seen* first(const std::string& phase) const {
    for (auto& s : seen)
      if (s.phase == phase) return &s;
    return nullptr;
  }

 private:
  void keep(const char* phase, const Contact& c) {
    // Both point slots are copied whatever the count is, so p0 and p1 mean something only as far
    // as `points` says.
    seen.push_back({phase, c.other->name(), c.pointCount, c.points[0].point, c.points[1].point, c.points[0].normal, c.enabled});
  }
};
// The probe has no fields to describe, but the function is declared through EF_COMPONENT and needs
// a body.
void ContactProbe::describe(TypeBuilder<ContactProbe>&) {}

struct Physics : ::testing::Test {
  std::unique_ptr<Engine> engine = test::makeEngine();

  // `at` is the centre and `size` the full width and height, so a box of height 1 resting on y = 0
  // has its centre at 0.5.
  GameObject* box(const char* name, Vec3 at, Vec2 size, BodyType type) {
    GameObject* o = engine->scene().create(name);
    o->transform().setPosition(at);
    auto* rb = o->addComponent<RigidBody>();
    rb->setBodyType(type);
    auto* col = o->addComponent<BoxCollider>();
    col->size = size;
    col->refresh();
    return o;
  }
  // The order of the points decides which side is solid: a chain is solid to the right of its
  // direction, so one running from right to left carries bodies on top.
  GameObject* floorChain(std::vector<Vec2> pts) {
    GameObject* o = engine->scene().create("Floor");
    auto* e = o->addComponent<EdgeCollider>();
    e->points = std::move(pts);
    e->refresh();
    return o;
  }
};

}  // namespace

TEST_F(Physics, ABoxOnFlatGroundSeesTwoPointsAtOneHeightAndAnUpwardNormal) {
  floorChain({{10, 0}, {-10, 0}});
  // The lower side starts at 0.7 - 0.5 = 0.2, clear of the floor, so the contact begins during the
  // run and not at the start.
  GameObject* b = box("Body", {0.3f, 0.7f}, {0.8f, 1}, BodyType::Dynamic);
  auto* probe = b->addComponent<ContactProbe>();
  test::frames(*engine, 30);
  const Seen* begin = probe->first("begin");
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->other, "Floor");
  EXPECT_EQ(begin->points, 2);
  EXPECT_EQ(begin->p0.y, begin->p1.y);
  EXPECT_FLOAT_EQ(begin->normal.x, 0);
  EXPECT_FLOAT_EQ(begin->normal.y, 1);
  EXPECT_LT(begin->p0.y, b->transform().position().y);
  EXPECT_GT(probe->count("continue"), 5);
  // It rests just above the floor, the transform following the body.
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Physics, BothSidesGetTheNormalPointingAtThemselves) {
  GameObject* lower = box("Lower", {0, 0}, {4, 1}, BodyType::Static);
  auto* lowerProbe = lower->addComponent<ContactProbe>();
  // Its lower side is at 0.7 and the top of the lower box at 0.5, so it drops 0.2 before the two
  // touch.
  GameObject* upper = box("Upper", {0, 1.2f}, {1, 1}, BodyType::Dynamic);
  auto* upperProbe = upper->addComponent<ContactProbe>();
  test::frames(*engine, 30);
  ASSERT_NE(upperProbe->first("begin"), nullptr);
  ASSERT_NE(lowerProbe->first("begin"), nullptr);
  EXPECT_FLOAT_EQ(upperProbe->first("begin")->normal.y, 1);
  EXPECT_FLOAT_EQ(lowerProbe->first("begin")->normal.y, -1);
}

TEST_F(Physics, AWallTouchesAtTwoHeightsWithAHorizontalNormal) {
  floorChain({{10, 0}, {-10, 0}});
  floorChain({{2, 5}, {2, 0}});  // wound downward: its solid face looks left, toward the body
  // The right side is at 1.45 + 0.4 = 1.85, 0.15 short of the wall. Twenty pushes of 0.02 make
  // 0.4, so the wall is reached at about the eighth push and the rest press against it.
  GameObject* b = box("Body", {1.45f, 0.52f}, {0.8f, 1}, BodyType::Dynamic);
  auto* probe = b->addComponent<ContactProbe>();
  // Push it into the wall by moving the transform, as the characters run.
  for (int i = 0; i < 20; ++i) {
    b->transform().setPosition(b->transform().position() + Vec3{0.02f, 0, 0});
    test::frames(*engine);
  }
  const Seen* wall = nullptr;
  // Two points at different heights mark the wall, since the floor's two points share one height.
  // The last match is kept.
  for (auto& s : probe->seen)
    if (s.phase == "begin" && s.points == 2 && s.p0.y != s.p1.y) wall = &s;
  ASSERT_NE(wall, nullptr);
  EXPECT_FLOAT_EQ(wall->normal.x, -1);
  // Box2D resolves the overlap a pushed body makes over a few steps; it never gets through.
  EXPECT_LT(b->transform().position().x, 1.6f + 0.05f);
}

TEST_F(Physics, TriggersReportBeginAndEndWithoutPoints) {
  GameObject* zone = engine->scene().create("Zone");
  zone->transform().setPosition({0, 0});
  auto* zc = zone->addComponent<BoxCollider>();
  zc->isTrigger = true;
  zc->size = {2, 2};
  zc->refresh();
  // The zone covers y from -1 to 1 and nothing lies below it, so the body enters from above and
  // leaves again within the run.
  GameObject* b = box("Body", {0, 3}, {0.5f, 0.5f}, BodyType::Dynamic);
  auto* probe = b->addComponent<ContactProbe>();
  test::frames(*engine, 90);
  ASSERT_EQ(probe->count("trigger-begin"), 1);
  EXPECT_EQ(probe->first("trigger-begin")->points, 0);
  EXPECT_EQ(probe->count("trigger-end"), 1);  // it fell through
  // A trigger is reported through its own callbacks only and never as an ordinary contact.
  EXPECT_EQ(probe->count("begin"), 0);
}

TEST_F(Physics, AOneWayPlatformLetsBodiesUpThroughAndCarriesThemOnTop) {
  GameObject* plat = box("Plat", {0, 2}, {4, 0.2f}, BodyType::Static);
  plat->getComponent<BoxCollider>()->oneWay = true;
  // box() has already built the fixture as a plain solid one, so the new flag needs another
  // refresh.
  plat->getComponent<BoxCollider>()->refresh();
  GameObject* b = box("Body", {0, 0.5f}, {0.5f, 0.5f}, BodyType::Dynamic);
  auto* probe = b->addComponent<ContactProbe>();
  b->getComponent<RigidBody>()->setVelocity({0, 9});
  test::frames(*engine, 120);
  ASSERT_NE(probe->first("begin"), nullptr);
  // The contact is reported even while the platform lets the body through, and `enabled` is what
  // tells the two apart. A behaviour that looks for ground has to read it.
  EXPECT_FALSE(probe->first("begin")->enabled);  // passing up through it
  // Then it lands on top and stays there.
  EXPECT_NEAR(b->transform().position().y, 2.1f + 0.25f, 0.05f);
  bool landedEnabled = false;
  // The landing is a second begin, because the body had left the platform above before it came
  // down.
  for (auto& s : probe->seen) landedEnabled = landedEnabled || (s.phase == "begin" && s.enabled);
  EXPECT_TRUE(landedEnabled);
}

TEST_F(Physics, RayCastsTakeTheClosestSolidHitOnMaskedLayers) {
  GameObject* near = box("Near", {2, 0}, {1, 1}, BodyType::Static);
  near->setLayer(2);
  box("Far", {5, 0}, {1, 1}, BodyType::Static);
  // The sensor stands across the ray at x = 0.9, nearer than Near, so the ray has to pass over
  // triggers to reach a solid box.
  GameObject* sensor = box("Sensor", {1, 0}, {0.2f, 3}, BodyType::Static);
  sensor->getComponent<BoxCollider>()->isTrigger = true;
  sensor->getComponent<BoxCollider>()->refresh();
  test::frames(*engine);
  auto all = engine->physics().raycast({0, 0}, {1, 0}, 100);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->object->name(), "Near");
  // Near is 1 wide around x = 2, so its left face is at 1.5. That is also why the ray of length
  // 1.4 at the end finds nothing.
  EXPECT_NEAR(all->distance, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(all->normal.x, -1);
  // Bit n of the mask stands for layer n. Clearing bit 2 hides Near, and the ray goes on to Far.
  auto skipLayer2 = engine->physics().raycast({0, 0}, {1, 0}, 100, ~(1u << 2));
  ASSERT_TRUE(skipLayer2);
  EXPECT_EQ(skipLayer2->object->name(), "Far");
  EXPECT_FALSE(engine->physics().raycast({0, 0}, {1, 0}, 1.4f));
}

TEST_F(Physics, MovingATransformMovesItsBodyAndChildrenRideTheirParent) {
  GameObject* plat = box("Plat", {0, 0}, {4, 0.5f}, BodyType::Kinematic);
  GameObject* rider = box("Rider", {0, 0.76f}, {0.5f, 1}, BodyType::Dynamic);
  test::frames(*engine, 20);
  // The parent is set only after the rider has settled, and startX is read after that, so the
  // settling does not count as riding.
  rider->transform().setParent(plat);
  const float startX = rider->transform().position().x;
  for (int i = 0; i < 60; ++i) {
    plat->transform().setPosition(plat->transform().position() + Vec3{0.03f, 0, 0});
    test::frames(*engine);
  }
  // 60 steps of 0.03 make 1.8. The height below is the platform's top at 0.25 plus half the
  // rider's height, 0.5.
  EXPECT_NEAR(rider->transform().position().x - startX, 1.8f, 0.02f);
  EXPECT_NEAR(rider->transform().position().y, 0.75f, 0.05f);  // still on top, not fallen through
}

TEST_F(Physics, DisablingAColliderEndsItsContactsAfterTheStep) {
  floorChain({{10, 0}, {-10, 0}});
  GameObject* b = box("Body", {0, 0.52f}, {1, 1}, BodyType::Dynamic);
  auto* probe = b->addComponent<ContactProbe>();
  test::frames(*engine, 10);
  ASSERT_EQ(probe->count("begin"), 1);
  engine->scene().findPath("Floor")->getComponent<EdgeCollider>()->setEnabled(false);
  // Without the queue, a behaviour that disables a collider would receive its end callback in the
  // middle of its own call.
  EXPECT_EQ(probe->count("end"), 0);  // queued, not delivered inside the call
  test::frames(*engine);
  EXPECT_EQ(probe->count("end"), 1);
}

TEST_F(Physics, ShapesBox2DCannotBuildAreReportedInsteadOfAborting) {
  struct Row {
    const char* name;
    std::function<void(GameObject*)> add;
  } rows[] = {
      {"flatBox",
       [](GameObject* o) {
         // A height of 0 leaves the box without an area.
         o->addComponent<BoxCollider>()->size = {1, 0};
       }},
      {"collinearPolygon",
       [](GameObject* o) {
         // All three points lie on one line, so they enclose no area.
         o->addComponent<PolygonCollider>()->points = {{0, 0}, {1, 0}, {2, 0}};
       }},
      {"repeatedChainPoint",
       [](GameObject* o) {
         // Two equal points in a row make an edge of length zero.
         o->addComponent<EdgeCollider>()->points = {{0, 0}, {0, 0}, {1, 0}};
       }},
      {"closedLoopRepeatsStart",
       [](GameObject* o) {
         auto* e = o->addComponent<EdgeCollider>();
         // A loop joins its last point to its first by itself, so repeating the start gives a
         // closing edge of length zero.
         e->loop = true;
         e->points = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
       }},
      {"zeroCircle", [](GameObject* o) { o->addComponent<CircleCollider>()->radius = 0; }},
  };
  for (auto& row : rows) {
    GameObject* o = engine->scene().create(row.name);
    // While the object is inactive, a component can be added and given its bad shape without a
    // fixture being built from the default one first.
    o->setActive(false);
    row.add(o);
    o->setActive(true);  // builds the fixture now
    const auto& lines = engine->log().lines();
    // The log keeps the lines of the earlier rows, so the search looks for this row's object name
    // at the start of a line.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(std::string("error: ") + row.name + ": onEnable") == 0; }))
        << row.name;
  }
  // The objects stay in the scene, so these frames show that the engine still steps with them
  // present.
  test::frames(*engine, 2);
}
