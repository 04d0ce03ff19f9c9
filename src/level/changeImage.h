// SPDX-License-Identifier: MIT
#pragma once
// changeImage: a picture that shows which character the controls steer.
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"

/// Shows which character the controls steer: the object's picture is ima1's while the fire
/// character is steered, ima2's otherwise, checked every frame (also while time is stopped).
class changeImage : public platform::Behaviour {
  EF_COMPONENT(changeImage)
 public:
  /// The picture on this object (taken on the first frame).
  platform::Ref<platform::Image> myImage;
  platform::Ref<platform::Image> ima1, ima2;

  void onStart() override;
  void onFrame() override;
};
