// SPDX-License-Identifier: MIT
#pragma once

namespace platform {
class Engine;
}

namespace LevelScenes {

/// Whether the build holds a playable level at a scene index: the scene list names a level map
/// (a Tiled .tmj file) there. The menu offers more levels than the build may hold, and a slot past
/// the last level can hold a scene that is no level (the developers' sandbox).
bool available(const platform::Engine& engine, int sceneIndex);

}  // namespace LevelScenes
