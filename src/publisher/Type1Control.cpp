// SPDX-License-Identifier: MIT
#include "publisher/Type1Control.h"

#include "publisher/PromotionPanel.h"

void Type1Control::describe(platform::TypeBuilder<Type1Control>& t) { promotion::describePanel(t); }

void Type1Control::onStart() {
  promotion::sizeScrollView(*_rect, SizeScrollView);
  const float n = static_cast<float>(ObjProfile.size());
  _rectContent->size = {0, sizeObj.y * n + distanceObj.y * (n - 1) + 100};
  for (std::size_t i = 0; i < ObjProfile.size(); ++i) {
    const float k = static_cast<float>(i);
    const float W = _rect->size.x, H = _rectContent->size.y;
    // Measured upward from the content's top edge, as a y-up layout has it; the UI's y runs down.
    const float up = (k + 0.5f) * sizeObj.y + k * distanceObj.y + 50 - H;
    promotion::makeTile(scene(), *ObjMore).init(ObjProfile[i]._package, ObjProfile[i]._sprite, sizeObj, {W * 0.5f, -up}, _rectContent->gameObject());
  }
}
