// SPDX-License-Identifier: MIT
#include "mechanisms/controllerRope.h"

#include "platform/core/ClassState.h"

void controllerRope::describe(platform::TypeBuilder<controllerRope>& t) { describeCommon(t); }
