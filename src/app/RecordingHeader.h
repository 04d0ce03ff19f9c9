// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"

/// The header of a recording made with --record: what was played, when, with which seed and host,
/// and the command that replays it.
std::vector<std::string> recordingHeader(platform::Engine& engine, const CommandLine& cl, const std::string& host,
                                         const std::filesystem::path& settings);
