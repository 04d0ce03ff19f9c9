/*
 * Marks its object, on creation, to survive scene loads.
 */
#include "menu/DDOL.h"

#include "platform/GameObject.h"

void DDOL::describe(platform::TypeBuilder<DDOL>&) {}

void DDOL::onCreate() { gameObject().setSurvivesSceneLoad(true); }
