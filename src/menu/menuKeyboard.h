// SPDX-License-Identifier: MIT
#pragma once
// menuKeyboard: keyboard play of the menu: a focus ring moved by the arrow keys.
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// Keyboard play of the menu: the arrow keys move a focus ring between the buttons a finger could
/// press now (those not covered by a popup), Return or Space presses the focused one. The first
/// key only shows the ring, on the screen's first button; a pointer press hides it again.
class menuKeyboard : public platform::Behaviour {
  EF_COMPONENT(menuKeyboard)
 public:
  /// The ring drawn around the focused button (a UI object directly under the canvas).
  platform::Ref<platform::UIRect> ring;
  /// How far the ring reaches beyond the button, in reference pixels.
  float margin = 10;

  void onStart() override;
  void onFrame() override;
  /// The focused button, or nullptr.
  platform::GameObject* focused() const { return focus_.get(); }

 private:
  std::vector<platform::GameObject*> candidates() const;
  void move(platform::Vec2 direction);
  void showRing();

  platform::Ref<platform::GameObject> focus_;
  bool shown_ = false;
};
