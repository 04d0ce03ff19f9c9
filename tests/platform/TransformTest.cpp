// SPDX-License-Identifier: MIT
// World and local placement through the hierarchy.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace platform;

namespace {

// Turning by an angle leaves small float errors, so each axis may be off by 1e-5. A failure is
// reported at these lines, not at the caller's.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

struct Transforms : ::testing::Test {
  std::unique_ptr<Engine> engine = test::makeEngine();
  GameObject* make(const char* name, Vec3 pos, float rot = 0, Vec3 scale = {1, 1, 1}, GameObject* parent = nullptr) {
    // The parent is given at creation, before the local values are set, so position, rotation and
    // scale all count relative to it.
    GameObject* o = engine->scene().create(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalRotation(rot);
    o->transform().setLocalScale(scale);
    return o;
  }
};

TEST_F(Transforms, ChildrenComposeScaleRotationAndPositionOfTheirParents) {
  GameObject* p = make("p", {10, 0, 0}, 90, {2, 2, 1});
  GameObject* c = make("c", {1, 0, 0}, 0, {1, 1, 1}, p);
  // Scaled to 2, turned a quarter to the left, moved to x = 10.
  expectNear(c->transform().position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(c->transform().rotation(), 90);
  EXPECT_EQ(c->transform().lossyScale(), (Vec3{2, 2, 1}));
  // The way back undoes the steps in reverse: take off 10 to get (0, 2), turn back to (2, 0),
  // halve to (1, 0).
  expectNear(p->transform().inverseTransformPoint({10, 2, 0}), {1, 0, 0});
}

TEST_F(Transforms, SettingTheWorldPositionOfAChildAndReparentingKeepTheWorldPlace) {
  GameObject* p = make("p", {5, 5, 0}, 30, {1, 1, 1});
  GameObject* c = make("c", {0, 0, 0}, 0, {1, 1, 1}, p);
  // The parent is moved and turned by 30 degrees, so the setter has to convert this world position
  // into a local one.
  c->transform().setPosition({1, 2, 0});
  expectNear(c->transform().position(), {1, 2, 0});
  GameObject* q = make("q", {-3, 1, 0}, -45, {1, 1, 1});
  // By default the world place is kept. Under q, turned by -45, the local rotation must become 75
  // to leave 30 in the world.
  c->transform().setParent(q);
  expectNear(c->transform().position(), {1, 2, 0});
  EXPECT_NEAR(c->transform().rotation(), 30, 1e-4f);  // the world rotation it had under p
  c->transform().setParent(nullptr);
  expectNear(c->transform().position(), {1, 2, 0});
  EXPECT_EQ(p->transform().childCount(), 0u);
  // Without keeping the world place, the local values stay.
  c->transform().setLocalPosition({1, 0, 0});
  c->transform().setParent(p, false);
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(Transforms, AnObjectCannotBecomeItsOwnAncestorsChild) {
  GameObject* a = make("a", {0, 0, 0});
  GameObject* b = make("b", {1, 0, 0}, 0, {1, 1, 1}, a);
  // The request would close a loop in the hierarchy. It is ignored without an error, and both
  // parents stay as they were.
  a->transform().setParent(b);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), a);
}

TEST_F(Transforms, LookupByPathNameAndTag) {
  GameObject* root = make("Root", {0, 0, 0});
  GameObject* mid = make("Mid", {0, 0, 0}, 0, {1, 1, 1}, root);
  GameObject* leaf = make("Leaf", {0, 0, 0}, 0, {1, 1, 1}, mid);
  leaf->setTag("Player");
  EXPECT_EQ(engine->scene().findPath("Root/Mid/Leaf"), leaf);
  EXPECT_EQ(root->transform().find("Mid/Leaf"), leaf);
  EXPECT_EQ(engine->scene().find("Leaf"), leaf);
  EXPECT_EQ(engine->scene().findWithTag("Player"), leaf);
  // Only the middle object is switched off; the leaf counts as hidden because something above it
  // is.
  mid->setActive(false);
  // Lookups of live things skip what is hidden; paths still reach it.
  EXPECT_EQ(engine->scene().findWithTag("Player"), nullptr);
  EXPECT_EQ(engine->scene().find("Leaf"), nullptr);
  EXPECT_EQ(engine->scene().findPath("Root/Mid/Leaf"), leaf);
  EXPECT_EQ(leaf->path(), "Root/Mid/Leaf");
}

}  // namespace
