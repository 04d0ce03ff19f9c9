// SPDX-License-Identifier: MIT
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace platform {
class Engine;
class SceneFormats;
namespace tiled {
struct Map;
}
}  // namespace platform

/// Levels drawn in the Tiled editor (docs/level-format.md): a map becomes the document of a scene
/// file — the shared level template moved into place, the terrain's outlines, the pools and one
/// template instance per map object — which the scene loader then builds like any scene file.
namespace level {

/// What a tileset tile is to the game, from its "kind" property; tiles without one are decoration.
enum class CellKind { Empty, Ground, Water, Fire, Black };

/// The shape of a cell's ground: a full square, or a ramp solid under its diagonal. The 45-degree
/// ramps rise one cell over one cell; the gentle (1:2) ones rise one cell over two, drawn as a low
/// half (bottom corner to the middle of the far side) and a high half (from there to the top).
enum class CellShape { None, Square, RampUpRight, RampUpLeft, GentleUpRightLow, GentleUpRightHigh, GentleUpLeftLow, GentleUpLeftHigh };

/// The closed outlines of the ground of a grid, in world units (a cell is 1 × 1; row 0 is the top
/// row, the grid's bottom-left corner is (0, 0)). Each outline winds counter-clockwise around
/// solid ground and clockwise around a cavity, so the solid side is on the left of every edge, as
/// one-sided chains want; collinear edges are merged. A ramp joins the ground beside it in one
/// outline, its diagonal an edge. Cells touching only at a corner are apart.
std::vector<std::vector<platform::Vec2>> solidOutlines(const std::vector<CellShape>& cells, int width, int height);

/// The same for square cells only (true: solid).
std::vector<std::vector<platform::Vec2>> solidOutlines(const std::vector<bool>& solid, int width, int height);

/// The scene document ({"objects": [ … ]}) of a parsed map. Throws platform::DataError naming the
/// map file and the map object, layer or tile at fault.
nlohmann::json sceneFromMap(platform::Engine& engine, const platform::tiled::Map& map);

/// Reads a map file (relative to the assets folder) and converts it.
nlohmann::json sceneFromMapFile(platform::Engine& engine, const std::string& file);

/// Makes scene-list entries whose file ends in ".tmj" load as levels (registerGame does, in the
/// engine's scene formats).
void registerLevelMaps(platform::SceneFormats& formats);

}  // namespace level
