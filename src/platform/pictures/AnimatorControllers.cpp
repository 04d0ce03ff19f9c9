// SPDX-License-Identifier: MIT
#include "platform/pictures/AnimatorControllers.h"

#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/pictures/AnimatorController.h"

namespace platform {

std::shared_ptr<const AnimatorController> AnimatorControllers::get(const std::string& relative) {
  // Only paths that passed the check are cached, so a cached one needs no second check.
  auto it = controllers_.find(relative);
  if (it != controllers_.end()) return it->second;
  Assets::requireInside(relative);
  auto c = AnimatorController::fromJson(assets_.readJson(relative), assets_.resolve(relative).string());
  controllers_[relative] = c;
  return c;
}

}  // namespace platform
