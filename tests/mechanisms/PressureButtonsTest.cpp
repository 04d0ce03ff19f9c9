// SPDX-License-Identifier: MIT
// Pressure buttons and their gates: the two class-wide groups, the per-button group and its timed
// mode, driven by boxes and characters standing in the buttons' zones in a real level.
#include <gtest/gtest.h>

#include "mechanisms/ControllRope3.h"
#include "mechanisms/MechanismFixture.h"
#include "mechanisms/controllerRope.h"
#include "mechanisms/controllerRope2.h"
#include "platform/ui/UI.h"

namespace {

using test::json;
using test::mapObject;
using test::point;

constexpr float kShutY = 1.25f, kOpenY = 3.6f;

// A gate with its two target points.
void addGate(json& objects, const std::string& name, float x) {
  objects.push_back(mapObject("Gate", name, x, kShutY));
  objects.push_back(point(name + "Shut", x, kShutY));
  objects.push_back(point(name + "Open", x, kOpenY));
}

// A button of the given map type (PressButton, PressButton3, TimedButton) that moves `gate`.
json button(const std::string& type, const std::string& name, float x, const std::string& gate, json extra = json::object()) {
  const std::string cls = type == "PressButton" ? "controllerRope" : type == "PressButton3" ? "ControllRope3" : "controllerRope2";
  json fields = {{"Rope", gate}, {"pos1", gate + "Shut"}, {"pos2", gate + "Open"}};
  fields.update(extra);
  return mapObject(type, name, x, 0, {{"", {{cls, fields}}}});
}

struct PressureButtons : test::MechanismFixture {
  float gateY(const std::string& gate) { return at(gate).y; }
  // Where a button's cap goes when pressed (the targets leave the button on its first frame).
  platform::Vec3 capDown(const std::string& button) {
    platform::GameObject& b = object(button);
    if (auto* r = b.getComponent<controllerRope>()) return r->pos2nut->transform().position();
    if (auto* r = b.getComponent<ControllRope3>()) return r->pos2nut->transform().position();
    return b.getComponent<controllerRope2>()->pos2nut->transform().position();
  }
  // Takes something out of every zone (far to the right, on the floor).
  void remove(const std::string& path) { teleport(object(path), {18, 0.45f, 0}); }
  // One button "T" of the type moving "Gate", with a crate standing on it.
  void buildOneButton(const std::string& type, json extra) {
    json o = json::array();
    addGate(o, "Gate", 4);
    o.push_back(button(type, "T", 0, "Gate", std::move(extra)));
    o.push_back(test::body("Crate", "box", 0, 0.45f));
    build(o);
  }
};

TEST_F(PressureButtons, ABoxLeftOnAButtonHoldsTheGroupsGatesOpenAndCapsDown) {
  json o = json::array();
  addGate(o, "GateA", 4);
  addGate(o, "GateB", 8);
  o.push_back(button("PressButton", "A", 0, "GateA"));
  o.push_back(button("PressButton", "B", 2, "GateB"));
  o.push_back(test::body("Crate", "box", 0, 0.45f));
  build(o);
  run(60 * 3);
  EXPECT_TRUE(controllerRope::down && controllerRope::down3);
  // Every gate of the group goes to its own pressed position, and lands on it exactly.
  EXPECT_EQ(at("GateA"), at("GateAOpen"));
  EXPECT_EQ(at("GateB"), at("GateBOpen"));
  EXPECT_EQ(at("A/Cap"), capDown("A"));
  EXPECT_EQ(at("B/Cap"), capDown("B")) << "every cap of the group sinks";
  run(60 * 5);
  EXPECT_EQ(at("GateA"), at("GateAOpen")) << "held for as long as the box stays";
}

TEST_F(PressureButtons, OneCharacterLeavingAButtonKeepsTheGroupPressedByTheOther) {
  json o = json::array();
  addGate(o, "Gate", 6);
  o.push_back(button("PressButton", "A", 0, "Gate"));
  o.push_back(button("PressButton", "B", 3, "Gate"));
  build(o);
  teleport(fire(), {0, 0.52f, 0});
  teleport(ice(), {3, 0.52f, 0});
  run(30);
  ASSERT_TRUE(controllerRope::down1 && controllerRope::down2);
  teleport(ice(), {-4, 0.52f, 0});
  float last = gateY("Gate");
  for (int i = 0; i < 30; ++i) {
    run();
    EXPECT_TRUE(controllerRope::down) << "frame " << i;
    EXPECT_GE(gateY("Gate"), last) << "the gate never steps back";
    last = gateY("Gate");
  }
  EXPECT_FALSE(controllerRope::down2);
}

TEST_F(PressureButtons, ABoxLeavingOneButtonReleasesTheGroupUntilTheOtherBoxReportsAgain) {
  json o = json::array();
  addGate(o, "Gate", 6);
  o.push_back(button("PressButton", "A", 0, "Gate"));
  o.push_back(button("PressButton", "B", 3, "Gate"));
  o.push_back(test::body("CrateA", "box", 0, 0.45f));
  o.push_back(test::body("CrateB", "box", 3, 0.45f));
  build(o);
  run(60);
  remove("CrateB");
  // The box flag is per tag, not per button: leaving B clears it for the whole group until the
  // box still on A is reported again (in the same physics step or the next), so the group reads
  // released for a frame at most.
  int releasedFrames = 0;
  for (int i = 0; i < 10; ++i) {
    run();
    releasedFrames += !controllerRope::down;
  }
  EXPECT_LE(releasedFrames, 1);
  run(60 * 3);
  EXPECT_TRUE(controllerRope::down3);
  EXPECT_EQ(at("Gate"), at("GateOpen"));
}

TEST_F(PressureButtons, TheTwoClassWideGroupsAreIndependent) {
  json o = json::array();
  addGate(o, "First", 4);
  addGate(o, "Second", 8);
  o.push_back(button("PressButton", "A", 0, "First"));
  o.push_back(button("PressButton3", "C", 2, "Second"));
  o.push_back(test::body("Crate", "box", 0, 0.45f));
  build(o);
  run(60 * 3);
  EXPECT_EQ(at("First"), at("FirstOpen"));
  EXPECT_EQ(at("Second"), at("SecondShut"));
  EXPECT_FALSE(ControllRope3::down);
  // And the other way round.
  teleport(object("Crate"), {2, 0.45f, 0});
  run(60 * 3);
  EXPECT_EQ(at("First"), at("FirstShut"));
  EXPECT_EQ(at("Second"), at("SecondOpen"));
  EXPECT_FALSE(controllerRope::down);
}

TEST_F(PressureButtons, OnlyCharactersAndBoxesPress) {
  json o = json::array();
  addGate(o, "Gate", 4);
  o.push_back(button("PressButton", "A", 0, "Gate"));
  o.push_back(test::body("Ball", "Untagged", 0, 0.45f));
  o.push_back(test::body("Lookalike", "player", 0.2f, 1.4f));  // tags are compared exactly
  build(o);
  run(120);
  EXPECT_FALSE(controllerRope::down);
  EXPECT_EQ(at("Gate"), at("GateShut"));
}

TEST_F(PressureButtons, AButtonOfItsOwnWithoutTimerReturnsItsGateAtOnce) {
  buildOneButton("TimedButton", {{"deNut", nullptr}});
  run(60);
  const float open = gateY("Gate");
  ASSERT_GT(open, kShutY + 0.5f);
  EXPECT_FALSE(controllerRope::down) << "its flags are its own";
  remove("Crate");
  run(3);
  EXPECT_LT(gateY("Gate"), open);
  run(60 * 3);
  EXPECT_EQ(at("Gate"), at("GateShut"));
}

TEST_F(PressureButtons, TimedButtonHoldsTheGateWhileItsMeterDrainsThenLetsItBack) {
  buildOneButton("TimedButton", {{"timeOpen", 3}});
  run(60 * 3);
  auto& meter = component<platform::Slider>("T/Meter");
  ASSERT_EQ(at("Gate"), at("GateOpen"));
  EXPECT_FLOAT_EQ(meter.maxValue, 3);
  EXPECT_FLOAT_EQ(meter.value, 3);
  remove("Crate");
  run(10);
  EXPECT_GT(at("T/Cap").y, capDown("T").y) << "the cap rises at once";
  run(80);  // 1.5 s after the release
  EXPECT_NEAR(meter.value, 1.5f, 0.1f);
  EXPECT_EQ(at("Gate"), at("GateOpen")) << "held while the meter drains";
  // Stepping on it again refills the meter.
  teleport(object("Crate"), {0, 0.45f, 0});
  run(10);
  EXPECT_FLOAT_EQ(meter.value, 3);
  remove("Crate");
  run(10 + 60 * 3);
  EXPECT_FLOAT_EQ(meter.value, 0);
  const float startBack = gateY("Gate");
  EXPECT_LT(startBack, kOpenY);
  run(60);
  EXPECT_NEAR(startBack - gateY("Gate"), 1.0f, 0.05f) << "it returns at one unit per second";
}

TEST_F(PressureButtons, TimedButtonWithNoTimeLetsTheGateBackTheFrameAfterItReadsReleased) {
  buildOneButton("TimedButton", {{"timeOpen", 0}});
  run(60);
  auto& b = component<controllerRope2>("T");
  remove("Crate");
  int released = -1, moved = -1;
  const float open = gateY("Gate");
  for (int i = 0; i < 20 && moved < 0; ++i) {
    run();
    if (released < 0 && !b.pressed()) released = i;
    if (gateY("Gate") < open) moved = i;
  }
  ASSERT_GE(released, 0);
  EXPECT_EQ(moved, released + 1);
}

TEST_F(PressureButtons, AGateDrivenByTwoPlatesOfItsGroupMovesAUnitASecondWithOnePressed) {
  // Two plates of one linked group on one gate; a crate on one of them. The gate moves once a
  // frame whoever drives it, so it opens at its own speed, not twice that.
  for (const char* type : {"PressButton", "PressButton3"}) {
    SCOPED_TRACE(type);
    engine.reset();
    json o = json::array();
    addGate(o, "Gate", 4);
    o.push_back(button(type, "A", 0, "Gate"));
    o.push_back(button(type, "B", 2, "Gate"));
    o.push_back(test::body("Crate", "box", 0, 0.45f));
    build(o);
    ASSERT_TRUE(runUntil([&] { return gateY("Gate") > kShutY; }, 60)) << "the plate never pressed";
    const float start = gateY("Gate");
    run(60);
    EXPECT_NEAR(gateY("Gate") - start, 1.0f, 0.05f) << "one unit in one second";
  }
}

TEST_F(PressureButtons, TimeScaleZeroFreezesGatesCapsAndTheCountdown) {
  buildOneButton("TimedButton", {{"timeOpen", 3}});
  run(60 * 3);
  remove("Crate");
  run(5);  // released: cap rising, meter draining
  setTimeScale(0);
  const auto gate = at("Gate"), cap = at("T/Cap");
  const float left = component<controllerRope2>("T").timeLeft();
  run(120);
  EXPECT_EQ(at("Gate"), gate);
  EXPECT_EQ(at("T/Cap"), cap);
  EXPECT_FLOAT_EQ(component<controllerRope2>("T").timeLeft(), left);
}

}  // namespace
