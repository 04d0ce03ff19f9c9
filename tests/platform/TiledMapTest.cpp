// SPDX-License-Identifier: MIT
// Maps saved by the Tiled editor: sizes, tilesets, tile layers (groups included), objects and
// custom properties, and the one-line errors that name the file and the layer, object or tile.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/base/DataError.h"
#include "platform/tiled/TiledMap.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using namespace platform;
using nlohmann::json;

namespace {

// Looks through the object layers in the order layersOf gives them and returns the first object
// with this id, or nullptr. The pointer leads into m's own layers, so m has to outlive it.
const tiled::Object* objectById(const tiled::Map& m, int id) {
  for (const tiled::Layer* l : m.layersOf(tiled::Layer::Kind::Objects))
    for (const tiled::Object& o : l->objects)
      if (o.id == id) return &o;
  return nullptr;
}

// Reads a property as exactly the type T. A missing property is reported with its name and gives
// T{}, so the test runs on; an ASSERT could not be used here, since it returns without a value. A
// property that holds another type makes std::get throw, which fails the test too, so each use
// also checks the stored type.
template <class T>
T valueOf(const tiled::Properties& props, const char* name) {
  const tiled::Property* p = tiled::findProperty(props, name);
  EXPECT_NE(p, nullptr) << name;
  return p ? std::get<T>(p->value) : T{};
}

// The stream is a temporary, so the file is flushed and closed at the end of this statement and
// loadMap can read it right after the call.
void writeJson(const std::filesystem::path& file, const json& j) { std::ofstream(file) << j.dump(1); }

}  // namespace

TEST(TiledMap, ReadsSizesTilesetsLayersObjectsAndProperties) {
  const tiled::Map m = tiled::loadMap(test::fixture("levels/room.tmj"));
  EXPECT_EQ(m.width, 12);
  EXPECT_EQ(m.height, 8);
  EXPECT_EQ(m.tileWidth, 16);
  EXPECT_EQ(m.tileHeight, 16);
  EXPECT_EQ(valueOf<std::string>(m.properties, "background"), "#ff102030");

  ASSERT_EQ(m.tilesets.size(), 1u);
  // A reference into m.tilesets, whose address is compared further down with what m.tile returns;
  // a copy would break that comparison.
  const tiled::Tileset& ts = m.tilesets[0];
  EXPECT_EQ(ts.source, "tiles.tsj");
  EXPECT_EQ(ts.tileCount, 6);
  ASSERT_NE(ts.tile(2), nullptr);
  EXPECT_EQ(valueOf<std::string>(ts.tile(2)->properties, "kind"), "watter");
  ASSERT_NE(ts.tile(5), nullptr);
  EXPECT_EQ(ts.tile(5)->type, "moss");
  EXPECT_DOUBLE_EQ(valueOf<double>(ts.tile(5)->properties, "sway"), 0.5);
  EXPECT_EQ(ts.tile(3)->properties[0].type, tiled::PropertyType::String);

  // Tile layers inside a group are found, and flip bits are masked off the ids.
  auto tileLayers = m.layersOf(tiled::Layer::Kind::Tiles);
  ASSERT_EQ(tileLayers.size(), 2u);
  EXPECT_EQ(tileLayers[0]->path, "Terrain");
  EXPECT_EQ(tileLayers[1]->path, "Extras/Deco");
  // Cells lie row by row, so the index is y * width + x: 6 * 12 + 2 is column 2 of row 6 on this
  // map 12 cells wide.
  EXPECT_EQ(tileLayers[0]->gids[6 * 12 + 2], 3u);
  EXPECT_EQ(tileLayers[1]->gids[5 * 12 + 5], 6u);
  // Cells hold ids counted over the whole map, and tile() turns one into a tileset and an id
  // inside it. Here 6 becomes tile 5, the one whose type is "moss" above.
  const auto ref = m.tile(tileLayers[1]->gids[5 * 12 + 5]);
  EXPECT_EQ(ref.tileset, &ts);
  EXPECT_EQ(ref.id, 5);

  auto objectLayers = m.layersOf(tiled::Layer::Kind::Objects);
  ASSERT_EQ(objectLayers.size(), 2u);
  EXPECT_EQ(objectLayers[0]->path, "Extras/Markers");
  // A hidden layer is still loaded with its objects and properties; hiding only clears the flag.
  EXPECT_FALSE(objectLayers[0]->visible);
  EXPECT_EQ(valueOf<std::string>(objectLayers[0]->properties, "note"), "hidden while editing");

  const tiled::Object* gem = objectById(m, 5);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->name, "BigGem");
  EXPECT_EQ(gem->type, "Gem");
  EXPECT_EQ(gem->shape, tiled::ObjectShape::Rectangle);
  EXPECT_DOUBLE_EQ(gem->x, 48);
  EXPECT_DOUBLE_EQ(gem->y, 48);
  EXPECT_DOUBLE_EQ(gem->width, 32);
  EXPECT_DOUBLE_EQ(gem->height, 16);
  EXPECT_EQ(valueOf<int>(gem->properties, "target"), 1);
  // An object reference is stored as an int like a plain number, so only the property's type tells
  // the two apart.
  EXPECT_EQ(tiled::findProperty(gem->properties, "target")->type, tiled::PropertyType::Object);

  const tiled::Object* fire = objectById(m, 1);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->shape, tiled::ObjectShape::Point);
  EXPECT_EQ(valueOf<int>(fire->properties, "MapProbe.count"), 3);
  EXPECT_TRUE(valueOf<bool>(fire->properties, "flag"));
  // Colours and files come through as text; a colour keeps its leading # and all eight digits.
  EXPECT_EQ(valueOf<std::string>(objectById(m, 2)->properties, "tint"), "#80ff0000");
  EXPECT_EQ(tiled::findProperty(objectById(m, 8)->properties, "sound")->type, tiled::PropertyType::File);
}

TEST(TiledMap, TakesLaterVersionsClassNamesEmbeddedTilesetsAndCsvText) {
  test::TempDir dir("tiled");
  // This tileset has 6 tiles. Listed with firstgid 1 it takes the ids 1 to 6, which is why the
  // embedded one below starts at 7.
  json tileset = json::parse(std::ifstream(test::fixture("levels/tiles.tsj")));
  writeJson(dir / "t.tsj", tileset);
  // A tileset written straight into the map: it has its fields here and no "source". Its one
  // described tile gives its type under "class" instead of "type".
  json embedded = {{"firstgid", 7},
                   {"name", "extra"},
                   {"tilewidth", 16},
                   {"tileheight", 16},
                   {"tilecount", 2},
                   {"columns", 2},
                   {"tiles", {{{"id", 1}, {"class", "lamp"}}}}};
  // The map leaves out "infinite", and its layers leave out "id", so both must be optional. Layer
  // A names the csv encoding yet holds a JSON list, while layer B holds real comma-separated text
  // with a line break and spaces in it. The object has an empty "type" beside its "class".
  json map = {{"type", "map"},
              {"orientation", "orthogonal"},
              {"width", 3},
              {"height", 1},
              {"tilewidth", 16},
              {"tileheight", 16},
              {"tilesets", {{{"firstgid", 1}, {"source", "t.tsj"}}, embedded}},
              {"layers",
               {{{"type", "tilelayer"}, {"name", "A"}, {"width", 3}, {"height", 1}, {"encoding", "csv"}, {"data", {0xF0000001u, 8, 0}}},
                {{"type", "tilelayer"}, {"name", "B"}, {"width", 3}, {"height", 1}, {"encoding", "csv"}, {"data", "2,\n0, 3"}},
                {{"type", "objectgroup"},
                 {"name", "O"},
                 {"objects", {{{"id", 4}, {"class", "Gem"}, {"type", ""}, {"x", 1}, {"y", 2}, {"ellipse", true}}}}}}}};
  writeJson(dir / "m.tmj", map);
  const tiled::Map m = tiled::loadMap(dir / "m.tmj");
  ASSERT_EQ(m.tilesets.size(), 2u);
  const auto layers = m.layersOf(tiled::Layer::Kind::Tiles);
  // 0xF0000001 has its four highest bits set as flags; masking them off leaves tile id 1.
  EXPECT_EQ(layers[0]->gids, (std::vector<std::uint32_t>{1, 8, 0}));
  EXPECT_EQ(layers[1]->gids, (std::vector<std::uint32_t>{2, 0, 3}));
  // Id 8 lies in the tileset that starts at 7, so the tile inside it is 8 - 7 = 1, the lamp.
  const auto lamp = m.tile(8);
  ASSERT_EQ(lamp.tileset, &m.tilesets[1]);
  EXPECT_EQ(lamp.id, 1);
  EXPECT_EQ(lamp.tileset->tile(1)->type, "lamp");
  // Both sides of the border between the tilesets: 7 is the first id of the second, 6 the last id
  // of the first.
  EXPECT_EQ(m.tile(7).tileset, &m.tilesets[1]);
  EXPECT_EQ(m.tile(6).tileset, &m.tilesets[0]);
  const tiled::Object* gem = objectById(m, 4);
  ASSERT_NE(gem, nullptr);
  // The empty "type" must not hide the name given under "class".
  EXPECT_EQ(gem->type, "Gem");
  EXPECT_EQ(gem->shape, tiled::ObjectShape::Ellipse);
}

// ------------------------------------------------------------------ errors

namespace {

// One way to break a valid map. The change is applied to fresh copies of baseMap and baseTileset,
// and the rest says which error loadMap must then throw.
struct BadMap {
  const char* name;
  // Gets both files' contents, so a case can break either one; most leave one of the parameters
  // unnamed.
  std::function<void(json& map, json& tileset)> change;
  bool inTileset;  // the error names the tileset file instead of the map
  // Compared as a whole, unlike the problem text, so a layer's full path or an object's id has to
  // match exactly.
  const char* place;
  const char* problem;  // a part of the problem text
};

// A valid tileset of four tiles. The cases reach into it by position, such as
// ["tiles"][0]["properties"][0], so the tile and its property must stay first in their lists. In
// these brace lists nlohmann makes an object of a list of {string, value} pairs and an array of
// anything else, which is why a list holding one object needs an extra pair of braces.
json baseTileset() {
  return {{"type", "tileset"},
          {"name", "t"},
          {"tilewidth", 16},
          {"tileheight", 16},
          {"tilecount", 4},
          {"columns", 2},
          {"tiles", {{{"id", 0}, {"properties", {{{"name", "kind"}, {"type", "string"}, {"value", "ground"}}}}}}}};
}

// A valid 2×2 map that has to load without an error before a case changes it, or the case would
// prove nothing. It names its tileset "t.tsj", so baseTileset must be written under that name
// beside it. With firstgid 1 and four tiles, the ids 1 to 4 are in use and 0 is an empty cell.
json baseMap() {
  return {{"type", "map"},
          {"orientation", "orthogonal"},
          {"infinite", false},
          {"width", 2},
          {"height", 2},
          {"tilewidth", 16},
          {"tileheight", 16},
          {"tilesets", {{{"firstgid", 1}, {"source", "t.tsj"}}}},
          {"layers",
           {{{"type", "tilelayer"}, {"id", 1}, {"name", "Terrain"}, {"width", 2}, {"height", 2}, {"data", {1, 0, 0, 1}}},
            {{"type", "objectgroup"},
             {"id", 2},
             {"name", "Things"},
             {"objects",
              {{{"id", 3},
                {"name", "A"},
                {"type", "Gem"},
                {"x", 8},
                {"y", 8},
                {"point", true},
                {"properties", {{{"name", "n"}, {"type", "int"}, {"value", 1}}}}}}}}}}};
}

// Relies on baseMap putting the tile layer first and the object layer second. The reference is
// good only until the list of layers grows or shrinks.
json& terrain(json& m) { return m["layers"][0]; }
// Returns a reference, so a case can change one field or, as the template cases do, replace the
// whole object.
json& thing(json& m) { return m["layers"][1]["objects"][0]; }

// gtest finds this by the argument's type, so it has to stand in BadMap's namespace. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }
class TiledMapErrors : public ::testing::TestWithParam<BadMap> {};

}  // namespace

TEST_P(TiledMapErrors, StopWithOneLineNamingFileAndPlace) {
  test::TempDir dir("tiled-errors");
  json map = baseMap(), tileset = baseTileset();
  // The change has to come before the files are written, since loadMap sees only what is on disk.
  GetParam().change(map, tileset);
  writeJson(dir / "m.tmj", map);
  writeJson(dir / "t.tsj", tileset);
  // The error must carry the full path of the broken file, even when that is the tileset and
  // loadMap was given the map.
  const std::string file = (dir / (GetParam().inTileset ? "t.tsj" : "m.tmj")).string();
  try {
    tiled::loadMap(dir / "m.tmj");
    // FAIL records the failure and returns, so the catch below does not take it for the expected
    // error. An exception of another type is not caught here and fails the test as well.
    FAIL() << "no error";
  } catch (const DataError& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(e.file(), file) << line;
    EXPECT_EQ(e.place(), GetParam().place) << line;
    EXPECT_NE(e.problem().find(GetParam().problem), std::string::npos) << line;
  }
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores. No t.tsx or gem.tx is ever written, so the XML cases
// pass only if the extension is refused before the file is opened. WrapsToOne uses 2^32 + 1, which
// cut to 32 bits would be 1, a legal width; the range must be checked on the full number.
// HugeFirstGid, 2^31 - 1, reaches into the bits that cells use as flags.
INSTANTIATE_TEST_SUITE_P(
    TiledMap, TiledMapErrors,
    ::
        testing::Values(BadMap{"NotAMap", [](json& m, json&) { m["type"] = "tileset"; }, false, "map", "not a map"},
                        BadMap{"Isometric", [](json& m, json&) { m["orientation"] = "isometric"; }, false, "map", "\"isometric\" is not supported"},
                        BadMap{"Infinite", [](json& m, json&) { m["infinite"] = true; }, false, "map", "infinite maps"},
                        BadMap{"NoWidth", [](json& m, json&) { m.erase("width"); }, false, "map", "\"width\" is missing"},
                        BadMap{"OldStyleProperties",
                               [](json& m, json&) {
                                 // These braces make the object {"a": 1}, properties keyed by
                                 // name, where the loader wants a list of entries with a name, a
                                 // type and a value.
                                 m["properties"] = {{"a", 1}};
                               },
                               false, "map", "a list of {name"},
                        BadMap{"Base64",
                               [](json& m, json&) {
                                 // Encoding and data change together, since an encoded layer holds
                                 // one string in place of a list of cells.
                                 terrain(m)["encoding"] = "base64";
                                 terrain(m)["data"] = "AQAAAA==";
                               },
                               false, "layer \"Terrain\"", "base64-encoded"},
                        BadMap{"Compressed", [](json& m, json&) { terrain(m)["compression"] = "zlib"; }, false, "layer \"Terrain\"", "compressed"},
                        BadMap{"TooFewCells",
                               [](json& m, json&) {
                                 // Three cells where 2 × 2 = 4 are needed; the message gives the
                                 // number found.
                                 terrain(m)["data"] = {1, 0, 0};
                               },
                               false, "layer \"Terrain\"", "holds 3 cells"},
                        BadMap{"LayerSize", [](json& m, json&) { terrain(m)["width"] = 3; }, false, "layer \"Terrain\"", "the layer is 3×2"},
                        BadMap{"NegativeCell",
                               [](json& m, json&) {
                                 // Still four cells, so the count is right and only the negative
                                 // id can be the reason for the error.
                                 terrain(m)["data"] = {1, -1, 0, 0};
                               },
                               false, "layer \"Terrain\"", "tile ids"},
                        BadMap{"TileInNoTileset",
                               [](json& m, json&) {
                                 // The bad id stands at index 3, which in a layer 2 wide is column
                                 // 3 % 2 = 1 and row 3 / 2 = 1, hence cell (1, 1). The tileset
                                 // ends at id 4, so 9 belongs to none.
                                 terrain(m)["data"] = {1, 0, 0, 9};
                               },
                               false, "layer \"Terrain\"", "cell (1, 1) holds tile id 9"},
                        BadMap{"UnknownLayerType", [](json& m, json&) { terrain(m)["type"] = "hexlayer"; }, false, "layer \"Terrain\"",
                               "unknown layer type"},
                        BadMap{"InAGroup",
                               [](json& m, json&) {
                                 // A copy and not a reference: the push_back below may move the
                                 // layers, and the outer Terrain must stay valid so that the error
                                 // can come only from the layer inside the group.
                                 json inner = terrain(m);
                                 inner["name"] = "Inner";
                                 inner["encoding"] = "base64";
                                 m["layers"].push_back({{"type", "group"}, {"name", "G"}, {"layers", {inner}}});
                               },
                               false, "layer \"G/Inner\"", "base64"},
                        BadMap{"LayerProperty",
                               [](json& m, json&) {
                                 // The number 1 is not taken for true; a bool property needs a
                                 // JSON bool.
                                 terrain(m)["properties"] = {{{"name", "p"}, {"type", "bool"}, {"value", 1}}};
                               },
                               false, "layer \"Terrain\"", "property \"p\": a bool value must be true or false"},
                        BadMap{"MissingTileset", [](json& m, json&) { m["tilesets"][0]["source"] = "gone.tsj"; }, false, "tileset gone.tsj",
                               "cannot open"},
                        BadMap{"TilesetAboveTheMap", [](json& m, json&) { m["tilesets"][0]["source"] = "../t.tsj"; }, false, "tileset ../t.tsj",
                               "in the map's folder or below it"},
                        BadMap{"TilesetByAbsolutePath", [](json& m, json&) { m["tilesets"][0]["source"] = "/etc/t.tsj"; }, false,
                               "tileset /etc/t.tsj", "in the map's folder or below it"},
                        BadMap{"XmlTemplate", [](json& m, json&) { thing(m) = {{"id", 3}, {"template", "gem.tx"}, {"x", 8}, {"y", 8}}; }, false,
                               "object 3: template gem.tx", "XML object templates are not supported; save the template as JSON (.tj)"},
                        BadMap{"MissingTemplate", [](json& m, json&) { thing(m) = {{"id", 3}, {"template", "gone.tj"}, {"x", 8}, {"y", 8}}; }, false,
                               "object 3: template gone.tj", "cannot open"},
                        BadMap{"TemplateAboveTheMap", [](json& m, json&) { thing(m) = {{"id", 3}, {"template", "../gem.tj"}, {"x", 8}, {"y", 8}}; },
                               false, "object 3: template ../gem.tj", "in the map's folder or below it"},
                        BadMap{"XmlTileset", [](json& m, json&) { m["tilesets"][0]["source"] = "t.tsx"; }, false, "tileset t.tsx",
                               "XML tilesets are not supported"},
                        BadMap{"TileOutsideTileset", [](json&, json& t) { t["tiles"][0]["id"] = 9; }, true, "tileset t.tsj tile 9",
                               "outside the tileset"},
                        BadMap{"TileProperty", [](json&, json& t) { t["tiles"][0]["properties"][0]["type"] = "float"; }, true, "tileset t.tsj tile 0",
                               "property \"kind\": a float value must be a number"},
                        BadMap{"NoTileSize", [](json&, json& t) { t.erase("tilewidth"); }, true, "tileset t.tsj", "\"tilewidth\" is missing"},
                        BadMap{"WidestInt", [](json& m, json&) { m["width"] = 2147483647; }, false, "map", "at most 1024 a side"},
                        BadMap{"WrapsToOne", [](json& m, json&) { m["width"] = 4294967297LL; }, false, "map",
                               "\"width\" must be a 32-bit whole number"},
                        BadMap{"TenBillionCells", [](json& m, json&) { m["width"] = m["height"] = 100000; }, false, "map", "at most 1024 a side"},
                        BadMap{
                            "OnlyObjectsButHuge",
                            [](json& m, json&) {
                              // Without the tile layer there is no cell data whose count could be
                              // wrong, so the limit has to be checked on the map's own size.
                              m["width"] = m["height"] = 20000;
                              m["layers"].erase(0);
                            },
                            false, "map", "at most 1024 a side"},
                        BadMap{"HugeTiles", [](json& m, json&) { m["tilewidth"] = 1 << 30; }, false, "map", "at most 4096 pixels"},
                        BadMap{"HugeTilesetTiles", [](json&, json& t) { t["tileheight"] = 100000; }, true, "tileset t.tsj", "at most 4096 pixels"},
                        BadMap{"HugeTileCount", [](json&, json& t) { t["tilecount"] = 2000000000; }, true, "tileset t.tsj", "at most 65536 tiles"},
                        BadMap{"HugeFirstGid", [](json& m, json&) { m["tilesets"][0]["firstgid"] = 2147483647; }, false, "map",
                               "\"firstgid\" must be a tile id"},
                        BadMap{"ObjectWithoutX", [](json& m, json&) { thing(m).erase("x"); }, false, "object 3", "\"x\" is missing"},
                        BadMap{"ObjectPropertyType", [](json& m, json&) { thing(m)["properties"][0]["type"] = "class"; }, false, "object 3",
                               "property \"n\": unsupported type \"class\""},
                        BadMap{"ObjectPropertyValue", [](json& m, json&) { thing(m)["properties"][0]["value"] = "x"; }, false, "object 3",
                               "property \"n\": an int value must be a 32-bit whole number"},
                        BadMap{"ObjectReferenceValue",
                               [](json& m, json&) { thing(m)["properties"] = {{{"name", "to"}, {"type", "object"}, {"value", 1.5}}}; }, false,
                               "object 3", "property \"to\": an object value must be a 32-bit whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiledMap, ATilesetNameTheFileSystemRefusesIsAMissingTileset) {
  test::TempDir dir("tiled-long-name");
  json map = baseMap();
  // Far longer than file systems allow for a name, so the lookup fails with an error of its own
  // and not with a plain "not found". That must still arrive as a DataError; a std::filesystem
  // exception would pass the catch below and fail the test.
  map["tilesets"][0]["source"] = std::string(5000, 'x') + ".tsj";
  writeJson(dir / "m.tmj", map);
  try {
    tiled::loadMap(dir / "m.tmj");
    FAIL() << "no error";
  } catch (const DataError& e) {
    // The map is the file at fault here, as it is the one that names the tileset.
    EXPECT_EQ(e.file(), (dir / "m.tmj").string());
    EXPECT_NE(e.problem().find("cannot open"), std::string::npos) << e.what();
  }
}

TEST(TiledMap, ASyntaxErrorNamesTheLine) {
  test::TempDir dir("tiled-syntax");
  // Written as raw text because a json value cannot hold broken syntax. The colon is missing after
  // "height", on the third line.
  std::ofstream(dir / "m.tmj") << "{\n \"width\": 2,\n \"height\" 2\n}";
  try {
    tiled::loadMap(dir / "m.tmj");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), (dir / "m.tmj").string());
    EXPECT_EQ(e.place().rfind("line 3", 0), 0u) << e.what();
  }
}

// Tiled writes an object placed from a template as its id, position and what it changed; the
// rest comes from the template file (JSON), properties merged by name.
TEST(TiledMap, AnObjectFromATemplateHasTheTemplatesFieldsUnderItsOwn) {
  test::TempDir dir("tiled-template");
  writeJson(dir / "t.tsj", baseTileset());
  std::filesystem::create_directories(dir / "templates");
  writeJson(dir / "templates" / "gem.tj",
            {{"type", "template"},
             {"object",
              {{"id", 1},
               {"name", "Gem"},
               {"type", "Gem"},
               {"point", true},
               {"x", 0},
               {"y", 0},
               {"rotation", 0},
               {"visible", true},
               {"properties", {{{"name", "n"}, {"type", "int"}, {"value", 1}}, {{"name", "label"}, {"type", "string"}, {"value", "plain"}}}}}}});
  json map = baseMap();
  thing(map) = {{"id", 3}, {"template", "templates/gem.tj"}, {"x", 8}, {"y", 24}};
  map["layers"][1]["objects"].push_back({{"id", 4},
                                         {"template", "templates/gem.tj"},
                                         {"name", "Big"},
                                         {"x", 40},
                                         {"y", 8},
                                         {"properties", {{{"name", "n"}, {"type", "int"}, {"value", 5}}}}});
  writeJson(dir / "m.tmj", map);
  const tiled::Map m = tiled::loadMap(dir / "m.tmj");
  const tiled::Object* plain = objectById(m, 3);
  const tiled::Object* big = objectById(m, 4);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(plain->name, "Gem");
  EXPECT_EQ(plain->type, "Gem");
  EXPECT_EQ(plain->shape, tiled::ObjectShape::Point);
  EXPECT_EQ(plain->y, 24) << "the position is the instance's";
  EXPECT_EQ(valueOf<int>(plain->properties, "n"), 1);
  EXPECT_EQ(big->name, "Big");
  EXPECT_EQ(big->type, "Gem");
  EXPECT_EQ(valueOf<int>(big->properties, "n"), 5) << "the instance's value over the template's";
  EXPECT_EQ(valueOf<std::string>(big->properties, "label"), "plain") << "the template's other properties stay";
  EXPECT_EQ(big->properties.size(), 2u);
}

// A map in a subfolder of the assets names the shared tileset "../terrain.tsj", as Tiled writes
// it; that is read while it stays inside the assets folder, and refused once it leaves it.
TEST(TiledMap, ATilesetAboveTheMapIsReadWhileItStaysInsideTheAssetsFolder) {
  test::TempDir dir("tiled-within");
  std::filesystem::create_directories(dir / "assets" / "levels" / "wip");
  writeJson(dir / "assets" / "levels" / "t.tsj", baseTileset());
  // A second copy outside the assets folder, so that the refusal further down is about where the
  // file lies and not about a missing file.
  writeJson(dir / "t.tsj", baseTileset());
  json map = baseMap();
  map["tilesets"][0]["source"] = "../t.tsj";
  writeJson(dir / "assets" / "levels" / "wip" / "m.tmj", map);
  // The second argument widens the allowed area from the map's own folder to the assets folder.
  // From levels/wip, "../t.tsj" leads to levels/t.tsj, which is inside it; without that argument
  // the TilesetAboveTheMap case expects the same source to be refused.
  const tiled::Map m = tiled::loadMap(dir / "assets" / "levels" / "wip" / "m.tmj", dir / "assets");
  ASSERT_EQ(m.tilesets.size(), 1u);
  EXPECT_EQ(m.tilesets[0].tileCount, baseTileset()["tilecount"].get<int>());

  map["tilesets"][0]["source"] = "../../../t.tsj";  // the file exists, outside the assets
  writeJson(dir / "assets" / "levels" / "wip" / "m.tmj", map);
  try {
    tiled::loadMap(dir / "assets" / "levels" / "wip" / "m.tmj", dir / "assets");
    FAIL() << "no error";
  } catch (const DataError& e) {
    // The place repeats the source as the map writes it, not the resolved path.
    EXPECT_EQ(e.place(), "tileset ../../../t.tsj");
    EXPECT_NE(e.problem().find("inside the assets folder"), std::string::npos) << e.what();
  }
}
