// SPDX-License-Identifier: MIT
#include "characters/IceController.h"

void IceController::describe(platform::TypeBuilder<IceController>& t) {
  describeCommon(t);
  // ground belongs to the shared base, but describeCommon leaves it out.
  t.field("coLaze", &IceController::coLaze).field("ground", &IceController::ground);
}
