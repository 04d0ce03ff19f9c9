// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace platform::web {

/// The engine's services in a browser: web pages open in a new tab (http and https addresses
/// only), and quitting is not offered (a page cannot close itself).
class BrowserServices : public Services {
 public:
  bool openUrl(const std::string& url) override;
  void quit() override {}
};

}  // namespace platform::web
