// SPDX-License-Identifier: MIT
#pragma once
// KCblueText: the HUD's diamond counter, which opens the door when none is left.
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// The level's diamond counter: counts the diamonds still to be taken, shows the count, and reports
/// when every one has been taken (the door opens then).
class KCblueText : public platform::Behaviour {
  EF_COMPONENT(KCblueText)
 public:
  /// The counter of the level now running; set when its object is created.
  static inline platform::Ref<KCblueText> Instance;

  /// Every diamond has been taken; never set back within the level.
  bool keyOK = false;
  /// Diamonds still to be taken.
  int key = 0;
  platform::Ref<platform::Text> textkey;

  void onCreate() override;
  void onStart() override;
  /// A diamond of kind `index` joins the level (kind 0 is counted).
  void InitKc(int index);
  /// A diamond of kind `index` has been taken.
  void DestroyKimcuong(int index);
  /// Diamonds the level held, and how many of them have been taken (the victory popup shows them).
  int held() const { return held_; }
  int taken() const { return held_ - key; }

  static void registerClassState();

 private:
  void showCount();
  int held_ = 0;
};
