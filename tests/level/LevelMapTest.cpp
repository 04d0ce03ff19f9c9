// SPDX-License-Identifier: MIT
// Level maps to scenes: terrain outlines, pools, the level template moved by Place objects,
// template instances with their properties and references, bodies on the built terrain, and the
// errors that name the map object, layer or tile at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "level/LevelMap.h"
#include "level/Worlds.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using namespace platform;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

/// Fields of every kind a map property can set, and the triggers its object met.
class MapProbe : public Behaviour {
  EF_COMPONENT(MapProbe)
 public:
  bool flag = false;
  int count = 0;
  // Starts at 1 while OtherProbe's speed starts at 0, so a test can tell which of the two a
  // property reached: Spot ends with 7 in OtherProbe and this 1 untouched.
  float speed = 1;
  std::string label, sound;
  Color tint{0, 0, 0, 0};
  Ref<GameObject> target;
  // Left out of describe, so it is no field a map property can name; only onTriggerBegin fills it,
  // in the order the triggers were met.
  std::vector<std::string> triggers;
  void onTriggerBegin(const Contact& c) override { triggers.push_back(c.other->name()); }
};
// These are the names a map property uses, either bare ("count") or with the type in front
// ("MapProbe.nope" in the error cases). A field added to the class needs a line here before a map
// can set it.
void MapProbe::describe(TypeBuilder<MapProbe>& t) {
  t.field("flag", &MapProbe::flag)
      .field("count", &MapProbe::count)
      .field("speed", &MapProbe::speed)
      .field("label", &MapProbe::label)
      .field("sound", &MapProbe::sound)
      .field("tint", &MapProbe::tint)
      .field("target", &MapProbe::target);
}

/// A second type with a "speed", so that a bare "speed" is ambiguous on an object holding both.
class OtherProbe : public Behaviour {
  EF_COMPONENT(OtherProbe)
 public:
  float speed = 0;
};
void OtherProbe::describe(TypeBuilder<OtherProbe>& t) { t.field("speed", &OtherProbe::speed); }

/// The camera bounds a level sets on its camera rig.
class MapBounds : public Behaviour {
  EF_COMPONENT(MapBounds)
 public:
  float lowX = 0, highX = 0, lowY = 0, highY = 0;
};
void MapBounds::describe(TypeBuilder<MapBounds>& t) {
  // ARoomLoads reads these back from the placed Main Camera, which shows that Place properties
  // reach a component of the template's object.
  t.field("lowX", &MapBounds::lowX).field("highX", &MapBounds::highX).field("lowY", &MapBounds::lowY).field("highY", &MapBounds::highY);
}

constexpr int kTile = 16;  // the fixture tileset's tiles, in pixels

/// A Tiled map from rows of characters: '#' and '=' ground, 'w' water, 'f' fire, 'b' black goo,
/// 'd' decoration, '.' nothing.
json asciiMap(const std::vector<std::string>& rows, json objects = json::array(), json properties = json::array()) {
  // A cell's number is its character's index in the string: '.' is 0 (an empty cell in Tiled), '#'
  // 1, '=' 2, 'w' 3, 'f' 4, 'b' 5, 'd' 6. With firstgid 1 the tile id is one less, so 'w' is tile
  // 2. A character outside the string would give npos, so rows must keep to these seven.
  json data = json::array();
  for (auto& r : rows)
    for (char c : r) data.push_back(std::string(".#=wfbd").find(c));
  // The first row gives the width, so there must be at least one row and the others must be as
  // long.
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  json layers = {{{"type", "tilelayer"}, {"id", 1}, {"name", "Terrain"}, {"width", w}, {"height", h}, {"data", data}}};
  // The object layer comes second, at index 1, where obj() looks for it. Without objects the layer
  // is left out and the map has its terrain alone.
  if (!objects.empty()) layers.push_back({{"type", "objectgroup"}, {"id", 2}, {"name", "Things"}, {"objects", objects}});
  json m = {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", w},
            {"height", h},
            {"tilewidth", kTile},
            {"tileheight", kTile},
            {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
            {"layers", layers}};
  // Written only when given, so a map without properties has no such key at all.
  if (!properties.empty()) m["properties"] = properties;
  return m;
}

json prop(const std::string& name, const std::string& type, json value) { return {{"name", name}, {"type", type}, {"value", value}}; }

/// A point object at a world position of a map `mapHeight` tiles high.
json point(int id, const std::string& type, const std::string& name, float x, float y, int mapHeight, json props = json::array()) {
  // Tiled's y grows downward from the map's top and the world's grows upward from its bottom,
  // hence the subtraction. In a map 3 tiles high, a world y of 1.5 becomes (3 - 1.5) * 16 = 24
  // pixels.
  return {{"id", id}, {"type", type}, {"name", name}, {"point", true}, {"x", x * kTile}, {"y", (mapHeight - y) * kTile}, {"properties", props}};
}

template <class T>
std::vector<T*> componentsOf(const GameObject& o) {
  // Keeps the order of the object's component list. The pointers are borrowed: the object still
  // owns the components.
  std::vector<T*> out;
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// An upright box in world units: (x0, y0) is its lower left corner and (x1, y1) its upper right.
struct Box2 {
  float x0, y0, x1, y1;
};
Box2 bounds(const Collider& c) {
  // The limits start inside out, so the first corner replaces all four; an outline without corners
  // would return these start values.
  Box2 b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : c.worldOutline()) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// Each test gets its own folder and engine. The folder is declared before the engine, so it is
// destroyed after it. Maps written by load() lie in this folder, while templates come from the
// engine's "levels" fixture folder.
struct LevelMaps : ::testing::Test {
  test::TempDir dir{"levelmap"};
  std::unique_ptr<Engine> engine = test::makeEngine(test::fixture("levels"));
  void SetUp() override {
    // The probe types are added before a test loads a map, since templates and properties refer to
    // them by name. A test that replaces the engine has to add them again, as GameLevels does.
    engine->types().add<MapProbe>();
    engine->types().add<OtherProbe>();
    engine->types().add<MapBounds>();
    level::registerLevelMaps(engine->sceneFormats());
    // The map names its tileset as plain "tiles.tsj", so a copy has to lie beside m.tmj. The error
    // tests overwrite this copy with a changed one, leaving the fixture itself untouched.
    fs::copy_file(test::fixture("levels/tiles.tsj"), dir / "tiles.tsj");
  }
  std::string mapFile() const { return (dir / "m.tmj").string(); }
  std::optional<std::string> load(const json& map) {
    // The stream is a temporary, closed at the end of this statement, so the whole map is on disk
    // before the engine reads it. Another call in the same test replaces the file.
    std::ofstream(dir / "m.tmj") << map.dump(1);
    return engine->loadSceneNow(mapFile());
  }
  GameObject* at(const char* path) { return engine->scene().findPath(path); }
  // Makes a box 0.8 wide and 1 high whose position is its centre, so at rest it stands half a unit
  // above the surface. Its MapProbe records the pools whose triggers it meets.
  GameObject* dropBox(Vec2 where, Vec2 velocity, float friction = 0.4f) {
    GameObject* o = engine->scene().create("Box");
    o->transform().setPosition(where);
    auto* rb = o->addComponent<RigidBody>();
    auto* col = o->addComponent<BoxCollider>();
    col->size = {0.8f, 1};
    col->friction = friction;
    // Comes after size and friction are set, so that it sees the values of this box and not the
    // collider's defaults.
    col->refresh();
    o->addComponent<MapProbe>();
    rb->setVelocity(velocity);
    return o;
  }
};

using Loop = std::vector<Vec2>;

/// Same loop, whatever point it starts at.
bool sameLoop(const Loop& a, const Loop& b) {
  // Must come first: the comparison below reads b at indices counted from a's size.
  if (a.size() != b.size()) return false;
  for (std::size_t s = 0; s < a.size(); ++s) {
    bool all = true;
    // Compares b with a turned to start at point s: {p, q, r} matches {q, r, p} at s = 1. The
    // direction still counts, so a loop wound the other way does not match. Exact comparison works
    // because the corners are whole tile coordinates.
    for (std::size_t i = 0; i < a.size() && all; ++i) all = a[(s + i) % a.size()] == b[i];
    if (all) return true;
  }
  return false;
}

std::string show(const std::vector<Loop>& loops) {
  std::string s;
  for (auto& l : loops) {
    s += "[";
    for (Vec2 p : l) {
      char point[48];
      std::snprintf(point, sizeof point, "(%g,%g)", p.x, p.y);
      s += point;
    }
    s += "] ";
  }
  return s;
}

// One picture of ground, top row first, and the loops it must give in world units with y upward
// from the bottom row.
struct OutlineCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Loop> expected;  // counter-clockwise around ground, clockwise around cavities
};

// Makes googletest print the case's name instead of its raw bytes. It is found through the type's
// namespace, so it has to stay in the same one as OutlineCase.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

// Needs no engine or files: the cases call level::solidOutlines directly.
class LevelMapOutlines : public ::testing::TestWithParam<OutlineCase> {};

}  // namespace

TEST_P(LevelMapOutlines, TraceEachRegionOnceWithGroundOnTheLeft) {
  const auto& rows = GetParam().rows;
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  // '#' ground; ramps drawn as the level scripts draw them: '/' and '\\' rise to the right and to
  // the left, 'r' 'R' a gentle ramp rising to the right (low half, high half), 'L' 'l' falling.
  const std::string kinds = ".#/\\rRlL";
  using S = level::CellShape;
  const S shapes[] = {
      S::None, S::Square, S::RampUpRight, S::RampUpLeft, S::GentleUpRightLow, S::GentleUpRightHigh, S::GentleUpLeftLow, S::GentleUpLeftHigh};
  std::vector<S> cells;
  for (auto& r : rows)
    for (char c : r) cells.push_back(shapes[kinds.find(c)]);
  const auto loops = level::solidOutlines(cells, w, h);
  ASSERT_EQ(loops.size(), GetParam().expected.size()) << show(loops);
  for (const Loop& want : GetParam().expected)
    EXPECT_TRUE(std::any_of(loops.begin(), loops.end(), [&](const Loop& l) { return sameLoop(l, want); }))
        << "missing " << show({want}) << " in " << show(loops);
}

INSTANTIATE_TEST_SUITE_P(
    LevelMap, LevelMapOutlines,
    ::testing::Values(
        // Twenty tiles of floor are one edge on top: nothing for a sliding body to catch on.
        OutlineCase{"LongFloor", {"....................", "####################"}, {{{20, 1}, {0, 1}, {0, 0}, {20, 0}}}},
        OutlineCase{"Step", {"..##", "####"}, {{{4, 2}, {2, 2}, {2, 1}, {0, 1}, {0, 0}, {4, 0}}}},
        OutlineCase{"Cavity", {"###", "#.#", "###"}, {{{3, 3}, {0, 3}, {0, 0}, {3, 0}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
        OutlineCase{"Islands", {"#..#"}, {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}, {{4, 1}, {3, 1}, {3, 0}, {4, 0}}}},
        OutlineCase{"CornerToCorner", {"#.", ".#"}, {{{1, 2}, {0, 2}, {0, 1}, {1, 1}}, {{2, 1}, {1, 1}, {1, 0}, {2, 0}}}},
        OutlineCase{"Nothing", {"...", "..."}, {}},
        // A ramp is one outline with the ground it stands on and the ledge it
        // leads to: no seam at its foot or its top for a foot to catch on.
        OutlineCase{"RampOnFlatGround", {"...", "./.", "###"}, {{{3, 1}, {2, 1}, {2, 2}, {1, 1}, {0, 1}, {0, 0}, {3, 0}}}},
        OutlineCase{"RampUpToALedge", {"...", "./#", "###"}, {{{3, 2}, {2, 2}, {1, 1}, {0, 1}, {0, 0}, {3, 0}}}},
        OutlineCase{"RampsUpAStairAreOneEdge", {"../", "./#", "/##"}, {{{3, 3}, {0, 0}, {3, 0}}}},
        OutlineCase{"RampsAsAPoolsRims", {"....", "/..\\", "####"}, {{{3, 2}, {3, 1}, {1, 1}, {1, 2}, {0, 1}, {0, 0}, {4, 0}, {4, 1}}}},
        OutlineCase{"TwoRampsMeetAtAPeak", {"....", "./\\.", "####"}, {{{4, 1}, {3, 1}, {2, 2}, {1, 1}, {0, 1}, {0, 0}, {4, 0}}}},
        // The ramp's top touches the ceiling at a point only: two outlines.
        OutlineCase{"RampUnderACeiling",
                    {"####", "./..", "####"},
                    {{{0, 2}, {4, 2}, {4, 3}, {0, 3}}, {{4, 1}, {2, 1}, {2, 2}, {1, 1}, {0, 1}, {0, 0}, {4, 0}}}},
        // Half-cell corners: the two halves of a gentle ramp make one edge.
        OutlineCase{"GentleRampUpToALedge", {"....", "rR#.", "####"}, {{{4, 1}, {3, 1}, {3, 2}, {2, 2}, {0, 1}, {0, 0}, {4, 0}}}},
        OutlineCase{"GentleRampDown", {"....", "#Ll.", "####"}, {{{4, 1}, {3, 1}, {1, 2}, {0, 2}, {0, 0}, {4, 0}}}},
        // Half a side against a whole one: only the covered half is inside.
        OutlineCase{"GentleRampHalfAgainstAWall", {"....", "#R..", "####"}, {{{4, 1}, {2, 1}, {2, 2}, {1, 1.5f}, {1, 2}, {0, 2}, {0, 0}, {4, 0}}}},
        OutlineCase{"GentleRampHalfOnAStep", {"....", ".R..", "####"}, {{{4, 1}, {2, 1}, {2, 2}, {1, 1.5f}, {1, 1}, {0, 1}, {0, 0}, {4, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMaps, ARoomLoadsThroughTheEngineWithPlacesInstancesPropertiesAndReferences) {
  ASSERT_EQ(engine->loadSceneNow("room.tmj"), std::nullopt);
  std::vector<std::string> roots;
  for (GameObject* r : engine->scene().roots()) roots.push_back(r->name());
  // The order is checked as well: the level template's root, the terrain, the pools, then the
  // instances.
  EXPECT_EQ(roots, (std::vector<std::string>{"Level", "Terrain", "watterPool_1", "FirePool_1", "M", "BigGem", "Gem_6"}));

  // Place objects move the template's objects and set their fields.
  GameObject* fire = at("Level/Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->transform().position(), (Vec3{1.5f, 2.5f, 0}));
  EXPECT_EQ(fire->getComponent<MapProbe>()->count, 3);
  EXPECT_TRUE(fire->getComponent<MapProbe>()->flag);
  auto* ice = at("Level/Ice")->getComponent<MapProbe>();
  EXPECT_EQ(ice->label, "ice");
  // Tiled writes a colour with its alpha first (#AARRGGBB), while here the 128 stands last, so the
  // parts must be reordered on the way in.
  EXPECT_EQ(ice->tint, (Color{255, 0, 0, 128}));
  EXPECT_EQ(at("Level/Door")->transform().position(), (Vec3{10.5f, 3, 0}));
  GameObject* cam = at("Level/Main Camera");
  // A map point has only x and y, so the camera keeps its depth of -10 through the move.
  EXPECT_EQ(cam->transform().position(), (Vec3{6, 4, -10}));
  EXPECT_FLOAT_EQ(cam->getComponent<MapBounds>()->lowX, 1.5f);
  EXPECT_FLOAT_EQ(cam->getComponent<MapBounds>()->highX, 10.5f);
  EXPECT_FLOAT_EQ(cam->getComponent<MapBounds>()->highY, 4);
  // The map's own "background" property ends up on the Camera of the object named "Main Camera"; a
  // template without that object is an error, tested in BackgroundWithoutCamera.
  EXPECT_EQ(cam->getComponent<Camera>()->background, (Color{0x10, 0x20, 0x30, 0xff}));
  // A nested target: its world position is the map's, its depth the template's.
  GameObject* spot = at("Level/Rig/Spot");
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->transform().position(), (Vec3{3, 5, 2}));
  // Spot holds both probes, so a bare "speed" would be ambiguous. Only one of them may change; the
  // other keeps its default of 1.
  EXPECT_FLOAT_EQ(spot->getComponent<OtherProbe>()->speed, 7);
  EXPECT_FLOAT_EQ(spot->getComponent<MapProbe>()->speed, 1);

  // Instances: a rectangle at its centre, sizing the template's box; references to other map objects.
  GameObject* big = at("BigGem");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform().position(), (Vec3{4, 4.5f, 0}));
  // With its centre at (4, 4.5), a size of 2 by 1 covers x 3 to 5 and y 4 to 5.
  EXPECT_EQ(big->getComponent<BoxCollider>()->size, (Vec2{2, 1}));
  EXPECT_FLOAT_EQ(big->getComponent<MapProbe>()->speed, 2.5f);
  // Compares addresses: the reference must lead to the template's own Fire that the map placed,
  // not to a copy.
  EXPECT_EQ(big->getComponent<MapProbe>()->target.get(), fire);
  GameObject* small = at("Gem_6");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->transform().position(), (Vec3{8.5f, 2.5f, 0}));
  EXPECT_EQ(small->getComponent<BoxCollider>()->size, (Vec2{0.5f, 0.5f}));
  // Here the reference leads to another instance, not to an object of the template.
  EXPECT_EQ(small->getComponent<MapProbe>()->target.get(), big);
  // From a hidden layer inside a group; a file property becomes a path under the assets folder.
  GameObject* marker = at("M");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().position(), (Vec3{9, 5, 2}));
  EXPECT_EQ(marker->getComponent<MapProbe>()->sound, "sounds/ding.ogg");

  // One connected piece of ground around one cavity (the room with its two basins).
  GameObject* terrain = at("Terrain");
  EXPECT_EQ(terrain->tag(), "Ground");
  auto edges = componentsOf<EdgeCollider>(*terrain);
  // Two outlines: the outside of the room and the cavity within it.
  ASSERT_EQ(edges.size(), 2u);
  for (auto* e : edges) {
    EXPECT_TRUE(e->loop);
    EXPECT_FLOAT_EQ(e->friction, 0.4f);
  }
}

TEST_F(LevelMaps, ARampTileIsADiagonalOfTheTerrainAndAFullRimForAPool) {
  // Tile 1 ('=') made a ramp rising to the left: its high side is the pool's right rim.
  json tileset = json::parse(std::ifstream(test::fixture("levels/tiles.tsj")));
  tileset["tiles"][1]["properties"].push_back(prop("slope", "string", "up-left"));
  std::ofstream(dir / "tiles.tsj") << tileset.dump(1);
  ASSERT_EQ(load(asciiMap({"....", "#w=.", "####"})), std::nullopt);
  auto edges = componentsOf<EdgeCollider>(*at("Terrain"));
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_TRUE(sameLoop(edges[0]->points, {{4, 1}, {3, 1}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {4, 0}})) << show({edges[0]->points});
  ASSERT_NE(at("watterPool_1"), nullptr);
  EXPECT_EQ(bounds(*at("watterPool_1")->getComponent<BoxCollider>()).x1, 2.0f);
}

TEST_F(LevelMaps, PoolsAreRunsOfOneKindWithASolidBedATriggerAndAPicture) {
  ASSERT_EQ(load(asciiMap({"..........", "#www#ff#bb", "##########", "...ff....."})), std::nullopt);
  struct Want {
    const char* name;
    const char* tag;
    float x0, x1, top;  // top: the top of the pool's tiles
  };
  for (const Want& w : {Want{"watterPool_1", "watter", 1, 4, 3}, Want{"FirePool_1", "Fire", 5, 7, 3}, Want{"blackPool_1", "black", 8, 10, 3},
                        Want{"FirePool_2", "Fire", 3, 5, 1}}) {
    SCOPED_TRACE(w.name);
    GameObject* pool = at(w.name);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->tag(), w.tag);
    auto boxes = componentsOf<BoxCollider>(*pool);
    ASSERT_EQ(boxes.size(), 2u);
    const BoxCollider* bed = boxes[0]->isTrigger ? boxes[1] : boxes[0];
    const BoxCollider* trigger = boxes[0]->isTrigger ? boxes[0] : boxes[1];
    ASSERT_TRUE(trigger->isTrigger);
    ASSERT_FALSE(bed->isTrigger);
    const float surface = w.top - 0.1f;
    const Box2 b = bounds(*bed), t = bounds(*trigger);
    EXPECT_NEAR(b.x0, w.x0, 1e-5);
    EXPECT_NEAR(b.x1, w.x1, 1e-5);
    EXPECT_NEAR(b.y1, surface, 1e-5);
    EXPECT_NEAR(b.y0, w.top - 1, 1e-5);
    EXPECT_NEAR(t.y0, surface - 0.1f, 1e-5);
    EXPECT_NEAR(t.y1, surface + 0.05f, 1e-5);  // under the rim: only what went down into the liquid
    // Short of the rims, so a character revived at the edge is not inside it; never narrower than 0.1.
    const float inset = std::min(0.15f, (w.x1 - w.x0 - 0.1f) / 2);
    EXPECT_NEAR(t.x0, w.x0 + inset, 1e-5);
    EXPECT_NEAR(t.x1, w.x1 - inset, 1e-5);
    auto* sprite = pool->getComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture, std::string("pool_") + w.tag);
    EXPECT_NEAR(sprite->size.x, w.x1 - w.x0, 1e-5);
    EXPECT_NEAR(sprite->size.y, 0.9f, 1e-5);
    EXPECT_EQ(sprite->order, 1);
  }
  EXPECT_EQ(at("FirePool_3"), nullptr);
  // The pool's cells are no ground: straight down over a pool the first thing met is its surface.
  auto hit = engine->physics().raycast({2.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "watterPool_1");
  EXPECT_NEAR(hit->point.y, 2.9f, 1e-3);
}

namespace {
// A map, the point where a box is dropped and what it should find there.
struct Landing {
  const char* name;
  std::vector<std::string> rows;
  Vec2 drop;
  float restY;              // where the box's centre comes to rest
  const char* triggerSeen;  // a pool whose trigger the resting box overlaps, or ""
};
void PrintTo(const Landing& c, std::ostream* os) { *os << c.name; }
// Takes the folder, engine and helpers from LevelMaps and adds one Landing per test.
class LevelMapLandings : public LevelMaps, public ::testing::WithParamInterface<Landing> {};
}  // namespace

TEST_P(LevelMapLandings, AFastBodyComesToRestOnTheSurfaceAndStaysThere) {
  ASSERT_EQ(load(asciiMap(GetParam().rows)), std::nullopt);
  // Starts at 20 units a second downward, because the ground's outline is a line without thickness
  // that a fast body could jump over between two steps.
  GameObject* box = dropBox(GetParam().drop, {0, -20});
  test::frames(*engine, 120);
  EXPECT_NEAR(box->transform().position().y, GetParam().restY, 0.03f);
  // The sideways check catches a box that was pushed off its column by a corner or a pool's rim.
  EXPECT_NEAR(box->transform().position().x, GetParam().drop.x, 0.05f);
  const auto& seen = box->getComponent<MapProbe>()->triggers;
  // The list holds std::string, so find compares the text with the expected name and not the
  // pointers. Where no pool is expected, the box must have met no trigger at all.
  if (*GetParam().triggerSeen) EXPECT_NE(std::find(seen.begin(), seen.end(), GetParam().triggerSeen), seen.end());
  else EXPECT_TRUE(seen.empty());
}

// The rest height is the surface plus half the box. On the island the third of four rows has its
// top at y 2, giving 2.5; in the room the floor's top is at 1, giving 1.5. OnAStep uses '=' to
// show that the second ground tile carries a body too.
INSTANTIATE_TEST_SUITE_P(LevelMap, LevelMapLandings,
                         ::testing::Values(
                             // Ground standing free in the map: its outline winds counter-clockwise.
                             Landing{"OnAnIsland", {"........", "........", "..####..", "........"}, {4, 3.5f}, 2.5f, ""},
                             // The floor of a closed room: a cavity, wound the other way.
                             Landing{"InsideARoom", {"########", "#......#", "#......#", "#......#", "########"}, {4, 3}, 1.5f, ""},
                             Landing{"OnAStep", {"........", "........", "....====", "########"}, {6, 3.5f}, 2.5f, ""},
                             // A body on a pool stands on its surface, inside the trigger.
                             Landing{"OnAPool", {"..........", "..........", "##wwwwww##", "##########"}, {5, 3.5f}, 1.9f + 0.5f, "watterPool_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// A body shaped as the characters are (prefabs/map/Walker.json), near goo with its rims at x 2 and
// 6, the rims' top at y 2 and the liquid's surface at 1.9.
struct AtTheRim {
  const char* name;
  Vec2 start;    // the body's centre; its foot's lowest point is 0.52 below
  float stepX;   // moved sideways by this much each frame (0: left to physics)
  bool hold;     // its height held while it moves (flying)
  bool entered;  // whether it met the goo's trigger
};
void PrintTo(const AtTheRim& c, std::ostream* os) { *os << c.name; }
class LevelMapPoolRims : public LevelMaps, public ::testing::WithParamInterface<AtTheRim> {};
}  // namespace

TEST_P(LevelMapPoolRims, APoolKillsOnlyWhatWentDownIntoItsLiquid) {
  const AtTheRim& c = GetParam();
  ASSERT_EQ(load(asciiMap({"..........", "..........", "##bbbb####", "##########"}, {point(1, "Walker", "W", c.start.x, c.start.y, 4)})),
            std::nullopt);
  GameObject* walker = at("W");
  ASSERT_NE(walker, nullptr);
  for (int i = 0; i < 120; ++i) {
    if (c.stepX != 0) {
      const Vec3 p = walker->transform().position();
      walker->transform().setPosition(Vec3{p.x + c.stepX, c.hold ? c.start.y : p.y, 0});
      if (c.hold) walker->getComponent<RigidBody>()->setVelocity({0, 0});
    }
    test::frames(*engine);
  }
  const auto& seen = walker->getComponent<MapProbe>()->triggers;
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "blackPool_1") != seen.end(), c.entered) << "at " << walker->transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(LevelMap, LevelMapPoolRims,
                         ::testing::Values(
                             // A low jump: the foot passes 0.1 over the rims' height, 0.2 over the drawn liquid.
                             AtTheRim{"SkimmingJustOverTheRims", {0.8f, 2.62f}, 0.06f, true, false},
                             // Standing on the rim with its centre over the rim's corner (where a revived character is put).
                             AtTheRim{"StandingOnTheRim", {6.0f, 2.53f}, 0, false, false},
                             // On the lip with its centre a little over the liquid: the round foot still holds on the corner.
                             AtTheRim{"StandingOnTheLip", {5.9f, 2.53f}, 0, false, false},
                             // Further over, it slides off the lip into the goo.
                             AtTheRim{"SlippingOffTheLip", {5.65f, 2.53f}, 0, false, true},
                             AtTheRim{"WalkingIn", {7.0f, 2.53f}, -0.05f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMaps, ABodySlidesAlongAFloorOfManyTilesWithoutCatching) {
  // Two different ground tiles alternate, so the floor is one edge only if cells are joined by
  // kind and not by tile number.
  ASSERT_EQ(load(asciiMap({"..............................", "..............................", "#=#=#=#=#=#=#=#=#=#=#=#=#=#=#="})), std::nullopt);
  // Starts exactly at rest height, 1 + 0.5, and without friction, so any later loss of speed comes
  // from catching on something.
  GameObject* box = dropBox({2, 1.5f}, {8, 0}, 0);
  // Lets the contact settle first; the small movement of the first frames would otherwise count in
  // the height range below.
  test::frames(*engine, 5);
  float lowest = 1e9f, highest = -1e9f;
  // Stops at x 27, before the floor ends at 30 and the box would fall. The limit of 240 frames
  // ends the loop if the box gets stuck, and the check on x then fails.
  for (int i = 0; i < 240 && box->transform().position().x < 27; ++i) {
    test::frames(*engine);
    lowest = std::min(lowest, box->transform().position().y);
    highest = std::max(highest, box->transform().position().y);
  }
  auto* rb = box->getComponent<RigidBody>();
  EXPECT_GT(box->transform().position().x, 27);
  EXPECT_NEAR(rb->velocity().x, 8, 0.05f);
  // A seam between tiles would show as a small hop even if the box got across it.
  EXPECT_LT(highest - lowest, 0.01f);
  EXPECT_NEAR(box->transform().rotation(), 0, 0.1f);
}

TEST_F(LevelMaps, RotatedRectanglesAndTileObjectsArePlacedAtTheirCentres) {
  const int h = 6;
  json turned = {{"id", 1},        {"type", "Gem"},      {"name", "Turned"}, {"x", 2 * kTile},
                 {"y", 2 * kTile}, {"width", 2 * kTile}, {"height", kTile},  {"rotation", 90}};
  // A tile object's (x, y) is its bottom-left corner.
  json tile = {{"id", 2}, {"type", "Gem"}, {"name", "Tile"}, {"x", 4 * kTile}, {"y", 5 * kTile}, {"width", kTile}, {"height", kTile}, {"gid", 1}};
  ASSERT_EQ(load(asciiMap(std::vector<std::string>(h, "........"), {turned, tile})), std::nullopt);
  // Turned a quarter clockwise about its top-left corner (2, 4): it now hangs left of that corner.
  GameObject* t = at("Turned");
  // The corner is at world (2, 6 - 2 = 4). Unturned, the centre lies 1 right and 0.5 below it; a
  // quarter turn clockwise makes that 0.5 left and 1 below, hence (1.5, 3).
  EXPECT_NEAR(t->transform().position().x, 1.5f, 1e-5);
  EXPECT_NEAR(t->transform().position().y, 3, 1e-5);
  // Tiled counts degrees clockwise and the world counter-clockwise, so 90 arrives as -90.
  EXPECT_FLOAT_EQ(t->transform().rotation(), -90);
  // The bottom-left corner is at (4, 6 - 5 = 1), and half a tile each way leads to the centre.
  // Read as a top-left corner, the same numbers would give y 0.5.
  EXPECT_EQ(at("Tile")->transform().position(), (Vec3{4.5f, 1.5f, 0}));
}

// ------------------------------------------------------------------ errors

namespace {
// One way to spoil a sound map. The change edits the map or its tileset in place; "place" is the
// part of the message right after the file name, and "problem" is text found anywhere in the line.
struct BadLevel {
  const char* name;
  std::function<void(json& map, json& tileset)> change;
  const char* place;
  const char* problem;
  // True when the message must name the tileset's file instead of the map's.
  bool inTileset = false;
};

// Map height 3: ground on the bottom row; Fire placed, a Gem "A" and a Marker "B".
json badBase() {
  // The ids are 1, 2 and 3 in list order, so obj(m, 1) is the object a message calls "object 2".
  return asciiMap({"....", "....", "####"},
                  {point(1, "Place", "Fire", 1, 1.5f, 3), point(2, "Gem", "A", 2, 1.5f, 3), point(3, "Marker", "B", 3, 1.5f, 3)});
}
// Returns a reference into the map, so assignments through it change the map itself. It relies on
// asciiMap putting the objects in the second layer.
json& obj(json& m, int i) { return m["layers"][1]["objects"][static_cast<std::size_t>(i)]; }
// Appends to the "properties" array that point() wrote, so earlier properties of the object stay.
void setProp(json& o, json p) { o["properties"].push_back(std::move(p)); }

void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }
class LevelMapErrors : public LevelMaps, public ::testing::WithParamInterface<BadLevel> {};
}  // namespace

TEST_P(LevelMapErrors, StopWithOneLineNamingTheMapAndTheObjectLayerOrTile) {
  json map = badBase();
  json tileset = json::parse(std::ifstream(test::fixture("levels/tiles.tsj")));
  // Both documents are sound until here and each case makes its one change, so the reported
  // problem can only come from that.
  GetParam().change(map, tileset);
  std::ofstream(dir / "tiles.tsj") << tileset.dump(1);
  const auto line = load(map);
  // Has to stop the test on failure, since the checks below read the line.
  ASSERT_TRUE(line.has_value());
  const std::string file = GetParam().inTileset ? (dir / "tiles.tsj").string() : mapFile();
  // Searching backwards from position 0 can match only at the start, so this asks whether the line
  // begins with "FILE: PLACE: ".
  EXPECT_EQ(line->rfind(file + ": " + GetParam().place + ": ", 0), 0u) << *line;
  EXPECT_NE(line->find(GetParam().problem), std::string::npos) << *line;
  EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
}

INSTANTIATE_TEST_SUITE_P(
    LevelMap, LevelMapErrors,
    ::testing::
        Values(
            BadLevel{"UnknownKind", [](json&, json& t) { t["tiles"][5]["properties"] = json::array({prop("kind", "string", "lava")}); },
                     "tileset tiles.tsj tile 5", "unknown kind \"lava\"", true},
            BadLevel{"UnknownSlope",
                     [](json&, json& t) { t["tiles"][1]["properties"].push_back(prop("slope", "string", "steep")); },
                     "tileset tiles.tsj tile 1",
                     "unknown slope \"steep\" (up-right, up-left, gentle-up-right-low, gentle-up-right-high, gentle-up-left-low or "
                     "gentle-up-left-high)",
                     true},
            BadLevel{"SlopeNotText", [](json&, json& t) { t["tiles"][1]["properties"].push_back(prop("slope", "int", 45)); },
                     "tileset tiles.tsj tile 1", "property \"slope\" must be a string", true},
            BadLevel{"SlopingPool", [](json&, json& t) { t["tiles"][2]["properties"].push_back(prop("slope", "string", "up-left")); },
                     "tileset tiles.tsj tile 2", "property \"slope\" on a \"watter\" tile", true},
            // Walking down the ramp the foot would meet the pool's side, not its rim.
            BadLevel{"PoolBesideARampsLowSide",
                     [](json& m, json& t) {
                       t["tiles"][1]["properties"].push_back(prop("slope", "string", "up-left"));
                       m["layers"][0]["data"][4] = 2;  // '=' (tile 1), then water
                       m["layers"][0]["data"][5] = 3;
                     },
                     "cell (1, 1)", "a pool beside the low side of a ramp"},
            BadLevel{"KindNotText", [](json&, json& t) { t["tiles"][5]["properties"] = json::array({prop("kind", "int", 2)}); },
                     "tileset tiles.tsj tile 5", "\"kind\" must be a string", true},
            BadLevel{"TwoKindsInOneCell",
                     [](json& m, json&) {
                       json pools = m["layers"][0];
                       pools["name"] = "Pools";
                       pools["data"] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0};
                       m["layers"].push_back(pools);
                     },
                     "layer \"Pools\"", "cell (1, 2) is both \"ground\" and \"watter\""},
            BadLevel{"NoType", [](json& m, json&) { obj(m, 1)["type"] = ""; }, "object 2", "has no type"},
            BadLevel{"NoTemplateForType", [](json& m, json&) { obj(m, 1)["type"] = "Nope"; }, "object 2",
                     "type \"Nope\": no usable template prefabs/map/Nope.json"},
            BadLevel{"PolygonObject",
                     [](json& m, json&) {
                       obj(m, 1).erase("point");
                       obj(m, 1)["polygon"] = {{{"x", 0}, {"y", 0}}};
                     },
                     "object 2", "polygons and polylines"},
            BadLevel{"PlaceUnknownObject", [](json& m, json&) { obj(m, 0)["name"] = "Wind"; }, "object 1", "has no object \"Wind\""},
            BadLevel{"PlaceTwice", [](json& m, json&) { m["layers"][1]["objects"].push_back(point(4, "Place", "Fire", 1, 2, 3)); }, "object 4",
                     "object 1 already places \"Fire\""},
            BadLevel{"SameName", [](json& m, json&) { obj(m, 2)["name"] = "A"; }, "object 3", "already named \"A\""},
            BadLevel{"ReservedName", [](json& m, json&) { obj(m, 1)["name"] = "Terrain"; }, "object 2", "already named \"Terrain\""},
            BadLevel{"SlashInName", [](json& m, json&) { obj(m, 1)["name"] = "a/b"; }, "object 2", "holds a \"/\""},
            BadLevel{"NoComponentHasIt", [](json& m, json&) { setProp(obj(m, 1), prop("nope", "int", 1)); }, "object 2",
                     "property \"nope\": no component of \"A\" has a field \"nope\""},
            BadLevel{"SeveralHaveIt", [](json& m, json&) { setProp(obj(m, 2), prop("speed", "float", 1)); }, "object 3",
                     "several components of \"B\" have it (MapProbe, OtherProbe)"},
            BadLevel{"NamedComponentMissing", [](json& m, json&) { setProp(obj(m, 1), prop("Camera.background", "color", "#ff000000")); }, "object 2",
                     "\"A\" has no Camera"},
            BadLevel{"NamedFieldMissing", [](json& m, json&) { setProp(obj(m, 0), prop("MapProbe.nope", "int", 1)); }, "object 1",
                     "MapProbe has no field \"nope\""},
            BadLevel{"UnknownObjectId", [](json& m, json&) { setProp(obj(m, 1), prop("target", "object", 99)); }, "object 2",
                     "no map object with id 99"},
            BadLevel{"BadColour", [](json& m, json&) { setProp(obj(m, 1), prop("tint", "color", "#12")); }, "object 2", "colour \"#12\""},
            BadLevel{"TemplatePropertyType", [](json& m, json&) { m["properties"] = json::array({prop("template", "int", 1)}); }, "map",
                     "\"template\" must be a string"},
            BadLevel{"NoLevelTemplate", [](json& m, json&) { m["properties"] = json::array({prop("template", "string", "prefabs/none.json")}); },
                     "map", "level template \"prefabs/none.json\""},
            BadLevel{"BackgroundWithoutCamera",
                     [](json& m, json&) {
                       m["properties"] = {prop("template", "string", "prefabs/map/Gem.json"), prop("background", "color", "#ff000000")};
                       m["layers"][1]["objects"].erase(0);
                     },
                     "map", "no \"Main Camera\""},
            BadLevel{"UnknownWorld", [](json& m, json&) { m["properties"] = json::array({prop("world", "string", "moon")}); }, "map",
                     "property \"world\": unknown world \"moon\" (hills, canyon, cavern or forge)"},
            BadLevel{"WorldNotText", [](json& m, json&) { m["properties"] = json::array({prop("world", "int", 2)}); }, "map",
                     "property \"world\" must be a string"},
            BadLevel{"WorldAsAFile", [](json& m, json&) { m["properties"] = json::array({prop("world", "file", "hills")}); }, "map",
                     "property \"world\" must be a string"},
            BadLevel{
                "WorldWithoutCamera",
                [](json& m, json&) {
                  m["properties"] = {prop("template", "string", "prefabs/map/Gem.json"), prop("world", "string", "forge")};
                  m["layers"][1]["objects"].erase(0);
                },
                "map", "property \"world\": the level template has no \"Main Camera\""},
            // Checked by the scene loader on the document made from the map: still the map's file.
            BadLevel{"ValueOfAnotherType", [](json& m, json&) { setProp(obj(m, 1), prop("speed", "string", "fast")); }, "A", "MapProbe.speed"},
            BadLevel{"PlacedValueOfAnotherType", [](json& m, json&) { setProp(obj(m, 0), prop("count", "float", 1.5)); }, "Level/Fire",
                     "MapProbe.count"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map's world: the camera draws in its scenery, over its sky, unless the map's background
// colour says otherwise; without one, the template's plain look stays.
TEST_F(LevelMaps, TheWorldPropertySetsTheCamerasSceneryAndSky) {
  struct Case {
    json properties;
    std::string scenery;
    Color background;
  };
  const Color templateSky = [&] {
    EXPECT_EQ(load(badBase()), std::nullopt);
    return at("Level/Main Camera")->getComponent<Camera>()->background;
  }();
  for (const Case& c :
       {Case{json::array(), "", templateSky}, Case{json::array({prop("world", "string", "cavern")}), "cavern", level::findWorld("cavern")->sky},
        Case{json::array({prop("world", "string", "forge"), prop("background", "color", "#ff102030")}), "forge", {0x10, 0x20, 0x30, 0xff}}}) {
    SCOPED_TRACE(c.properties.dump());
    json map = badBase();
    map["properties"] = c.properties;
    ASSERT_EQ(load(map), std::nullopt);
    const Camera* cam = at("Level/Main Camera")->getComponent<Camera>();
    EXPECT_EQ(cam->scenery, c.scenery);
    EXPECT_EQ(cam->background, c.background);
  }
  EXPECT_NE(level::findWorld("cavern")->sky, templateSky) << "a world brings its own sky";
}

// A text object is the designer's note on the map (Tiled's Insert Text): it makes nothing.
TEST_F(LevelMaps, ATextObjectIsANoteThatMakesNothing) {
  json map = badBase();
  map["layers"].push_back({{"type", "objectgroup"},
                           {"id", 3},
                           {"name", "Notes"},
                           {"objects",
                            {{{"id", 9},
                              {"name", "note"},
                              {"type", ""},
                              {"x", 0},
                              {"y", 0},
                              {"width", 64},
                              {"height", 16},
                              {"text", {{"text", "the gem goes here"}, {"wrap", true}}}}}}});
  ASSERT_EQ(load(map), std::nullopt);
  std::vector<std::string> roots;
  for (GameObject* r : engine->scene().roots()) roots.push_back(r->name());
  EXPECT_EQ(std::count(roots.begin(), roots.end(), "note"), 0);
  EXPECT_EQ(roots.size(), 4u) << "Level, Terrain and the two instances";
}

// ------------------------------------------------------------------ the game's levels

namespace {
class GameLevels : public LevelMaps, public ::testing::WithParamInterface<const char*> {};
}  // namespace

TEST_P(GameLevels, LoadWithBothCharactersOnTheFloorAndTheDoorWithinWalkingReach) {
  // With the game's own templates once they exist; until then with this folder's stand-ins.
  const fs::path real = EF_SOURCE_ASSETS;
  const bool haveReal = fs::exists(real / "prefabs/level.json") && fs::exists(real / "prefabs/map/KimCuong.json");
  std::string file;
  if (haveReal) {
    // Replaces the engine made by the fixture, whose assets folder was the test fixtures.
    engine = test::makeEngine(real.string());
    file = "levels/" + std::string(GetParam());
  } else {
    fs::create_directories(dir / "levels");
    fs::copy(test::fixture("levels/prefabs"), dir / "prefabs", fs::copy_options::recursive);
    fs::copy_file(dir / "prefabs/map/Gem.json", dir / "prefabs/map/KimCuong.json");
    for (const char* f : {"terrain.tsj", GetParam()}) fs::copy_file(real / "levels" / f, dir / "levels" / f);
    engine = test::makeEngine(dir.path.string());
    // This is a new engine, so the types added in SetUp are gone with the old one.
    engine->types().add<MapProbe>();
    engine->types().add<OtherProbe>();
    engine->types().add<MapBounds>();
    file = "levels/" + std::string(GetParam());
  }
  ASSERT_EQ(engine->loadSceneNow(file), std::nullopt);
  GameObject* fire = at("Level/Fire");
  GameObject* ice = at("Level/Ice");
  GameObject* door = at("Level/Door");
  ASSERT_TRUE(fire && ice && door && at("Terrain"));
  auto floorBelow = [&](Vec3 p) {
    // Looks at most 5 units down and only at layer 0. A miss is reported here but returns -100, so
    // the caller's comparison fails too instead of reading an absent hit. An ASSERT is not
    // possible in a lambda that returns a value.
    auto hit = engine->physics().raycast({p.x, p.y}, {0, -1}, 5, 1u << 0);
    EXPECT_TRUE(hit) << p.x << "," << p.y;
    return hit ? hit->point.y : -100.0f;
  };
  // Standing: the pivot half a unit above the floor, the door's one unit.
  const float floorY = floorBelow(fire->transform().position() - Vec3{0, 0.45f, 0});
  // The ray starts 0.45 below the pivot, which for a character standing correctly is 0.05 above
  // the floor. A character sunk deeper than that starts its ray below the floor's top and does not
  // measure the right distance.
  EXPECT_NEAR(fire->transform().position().y - floorY, 0.5f, 0.05f);
  EXPECT_NEAR(ice->transform().position().y - floorBelow(ice->transform().position() - Vec3{0, 0.45f, 0}), 0.5f, 0.05f);
  EXPECT_NEAR(door->transform().position().y - floorBelow(door->transform().position() - Vec3{0, 0.95f, 0}), 1, 0.05f);
  EXPECT_GT(door->transform().position().x, std::max(fire->transform().position().x, ice->transform().position().x));
  // Nothing solid between the characters and the door at knee height.
  const float from = std::max(fire->transform().position().x, ice->transform().position().x) + 0.6f;
  // The ray starts 0.6 right of the character nearer the door and ends 0.6 before the door. With
  // that character at x 3 and the door at 10 it runs 5.8 units, from 3.6 to 9.4.
  auto wall = engine->physics().raycast({from, floorY + 0.25f}, {1, 0}, door->transform().position().x - 0.6f - from, 1u << 0);
  EXPECT_FALSE(wall) << (wall ? wall->object->name() : "");
  int diamonds = 0;
  for (GameObject* r : engine->scene().roots())
    if (r->name().rfind("KimCuong", 0) == 0) {
      // Counted by the start of the name, so numbered or suffixed diamonds count too. Each must
      // hang less than 1.2 above the ground below it.
      ++diamonds;
      EXPECT_LT(r->transform().position().y - floorBelow(r->transform().position()), 1.2f) << r->name();
    }
  EXPECT_GE(diamonds, 1);
  // And they stay standing once physics runs.
  test::frames(*engine, 60);
  EXPECT_NEAR(fire->transform().position().y - floorY, 0.5f, 0.05f);
  // Ice is measured against the floor found under Fire, so both must stand at the same height in
  // these maps.
  EXPECT_NEAR(ice->transform().position().y - floorY, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(LevelMap, GameLevels, ::testing::Values("fixture-door.tmj", "fixture-pools.tmj", "fixture-revival.tmj"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "fixture-" (8 characters) and ".tmj" (4) are cut off: the 16
                           // characters of "fixture-door.tmj" leave 4, "door". A map added to the
                           // list must follow this pattern.
                           std::string n = info.param;
                           n = n.substr(8, n.size() - 12);
                           return n;
                         });
