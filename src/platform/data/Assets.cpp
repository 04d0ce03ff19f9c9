// SPDX-License-Identifier: MIT
#include "platform/data/Assets.h"

#include <nlohmann/json.hpp>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"

namespace platform {

std::filesystem::path Assets::resolve(const std::string& relative) const {
  std::filesystem::path p(relative);
  return p.is_absolute() || root_.empty() ? p : root_ / p;
}

nlohmann::json Assets::readJson(const std::string& relative) const { return readJsonFile(resolve(relative)); }

bool Assets::staysInside(const std::string& relative) {
  const std::filesystem::path p(relative);
  for (const auto& part : p)
    if (part == "..") return false;
  return !relative.empty() && !p.is_absolute();
}

void Assets::requireInside(const std::string& relative) {
  if (!staysInside(relative))
    throw DataError(relative, "", "a data file names another by a path inside the assets folder (no leading \"/\", no \"..\")");
}

std::shared_ptr<const Prefab> Assets::prefab(const std::string& relative) {
  // Only paths that passed the check are cached, so a cached one needs no second check.
  auto it = prefabs_.find(relative);
  if (it != prefabs_.end()) return it->second;
  requireInside(relative);
  auto p = std::make_shared<const Prefab>(resolve(relative).string(), std::make_shared<const nlohmann::json>(readJson(relative)));
  prefabs_[relative] = p;
  return p;
}

}  // namespace platform
