// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class Engine;

/// Turns a file of another format (a level map, …) into the document a scene file holds,
/// {"objects": [ … ]}; it throws DataError for errors of its own.
using SceneConverter = std::function<nlohmann::json(Engine& engine, const std::string& file)>;

/// The scene file formats besides scene files, by the end of their names: the scene loader reads a
/// scene whose file name ends in a registered suffix through its converter. Each engine owns one
/// (Engine::sceneFormats()), empty when the engine is made; the game fills it in registerGame.
class SceneFormats {
 public:
  /// Registers (or replaces) the converter for names ending in `suffix` (".tmj").
  void add(const std::string& suffix, SceneConverter converter) { formats_[suffix] = std::move(converter); }
  /// The converter for that file name, or nullptr for a plain scene file.
  const SceneConverter* find(const std::string& file) const {
    for (auto& [suffix, convert] : formats_)
      if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) return &convert;
    return nullptr;
  }

 private:
  std::map<std::string, SceneConverter> formats_;
};

}  // namespace platform
