// SPDX-License-Identifier: MIT
#pragma once
// controllerRope: a pressure button of the first linked group, moving its gate.
#include "mechanisms/GroupButton.h"

/// A pressure button of the first linked group (see GroupButton).
class controllerRope : public GroupButton<controllerRope> {
  EF_COMPONENT(controllerRope)
 public:
  static inline bool down = false, down1 = false, down2 = false, down3 = false;
  static void registerClassState() { registerFlags(); }
};
