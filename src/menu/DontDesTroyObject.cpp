// SPDX-License-Identifier: MIT
#include "menu/DontDesTroyObject.h"

#include "platform/core/GameObject.h"

void DontDesTroyObject::describe(platform::TypeBuilder<DontDesTroyObject>&) {}

void DontDesTroyObject::onCreate() { gameObject().setSurvivesSceneLoad(true); }
