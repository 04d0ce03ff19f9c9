// SPDX-License-Identifier: MIT
#pragma once
// The worlds a level map may name: the looks the game's levels are drawn in.
#include <span>
#include <string_view>

#include "platform/base/Math.h"

namespace level {

/// A world: the look a level is drawn in, named by the map property "world". Its name goes to the
/// level camera's Camera.scenery (the background and terrain pictures draw it), its sky colour to
/// Camera.background.
struct World {
  std::string_view name;
  platform::Color sky;
};

/// Every world, in the order the levels go through them (easy 1–10, easy 11–20, normal 1–10,
/// normal 11–20).
std::span<const World> worlds();

/// The world of that name, or nullptr.
const World* findWorld(std::string_view name);

}  // namespace level
