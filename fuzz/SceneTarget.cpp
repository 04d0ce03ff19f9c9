#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace fuzz {

int sceneFile(const std::uint8_t* data, std::size_t size) {
  auto [scene, templ] = splitAt(std::string_view(reinterpret_cast<const char*>(data), size), "@@TEMPLATE@@");
  const auto templateFile = workDir() / "template.json";
  for (std::size_t at = scene.find("@T"); at != std::string::npos; at = scene.find("@T", at + 1))
    scene.replace(at, 2, templateFile.string());
  writeFile(templateFile, templ);
  writeFile(workDir() / "scene.json", scene);
  // A fresh engine each time: its asset cache must not keep the last input's template.
  auto engine = makeEngine();
  if (!engine->loadSceneNow((workDir() / "scene.json").string())) frames(*engine, 3);
  return 0;
}

}  // namespace fuzz
