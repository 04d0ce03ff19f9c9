// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/Host.h"

namespace platform {
class Engine;
}

/// How the desktop stand-in host answers and what it shows.
struct DesktopHostConfig {
  std::string policy = "1";        ///< answer to SetPolicy ("-1" hides the entry)
  std::string moreGame = "1";      ///< answer to SetMoreGame
  std::string email = "20261222";  ///< answer to SetEmail: the account shown in the label
  std::string policyUrl = "https://example.com/emberfrost/privacy";
  std::string moreGameUrl = "https://example.com/emberfrost/more-games";
  /// Whether it plays the phone (--host desktop-ads): advert panels and a simulated video to
  /// watch. Off, it is a desktop game: no adverts, and every rewarded offer granted at once with
  /// a short "free on desktop" note.
  bool phonePanels = false;
  bool advertOverlay = true;  ///< with the phone's panels, "adverts": "overlay" shows a brief panel, "none" nothing
  float videoSeconds = 5;
  float advertSeconds = 2;

  /// Reads a config file; keys left out keep their defaults. On a bad file the result holds the
  /// defaults and `error` one line "FILE: KEY: problem".
  static DesktopHostConfig load(const std::filesystem::path& file, std::optional<std::string>* error);
};

/// A host for playing without a phone: it logs every call, answers the service requests from its
/// config and opens the service pages in the desktop's browser. As a desktop game it shows no
/// advert and grants a rewarded offer at once, with a short note; playing the phone
/// (`phonePanels`) it shows brief advert panels and a simulated rewarded video that can be watched
/// to the end (the reward is reported) or closed early (nothing is).
class DesktopHost : public platform::HostTransport {
 public:
  DesktopHost(platform::Engine& engine, DesktopHostConfig config) : engine_(engine), config_(std::move(config)) {}
  void call(const platform::HostCall& call) override;
  const DesktopHostConfig& config() const { return config_; }

 private:
  void showOverlay(bool video, const std::string& method);
  /// The reward at once, and the note that says so.
  void grantAtOnce();
  void openPage(const std::string& url);

  platform::Engine& engine_;
  DesktopHostConfig config_;
};
