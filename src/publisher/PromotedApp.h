// SPDX-License-Identifier: MIT
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "platform/core/TypeInfo.h"

/// A promoted app's profile: its Android package name and the picture of its icon.
struct PromotedApp {
  std::string _package;
  std::string _sprite;
};

/// The profiles of the three cross-promotion panels (Type1Control, Type2Control, Type3Control).
struct Obj : PromotedApp {};
struct Obj1 : PromotedApp {};
struct Obj2 : PromotedApp {};

namespace promoted {
/// Reads {"_package": TEXT, "_sprite": TEXT}; throws std::invalid_argument otherwise.
void load(PromotedApp& app, const nlohmann::json& j);
}  // namespace promoted

template <class M>
struct platform::FieldCodec<M, std::enable_if_t<std::is_base_of_v<PromotedApp, M>>> {
  static void load(M& m, const nlohmann::json& j, FieldLoadContext&) { promoted::load(m, j); }
};
