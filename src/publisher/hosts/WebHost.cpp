// SPDX-License-Identifier: MIT
#include "publisher/hosts/WebHost.h"

#include "platform/engine/Engine.h"
#include "publisher/HostContract.h"

WebHost::WebHost(platform::Engine& engine, PageHost page, DesktopHostConfig standIn)
    : engine_(engine), page_(std::move(page)), standIn_(engine, std::move(standIn)) {}

void WebHost::call(const platform::HostCall& call) {
  // A page cannot close its tab: leaving the game would only leave a dead page.
  if (call.method == HostContract::Exit) {
    engine_.log().write("web host: Exit: a page does not quit");
    return;
  }
  if (page_ && page_(call)) {
    engine_.log().write("web host: " + call.method + " to the page's host");
    return;
  }
  standIn_.call(call);
}

void WebHost::answer(const std::string& object, const std::string& operation, const std::string& argument) {
  engine_.postHostCallback({object, operation, argument});
}
