// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace fuzz {

int tiledMap(const std::uint8_t* data, std::size_t size) {
  const auto [map, tileset] = splitAt(std::string_view(reinterpret_cast<const char*>(data), size), "@@TILESET@@");
  writeFile(workDir() / "map.tmj", map);
  writeFile(workDir() / "terrain.tsj", tileset);
  auto engine = makeEngine();
  if (!engine->loadSceneNow((workDir() / "map.tmj").string())) frames(*engine, 5);
  return 0;
}

}  // namespace fuzz
