// SPDX-License-Identifier: MIT
#pragma once
#include <string_view>

/// The game's version: the project's version from CMake, with where the git tree is since its tag
/// (packaging/Version.cmake writes it at build time).
std::string_view gameVersion();
