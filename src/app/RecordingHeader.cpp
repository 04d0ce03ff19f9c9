// SPDX-License-Identifier: MIT
#include "app/RecordingHeader.h"

#include <ctime>

std::vector<std::string> recordingHeader(platform::Engine& engine, const CommandLine& cl, const std::string& host,
                                         const std::filesystem::path& settings) {
  char date[64] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  const platform::Scene& scene = engine.scene();
  std::vector<std::string> header{
      std::string("Ember & Frost play recorded with --record on ") + date,
      "scene: " + scene.name() + " (index " + std::to_string(scene.index()) + ", " + scene.file() + ")" +
          (cl.scene.empty() ? ": the game from its start" : ""),
      "seed " + std::to_string(cl.seed) + ", host " + host +
          (host == "desktop" ? " (its answers are host lines here for the replay's scripted host; its advert and video panels are not in a replay)"
                             : ""),
      "replay: emberfrost --headless" + (cl.scene.empty() ? std::string() : " --scene " + cl.scene) + " --frames K --input " + cl.record +
          (cl.seedGiven ? " --seed " + std::to_string(cl.seed) : std::string()),
  };
  if (!settings.empty())
    header.push_back("settings at the start from " + settings.string() + " (the menu shows the progress and language kept there)");
  return header;
}
