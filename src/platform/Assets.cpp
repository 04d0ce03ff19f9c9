#include "platform/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AnimatorController.h"
#include "platform/DataError.h"
#include "platform/JsonErrorPlace.h"

namespace platform {

std::filesystem::path Assets::resolve(const std::string& relative) const {
  std::filesystem::path p(relative);
  return p.is_absolute() || root_.empty() ? p : root_ / p;
}

nlohmann::json Assets::readJson(const std::string& relative) const {
  const auto path = resolve(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string(), "", "cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(path.string(), jsonErrorPlace(text, e.byte), "not valid JSON");
  }
}

std::shared_ptr<const AnimatorController> Assets::animatorController(const std::string& relative) {
  auto it = controllers_.find(relative);
  if (it != controllers_.end()) return it->second;
  auto c = AnimatorController::fromJson(readJson(relative), resolve(relative).string());
  controllers_[relative] = c;
  return c;
}

std::shared_ptr<const Prefab> Assets::prefab(const std::string& relative) {
  auto it = prefabs_.find(relative);
  if (it != prefabs_.end()) return it->second;
  auto p = std::make_shared<const Prefab>(resolve(relative).string(), std::make_shared<const nlohmann::json>(readJson(relative)));
  prefabs_[relative] = p;
  return p;
}

}  // namespace platform
