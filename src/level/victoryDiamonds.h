// SPDX-License-Identifier: MIT
#pragma once
// victoryDiamonds: the victory popup's row of diamonds, lit for those taken.
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The victory popup's row of diamonds: when the popup shows, one diamond for each the level held,
/// lit when taken and centred in the row; with more diamonds than the row has places, the label
/// gives the count.
class victoryDiamonds : public platform::Behaviour {
  EF_COMPONENT(victoryDiamonds)
 public:
  /// The row's places, left to right.
  std::vector<platform::Ref<platform::Image>> slots;
  /// Optional: "taken/held" when the row is too short.
  platform::Ref<platform::Text> count;
  float spacing = 100;
  platform::Color litColor{255, 210, 90, 255}, unlitColor{255, 255, 255, 60};

  void onEnable() override;
};
