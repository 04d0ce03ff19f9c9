// SPDX-License-Identifier: MIT
#include "platform/data/SceneList.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/DataError.h"

namespace platform {

SceneList SceneList::fromJson(const nlohmann::json& j, const std::string& file) {
  if (!j.is_array()) throw DataError(file, "", "expected a list of {\"index\", \"name\", \"file\"}");
  SceneList list;
  std::set<int> indexes;
  std::set<std::string> names;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    // Appended, not `"[" + to_string(i)`: GCC 12 at -O3 warns falsely on that form (stringop-overflow).
    std::string place = "[";
    place += std::to_string(i);
    place += ']';
    if (!e.is_object()) throw DataError(file, place, "expected {\"index\", \"name\", \"file\"}");
    for (auto& [k, v] : e.items())
      if (k != "index" && k != "name" && k != "file") throw DataError(file, place, "unknown key \"" + k + "\"");
    if (!e.contains("index") || !e["index"].is_number_integer() || e["index"].get<int>() < 0)
      throw DataError(file, place, "\"index\" must be a whole number from 0 up");
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
      throw DataError(file, place, "\"name\" must be a text");
    if (!e.contains("file") || !e["file"].is_string()) throw DataError(file, place, "\"file\" must be a text");
    Entry en{e["index"].get<int>(), e["name"].get<std::string>(), e["file"].get<std::string>()};
    if (!indexes.insert(en.index).second) throw DataError(file, place, "index " + std::to_string(en.index) + " is used twice");
    if (!names.insert(en.name).second) throw DataError(file, place, "name \"" + en.name + "\" is used twice");
    list.entries_.push_back(en);
  }
  return list;
}

const SceneList::Entry* SceneList::byIndex(int index) const {
  for (auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

const SceneList::Entry* SceneList::byName(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace platform
