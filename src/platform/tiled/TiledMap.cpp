// SPDX-License-Identifier: MIT
#include "platform/tiled/TiledMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"
#include "platform/data/Assets.h"

namespace platform::tiled {

namespace {
using nlohmann::json;

// The top four bits of a cell are flips (horizontal, vertical, diagonal) and the hexagonal
// 120-degree rotation; the rest is the global tile id.
constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

// Sizes far beyond any level, checked before anything is allocated for them: what a map's size
// costs (cells, outlines, the grid a converter walks) grows with width × height.
constexpr int kMaxMapSide = 1024;     // tiles
constexpr int kMaxTilePixels = 4096;  // a tile's width or height
constexpr int kMaxTilesetTiles = 1 << 16;
// The world's bounds in a map's pixels: an object or a number property may lie anywhere on the
// largest map there can be and as far again around it; angles as in scene files.
constexpr double kMaxMapCoordinate = 2.0 * kMaxMapSide * kMaxTilePixels;

// The spot an error is reported at. It refers to the file name without owning it, so that string
// must outlive the Where. fail throws, so code after a check may rely on what was checked.
struct Where {
  const std::string& file;
  std::string place;
  [[noreturn]] void fail(const std::string& problem) const { throw DataError(file, place, problem); }
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A whole number that an int holds (get<int> would silently wrap a larger one).
bool fitsInt(const json& v) {
  // The unsigned case comes first: read as a signed 64-bit number, 18446744073709551615 would turn
  // into -1 and pass. 3.0 is refused below, because the parser stores it as a float.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

// The result points into o and is good only while o stays unchanged. A key holding null yields a
// pointer to that null, so the readers below refuse it by type instead of taking it for missing.
const json* member(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// The fallback stands in for a missing key only. A present value of the wrong kind still fails:
// "columns": "4" is an error, not 0.
int intOf(const json& o, const char* key, const Where& w, std::optional<int> fallback = std::nullopt) {
  const json* v = member(o, key);
  if (!v) {
    if (fallback) return *fallback;
    w.fail(std::string("\"") + key + "\" is missing");
  }
  if (!fitsInt(*v)) w.fail(std::string("\"") + key + "\" must be a 32-bit whole number");
  return v->get<int>();
}

double numberOf(const json& o, const char* key, const Where& w, std::optional<double> fallback = std::nullopt) {
  const json* v = member(o, key);
  if (!v) {
    if (fallback) return *fallback;
    w.fail(std::string("\"") + key + "\" is missing");
  }
  if (!v->is_number()) w.fail(std::string("\"") + key + "\" must be a number");
  return v->get<double>();
}

// A number that becomes a position, a size or an angle: finite and within ±limit.
double boundedOf(const json& o, const char* key, const Where& w, double limit, std::optional<double> fallback = std::nullopt) {
  const double d = numberOf(o, key, w, fallback);
  if (!(std::fabs(d) <= limit))
    w.fail(std::string("\"") + key + "\" is " + formatNumber(d) + ", outside the world's bounds (-" + formatNumber(limit) + " to " +
           formatNumber(limit) + ")");
  return d;
}

std::string textOf(const json& o, const char* key, const Where& w, std::optional<std::string> fallback = std::nullopt) {
  const json* v = member(o, key);
  if (!v) {
    if (fallback) return *fallback;
    w.fail(std::string("\"") + key + "\" is missing");
  }
  if (!v->is_string()) w.fail(std::string("\"") + key + "\" must be a text");
  return v->get<std::string>();
}

bool flagOf(const json& o, const char* key, const Where& w, bool fallback) {
  const json* v = member(o, key);
  if (!v) return fallback;
  if (!v->is_boolean()) w.fail(std::string("\"") + key + "\" must be true or false");
  return v->get<bool>();
}

/// "class" (Tiled 1.9 and later) or "type" (1.8).
std::string classOf(const json& o, const Where& w) {
  // An empty "class" counts as absent, so "type" is used then. With neither, the result is empty.
  std::string c = textOf(o, "class", w, "");
  return c.empty() ? textOf(o, "type", w, "") : c;
}

Properties parseProperties(const json& owner, const Where& w) {
  Properties out;
  const json* list = member(owner, "properties");
  if (!list) return out;
  if (!list->is_array()) w.fail("\"properties\" must be a list of {name, type, value} (as Tiled 1.2 and later save them)");
  for (const json& pj : *list) {
    if (!pj.is_object()) w.fail("each property must be {name, type, value}");
    Property p;
    p.name = textOf(pj, "name", w);
    auto bad = [&](const std::string& problem) { w.fail("property " + inQuotes(p.name) + ": " + problem); };
    const std::string type = pj.contains("type") && pj["type"].is_string() ? pj["type"].get<std::string>() : "string";
    if (!pj.contains("value")) bad("no value");
    const json& v = pj["value"];
    if (type == "string" || type == "file" || type == "color") {
      p.type = type == "string" ? PropertyType::String : type == "file" ? PropertyType::File : PropertyType::Color;
      if (!v.is_string()) bad("a " + type + " value must be a text");
      p.value = v.get<std::string>();
    } else if (type == "int" || type == "object") {
      p.type = type == "int" ? PropertyType::Int : PropertyType::Object;
      if (!fitsInt(v)) bad("an " + type + " value must be a 32-bit whole number");
      p.value = v.get<int>();
    } else if (type == "float") {
      p.type = PropertyType::Float;
      if (!v.is_number()) bad("a float value must be a number");
      if (!(std::fabs(v.get<double>()) <= kMaxMapCoordinate))
        bad("a float value must lie within the world's bounds (-" + formatNumber(kMaxMapCoordinate) + " to " + formatNumber(kMaxMapCoordinate) + ")");
      p.value = v.get<double>();
    } else if (type == "bool") {
      p.type = PropertyType::Bool;
      if (!v.is_boolean()) bad("a bool value must be true or false");
      p.value = v.get<bool>();
    } else {
      bad("unsupported type " + inQuotes(type) + " (use string, int, float, bool, color, object or file)");
    }
    out.push_back(std::move(p));
  }
  return out;
}

// Serves external and embedded tilesets alike: file is where the data stands, label is what errors
// call it. firstGid is passed in because it belongs to the map's reference, not to the tileset's
// own data.
Tileset parseTileset(const json& tj, const std::string& file, const std::string& label, int firstGid) {
  const Where w{file, "tileset " + label};
  if (!tj.is_object()) w.fail("a tileset must be a JSON object");
  Tileset t;
  t.firstGid = firstGid;
  t.file = file;
  t.name = textOf(tj, "name", w, "");
  t.tileWidth = intOf(tj, "tilewidth", w);
  t.tileHeight = intOf(tj, "tileheight", w);
  t.tileCount = intOf(tj, "tilecount", w);
  t.columns = intOf(tj, "columns", w, 0);
  if (t.tileWidth <= 0 || t.tileHeight <= 0) w.fail("the tile size must be above zero");
  if (t.tileWidth > kMaxTilePixels || t.tileHeight > kMaxTilePixels)
    w.fail("the tile size must be at most " + std::to_string(kMaxTilePixels) + " pixels");
  if (t.tileCount < 0) w.fail("\"tilecount\" must not be negative");
  if (t.tileCount > kMaxTilesetTiles) w.fail("a tileset may hold at most " + std::to_string(kMaxTilesetTiles) + " tiles");
  if (t.columns < 0) w.fail("\"columns\" must not be negative");
  t.image = textOf(tj, "image", w, "");
  t.properties = parseProperties(tj, w);
  if (const json* tiles = member(tj, "tiles")) {
    if (!tiles->is_array()) w.fail("\"tiles\" must be a list");
    for (const json& one : *tiles) {
      if (!one.is_object()) w.fail("each tile must be a JSON object");
      Tile tile;
      tile.id = intOf(one, "id", w);
      const Where tw{file, w.place + " tile " + std::to_string(tile.id)};
      // Local ids run from 0 to tileCount - 1: with 4 tiles, 3 is accepted and 4 refused.
      if (tile.id < 0 || tile.id >= t.tileCount) tw.fail("the id is outside the tileset (it holds " + std::to_string(t.tileCount) + " tiles)");
      if (t.tiles.count(tile.id)) tw.fail("the tile is listed twice");
      tile.type = classOf(one, tw);
      tile.properties = parseProperties(one, tw);
      t.tiles[tile.id] = std::move(tile);
    }
  }
  return t;
}

// Returns exactly count bare tile ids. Storage forms it cannot read are refused first, so the
// message names the setting to change instead of complaining about the data.
std::vector<std::uint32_t> parseCells(const json& lj, const Where& w, std::size_t count) {
  const std::string encoding = textOf(lj, "encoding", w, "csv");
  if (encoding != "csv")
    w.fail("tile data is " + encoding + "-encoded; set the map's tile layer format to CSV (Map > Map Properties) and save again");
  if (lj.contains("compression") && !(lj["compression"].is_string() && lj["compression"].get<std::string>().empty()))
    w.fail("tile data is compressed; set the map's tile layer format to CSV (Map > Map Properties) and save again");
  if (lj.contains("chunks")) w.fail("the layer is stored in chunks (an infinite map)");
  const json* data = member(lj, "data");
  if (!data) w.fail("\"data\" is missing");
  std::vector<std::uint32_t> cells;
  cells.reserve(count);
  auto add = [&](std::uint64_t raw) {
    // Checked before the cast, which would turn 4294967296 into 0, an empty cell. The mask then
    // drops the top four bits: 0x80000005, tile 5 flipped horizontally, is stored as 5.
    if (raw > 0xFFFFFFFFull) w.fail("a cell holds " + std::to_string(raw) + ", which is no tile id");
    cells.push_back(static_cast<std::uint32_t>(raw) & kGidMask);
  };
  if (data->is_array()) {
    for (const json& c : *data) {
      if (!c.is_number_unsigned() && !(c.is_number_integer() && c.get<std::int64_t>() >= 0))
        w.fail("\"data\" must hold tile ids (whole numbers from 0)");
      add(c.get<std::uint64_t>());
    }
  } else if (data->is_string()) {
    // The comma-separated text of a CSV layer, as it stands in the XML format.
    const std::string& s = data->get_ref<const std::string&>();
    // Skips separators, then reads one number, until the text ends. A run of separators counts as
    // one, so in a layer of three cells "1,,2" fails the count check below.
    std::size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && (s[i] == ',' || s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
      if (i == s.size()) break;
      std::uint64_t v = 0;
      // Reads digits only and stops at the first other character: "5x" gives 5, then fails at "x".
      // Success consumes at least one digit, so the loop moves forward.
      auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
      if (r.ec != std::errc()) w.fail("\"data\" must hold tile ids separated by commas");
      add(v);
      i = static_cast<std::size_t>(r.ptr - s.data());
    }
  } else {
    w.fail("\"data\" must be a list of tile ids");
  }
  // An exact match means that the cell at column x, row y is gids[y * width + x] for each position
  // in the layer.
  if (cells.size() != count) w.fail("\"data\" holds " + std::to_string(cells.size()) + " cells; width × height is " + std::to_string(count));
  return cells;
}

// The files a map names (tilesets, object templates), found relative to the map and kept inside
// the folder they may come from: the map's own, or the assets folder for a map inside it.
struct NamedFiles {
  std::filesystem::path mapFolder;
  std::filesystem::path base;
  bool baseIsMapFolder = true;
  // A std::map keeps its elements in place, so withTemplate can hold a reference into it while it
  // reads the template.
  std::map<std::string, json> templates;  // by path as written

  NamedFiles(const std::filesystem::path& map, const std::filesystem::path& within) {
    namespace fs = std::filesystem;
    mapFolder = fs::absolute(map).parent_path().lexically_normal();
    if (!within.empty()) {
      const fs::path root = fs::absolute(within).lexically_normal();
      const fs::path rel = mapFolder.lexically_relative(root);
      // With within /game/assets, a map in /game/assets/levels gives rel "levels" and may use
      // files from all of /game/assets. One in /game/other gives "../other", so base stays its own
      // folder.
      if (!rel.empty() && *rel.begin() != "..") base = root, baseIsMapFolder = false;
    }
    if (baseIsMapFolder) base = mapFolder;
  }
  /// The file `written` names (relative to the map), or a failure when it lies outside the base.
  std::filesystem::path resolve(const std::string& written, const Where& w, const char* what) const {
    namespace fs = std::filesystem;
    // Normalising folds inner ".." parts, so what counts is where the path ends up. From
    // /game/assets/levels, "../terrain.tsj" becomes /game/assets/terrain.tsj: accepted when base
    // is the assets folder, refused when it is the map's folder.
    const fs::path full = (mapFolder / written).lexically_normal();
    const fs::path rel = full.lexically_relative(base);
    // An absolute name needs its own test, because appending it replaces mapFolder and it could
    // still land inside base. An empty rel means that no relative path exists.
    if (written.empty() || fs::path(written).is_absolute() || rel.empty() || *rel.begin() == "..") {
      if (baseIsMapFolder) w.fail(std::string("a ") + what + " must lie in the map's folder or below it (no leading \"/\", no \"..\")");
      w.fail(std::string("a ") + what + " must lie inside the assets folder " + base.string() + " (no leading \"/\")");
    }
    return full;
  }
};

// An object placed from an object template (Tiled writes only the instance's id, position and
// what it changed): the template's object with the instance's fields over it, properties merged
// by name.
json withTemplate(const json& instance, const Where& w, NamedFiles& files) {
  const json* ref = member(instance, "template");
  if (!ref) return instance;
  if (!ref->is_string()) w.fail("\"template\" must be a file name");
  const std::string written = ref->get<std::string>();
  const Where tw{w.file, w.place + ": template " + written};
  const std::filesystem::path path = files.resolve(written, tw, "template");
  if (path.extension() == ".tx")
    tw.fail("XML object templates are not supported; save the template as JSON (.tj) and point the object at it, or detach it");
  auto cached = files.templates.find(written);
  if (cached == files.templates.end()) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) tw.fail("cannot open " + path.string());
    const Assets reader;
    cached = files.templates.emplace(written, reader.readJson(path.string())).first;
  }
  const json& doc = cached->second;
  const json* object = doc.is_object() ? member(doc, "object") : nullptr;
  if (!object || !object->is_object()) tw.fail("a template holds its object under \"object\"");
  if (member(doc, "tileset") || member(*object, "gid")) tw.fail("templates of tile objects are not supported; detach the object");
  json merged = *object;
  for (const auto& [key, value] : instance.items())
    if (key != "template" && key != "properties") merged[key] = value;
  if (const json* own = member(instance, "properties"); own && own->is_array()) {
    json props = merged.contains("properties") && merged["properties"].is_array() ? merged["properties"] : json::array();
    for (const json& p : *own) {
      auto same = std::find_if(props.begin(), props.end(),
                               [&](const json& q) { return q.is_object() && p.is_object() && q.value("name", "") == p.value("name", ""); });
      if (same != props.end()) *same = p;
      else props.push_back(p);
    }
    merged["properties"] = props;
  } else if (own) {
    merged["properties"] = *own;
  }
  return merged;
}

Object parseObject(const json& instance, const std::string& file, const std::string& layerPlace, NamedFiles& files) {
  const Where lw{file, layerPlace};
  if (!instance.is_object()) lw.fail("each object must be a JSON object");
  Object o;
  o.id = intOf(instance, "id", lw);
  const Where w{file, "object " + std::to_string(o.id)};
  const json oj = withTemplate(instance, w, files);
  o.name = textOf(oj, "name", w, "");
  o.type = classOf(oj, w);
  o.x = boundedOf(oj, "x", w, kMaxMapCoordinate);
  o.y = boundedOf(oj, "y", w, kMaxMapCoordinate);
  o.width = boundedOf(oj, "width", w, kMaxMapCoordinate, 0.0);
  o.height = boundedOf(oj, "height", w, kMaxMapCoordinate, 0.0);
  o.rotation = boundedOf(oj, "rotation", w, kMaxDegrees, 0.0);
  o.visible = flagOf(oj, "visible", w, true);
  if (flagOf(oj, "point", w, false)) o.shape = ObjectShape::Point;
  else if (flagOf(oj, "ellipse", w, false)) o.shape = ObjectShape::Ellipse;
  else if (oj.contains("polygon")) o.shape = ObjectShape::Polygon;
  else if (oj.contains("polyline")) o.shape = ObjectShape::Polyline;
  else if (oj.contains("text")) o.shape = ObjectShape::Text;
  else if (oj.contains("gid")) o.shape = ObjectShape::Tile;
  if (o.shape == ObjectShape::Tile) {
    const json& g = oj["gid"];
    if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<std::int64_t>() >= 0)) w.fail("\"gid\" must be a tile id");
    o.gid = static_cast<std::uint32_t>(g.get<std::uint64_t>()) & kGidMask;
  }
  if (o.width < 0 || o.height < 0) w.fail("the size must not be negative");
  o.properties = parseProperties(oj, w);
  return o;
}

// Parses one layer and, for a group, its children by calling itself. A layer Walls in a top-level
// group Ground gets the path "Ground/Walls". visible is the layer's own flag: a hidden group does
// not change its children's.
Layer parseLayer(const json& lj, const std::string& file, const std::string& parentPath, int mapW, int mapH, int depth, NamedFiles& files) {
  const Where top{file, parentPath.empty() ? "map" : "layer " + inQuotes(parentPath)};
  if (!lj.is_object()) top.fail("each layer must be a JSON object");
  Layer l;
  l.name = textOf(lj, "name", top, "");
  l.path = parentPath.empty() ? l.name : parentPath + "/" + l.name;
  const Where w{file, "layer " + inQuotes(l.path)};
  // Limits the recursion. Top layers have depth 0, so a layer inside 32 groups still loads and one
  // inside 33 does not.
  if (depth > 32) w.fail("groups nest too deep");
  l.id = intOf(lj, "id", w, 0);
  l.visible = flagOf(lj, "visible", w, true);
  l.properties = parseProperties(lj, w);
  const std::string type = textOf(lj, "type", w);
  if (type == "tilelayer") {
    l.kind = Layer::Kind::Tiles;
    l.width = intOf(lj, "width", w);
    l.height = intOf(lj, "height", w);
    // The equality also carries loadMap's size limits over to the layer, before parseCells
    // reserves memory for it.
    if (l.width != mapW || l.height != mapH)
      w.fail("the layer is " + std::to_string(l.width) + "×" + std::to_string(l.height) + " tiles; the map is " + std::to_string(mapW) + "×" +
             std::to_string(mapH));
    l.gids = parseCells(lj, w, static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height));
  } else if (type == "objectgroup") {
    l.kind = Layer::Kind::Objects;
    if (const json* objs = member(lj, "objects")) {
      if (!objs->is_array()) w.fail("\"objects\" must be a list");
      for (const json& oj : *objs) l.objects.push_back(parseObject(oj, file, w.place, files));
    }
  } else if (type == "group") {
    l.kind = Layer::Kind::Group;
    if (const json* subs = member(lj, "layers")) {
      if (!subs->is_array()) w.fail("\"layers\" must be a list");
      for (const json& sj : *subs) l.layers.push_back(parseLayer(sj, file, l.path, mapW, mapH, depth + 1, files));
    }
  } else if (type == "imagelayer") {
    l.kind = Layer::Kind::Image;
  } else {
    w.fail("unknown layer type " + inQuotes(type));
  }
  return l;
}

// Adds a group before its children. The pointers lead into the given vectors, so they last only
// until one of those is changed or destroyed.
void collect(const std::vector<Layer>& layers, Layer::Kind kind, std::vector<const Layer*>& out) {
  for (const Layer& l : layers) {
    if (l.kind == kind) out.push_back(&l);
    if (l.kind == Layer::Kind::Group) collect(l.layers, kind, out);
  }
}
}  // namespace

// The match is exact and case-sensitive; of several equal names the first counts. The pointer
// leads into properties.
const Property* findProperty(const Properties& properties, std::string_view name) {
  for (const Property& p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

// The names are those parseProperties accepts. Without a default, a compiler can warn when an
// enumerator is added but not named here.
const char* typeName(PropertyType type) {
  switch (type) {
    case PropertyType::String: return "string";
    case PropertyType::Int: return "int";
    case PropertyType::Float: return "float";
    case PropertyType::Bool: return "bool";
    case PropertyType::Color: return "color";
    case PropertyType::Object: return "object";
    case PropertyType::File: return "file";
  }
  return "?";
}

const Tile* Tileset::tile(int id) const {
  auto it = tiles.find(id);
  return it == tiles.end() ? nullptr : &it->second;
}

// Relies on tilesets being sorted and free of overlaps, as loadMap leaves them. With first gids 1
// (100 tiles) and 101 (50 tiles), 105 gives the second tileset and id 4; 151 gives id 50, past its
// end, so an empty reference. Flip bits must be gone already, or the subtraction yields a wrong
// id. The result points into tilesets and lasts while that vector is unchanged.
Map::TileRef Map::tile(std::uint32_t gid) const {
  if (gid == 0) return {};
  const Tileset* owner = nullptr;
  for (const Tileset& t : tilesets)
    if (static_cast<std::uint32_t>(t.firstGid) <= gid) owner = &t;
  if (!owner) return {};
  const int id = static_cast<int>(gid - static_cast<std::uint32_t>(owner->firstGid));
  if (id >= owner->tileCount) return {};
  return {owner, id};
}

std::vector<const Layer*> Map::layersOf(Layer::Kind kind) const {
  std::vector<const Layer*> out;
  collect(layers, kind, out);
  return out;
}

Map loadMap(const std::filesystem::path& path, const std::filesystem::path& within) {
  Map m;
  m.file = path.string();
  const Assets files;  // no root: the paths given are used as they are
  const json doc = files.readJson(m.file);
  const Where w{m.file, "map"};
  if (!doc.is_object()) w.fail("a map file is a JSON object");
  if (doc.contains("type") && doc["type"] != "map") w.fail("this is not a map (\"type\" is not \"map\")");
  const std::string orientation = textOf(doc, "orientation", w, "orthogonal");
  if (orientation != "orthogonal") w.fail("orientation " + inQuotes(orientation) + " is not supported (only orthogonal)");
  if (flagOf(doc, "infinite", w, false)) w.fail("infinite maps are not supported; uncheck Infinite in Map > Map Properties");
  m.width = intOf(doc, "width", w);
  m.height = intOf(doc, "height", w);
  m.tileWidth = intOf(doc, "tilewidth", w);
  m.tileHeight = intOf(doc, "tileheight", w);
  if (m.width <= 0 || m.height <= 0) w.fail("the map must be at least one tile wide and high");
  if (m.width > kMaxMapSide || m.height > kMaxMapSide)
    w.fail("the map is " + std::to_string(m.width) + "×" + std::to_string(m.height) + " tiles; at most " + std::to_string(kMaxMapSide) + " a side");
  if (m.tileWidth <= 0 || m.tileHeight <= 0) w.fail("the tile size must be above zero");
  if (m.tileWidth > kMaxTilePixels || m.tileHeight > kMaxTilePixels)
    w.fail("the tile size must be at most " + std::to_string(kMaxTilePixels) + " pixels");
  m.properties = parseProperties(doc, w);
  NamedFiles named(path, within);

  if (const json* sets = member(doc, "tilesets")) {
    if (!sets->is_array()) w.fail("\"tilesets\" must be a list");
    for (const json& ref : *sets) {
      if (!ref.is_object()) w.fail("each tileset must be a JSON object");
      const int firstGid = intOf(ref, "firstgid", w);
      // 0 is the empty cell, so ids start at 1. An id above the mask could match no stored cell,
      // as their top bits are gone.
      if (firstGid < 1 || static_cast<std::uint32_t>(firstGid) > kGidMask) w.fail("\"firstgid\" must be a tile id from 1");
      if (ref.contains("source")) {
        const std::string source = textOf(ref, "source", w);
        const Where tw{m.file, "tileset " + source};
        // A map never makes the game read outside its folder (or the assets folder it is in).
        const std::filesystem::path tsPath = named.resolve(source, tw, "tileset");
        const std::string ext = tsPath.extension().string();
        if (ext == ".tsx" || ext == ".xml") tw.fail("XML tilesets are not supported; export the tileset as JSON (.tsj) and point the map at it");
        std::error_code ec;  // a name the file system refuses (too long, …) is a missing file, not a throw
        if (!std::filesystem::exists(tsPath, ec)) tw.fail("cannot open " + tsPath.string() + (ec ? " (" + ec.message() + ")" : ""));
        Tileset t = parseTileset(files.readJson(tsPath.string()), tsPath.string(), source, firstGid);
        t.source = source;
        m.tilesets.push_back(std::move(t));
      } else {
        const std::string label = inQuotes(textOf(ref, "name", w, ""));
        m.tilesets.push_back(parseTileset(ref, m.file, label, firstGid));
      }
    }
    // Map::tile and the neighbour check below need ascending order. A tileset at 1 with 100 tiles
    // may be followed by one at 101, while 100 would overlap. Writing i + 1 < size() also holds
    // for an empty list, where size() - 1 would wrap.
    std::sort(m.tilesets.begin(), m.tilesets.end(), [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 0; i + 1 < m.tilesets.size(); ++i)
      if (m.tilesets[i].firstGid + m.tilesets[i].tileCount > m.tilesets[i + 1].firstGid)
        w.fail("the tile ids of tilesets " + inQuotes(m.tilesets[i].name) + " and " + inQuotes(m.tilesets[i + 1].name) + " overlap");
  }

  // Unlike "tilesets", this list is required. A map without tilesets can still load if its cells
  // are all 0.
  const json* layers = member(doc, "layers");
  if (!layers || !layers->is_array()) w.fail("\"layers\" must be a list");
  for (const json& lj : *layers) m.layers.push_back(parseLayer(lj, m.file, "", m.width, m.height, 0, named));

  // Every placed tile must belong to a tileset: a map whose tileset lost tiles would otherwise
  // come out with holes nobody drew.
  for (const Layer* l : m.layersOf(Layer::Kind::Tiles))
    for (std::size_t i = 0; i < l->gids.size(); ++i)
      if (l->gids[i] != 0 && !m.tile(l->gids[i]).tileset)
        throw DataError(m.file, "layer " + inQuotes(l->path),
                        "cell (" + std::to_string(i % static_cast<std::size_t>(l->width)) + ", " +
                            std::to_string(i / static_cast<std::size_t>(l->width)) + ") holds tile id " + std::to_string(l->gids[i]) +
                            ", which is in no tileset");
  return m;
}

}  // namespace platform::tiled
