// SPDX-License-Identifier: MIT
#include "level/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>

#include "level/Worlds.h"
#include "platform/base/DataError.h"
#include "platform/core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/tiled/TiledMap.h"

namespace level {

namespace {
using nlohmann::json;
using platform::DataError;
using platform::Vec2;
using platform::Vec3;
namespace tiled = platform::tiled;

const char* const kDefaultTemplate = "prefabs/level.json";
const char* const kMapTemplates = "prefabs/map/";
const char* const kPlaceType = "Place";
const char* const kCameraPath = "Main Camera";

// Pool geometry, in world units below / above the top of the pool's tiles.
constexpr float kSurfaceDrop = 0.1f;  // the liquid's surface lies this far below the tile top
// The deadly part is the drawn liquid: the trigger's top lies under the rim, so only a character
// whose foot has gone over the rim and down to the liquid is in it (standing on the rim, or
// jumping low over the pool, is not), and it stops this far short of each end, so a character
// standing on the ground at the rim (where it is revived after falling in) is not inside it.
constexpr float kTriggerInset = 0.15f;
constexpr float kMinTriggerWidth = 0.1f;
constexpr float kTriggerBelow = 0.1f;   // the trigger reaches this far under the surface…
constexpr float kTriggerAbove = 0.05f;  // …and this far above it, half-way up to the rim
constexpr float kTerrainFriction = 0.4f;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }
std::string objectPlace(const tiled::Object& o) { return "object " + std::to_string(o.id); }

// ------------------------------------------------------------------ cells

struct KindName {
  CellKind kind;
  const char* name;
};
// The names are the tags the characters' contact rules look for.
constexpr std::array<KindName, 4> kKinds{
    {{CellKind::Ground, "ground"}, {CellKind::Water, "watter"}, {CellKind::Fire, "Fire"}, {CellKind::Black, "black"}}};

const char* kindName(CellKind k) {
  for (auto& kn : kKinds)
    if (kn.kind == k) return kn.name;
  return "";
}

std::string tilesetLabel(const tiled::Tileset& t) { return t.source.empty() ? inQuotes(t.name) : t.source; }

struct SlopeName {
  CellShape shape;
  const char* name;
};
// The values of a ground tile's "slope" property; a tile without one is a full square.
constexpr std::array<SlopeName, 6> kSlopes{{{CellShape::RampUpRight, "up-right"},
                                            {CellShape::RampUpLeft, "up-left"},
                                            {CellShape::GentleUpRightLow, "gentle-up-right-low"},
                                            {CellShape::GentleUpRightHigh, "gentle-up-right-high"},
                                            {CellShape::GentleUpLeftLow, "gentle-up-left-low"},
                                            {CellShape::GentleUpLeftHigh, "gentle-up-left-high"}}};

/// What a tile or a cell is: its kind and, for ground, its shape.
struct Cell {
  CellKind kind = CellKind::Empty;
  CellShape shape = CellShape::None;
};

/// A tile's string property `name`, if it has one.
const std::string* stringProperty(const tiled::Tileset& ts, const tiled::Tile& tile, const char* name, const std::string& place) {
  const tiled::Property* p = tiled::findProperty(tile.properties, name);
  if (!p) return nullptr;
  const std::string* value = std::get_if<std::string>(&p->value);
  if (p->type != tiled::PropertyType::String || !value) throw DataError(ts.file, place, "property " + inQuotes(name) + " must be a string");
  return value;
}

/// The kind (and shape) of every tile of every tileset, checked once so that a misspelt kind is
/// reported even on a tile the map does not use yet.
std::map<std::pair<const tiled::Tileset*, int>, Cell> tileKinds(const tiled::Map& map) {
  std::map<std::pair<const tiled::Tileset*, int>, Cell> out;
  for (const tiled::Tileset& ts : map.tilesets)
    for (auto& [id, tile] : ts.tiles) {
      const std::string place = "tileset " + tilesetLabel(ts) + " tile " + std::to_string(id);
      const std::string* value = stringProperty(ts, tile, "kind", place);
      const std::string* slope = stringProperty(ts, tile, "slope", place);
      if (!value) {
        if (slope) throw DataError(ts.file, place, "property \"slope\" on a tile without a kind (only ground tiles slope)");
        continue;
      }
      Cell cell;
      for (auto& kn : kKinds)
        if (*value == kn.name) cell.kind = kn.kind;
      if (cell.kind == CellKind::Empty) throw DataError(ts.file, place, "unknown kind " + inQuotes(*value) + " (ground, watter, Fire or black)");
      if (cell.kind == CellKind::Ground) cell.shape = CellShape::Square;
      if (slope) {
        if (cell.kind != CellKind::Ground)
          throw DataError(ts.file, place, "property \"slope\" on a " + inQuotes(*value) + " tile (only ground tiles slope)");
        std::string known;
        cell.shape = CellShape::None;
        for (std::size_t i = 0; i < kSlopes.size(); ++i) {
          if (*slope == kSlopes[i].name) cell.shape = kSlopes[i].shape;
          known += (i == 0 ? "" : i + 1 == kSlopes.size() ? " or " : ", ") + std::string(kSlopes[i].name);
        }
        if (cell.shape == CellShape::None) throw DataError(ts.file, place, "unknown slope " + inQuotes(*slope) + " (" + known + ")");
      }
      out[{&ts, id}] = cell;
    }
  return out;
}

/// Whether a ground cell's side reaches the top of the cell (a pool beside it has a full rim).
bool fullSide(CellShape shape, bool right) {
  switch (shape) {
    case CellShape::Square: return true;
    case CellShape::RampUpRight:
    case CellShape::GentleUpRightHigh: return right;
    case CellShape::RampUpLeft:
    case CellShape::GentleUpLeftHigh: return !right;
    default: return false;
  }
}

/// The kind and shape of each cell, all tile layers together (row 0 at the top).
std::vector<Cell> cellKinds(const tiled::Map& map) {
  const auto kinds = tileKinds(map);
  std::vector<Cell> cells(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height));
  auto where = [&](std::size_t i) {
    return "cell (" + std::to_string(i % static_cast<std::size_t>(map.width)) + ", " + std::to_string(i / static_cast<std::size_t>(map.width)) + ")";
  };
  for (const tiled::Layer* layer : map.layersOf(tiled::Layer::Kind::Tiles))
    for (std::size_t i = 0; i < layer->gids.size(); ++i) {
      const auto ref = map.tile(layer->gids[i]);
      if (!ref.tileset) continue;
      auto it = kinds.find({ref.tileset, ref.id});
      if (it == kinds.end()) continue;  // decoration
      Cell& cell = cells[i];
      if (cell.kind != CellKind::Empty && cell.kind != it->second.kind)
        throw DataError(
            map.file, "layer " + inQuotes(layer->path),
            where(i) + " is both " + inQuotes(kindName(cell.kind)) + " and " + inQuotes(kindName(it->second.kind)) + " (one kind per cell)");
      // Ground over ground: a ramp drawn over a square (or another ramp) is the ramp last drawn.
      if (cell.kind == CellKind::Empty || it->second.shape != CellShape::Square) cell = it->second;
    }
  // A pool beside the low side of a ramp would have no rim there: its liquid would stand higher
  // than the ground it meets, a step in the middle of the slope.
  const int w = map.width;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].kind == CellKind::Empty || cells[i].kind == CellKind::Ground) continue;
    const int col = static_cast<int>(i % static_cast<std::size_t>(w));
    for (int side : {-1, 1}) {
      if (col + side < 0 || col + side >= w) continue;
      const Cell& n = cells[i + static_cast<std::size_t>(side)];
      if (n.kind == CellKind::Ground && !fullSide(n.shape, side < 0))
        throw DataError(map.file, where(i), "a pool beside the low side of a ramp has no rim there; put flat ground between them");
    }
  }
  return cells;
}

// ------------------------------------------------------------------ outlines

/// The corners of a cell's ground, counter-clockwise from the bottom-left, in half cells from the
/// cell's bottom-left corner (a cell is 2 × 2).
const std::vector<std::array<int, 2>>& cellPolygon(CellShape shape) {
  static const std::map<CellShape, std::vector<std::array<int, 2>>> kCorners{
      {CellShape::None, {}},
      {CellShape::Square, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {CellShape::RampUpRight, {{0, 0}, {2, 0}, {2, 2}}},
      {CellShape::RampUpLeft, {{0, 0}, {2, 0}, {0, 2}}},
      {CellShape::GentleUpRightLow, {{0, 0}, {2, 0}, {2, 1}}},
      {CellShape::GentleUpRightHigh, {{0, 0}, {2, 0}, {2, 2}, {0, 1}}},
      {CellShape::GentleUpLeftLow, {{0, 0}, {2, 0}, {0, 1}}},
      {CellShape::GentleUpLeftHigh, {{0, 0}, {2, 0}, {2, 1}, {0, 2}}},
  };
  return kCorners.at(shape);
}

// ------------------------------------------------------------------ the level template

/// An object of a template as the scene loader will build it: template instances inside it are
/// followed, so its components and children are those the built object will have.
struct TemplateNode {
  std::string name;
  Vec3 position;
  std::vector<std::string> components;
  std::vector<const json*> children;
};

class Converter {
 public:
  Converter(platform::Engine& engine, const tiled::Map& map) : engine_(engine), map_(map) {}
  json run();

 private:
  [[noreturn]] void fail(const std::string& place, const std::string& problem) const { throw DataError(map_.file, place, problem); }
  std::shared_ptr<const platform::Prefab> loadTemplate(const std::string& path, const std::string& place, const std::string& what);
  TemplateNode resolve(const json& object, const std::string& place, int depth);
  std::optional<TemplateNode> findInTemplate(const TemplateNode& root, const std::string& path, Vec3& parentOffset, const std::string& place);
  Vec2 toWorld(double px, double py) const {
    return {static_cast<float>(px / map_.tileWidth), static_cast<float>(map_.height - py / map_.tileHeight)};
  }
  Vec2 objectPosition(const tiled::Object& o) const;
  std::string fileValue(const std::string& written) const;
  json propertyValue(const tiled::Property& p, const std::string& place) const;
  /// Adds the object's properties to `components` ({Type: {field: value}}) of the target node.
  /// The node and every object below it, with their paths inside it (the node itself first, as "").
  std::vector<std::pair<std::string, TemplateNode>> subtree(const TemplateNode& root, const std::string& place);
  /// Adds the object's properties to `byPath` ({path inside the target: {Type: {field: value}}}).
  void applyProperties(const tiled::Properties& props, const TemplateNode& target, const std::string& targetName, const std::string& place,
                       json& byPath);
  void addTerrain(const std::vector<Cell>& cells, json& objects);
  void addPools(const std::vector<Cell>& cells, json& objects);
  void claimRootName(const std::string& name, const std::string& place);

  /// A map object with what it becomes: an object of the level template it places, or an instance
  /// of a map template.
  struct Placed {
    const tiled::Object* object;
    std::string templateFile;  // instances only
    TemplateNode node;
    Vec3 parentOffset;
  };
  /// The level template's path: the map's "template" property, else the shared one.
  std::string levelTemplatePath() const;
  /// Every map object with its name and node, named before any is placed so that object properties
  /// may point at any map object, before or after.
  std::vector<Placed> nameObjects(const TemplateNode& levelRoot, const std::string& templatePath);
  /// A Place object's changes to the level template go to `overrides`; an instance of a map
  /// template is returned as a scene object.
  std::optional<json> placeObject(const Placed& p, json& overrides);
  /// The map's "background" property, as the level camera's background.
  void applyBackground(const TemplateNode& levelRoot, json& overrides);
  /// The map's "world" property: the level camera's scenery and sky colour (a "background"
  /// property, applied after, still sets the colour).
  void applyWorld(const TemplateNode& levelRoot, json& overrides);
  /// The level template's camera, which the map properties `what` set.
  void requireCamera(const TemplateNode& levelRoot, const std::string& what);

  platform::Engine& engine_;
  const tiled::Map& map_;
  std::set<std::string> rootNames_;
  std::map<int, std::string> scenePathOf_;  // map object id -> path of the object made from it
};

std::shared_ptr<const platform::Prefab> Converter::loadTemplate(const std::string& path, const std::string& place, const std::string& what) {
  try {
    return engine_.assets().prefab(path);
  } catch (const DataError& e) {
    fail(place, what + " " + inQuotes(path) + ": " + e.what());
  }
}

TemplateNode Converter::resolve(const json& object, const std::string& place, int depth) {
  if (depth > 32) fail(place, "templates nest too deep (a template that includes itself?)");
  TemplateNode n;
  if (!object.is_object()) return n;  // the scene loader reports it with the template's file
  if (auto it = object.find("prefab"); it != object.end() && it->is_string())
    n = resolve(loadTemplate(it->get<std::string>(), place, "template")->root(), place, depth + 1);
  if (auto it = object.find("name"); it != object.end() && it->is_string()) n.name = it->get<std::string>();
  if (auto it = object.find("position"); it != object.end() && it->is_array() && it->size() >= 2) {
    auto num = [&](std::size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
    n.position = {num(0), num(1), it->size() > 2 ? num(2) : 0.0f};
  }
  if (auto it = object.find("components"); it != object.end() && it->is_array())
    for (const json& c : *it)
      if (c.is_object() && c.contains("type") && c["type"].is_string()) n.components.push_back(c["type"].get<std::string>());
  if (auto it = object.find("children"); it != object.end() && it->is_array())
    for (const json& c : *it) n.children.push_back(&c);
  return n;
}

std::optional<TemplateNode> Converter::findInTemplate(const TemplateNode& root, const std::string& path, Vec3& parentOffset,
                                                      const std::string& place) {
  TemplateNode at = root;
  parentOffset = {};
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string head = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    from = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (head.empty()) continue;
    std::optional<TemplateNode> next;
    for (const json* c : at.children) {
      TemplateNode child = resolve(*c, place, 1);
      if (child.name == head) {
        next = std::move(child);
        break;
      }
    }
    if (!next) return std::nullopt;
    parentOffset = parentOffset + at.position;
    at = std::move(*next);
  }
  return at;
}

Vec2 Converter::objectPosition(const tiled::Object& o) const {
  // Tiled turns an object clockwise (on screen, y down) about its (x, y) corner: the top-left of
  // a rectangle, the bottom-left of a tile object.
  double ax = 0, ay = 0;
  if (o.shape == tiled::ObjectShape::Tile) ax = o.width / 2, ay = -o.height / 2;
  else if (o.shape != tiled::ObjectShape::Point) ax = o.width / 2, ay = o.height / 2;
  const double r = o.rotation * std::numbers::pi / 180.0;
  const double cx = o.x + std::cos(r) * ax - std::sin(r) * ay;
  const double cy = o.y + std::sin(r) * ax + std::cos(r) * ay;
  return toWorld(cx, cy);
}

std::string Converter::fileValue(const std::string& written) const {
  // Tiled writes file properties relative to the map; the game's paths are relative to the assets.
  if (written.empty()) return written;
  namespace fs = std::filesystem;
  const fs::path full = fs::absolute(fs::path(map_.file).parent_path() / written).lexically_normal();
  const fs::path rel = full.lexically_relative(fs::absolute(engine_.assets().root()).lexically_normal());
  if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
  return full.string();
}

json Converter::propertyValue(const tiled::Property& p, const std::string& place) const {
  const std::string where = "property " + inQuotes(p.name);
  switch (p.type) {
    case tiled::PropertyType::Bool: return std::get<bool>(p.value);
    case tiled::PropertyType::Int: return std::get<int>(p.value);
    case tiled::PropertyType::Float: return std::get<double>(p.value);
    case tiled::PropertyType::String: return std::get<std::string>(p.value);
    case tiled::PropertyType::File: return fileValue(std::get<std::string>(p.value));
    case tiled::PropertyType::Color: {
      // Tiled writes "#aarrggbb" (or "#rrggbb"); scene files take "#rrggbbaa".
      const std::string& c = std::get<std::string>(p.value);
      if (c.size() == 7 && c[0] == '#') return c;
      if (c.size() == 9 && c[0] == '#') return "#" + c.substr(3) + c.substr(1, 2);
      fail(place, where + ": colour " + inQuotes(c) + " is not \"#aarrggbb\"");
    }
    case tiled::PropertyType::Object: {
      const int id = std::get<int>(p.value);
      if (id == 0) return nullptr;
      auto it = scenePathOf_.find(id);
      if (it == scenePathOf_.end()) fail(place, where + ": there is no map object with id " + std::to_string(id));
      return it->second;
    }
  }
  fail(place, where + ": unsupported type");
}

std::vector<std::pair<std::string, TemplateNode>> Converter::subtree(const TemplateNode& root, const std::string& place) {
  std::vector<std::pair<std::string, TemplateNode>> out{{"", root}};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::vector<const json*> children = out[i].second.children;  // copied: out grows below
    const std::string base = out[i].first;
    for (const json* c : children) {
      TemplateNode child = resolve(*c, place, 1);
      if (child.name.empty()) continue;
      out.push_back({base.empty() ? child.name : base + "/" + child.name, std::move(child)});
    }
  }
  return out;
}

void Converter::applyProperties(const tiled::Properties& props, const TemplateNode& target, const std::string& targetName, const std::string& place,
                                json& byPath) {
  // A property sets a field of the target's own components, or, when none of them has it, of
  // the one component below it that has it (a lever's gate, a thrower's snowball).
  const auto nodes = subtree(target, place);
  auto has = [&](const TemplateNode& n, const std::string& type) {
    return std::find(n.components.begin(), n.components.end(), type) != n.components.end();
  };
  auto declares = [&](const std::string& type, const std::string& field) {
    const platform::TypeInfo* info = engine_.types().find(type);
    return info && info->field(field);
  };
  std::map<std::tuple<std::string, std::string, std::string>, std::set<std::size_t>> setElements;  // lists set element by element
  for (const tiled::Property& p : props) {
    // An unset colour is written as "": nothing to set.
    if (p.type == tiled::PropertyType::Color && std::get<std::string>(p.value).empty()) continue;
    const std::string where = "property " + inQuotes(p.name);
    // "pos[2]" sets element 2 of the list field "pos" (Tiled has no list properties).
    std::string name = p.name;
    std::optional<std::size_t> element;
    if (const auto open = name.find('['); open != std::string::npos) {
      const std::string digits = name.substr(open + 1, name.size() - open - 2);
      if (name.back() != ']' || digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        fail(place, where + ": a list element is written FIELD[INDEX], as pos[0]");
      element = static_cast<std::size_t>(std::stoi(digits));
      name = name.substr(0, open);
    }
    std::string type, field;
    std::vector<std::pair<std::string, std::string>> declaring;  // (path, type)
    if (const auto dot = name.find('.'); dot != std::string::npos) {
      type = name.substr(0, dot);
      field = name.substr(dot + 1);
      if (has(nodes.front().second, type)) declaring.push_back({"", type});
      else
        for (std::size_t i = 1; i < nodes.size(); ++i)
          if (has(nodes[i].second, type)) declaring.push_back({nodes[i].first, type});
      if (declaring.empty()) fail(place, where + ": " + inQuotes(targetName) + " has no " + type);
      const platform::TypeInfo* info = engine_.types().find(type);
      if (info && !info->field(field)) fail(place, where + ": " + type + " has no field " + inQuotes(field));
    } else {
      field = name;
      for (const std::string& c : nodes.front().second.components)
        if (declares(c, field)) declaring.push_back({"", c});
      if (declaring.empty())
        for (std::size_t i = 1; i < nodes.size(); ++i)
          for (const std::string& c : nodes[i].second.components)
            if (declares(c, field)) declaring.push_back({nodes[i].first, c});
      if (declaring.empty()) fail(place, where + ": no component of " + inQuotes(targetName) + " has a field " + inQuotes(field));
    }
    if (declaring.size() > 1) {
      std::string all;
      for (auto& [path, t] : declaring) all += (all.empty() ? "" : ", ") + (path.empty() ? t : path + " " + t);
      if (declaring.front().first.empty() && declaring.back().first.empty())
        fail(place, where + ": several components of " + inQuotes(targetName) + " have it (" + all + "); name one as " + declaring.front().second +
                        "." + field);
      fail(place, where + ": several objects of " + inQuotes(targetName) + " have it (" + all + "); set it in the template");
    }
    const std::string& path = declaring.front().first;
    type = declaring.front().second;
    json& value = byPath[path][type][field];
    if (!element) {
      value = propertyValue(p, place);
      continue;
    }
    if (!value.is_array()) value = json::array();
    while (value.size() <= *element) value.push_back(nullptr);
    value[*element] = propertyValue(p, place);
    setElements[{path, type, field}].insert(*element);
  }
  for (auto& [list, set] : setElements)
    for (std::size_t i = 0; i < byPath[std::get<0>(list)][std::get<1>(list)][std::get<2>(list)].size(); ++i)
      if (!set.count(i))
        fail(place,
             "property " + inQuotes(std::get<2>(list) + "[" + std::to_string(i) + "]") + " is missing (list elements count from 0 without gaps)");
}

void Converter::claimRootName(const std::string& name, const std::string& place) {
  if (name.find('/') != std::string::npos) fail(place, "the name " + inQuotes(name) + " holds a \"/\"");
  if (!rootNames_.insert(name).second) fail(place, "another root object is already named " + inQuotes(name));
}

void Converter::addTerrain(const std::vector<Cell>& cells, json& objects) {
  std::vector<CellShape> shapes(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) shapes[i] = cells[i].shape;
  json colliders = json::array();
  for (const auto& outline : solidOutlines(shapes, map_.width, map_.height)) {
    json pts = json::array();
    for (Vec2 p : outline) pts.push_back({p.x, p.y});
    colliders.push_back({{"type", "EdgeCollider"}, {"points", pts}, {"loop", true}, {"friction", kTerrainFriction}});
  }
  objects.push_back({{"name", "Terrain"}, {"tag", "Ground"}, {"layer", 0}, {"components", colliders}});
}

void Converter::addPools(const std::vector<Cell>& cells, json& objects) {
  std::map<CellKind, int> count;
  for (int row = 0; row < map_.height; ++row)
    for (int col = 0; col < map_.width;) {
      const CellKind k = cells[static_cast<std::size_t>(row * map_.width + col)].kind;
      if (k == CellKind::Empty || k == CellKind::Ground) {
        ++col;
        continue;
      }
      int end = col;
      while (end < map_.width && cells[static_cast<std::size_t>(row * map_.width + end)].kind == k) ++end;
      const std::string kind = kindName(k);
      const std::string name = kind + "Pool_" + std::to_string(++count[k]);
      claimRootName(name, "map");
      const float width = static_cast<float>(end - col);
      const float bottom = static_cast<float>(map_.height - row - 1);
      const float depth = 1 - kSurfaceDrop;
      const float surface = bottom + depth;
      const Vec2 centre{static_cast<float>(col) + width / 2, bottom + depth / 2};
      const float triggerCentre = surface + (kTriggerAbove - kTriggerBelow) / 2;
      objects.push_back({{"name", name},
                         {"tag", kind},
                         {"layer", 0},
                         {"position", {centre.x, centre.y}},
                         {"components",
                          {{{"type", "BoxCollider"}, {"size", {width, depth}}},
                           {{"type", "BoxCollider"},
                            {"isTrigger", true},
                            {"size", {std::max(kMinTriggerWidth, width - 2 * kTriggerInset), kTriggerAbove + kTriggerBelow}},
                            {"offset", {0.0f, triggerCentre - centre.y}}},
                           {{"type", "Sprite"}, {"picture", "pool_" + kind}, {"size", {width, depth}}, {"order", 1}}}}});
      col = end;
    }
}

std::string Converter::levelTemplatePath() const {
  const tiled::Property* t = tiled::findProperty(map_.properties, "template");
  if (!t) return kDefaultTemplate;
  if (t->type == tiled::PropertyType::String) return std::get<std::string>(t->value);
  if (t->type == tiled::PropertyType::File) return fileValue(std::get<std::string>(t->value));
  fail("map", "property \"template\" must be a string (a path under the assets folder) or a file");
}

std::vector<Converter::Placed> Converter::nameObjects(const TemplateNode& levelRoot, const std::string& templatePath) {
  std::vector<Placed> placed;
  std::map<std::string, int> placeTargets;  // template path -> map object id
  for (const tiled::Layer* layer : map_.layersOf(tiled::Layer::Kind::Objects))
    for (const tiled::Object& o : layer->objects) {
      // A text object is the designer's note on the map: nothing of the level.
      if (o.shape == tiled::ObjectShape::Text) continue;
      const std::string place = objectPlace(o);
      if (o.shape == tiled::ObjectShape::Polygon || o.shape == tiled::ObjectShape::Polyline)
        fail(place, "polygons and polylines are not level objects; use a point or a rectangle");
      if (o.type.empty()) fail(place, "the object has no type: \"Place\" or a template name under prefabs/map/");
      if (scenePathOf_.count(o.id)) fail(place, "two map objects share this id");
      Placed p{&o, "", {}, {}};
      if (o.type == kPlaceType) {
        if (o.name.empty()) fail(place, "a Place object's name is the path of an object of the level template");
        auto node = findInTemplate(levelRoot, o.name, p.parentOffset, place);
        if (!node) fail(place, "the level template " + inQuotes(templatePath) + " has no object " + inQuotes(o.name));
        if (auto [it, fresh] = placeTargets.emplace(o.name, o.id); !fresh)
          fail(place, "object " + std::to_string(it->second) + " already places " + inQuotes(o.name));
        p.node = std::move(*node);
        scenePathOf_[o.id] = "Level/" + o.name;
      } else {
        if (o.type.find("..") != std::string::npos) fail(place, "type " + inQuotes(o.type) + " is not a template name");
        p.templateFile = kMapTemplates + o.type + ".json";
        try {
          p.node = resolve(engine_.assets().prefab(p.templateFile)->root(), place, 0);
        } catch (const DataError& e) {
          fail(place, "type " + inQuotes(o.type) + ": no usable template " + p.templateFile + " (" + e.what() + ")");
        }
        const std::string typeName = o.type.substr(o.type.rfind('/') + 1);  // npos + 1 == 0
        const std::string name = o.name.empty() ? typeName + "_" + std::to_string(o.id) : o.name;
        claimRootName(name, place);
        p.node.name = name;
        scenePathOf_[o.id] = name;
      }
      placed.push_back(std::move(p));
    }
  return placed;
}

std::optional<json> Converter::placeObject(const Placed& p, json& overrides) {
  const tiled::Object& o = *p.object;
  const std::string place = objectPlace(o);
  const Vec2 at = objectPosition(o);
  json byPath = json::object();
  if (o.type == kPlaceType) {
    json& change = overrides[o.name];
    change["position"] = {at.x - p.parentOffset.x, at.y - p.parentOffset.y, p.node.position.z};
    if (o.rotation != 0) change["rotation"] = -o.rotation;
    applyProperties(o.properties, p.node, o.name, place, byPath);
    for (auto& [path, components] : byPath.items()) overrides[path.empty() ? o.name : o.name + "/" + path]["components"] = components;
    return std::nullopt;
  }
  // A drawn rectangle sizes the template's box (trigger zones), its picture and a dead end's box;
  // properties may still set them.
  const bool drawn = o.shape != tiled::ObjectShape::Point && o.width > 0 && o.height > 0;
  const json size = {o.width / map_.tileWidth, o.height / map_.tileHeight};
  for (const char* sized : {"BoxCollider", "Sprite", "DeadEnd"})
    if (drawn && std::find(p.node.components.begin(), p.node.components.end(), sized) != p.node.components.end()) byPath[""][sized]["size"] = size;
  applyProperties(o.properties, p.node, p.node.name, place, byPath);
  json inst = {{"prefab", p.templateFile}, {"name", p.node.name}, {"origin", place}, {"position", {at.x, at.y, p.node.position.z}}};
  if (o.rotation != 0) inst["rotation"] = -o.rotation;
  for (auto& [path, components] : byPath.items()) inst["overrides"][path]["components"] = components;
  return inst;
}

void Converter::applyBackground(const TemplateNode& levelRoot, json& overrides) {
  const tiled::Property* bg = tiled::findProperty(map_.properties, "background");
  if (!bg) return;
  if (bg->type != tiled::PropertyType::Color) fail("map", "property \"background\" must be a color");
  if (std::get<std::string>(bg->value).empty()) return;
  requireCamera(levelRoot, "background");
  overrides[kCameraPath]["components"]["Camera"]["background"] = propertyValue(*bg, "map");
}

void Converter::requireCamera(const TemplateNode& levelRoot, const std::string& what) {
  Vec3 ignored;
  auto cam = findInTemplate(levelRoot, kCameraPath, ignored, "map");
  if (!cam || std::find(cam->components.begin(), cam->components.end(), "Camera") == cam->components.end())
    fail("map", "property " + inQuotes(what) + ": the level template has no \"Main Camera\" with a Camera");
}

void Converter::applyWorld(const TemplateNode& levelRoot, json& overrides) {
  const tiled::Property* p = tiled::findProperty(map_.properties, "world");
  if (!p) return;
  const std::string* name = std::get_if<std::string>(&p->value);
  if (p->type != tiled::PropertyType::String || !name) fail("map", "property \"world\" must be a string");
  const World* world = findWorld(*name);
  if (!world) {
    std::string known;
    for (std::size_t i = 0; i < worlds().size(); ++i)
      known += (i == 0 ? "" : i + 1 == worlds().size() ? " or " : ", ") + std::string(worlds()[i].name);
    fail("map", "property \"world\": unknown world " + inQuotes(*name) + " (" + known + ")");
  }
  requireCamera(levelRoot, "world");
  char sky[10];
  std::snprintf(sky, sizeof sky, "#%02x%02x%02x%02x", world->sky.r, world->sky.g, world->sky.b, world->sky.a);
  json& camera = overrides[kCameraPath]["components"]["Camera"];
  camera["scenery"] = std::string(world->name);
  camera["background"] = sky;
}

json Converter::run() {
  const std::vector<Cell> cells = cellKinds(map_);
  const std::string templatePath = levelTemplatePath();
  const TemplateNode levelRoot = resolve(loadTemplate(templatePath, "map", "level template")->root(), "map", 0);
  // Pools first: a map object that takes a pool's name is the one reported.
  rootNames_ = {"Level", "Terrain"};
  json pools = json::array();
  addPools(cells, pools);

  json overrides = json::object();
  std::vector<json> instances;
  for (const Placed& p : nameObjects(levelRoot, templatePath))
    if (std::optional<json> instance = placeObject(p, overrides)) instances.push_back(std::move(*instance));
  applyWorld(levelRoot, overrides);
  applyBackground(levelRoot, overrides);

  json objects = json::array();
  json level = {{"prefab", templatePath}, {"name", "Level"}};
  if (!overrides.empty()) level["overrides"] = overrides;
  objects.push_back(level);
  addTerrain(cells, objects);
  for (json& p : pools) objects.push_back(std::move(p));
  for (json& i : instances) objects.push_back(std::move(i));
  return {{"objects", objects}};
}

}  // namespace

std::vector<std::vector<Vec2>> solidOutlines(const std::vector<CellShape>& cells, int width, int height) {
  // Points lie on a lattice of half cells, (x, y) with y up: cell (col, row) spans x 2col..2col+2
  // and y 2(height-row-1)..2(height-row). Every side of every cell's polygon is cut into primitive
  // steps (no lattice point between their ends); a step meeting its reverse from the neighbouring
  // cell is inside the ground and goes, what is left are the outlines, with the cell on the left.
  const int stride = 2 * width + 1;
  using Step = std::array<int, 2>;
  std::vector<std::vector<Step>> out(static_cast<std::size_t>(stride * (2 * height + 1)));
  auto slot = [&](int x, int y) -> std::vector<Step>& { return out[static_cast<std::size_t>(y * stride + x)]; };
  auto addStep = [&](int x, int y, Step s) {
    auto& back = slot(x + s[0], y + s[1]);
    if (auto it = std::find(back.begin(), back.end(), Step{-s[0], -s[1]}); it != back.end()) {
      back.erase(it);
      return;
    }
    slot(x, y).push_back(s);
  };
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const auto& corners = cellPolygon(cells[static_cast<std::size_t>(row * width + col)]);
      const int ox = 2 * col, oy = 2 * (height - row - 1);
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [ax, ay] = corners[i];
        const auto [bx, by] = corners[(i + 1) % corners.size()];
        const int n = std::gcd(std::abs(bx - ax), std::abs(by - ay));
        const Step s{(bx - ax) / n, (by - ay) / n};
        for (int k = 0; k < n; ++k) addStep(ox + ax + k * s[0], oy + ay + k * s[1], s);
      }
    }

  // Square cells' sides start in this order at a point (top, left side, bottom, right side).
  constexpr std::array<Step, 4> kFirst{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
  auto rank = [&](Step s) { return static_cast<int>(std::find(kFirst.begin(), kFirst.end(), s) - kFirst.begin()); };
  std::vector<std::vector<Vec2>> loops;
  auto trace = [&](int x, int y, Step first) {
    std::vector<std::pair<std::array<int, 2>, Step>> walk;  // point, step leaving it
    int cx = x, cy = y;
    Step step = first;
    while (true) {
      auto& here = slot(cx, cy);
      here.erase(std::find(here.begin(), here.end(), step));
      walk.push_back({{cx, cy}, step});
      cx += step[0];
      cy += step[1];
      if (cx == x && cy == y) break;
      // Where two steps leave a point (cells meeting at a corner), the one turning most to the
      // left keeps to the cell just passed, so such cells stay apart.
      const auto& next = slot(cx, cy);
      if (next.empty()) break;  // cannot happen: every point has as many steps in as out
      auto turn = [&](Step s) {
        return std::atan2(static_cast<double>(step[0] * s[1] - step[1] * s[0]), static_cast<double>(step[0] * s[0] + step[1] * s[1]));
      };
      step = *std::max_element(next.begin(), next.end(), [&](Step p, Step q) { return turn(p) < turn(q); });
    }
    std::vector<Vec2> loop;
    for (std::size_t i = 0; i < walk.size(); ++i)
      if (walk[(i + walk.size() - 1) % walk.size()].second != walk[i].second)  // a corner; points along a straight run are dropped
        loop.push_back({static_cast<float>(walk[i].first[0]) / 2, static_cast<float>(walk[i].first[1]) / 2});
    loops.push_back(std::move(loop));
  };
  // Start on cell corners first, top sides first, scanning from the top row: loops come out in a
  // stable order (every outline has a cell corner; the second pass only sweeps up).
  for (int pass : {0, 1})
    for (int y = 2 * height; y >= 0; --y)
      for (int x = 0; x <= 2 * width; ++x) {
        if (pass == 0 && (x % 2 || y % 2)) continue;
        while (!slot(x, y).empty()) {
          const auto& here = slot(x, y);
          trace(x, y, *std::min_element(here.begin(), here.end(), [&](Step p, Step q) { return rank(p) < rank(q); }));
        }
      }
  return loops;
}

std::vector<std::vector<Vec2>> solidOutlines(const std::vector<bool>& solid, int width, int height) {
  std::vector<CellShape> cells(solid.size());
  for (std::size_t i = 0; i < solid.size(); ++i) cells[i] = solid[i] ? CellShape::Square : CellShape::None;
  return solidOutlines(cells, width, height);
}

json sceneFromMap(platform::Engine& engine, const tiled::Map& map) { return Converter(engine, map).run(); }

json sceneFromMapFile(platform::Engine& engine, const std::string& file) {
  return sceneFromMap(engine, tiled::loadMap(engine.assets().resolve(file), engine.assets().root()));
}

void registerLevelMaps(platform::SceneFormats& formats) { formats.add(".tmj", &sceneFromMapFile); }

}  // namespace level
