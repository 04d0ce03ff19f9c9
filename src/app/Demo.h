#pragma once
#include <filesystem>
#include <ostream>

/// The scene a run starts in when none is named.
inline constexpr const char* kDefaultStartScene = "sandbox";

/// Plays a short scripted run of the sandbox with no window and tells what happened.
int runDemo(const std::filesystem::path& assets, std::ostream& out);
