// SPDX-License-Identifier: MIT
#pragma once
#include "platform/host/Host.h"

namespace platform::web {

/// Hands a host call to the page's own host object, `window.emberfrostHost.call(method, args)`;
/// false when the page has none (or its call throws: the error is printed), so the caller's
/// stand-in answers instead.
bool callPageHost(const HostCall& call);

}  // namespace platform::web
