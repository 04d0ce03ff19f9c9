// SPDX-License-Identifier: MIT
#include "publisher/hosts/ScriptedHost.h"

#include "platform/engine/Engine.h"

void ScriptedHost::callBack(std::string object, std::string operation, std::optional<std::string> argument) {
  engine_.postHostCallback({std::move(object), std::move(operation), std::move(argument)});
}

std::vector<platform::HostCall> ScriptedHost::callsOf(const std::string& method) const {
  std::vector<platform::HostCall> out;
  for (const platform::HostCall& c : calls)
    if (c.method == method) out.push_back(c);
  return out;
}
