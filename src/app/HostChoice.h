// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"

/// The host the game talks to in this run, and its name for the recording's header.
struct ChosenHost {
  std::string name;  ///< "desktop", "desktop-ads" (the desktop host with the phone's panels) or "script"
  std::unique_ptr<platform::HostTransport> transport;
};

/// The host the command line asks for (--host, --host-config); unasked, the desktop host in a
/// window (no adverts, rewarded offers granted at once; "desktop-ads" shows the phone's advert and
/// video panels instead) and the scripted host headless or while recording (the panels would take
/// taps that a headless replay does not see). A desktop host config that does not read is logged
/// and its defaults used.
ChosenHost chooseHost(platform::Engine& engine, const CommandLine& cl, bool headless, const std::filesystem::path& assets);
