#pragma once
#include <filesystem>

namespace platform {
class Engine;
}

/// Makes the game's behaviours creatable from scene files and registers their class-wide values.
void registerGame(platform::Engine& engine);

/// The assets folder: $EMBERFROST_ASSETS, else assets/ next to the executable's share folder, else
/// the source tree's assets/.
std::filesystem::path findAssets(const char* argv0);
