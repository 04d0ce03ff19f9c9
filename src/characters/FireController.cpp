#include "characters/FireController.h"

#include "platform/core/ClassState.h"

void FireController::describe(platform::TypeBuilder<FireController>& t) {
  describeCommon(t);
  t.field("colaze", &FireController::colaze);
}

void FireController::registerClassState() {
  using platform::ClassState;
  ClassState::value("FireController.canMove", [] { return canMove; });
  ClassState::value("FireController.canJump", [] { return canJump; });
  ClassState::value("FireController.Die", [] { return Die; });
  ClassState::value("FireController.dieLaze", [] { return dieLaze; });
  ClassState::reset([] { canMove = canJump = Die = dieLaze = false; });
  ClassState::keep(canMove, canJump, Die, dieLaze);
}
