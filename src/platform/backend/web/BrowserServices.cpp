// SPDX-License-Identifier: MIT
#include "platform/backend/web/BrowserServices.h"

#include <emscripten.h>

#include "platform/host/UrlOpener.h"

namespace platform::web {

namespace {

// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
  const text = UTF8ToString(url);
  if (!text.startsWith("https://") && !text.startsWith("http://")) return 0;
  const tab = window.open(text, "_blank");
  if (tab) tab.opener = null;  // the page opened cannot reach back into the game's
  return tab ? 1 : 0;
});
// clang-format on

}  // namespace

bool BrowserServices::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  return openInNewTab(url.c_str()) != 0;
}

}  // namespace platform::web
