// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace fuzz {

/// A folder of this process's own for the files a target writes (removed at exit).
const std::filesystem::path& workDir();
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);
/// The input split at the first line that is exactly `marker` (the second part empty without one).
std::pair<std::string, std::string> splitAt(std::string_view input, std::string_view marker);
/// An engine with the game registered and the game's own assets (or another assets folder).
std::unique_ptr<platform::Engine> makeEngine(const std::filesystem::path& assets = EF_SOURCE_ASSETS);
/// An assets folder in workDir() that links to every entry of the game's assets, so a target can
/// add files of its own (such as kOwnTemplate) beside them.
const std::filesystem::path& assetsWithOwnFiles();
/// The template file a scene input names as "fuzz-template.json".
inline constexpr const char* kOwnTemplate = "fuzz-template.json";
/// Runs n headless frames.
void frames(platform::Engine& engine, int n);
/// Reports a broken promise and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
