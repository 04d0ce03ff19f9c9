#include "characters/IceController.h"

#include "platform/core/ClassState.h"

void IceController::describe(platform::TypeBuilder<IceController>& t) {
  describeCommon(t);
  t.field("coLaze", &IceController::coLaze).field("ground", &IceController::ground);
}

void IceController::registerClassState() {
  using platform::ClassState;
  ClassState::value("IceController.canMove", [] { return canMove; });
  ClassState::value("IceController.canJump", [] { return canJump; });
  ClassState::value("IceController.Die", [] { return Die; });
  ClassState::value("IceController.dieLaze", [] { return dieLaze; });
  ClassState::reset([] { canMove = canJump = Die = dieLaze = false; });
  ClassState::keep(canMove, canJump, Die, dieLaze);
}
