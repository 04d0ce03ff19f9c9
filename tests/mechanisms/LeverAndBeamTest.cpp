// SPDX-License-Identifier: MIT
// Levers and laser beams: the physical lever tipped by a character, the lever's rule for gates
// and beam pairs, and the beams' ray: the nearest character marked, boxes blocking, the last end
// point kept, a switched-off beam harmless, and the mark killing where beams can kill.
#include <gtest/gtest.h>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "mechanisms/MechanismFixture.h"
#include "mechanisms/gatCan.h"
#include "platform/physics/HingeJoint.h"
#include "platform/pictures/Sprite.h"

namespace {

using platform::PlatformEvent;
using test::json;
using test::mapObject;
using test::point;

// A crate of size 0.8 centred at 0.45 has its top at 0.85, so a ray at this height just meets it.
constexpr float kBeamY = 0.8f;

// A lever whose tilt the test sets (its body kinematic, so nothing tips it back).
json heldLever(const std::string& name, float x, json gatCanFields) {
  // With a kinematic body neither gravity nor a contact turns the lever, so the angle given to
  // tilt() holds until the next call.
  return mapObject("Lever", name, x, 0.3f, {{"", {{"gatCan", gatCanFields}, {"RigidBody", {{"bodyType", "kinematic"}}}}}});
}
// A beam from x toward +x at beam height.
json beam(const std::string& name, float x) { return mapObject("Laser", name, x, kBeamY); }

struct LeverAndBeam : test::MechanismFixture {
  void tilt(const std::string& lever, float degrees) { object(lever).transform().setRotation(degrees); }
  // Point 1 of the line is its far end; point 0 is the start.
  platform::Vec3 beamEnd(const std::string& name) { return component<platform::LineRenderer>(name).positions.at(1); }
  // The marks are static members, so they outlast a frame and even a level unless something resets
  // them.
  void clearMarks() { FireController::dieLaze = IceController::dieLaze = false; }
};

TEST_F(LeverAndBeam, ACharacterPushingTheLeverTipsItOverAndItStaysThere) {
  build(json::array(
      {mapObject("Lever", "Lever", 0, 0.3f, {{"", {{"gatCan", {{"tia", "BeamA"}, {"tia2", "BeamB"}}}}}}), beam("BeamA", -12), beam("BeamB", -12)}));
  auto& lever = component<gatCan>("Lever");
  EXPECT_LT(lever.turn(), 0) << "it rests tipped clockwise";
  EXPECT_TRUE(active("BeamA") && active("BeamB"));
  // The ice character (steered) comes from the right and walks into the handle.
  teleport(ice(), {2.5f, kFloorY, 0});
  run(5);
  // The key counts as held until the matching release is posted below.
  e().post(PlatformEvent::key(platform::Key::Left, true));
  ASSERT_TRUE(runUntil([&] { return lever.turn() > 0; }, 240)) << "the lever never tipped";
  e().post(PlatformEvent::key(platform::Key::Left, false));
  // Two seconds without input show that the lever rests there by itself and is not being held by
  // the push.
  run(120);
  EXPECT_GT(lever.turn(), 0) << "it stays tipped over";
  EXPECT_NEAR(object("Lever").transform().rotation(), 30, 5) << "against its hinge's limit";
  EXPECT_FALSE(active("BeamA") || active("BeamB"));
}

// The arm stops a character only while it pushes it over: from behind, the character walks
// through a lever already over; from the front it tips it and walks on past; coming down on the
// knob it is no ledge. Boxes still meet the arm (the box test below).
TEST_F(LeverAndBeam, ACharacterTipsALeverFromTheFrontAndPassesItOtherwise) {
  struct Case {
    const char* name;
    platform::Vec3 start;  // the ice character's, steered
    int key;               // held from the start (0: none)
    float endX;            // where it must have got to: beyond on the side it walks to
    bool tipped;           // the lever tipped over (counter-clockwise) at the end
  };
  for (const Case& c :
       {Case{"FromBehind", {-2.5f, kFloorY, 0}, platform::Key::Right, 2.0f, false},
        Case{"FromTheFront", {2.5f, kFloorY, 0}, platform::Key::Left, -2.0f, true}, Case{"OntoTheKnob", {0.55f, 2.6f, 0}, 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    engine.reset();
    build(json::array(
        {mapObject("Lever", "Lever", 0, 0.3f, {{"", {{"gatCan", {{"tia", "BeamA"}, {"tia2", "BeamB"}}}}}}), beam("BeamA", -12), beam("BeamB", -12)}));
    teleport(ice(), c.start);
    run(2);
    if (c.key) e().post(PlatformEvent::key(c.key, true));
    run(210);
    const platform::Vec3 at = ice().transform().position();
    if (c.key) {
      EXPECT_GT(at.x * platform::signOf(c.endX), std::abs(c.endX)) << "stopped at " << at.x;
    } else {
      EXPECT_NEAR(at.y, kFloorY, 0.05f) << "came to rest at " << at.x << ", " << at.y << " instead of on the floor";
    }
    EXPECT_EQ(component<gatCan>("Lever").turn() > 0, c.tipped);
  }
}

TEST_F(LeverAndBeam, WithoutAGateTheLeverSwitchesBothBeamsInTheFrameItTurns) {
  build(json::array({heldLever("Lever", 0, {{"tia", "BeamA"}, {"tia2", "BeamB"}}), beam("BeamA", -12), beam("BeamB", -12)}));
  struct Step {
    float degrees;
    bool beamsOn;
  };
  // Zero still counts as not turned, so the beams stay on. The last two steps check that angles
  // are wrapped: 330 is the same as -30 and 390 the same as 30.
  for (Step s : {Step{-30, true}, Step{0, true}, Step{5, false}, Step{30, false}, Step{-2, true}, Step{330, true}, Step{390, false}}) {
    tilt("Lever", s.degrees);
    run();
    EXPECT_EQ(active("BeamA"), s.beamsOn) << s.degrees << " degrees";
    EXPECT_EQ(active("BeamB"), s.beamsOn) << s.degrees << " degrees";
  }
}

TEST_F(LeverAndBeam, WithAGateTheLeverSlidesItToOneEndOrTheOther) {
  // The gate starts at Shut, so the positive tilt has to carry it two units up to Open.
  build(json::array({heldLever("Lever", 0, {{"Rope", "Gate"}, {"pos1", "Shut"}, {"pos2", "Open"}}), mapObject("Gate", "Gate", 4, 1.25f),
                     point("Shut", 4, 1.25f), point("Open", 4, 3.25f)}));
  tilt("Lever", 30);
  run(60);
  // After 60 frames it is at 1.25 + 1 = 2.25; the tolerance is a little under two frames of
  // travel.
  EXPECT_NEAR(at("Gate").y, 2.25f, 0.03f) << "one unit per second";
  run(90);
  // The last unit takes 60 of the 90 frames; exact equality shows that the gate stops on its
  // target without overshooting.
  EXPECT_EQ(at("Gate"), at("Open"));
  tilt("Lever", -30);
  run(150);
  EXPECT_EQ(at("Gate"), at("Shut"));
}

TEST_F(LeverAndBeam, TheBeamMarksOnlyTheNearestCharacterAndEndsOnIt) {
  build(json::array({beam("Beam", -12)}));
  run(2);
  EXPECT_TRUE(FireController::dieLaze) << "the fire character stands nearer the beam's start";
  EXPECT_FALSE(IceController::dieLaze);
  // The ray starts at -12 and meets the character at -8 before the one at -6, ending 0.4 short of
  // its centre, at -8.4.
  EXPECT_NEAR(beamEnd("Beam").x, kFireX - 0.4f, 0.05f) << "the line ends on the character's side";
  EXPECT_FALSE(FireController::Die) << "where beams cannot kill, a mark does nothing";
}

TEST_F(LeverAndBeam, ABoxOnTheRayTakesTheHitAndALayerTwoObjectDoesNot) {
  // The crate's near face is at -10 - 0.4 = -10.4. Ghost, at -11, lies in front of it, so a ray
  // that took layer 2 into account would end earlier.
  build(json::array({beam("Beam", -12), test::body("Crate", "box", -10, 0.45f),
                     json{{"name", "Ghost"}, {"layer", 2}, {"position", {-11, 0.8}}, {"components", {{{"type", "BoxCollider"}}}}}}));
  run(2);
  EXPECT_FALSE(FireController::dieLaze || IceController::dieLaze);
  EXPECT_NEAR(beamEnd("Beam").x, -10.4f, 0.05f) << "the line ends on the box, through the object that ray casts ignore";
}

TEST_F(LeverAndBeam, ABeamThatMeetsNothingKeepsItsLastEndPoint) {
  build(json::array({beam("Beam", -12)}));
  run(2);
  const platform::Vec3 end = beamEnd("Beam");
  // Both have to be moved: with the fire character alone out of the way, the ray would go on to
  // the ice character and get a new end point.
  teleport(fire(), {kFireX, 5, 0});
  teleport(ice(), {kIceX, 5, 0});
  run();  // the characters are out of the ray, which now meets nothing
  EXPECT_EQ(beamEnd("Beam"), end);
}

TEST_F(LeverAndBeam, ASwitchedOffBeamMarksNobody) {
  build(json::array({beam("Beam", -12)}));
  object("Beam").setActive(false);
  // The frames run before the switch-off may already have marked a character, so the marks are
  // cleared after it; in the other order an active beam could set them again.
  clearMarks();
  run(5);
  EXPECT_FALSE(FireController::dieLaze || IceController::dieLaze);
}

TEST_F(LeverAndBeam, WhereBeamsKillACharacterStandingInOneDies) {
  // Passing true sets the flag on both characters that lets a beam's mark kill them.
  build(json::array({beam("Beam", -12)}), true);
  run(2);
  EXPECT_TRUE(FireController::Die) << "the mark is turned into a death";
  EXPECT_FALSE(FireController::dieLaze) << "and consumed";
  ASSERT_TRUE(runUntil([&] { return active(test::inCanvas("popUpHoiSinh")); }, 120)) << "the death leads to the revival offer";
}

TEST_F(LeverAndBeam, BeamsOfALeverPlacedTippedNeverMarkAnybody) {
  // The fire character stands in the beams' line from the first frame; the lever that switches
  // them lies tipped over as placed, so they are off before they ever cast.
  json lever = heldLever("Lever", 6, {{"tia", "BeamA"}, {"tia2", "BeamB"}});
  lever["rotation"] = 30;
  build(json::array({beam("BeamA", -12), beam("BeamB", -12), lever}), true);
  run(30);
  EXPECT_FALSE(active("BeamA") || active("BeamB"));
  EXPECT_FALSE(FireController::Die || IceController::Die);
  EXPECT_FALSE(FireController::dieLaze || IceController::dieLaze);
}

TEST(HingeJoint, HoldsABodyToItsPinWithinItsLimitsAndGoesWithTheBody) {
  auto engine = test::makeEngine();
  const std::string scene = R"({"objects": [
    {"name": "Arm", "position": [0, 0], "components": [
      {"type": "RigidBody"},
      {"type": "BoxCollider", "size": [2, 0.2], "offset": [1, 0]},
      {"type": "HingeJoint", "useLimits": true, "lowerAngle": -45, "upperAngle": 20}]}]})";
  test::TempDir dir{"hinge"};
  // The temporary stream is closed at the end of this statement, so the file is fully written
  // before the scene is loaded.
  std::ofstream(dir / "hinge.json") << scene;
  ASSERT_EQ(engine->loadSceneNow((dir / "hinge.json").string()), std::nullopt);
  // The box lies wholly to the right of the pin, so its weight turns the arm clockwise, toward
  // negative angles; three seconds let it come to rest.
  test::frames(*engine, 180);
  platform::GameObject& arm = *engine->scene().findPath("Arm");
  // The arm swings down under gravity about its pin and stops at its lower limit.
  EXPECT_NEAR(arm.transform().position().x, 0, 0.01f);
  EXPECT_NEAR(arm.transform().position().y, 0, 0.01f);
  EXPECT_NEAR(arm.getComponent<platform::HingeJoint>()->angle(), -45, 1.0f);
  EXPECT_NEAR(arm.transform().rotation(), -45, 1.0f);
  // The frames that follow step the physics after the body and its joint are gone. The arm
  // reference must not be used from here on.
  engine->scene().destroy(&arm);
  test::frames(*engine, 2);
  EXPECT_EQ(engine->scene().findPath("Arm"), nullptr);
}

}  // namespace
