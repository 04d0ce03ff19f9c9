// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace fuzz {

int sceneFile(const std::uint8_t* data, std::size_t size) {
  const auto [scene, templ] = splitAt(std::string_view(reinterpret_cast<const char*>(data), size), "@@TEMPLATE@@");
  // The template lies in an assets folder of the target's own that holds the game's assets too.
  writeFile(assetsWithOwnFiles() / kOwnTemplate, templ);
  writeFile(workDir() / "scene.json", scene);
  // A fresh engine each time: its asset cache must not keep the last input's template.
  auto engine = makeEngine(assetsWithOwnFiles());
  if (!engine->loadSceneNow((workDir() / "scene.json").string())) frames(*engine, 3);
  return 0;
}

}  // namespace fuzz
