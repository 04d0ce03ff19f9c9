// SPDX-License-Identifier: MIT
#pragma once
// Type1Control: a cross-promotion list, one tile per promoted app.
#include "publisher/PromotedApp.h"
#include "publisher/PromotionPanel.h"

/// A cross-promotion list: one tile per profile, stacked in a vertical scroll view, the first
/// profile lowest.
class Type1Control : public promotion::ScrollingList<Obj> {
  EF_COMPONENT(Type1Control)
 public:
  void onStart() override;
};
