// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Monkey.h"
#include "platform/backend/RunOptions.h"
#include "platform/engine/Engine.h"

/// Runs the frames without a window; the monkey (when there is one) plays on past a quit from a
/// fresh start until its frames are done. Then saves the screenshot and the level preview the
/// command line asks for. Returns the error line of a picture that could not be saved.
std::optional<std::string> runHeadless(platform::Engine& engine, const platform::RunOptions& run, const CommandLine& cl, Monkey* monkey);
