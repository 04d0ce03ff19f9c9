// SPDX-License-Identifier: MIT
#pragma once
// starControl: the rating popup's row of stars.
#include <vector>

#include "platform/core/TypeInfo.h"

/// The rating popup: the player taps a star; four stars or more open the rating gate before easy
/// level 11.
class starControl : public platform::Behaviour {
  EF_COMPONENT(starControl)
 public:
  /// The lit star images, first star first.
  std::vector<platform::Ref<platform::GameObject>> starObj;
  /// The popup's frame; the further popup (may be empty); the popup's root.
  platform::Ref<platform::GameObject> khung, popSL, Par;

  /// The stars start unlit.
  void onStart() override;
  /// A tap on star `index` (0 for the first): lights stars 0..index, closes the popup, and opens
  /// the gate for four stars or more.
  void clickStar(int index);
  void ClosePopUp();
};
