// SPDX-License-Identifier: MIT
#include "mechanisms/ControllRope3.h"

#include "platform/core/ClassState.h"

void ControllRope3::describe(platform::TypeBuilder<ControllRope3>& t) { describeCommon(t); }
