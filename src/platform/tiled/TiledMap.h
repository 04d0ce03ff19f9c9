// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::tiled {

/// Maps saved by the Tiled editor (its JSON format, as version 1.8 writes it: a .tmj map with its
/// tilesets in .tsj files beside it or embedded). Only what a game needs is kept: sizes, tile
/// layers, object layers, tilesets and custom properties. Every error is a DataError naming the
/// file and the place ("layer \"Terrain\"", "object 12", "tileset terrain.tsj tile 3").

enum class PropertyType { String, Int, Float, Bool, Color, Object, File };

/// A custom property. The value holds: bool (Bool), int (Int, and Object: a map object id, 0 for
/// none), double (Float), or the text as written (String, File, Color "#aarrggbb" / "#rrggbb" / "").
struct Property {
  std::string name;
  PropertyType type = PropertyType::String;
  std::variant<bool, int, double, std::string> value;
};
using Properties = std::vector<Property>;

/// The property of that name, or nullptr.
const Property* findProperty(const Properties& properties, std::string_view name);
/// The name Tiled uses for a property type ("string", "int", …).
const char* typeName(PropertyType type);

/// A tile of a tileset that has data of its own (a class or properties).
struct Tile {
  int id = 0;
  std::string type;  ///< "type" (1.8) or "class" (1.9 and later)
  Properties properties;
};

struct Tileset {
  int firstGid = 1;
  std::string name;
  std::string source;  ///< as written in the map ("" for an embedded tileset)
  std::string file;    ///< the file it was read from (the map's own file when embedded)
  int tileWidth = 0, tileHeight = 0, tileCount = 0, columns = 0;
  std::string image;
  Properties properties;
  std::map<int, Tile> tiles;  ///< by local id: only tiles with data of their own
  /// The tile's data, or nullptr when it has none.
  const Tile* tile(int id) const;
};

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Text, Tile };

/// A map object. Positions and sizes are in map pixels with y down, as Tiled keeps them.
struct Object {
  int id = 0;
  std::string name;
  std::string type;  ///< "type" (1.8) or "class" (1.9 and later)
  double x = 0, y = 0, width = 0, height = 0;
  double rotation = 0;  ///< degrees, clockwise on screen, about (x, y)
  ObjectShape shape = ObjectShape::Rectangle;
  bool visible = true;
  std::uint32_t gid = 0;  ///< tile objects only (flip bits removed)
  Properties properties;
};

struct Layer {
  enum class Kind { Tiles, Objects, Group, Image };
  Kind kind = Kind::Tiles;
  int id = 0;
  std::string name;
  std::string path;  ///< names of the enclosing groups and this layer, joined by "/"
  bool visible = true;
  Properties properties;
  // Tile layers: width × height global tile ids, row by row from the top; 0 is an empty cell.
  // The flip and rotation bits are removed.
  int width = 0, height = 0;
  std::vector<std::uint32_t> gids;
  // Object layers.
  std::vector<Object> objects;
  // Group layers.
  std::vector<Layer> layers;
};

struct Map {
  std::string file;
  int width = 0, height = 0;          ///< in tiles
  int tileWidth = 0, tileHeight = 0;  ///< in pixels
  Properties properties;
  std::vector<Tileset> tilesets;  ///< by first gid, ascending
  std::vector<Layer> layers;      ///< top level, in drawing order

  struct TileRef {
    const Tileset* tileset = nullptr;
    int id = 0;
  };
  /// The tileset and local id of a global tile id (nullptr tileset for 0 or an unknown id).
  TileRef tile(std::uint32_t gid) const;
  /// Every layer of a kind, groups searched depth first, in drawing order.
  std::vector<const Layer*> layersOf(Layer::Kind kind) const;
};

/// Reads a map and its tilesets and object templates (paths relative to the map file, as Tiled
/// writes them). They must lie in the map's folder or below it, or, for a map inside `within`
/// (the game's assets folder), anywhere inside `within` (a map in a subfolder names
/// "../terrain.tsj"). Objects placed from a template (JSON, .tj) come with the template's fields
/// under their own.
Map loadMap(const std::filesystem::path& file, const std::filesystem::path& within = {});

}  // namespace platform::tiled
