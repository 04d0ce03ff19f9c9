// SPDX-License-Identifier: MIT
#include "platform/backend/web/PageHost.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace platform::web {

namespace {

// clang-format off
EM_JS(int, callPage, (const char* method, const char* argsJson), {
  const host = typeof window !== "undefined" ? window.emberfrostHost : undefined;
  if (!host || typeof host.call !== "function") return 0;
  try {
    host.call(UTF8ToString(method), JSON.parse(UTF8ToString(argsJson)));
    return 1;
  } catch (e) {
    console.error("emberfrost: the page's host failed on " + UTF8ToString(method) + ": " + e);
    return 0;
  }
});
// clang-format on

}  // namespace

bool callPageHost(const HostCall& call) {
  return callPage(call.method.c_str(), nlohmann::json(call.args).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()) != 0;
}

}  // namespace platform::web
