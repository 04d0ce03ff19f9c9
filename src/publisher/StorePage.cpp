// SPDX-License-Identifier: MIT
#include "publisher/StorePage.h"

#include "platform/engine/Engine.h"
#include "platform/host/UrlOpener.h"

namespace StorePage {

bool validPackage(std::string_view package) { return platform::isPackageName(std::string(package)); }

void open(platform::Engine& engine, const std::string& url) {
  // The address is ours up to "id="; only the package name after it comes from scene data, and it
  // goes to the opener only when it is a plain package name.
  const std::string_view package = std::string_view(url).substr(url.rfind(kPrefix, 0) == 0 ? kPrefix.size() : 0);
  if (url.rfind(kPrefix, 0) != 0 || !validPackage(package)) {
    engine.log().write("store page not opened: \"" + std::string(package) + "\" is not a valid package name");
    return;
  }
  platform::Services* services = engine.services();
  if (!services) {
    engine.log().write("store page: no browser here; would open " + url);
    return;
  }
  if (!services->openUrl(url)) engine.log().write("store page: could not open " + url);
}

}  // namespace StorePage
