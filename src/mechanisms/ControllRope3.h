// SPDX-License-Identifier: MIT
#pragma once
// ControllRope3: a pressure button of the second linked group, moving its gate.
#include "mechanisms/GroupButton.h"

/// A pressure button of the second linked group, independent of controllerRope's (see GroupButton).
class ControllRope3 : public GroupButton<ControllRope3> {
  EF_COMPONENT(ControllRope3)
 public:
  static inline bool down = false, down1 = false, down2 = false, down3 = false;
  static void registerClassState() { registerFlags(); }
};
