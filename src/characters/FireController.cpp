// SPDX-License-Identifier: MIT
#include "characters/FireController.h"

void FireController::describe(platform::TypeBuilder<FireController>& t) {
  describeCommon(t);
  t.field("colaze", &FireController::colaze);
}
