// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {
class Engine;
}

/// Makes the game's behaviours creatable from scene files and registers their class-wide values.
void registerGame(platform::Engine& engine);

/// Where the game looks for its assets when run from `exe`, in order: the installed assets
/// (EXE_DIR/../share/emberfrost/assets for the usual layout, relative so the install can move),
/// then assets/ next to the executable (the build tree links it to the source tree's assets).
std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& exe);

/// The assets folder: $EMBERFROST_ASSETS, else the first of assetCandidates() for this program
/// that holds scenes.json; nothing when there is none (`tried` then lists the folders looked in).
std::optional<std::filesystem::path> findAssets(const char* argv0, std::vector<std::filesystem::path>* tried = nullptr);
