// SPDX-License-Identifier: MIT
// Mechanisms placed in Tiled maps: references as object properties, list elements written
// FIELD[INDEX], fields of a template's inner objects, drawn sizes, and the load error for a
// required reference left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "mechanisms/InitBongBong.h"
#include "mechanisms/snowBall.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Sprite.h"
#include "support/LoggedErrors.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Positions and sizes given in world units are multiplied by kTile on their way into the map, so
// one unit is one tile of 32 pixels and the room measures 12 by 8 units.
constexpr int kTile = 32, kWidth = 12, kHeight = 8;

// The Tiled type is derived from the JSON value. Integers are tested before numbers in general
// because is_number() accepts them too: 2 becomes "int", while -3.0 becomes "float". A value that
// is neither a boolean nor a number is labelled "string".
json prop(const std::string& name, json value) {
  const std::string type = value.is_boolean() ? "bool" : value.is_number_integer() ? "int" : value.is_number() ? "float" : "string";
  return {{"name", name}, {"type", type}, {"value", value}};
}
// The value is the id of another object in the same map. Id 0 is Tiled's empty reference, which
// the EmitterPointLeftEmpty case uses for a list element that points at nothing.
json ref(const std::string& name, int id) { return {{"name", name}, {"type", "object"}, {"value", id}}; }

// A map object: a point at (x, y) world units, or a rectangle w x h centred there.
json object(int id, const std::string& type, float x, float y, json props = json::array(), float w = 0, float h = 0) {
  json o = {{"id", id}, {"type", type}, {"name", ""}, {"properties", props}};
  if (w > 0) {
    // Tiled measures y downwards and places a rectangle by its upper left corner, so y is flipped
    // and half the size comes off. A 2 x 4 zone centred at (5, 3) gets x = (5 - 1) * 32 = 128, y =
    // (8 - 3 - 2) * 32 = 96, width 64 and height 128.
    o.update({{"x", (x - w / 2) * kTile}, {"y", (kHeight - y - h / 2) * kTile}, {"width", w * kTile}, {"height", h * kTile}});
  } else {
    o.update({{"point", true}, {"x", x * kTile}, {"y", (kHeight - y) * kTile}});
  }
  return o;
}

struct MechanismMaps : ::testing::Test {
  test::TempDir dir{"mechmap"};
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  void SetUp() override { fs::copy_file(fs::path(EF_SOURCE_ASSETS) / "levels/terrain.tsj", dir / "terrain.tsj"); }
  // A mechanism that threw while its map ran fails the test.
  void TearDown() override { EXPECT_EQ(test::loggedErrors(*engine), ""); }
  std::string file() const { return (dir / "m.tmj").string(); }
  // A closed room with the given objects; the level template's objects stay where it puts them.
  std::optional<std::string> load(json objects) {
    json data = json::array();
    for (int r = 0; r < kHeight; ++r)
      for (int c = 0; c < kWidth; ++c) data.push_back(r == kHeight - 1 ? 1 : 0);
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"width", kWidth},
                {"height", kHeight},
                {"tilewidth", kTile},
                {"tileheight", kTile},
                {"tilesets", {{{"firstgid", 1}, {"source", "terrain.tsj"}}}},
                {"layers",
                 {{{"type", "tilelayer"}, {"id", 1}, {"name", "Terrain"}, {"width", kWidth}, {"height", kHeight}, {"data", data}},
                  {{"type", "objectgroup"}, {"id", 2}, {"name", "Things"}, {"objects", objects}}}}};
    std::ofstream(file()) << map.dump(1);
    return engine->loadSceneNow(file());
  }
  platform::GameObject* at(const std::string& path) { return engine->scene().findPath(path); }
};

// The name ends up in the generated test's name, so it must be unique and made of letters, digits
// or underscores.
struct Missing {
  const char* name;
  json objects;
  std::string place, problem;
};
void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }
// MechanismMaps already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class MissingReferences : public MechanismMaps, public ::testing::WithParamInterface<Missing> {};

TEST_P(MissingReferences, StopTheLoadWithOneLineNamingTheMapObjectAndField) {
  const auto line = load(GetParam().objects);
  ASSERT_TRUE(line.has_value()) << "loaded";
  // The whole text is compared, so one more reported field would fail the case. A PressButton
  // without any properties is expected to name just its Rope.
  EXPECT_EQ(*line, file() + ": " + GetParam().place + ": " + GetParam().problem);
  EXPECT_EQ(engine->scene().roots().size(), 0u) << "nothing of the level runs";
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, MissingReferences,
    ::testing::Values(
        Missing{"ButtonWithoutGate", json::array({object(1, "PressButton", 3, 1)}), "object 1", "controllerRope.Rope: required reference is not set"},
        Missing{"ButtonWithoutPressedPosition",
                json::array({object(1, "Gate", 5, 2), object(2, "Point", 5, 2), object(3, "PressButton3", 3, 1, {ref("Rope", 1), ref("pos1", 2)})}),
                "object 3", "ControllRope3.pos2: required reference is not set"},
        Missing{"LeverGateWithoutItsSecondPosition",
                json::array({object(1, "Gate", 5, 2), object(2, "Point", 5, 2), object(3, "Lever", 3, 1.3f, {ref("Rope", 1), ref("pos1", 2)})}),
                "object 3", "gatCan.pos2: required reference is not set"},
        Missing{"LeverWithoutBeams", json::array({object(4, "Lever", 3, 1.3f)}), "object 4", "gatCan.tia: required reference is not set"},
        Missing{"EmitterPointLeftEmpty",
                json::array({object(1, "Point", 2, 2), object(2, "BubbleEmitter", 3, 1, {ref("pos[0]", 1), ref("pos[1]", 0)})}), "object 2",
                "InitBongBong.pos[1]: required reference is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map lists pos[1] before pos[0] on purpose: the index in the name decides the place in the
// list, not the order of the properties.
TEST_F(MechanismMaps, ListElementsAreWrittenWithTheirIndexAndMayNotLeaveGaps) {
  ASSERT_EQ(load(json::array({object(1, "Point", 2, 3), object(2, "Point", 4, 3),
                              object(3, "BubbleEmitter", 3, 1, {ref("pos[1]", 2), ref("pos[0]", 1), prop("index2", 2)})})),
            std::nullopt);
  auto* e = at("BubbleEmitter_3")->getComponent<InitBongBong>();
  ASSERT_EQ(e->pos.size(), 2u);
  EXPECT_EQ(e->pos[0].get(), at("Point_1"));
  EXPECT_EQ(e->pos[1].get(), at("Point_2"));
  EXPECT_EQ(e->index2, 2);

  // Elements 0 and 2 are given, so the message has to name the first gap, pos[1], and not the last
  // index found.
  const auto line = load(json::array({object(1, "Point", 2, 3), object(3, "BubbleEmitter", 3, 1, {ref("pos[0]", 1), ref("pos[2]", 1)})}));
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, file() + ": object 3: property \"pos[1]\" is missing (list elements count from 0 without gaps)");
}

TEST_F(MechanismMaps, APropertyNoneOfTheRootsComponentsHasSetsTheInnerObjectThatHasIt) {
  // Both properties are written on the map object without any path. The value is -3.0 rather than
  // -3 so that prop() marks it as a float.
  ASSERT_EQ(load(json::array({object(1, "SnowThrower", 9, 1.4f, {prop("index", -3.0), prop("flipX", true)})})), std::nullopt);
  platform::GameObject* thrower = at("SnowThrower_1");
  EXPECT_FLOAT_EQ(thrower->transform().find("Snowball")->getComponent<snowBall>()->index, -3) << "the thrower's snowball template";
  EXPECT_TRUE(thrower->getComponent<platform::Sprite>()->flipX) << "the root's own field";
}

TEST_F(MechanismMaps, ADrawnRectangleSizesTheZoneAndItsPicture) {
  ASSERT_EQ(load(json::array({object(1, "LiftZone", 5, 3, json::array(), 2, 4)})), std::nullopt);
  platform::GameObject* lift = at("LiftZone_1");
  // The drawn 64 x 128 pixels come back as world units, and collider and picture must agree or the
  // zone would act where it is not seen.
  EXPECT_EQ(lift->getComponent<platform::BoxCollider>()->size, (platform::Vec2{2, 4}));
  EXPECT_EQ(lift->getComponent<platform::Sprite>()->size, (platform::Vec2{2, 4}));
}

TEST_F(MechanismMaps, AScenesMissingReferenceNamesTheObjectsPath) {
  struct Case {
    const char* scene;
    std::string place, problem;
  };
  // A null override clears a reference inside the level template. Scene files have no map ids, so
  // the place is the object's path from its root, such as "Level/Fire".
  const Case cases[] = {
      {R"({"objects": [{"name": "Plate", "components": [{"type": "controllerRope"}]}]})", "Plate", "controllerRope.Rope"},
      // The level's own pieces too: a character without its controls would fail every frame.
      {R"({"objects": [{"prefab": "prefabs/level.json", "name": "Level",
           "overrides": {"Fire": {"components": {"FireController": {"btnD": null}}}}}]})",
       "Level/Fire", "FireController.btnD"},
      {R"({"objects": [{"prefab": "prefabs/level.json", "name": "Level",
           "overrides": {"Door": {"components": {"OpenDoor": {"doorOpen": null}}}}}]})",
       "Level/Door", "OpenDoor.doorOpen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    std::ofstream(dir / "s.json") << c.scene;
    const auto line = engine->loadSceneNow((dir / "s.json").string());
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (dir / "s.json").string() + ": " + c.place + ": " + c.problem + ": required reference is not set");
  }
}

}  // namespace
