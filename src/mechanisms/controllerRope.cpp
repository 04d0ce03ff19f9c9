/*
 * Exposes the shared group button's fields for this class, adding none.
 */
#include "mechanisms/controllerRope.h"

#include "platform/ClassState.h"

void controllerRope::describe(platform::TypeBuilder<controllerRope>& t) { describeCommon(t); }
