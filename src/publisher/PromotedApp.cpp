// SPDX-License-Identifier: MIT
#include "publisher/PromotedApp.h"

#include <nlohmann/json.hpp>

namespace promoted {
void load(PromotedApp& app, const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("expected a profile {\"_package\": TEXT, \"_sprite\": TEXT}");
  for (const auto& [key, value] : j.items()) {
    if (key != "_package" && key != "_sprite") throw std::invalid_argument("unknown key \"" + key + "\" in a profile");
    if (!value.is_string()) throw std::invalid_argument("profile " + key + ": expected a text");
  }
  // A missing key gives an empty text, so {} is accepted.
  app._package = j.value("_package", "");
  app._sprite = j.value("_sprite", "");
}
}  // namespace promoted
