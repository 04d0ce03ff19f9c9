// SPDX-License-Identifier: MIT
#include "app/HostChoice.h"

#include <optional>

#include "publisher/hosts/DesktopHost.h"
#include "publisher/hosts/ScriptedHost.h"

ChosenHost chooseHost(platform::Engine& engine, const CommandLine& cl, bool headless, const std::filesystem::path& assets) {
  ChosenHost chosen;
  chosen.name = !cl.host.empty() ? cl.host : headless || !cl.record.empty() ? "script" : "desktop";
  if (chosen.name == "desktop" || chosen.name == "desktop-ads") {
    std::optional<std::string> configError;
    const std::filesystem::path configFile = !cl.hostConfig.empty() ? std::filesystem::path(cl.hostConfig) : assets / "host" / "desktop.json";
    DesktopHostConfig hostConfig = DesktopHostConfig::load(configFile, &configError);
    if (configError) engine.log().write(*configError);
    // The desktop build is a game: the phone's advert and video panels only when asked for.
    hostConfig.phonePanels = chosen.name == "desktop-ads";
    chosen.transport = std::make_unique<DesktopHost>(engine, std::move(hostConfig));
  } else {
    auto scripted = std::make_unique<ScriptedHost>(engine);
    scripted->keepCalls = false;
    chosen.transport = std::move(scripted);
  }
  return chosen;
}
