// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"

/// A level preview: the whole of the current scene's world in one PNG, without the UI.
namespace preview {

/// Pixels a world unit (a map tile) when no width is asked for.
constexpr int kPixelsPerUnit = 32;

/// The world rectangle a preview shows: a map level's whole map, (0, 0) to (width, height) in
/// tiles; a scene file's drawn extent (its colliders and sprites). Nothing for an empty scene;
/// a map that cannot be read throws its DataError.
struct Area {
  platform::Vec2 low, high;
};
std::optional<Area> areaOf(platform::Engine& engine);

/// Saves the preview of the current scene, `width` pixels wide (0: kPixelsPerUnit a unit), as tall
/// as the area's aspect asks. Returns the error line, or nothing when it was saved.
std::optional<std::string> save(platform::Engine& engine, const std::filesystem::path& file, int width);

}  // namespace preview
