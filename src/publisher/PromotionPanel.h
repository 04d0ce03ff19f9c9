// SPDX-License-Identifier: MIT
#pragma once
// What the cross-promotion panels share: sizing the scroll view, making tiles, their fields.
#include <stdexcept>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"
#include "publisher/itemMoreGame.h"

namespace promotion {

// Step 1 of every panel: a scroll view size of (0, 0) keeps the designer's size.
inline void sizeScrollView(platform::UIRect& rect, platform::Vec2 wanted) {
  if (wanted.x != 0 || wanted.y != 0) rect.size = wanted;
}

// A copy of the tile template where the template stands, and its tile behaviour.
inline itemMoreGame& makeTile(platform::Scene& scene, const platform::GameObject& templ) {
  platform::GameObject* copy = scene.instantiate(templ, templ.transform().position(), templ.transform().rotation());
  auto* tile = copy->getComponent<itemMoreGame>();
  if (!tile) throw std::invalid_argument("tile template \"" + templ.path() + "\" has no itemMoreGame");
  return *tile;
}

// The fields of a scrolling list of promoted apps (Type1Control, Type2Control), whose profiles
// are of type Profile.
template <class Profile>
class ScrollingList : public platform::Behaviour {
 public:
  /// The scroll view's wanted size; (0, 0) keeps the size it was given.
  platform::Vec2 SizeScrollView;
  platform::Ref<platform::UIRect> _rect, _rectContent;
  platform::Vec2 sizeObj, distanceObj;
  std::vector<Profile> ObjProfile;
  /// The tile template (an itemMoreGame).
  platform::Ref<platform::GameObject> ObjMore;
};

template <class Panel>
void describePanel(platform::TypeBuilder<Panel>& t) {
  t.field("SizeScrollView", &Panel::SizeScrollView)
      .field("_rect", &Panel::_rect)
      .field("_rectContent", &Panel::_rectContent)
      .field("sizeObj", &Panel::sizeObj)
      .field("distanceObj", &Panel::distanceObj)
      .field("ObjProfile", &Panel::ObjProfile)
      .field("ObjMore", &Panel::ObjMore);
}

}  // namespace promotion
