// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <ostream>

/// The scene a run starts in when none is named: the splash page.
inline constexpr const char* kDefaultStartScene = "splash";

/// Goes from the splash page through the menu to the first level and plays it to its win with no
/// window, telling what happens as it happens.
int runDemo(const std::filesystem::path& assets, std::ostream& out);
