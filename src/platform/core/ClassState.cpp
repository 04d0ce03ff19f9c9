// SPDX-License-Identifier: MIT
#include "platform/core/ClassState.h"

#include <nlohmann/json.hpp>

namespace platform {

ClassState::Registry& ClassState::registry() {
  static Registry r;
  return r;
}

void ClassState::value(const std::string& key, std::function<Value()> read) { registry().values[key] = std::move(read); }
void ClassState::reset(std::function<void()> restore) { registry().resets.push_back(std::move(restore)); }

ClassState::Saved ClassState::save() {
  Saved saved;
  for (auto& k : registry().keeps) saved.restores_.push_back(k());
  return saved;
}

void ClassState::resetAll() {
  for (auto& r : registry().resets) r();
}

nlohmann::json ClassState::dump() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [k, read] : registry().values) out[k] = std::visit([](auto&& v) { return nlohmann::json(v); }, read());
  return out;
}

}  // namespace platform
