// SPDX-License-Identifier: MIT
#pragma once
#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

/// The state of a run as one JSON object: scene, frame, time scale, every object, the class-wide
/// values, the settings and the log (see docs/automation.md).
nlohmann::ordered_json makeDump(platform::Engine& engine);
