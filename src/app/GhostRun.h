// SPDX-License-Identifier: MIT
#pragma once
#include "level/GhostReplay.h"

/// Plays the solution of the scene at `sceneIndex` in an engine of its own, made like the game's
/// (same assets, settings in memory, the headless frame time, seed 1 as the solutions were
/// recorded with), from the level's start until both characters are through the door and a second
/// more, or until the solution's last event and three seconds more. The running game's class-wide
/// values are saved first and put back after, so its level goes on as it was.
GhostReplay playSolution(platform::Engine& game, int sceneIndex);
