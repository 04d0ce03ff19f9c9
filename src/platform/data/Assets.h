// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

/// A reusable object template: the JSON of one object tree, from its own file.
class Prefab {
 public:
  Prefab(std::string file, std::shared_ptr<const nlohmann::json> root) : file_(std::move(file)), root_(std::move(root)) {}
  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return *root_; }
  const std::shared_ptr<const nlohmann::json>& rootData() const { return root_; }

 private:
  std::string file_;
  std::shared_ptr<const nlohmann::json> root_;
};

/// Data files under the assets folder, read once and cached. Errors are DataError lines.
class Assets {
 public:
  explicit Assets(std::filesystem::path root = {}) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  /// A path relative to the assets folder (absolute paths are kept as they are).
  std::filesystem::path resolve(const std::string& relative) const;
  /// Parses a JSON file (with line and column in the error).
  nlohmann::json readJson(const std::string& relative) const;
  /// Files named inside data files: only paths inside the assets folder (DataError otherwise), so
  /// a level or scene file can never make the game read a file elsewhere.
  std::shared_ptr<const Prefab> prefab(const std::string& relative);
  /// Whether `relative` is a relative path without "..": it cannot leave the folder it is read in.
  static bool staysInside(const std::string& relative);
  /// Throws DataError unless staysInside(relative).
  static void requireInside(const std::string& relative);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
};

}  // namespace platform
