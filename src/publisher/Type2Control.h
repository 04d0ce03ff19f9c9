// SPDX-License-Identifier: MIT
#pragma once
// Type2Control: a cross-promotion scroll view whose tiles are placed in the scene.
#include "publisher/PromotedApp.h"
#include "publisher/PromotionPanel.h"

/// A cross-promotion scroll view that only takes its size; its tiles are placed in the scene.
class Type2Control : public promotion::ScrollingList<Obj1> {
  EF_COMPONENT(Type2Control)
 public:
  void onStart() override;
};
