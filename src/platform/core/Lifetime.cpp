// SPDX-License-Identifier: MIT
#include "platform/core/Lifetime.h"

#include "platform/core/Scene.h"

namespace platform {

void Lifetime::describe(TypeBuilder<Lifetime>& t) { t.field("seconds", &Lifetime::seconds); }

void Lifetime::onStart() { scene().destroy(&gameObject(), seconds); }

}  // namespace platform
