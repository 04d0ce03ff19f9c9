// SPDX-License-Identifier: MIT
#include "menu/DDOL.h"

#include "platform/core/GameObject.h"

void DDOL::describe(platform::TypeBuilder<DDOL>&) {}

void DDOL::onCreate() { gameObject().setSurvivesSceneLoad(true); }
