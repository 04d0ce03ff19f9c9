#pragma once
#include <filesystem>
#include <ostream>

/// The scene a run starts in when none is named: the first level, until the menus exist.
inline constexpr const char* kDefaultStartScene = "fixture-door";

/// Plays the first level to its win with no window, telling what happens as it happens.
int runDemo(const std::filesystem::path& assets, std::ostream& out);
