// SPDX-License-Identifier: MIT
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The numbered scenes of the game, from one data file: [{"index", "name", "file"}, …].
class SceneList {
 public:
  struct Entry {
    int index = -1;
    std::string name;
    std::string file;  ///< relative to the assets folder
  };
  /// Reads the list; throws DataError naming the file and the entry.
  static SceneList fromJson(const nlohmann::json& j, const std::string& file);
  const Entry* byIndex(int index) const;
  const Entry* byName(const std::string& name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
