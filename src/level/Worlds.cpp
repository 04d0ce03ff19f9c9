// SPDX-License-Identifier: MIT
#include "level/Worlds.h"

#include <array>

namespace level {

namespace {
// The art draws each name (src/art/World.cpp); the sky is the colour the look is laid over.
constexpr std::array<World, 4> kWorlds{{
    {"hills", {0x1b, 0x21, 0x40, 255}},
    {"canyon", {0x5a, 0x2c, 0x4a, 255}},
    {"cavern", {0x0e, 0x26, 0x2c, 255}},
    {"forge", {0x2a, 0x10, 0x0e, 255}},
}};
}  // namespace

std::span<const World> worlds() { return kWorlds; }

const World* findWorld(std::string_view name) {
  for (const World& w : kWorlds)
    if (w.name == name) return &w;
  return nullptr;
}

}  // namespace level
