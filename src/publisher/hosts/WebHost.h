// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

#include "platform/host/Host.h"
#include "publisher/hosts/DesktopHost.h"

namespace platform {
class Engine;
}

/// The host of the game in a web page. Each call goes to the page's own host when the page has
/// one (window.emberfrostHost, reached through `page`), else to a stand-in that shows the desktop
/// host's panels in the game and opens the service pages in a new tab. A page never quits: an
/// Exit call is logged and goes nowhere. The page's answers come back through answer(), into the
/// same gate as a native host's callbacks.
class WebHost : public platform::HostTransport {
 public:
  /// Hands a call to the page's host; false when the page has none to take it.
  using PageHost = std::function<bool(const platform::HostCall&)>;

  WebHost(platform::Engine& engine, PageHost page, DesktopHostConfig standIn);
  void call(const platform::HostCall& call) override;
  /// A callback from the page's host: delivered between frames if the gate lets it through.
  void answer(const std::string& object, const std::string& operation, const std::string& argument);

 private:
  platform::Engine& engine_;
  PageHost page_;
  DesktopHost standIn_;
};
