// SPDX-License-Identifier: MIT
#include "menu/LevelScenes.h"

#include <filesystem>

#include "platform/engine/Engine.h"

namespace LevelScenes {

bool available(const platform::Engine& engine, int sceneIndex) {
  const platform::SceneList::Entry* entry = engine.sceneList().byIndex(sceneIndex);
  return entry && std::filesystem::path(entry->file).extension() == ".tmj";
}

}  // namespace LevelScenes
