#pragma once
// Type2Control: a cross-promotion scroll view whose tiles are placed in the scene.
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"
#include "publisher/PromotedApp.h"

/// A cross-promotion scroll view that only takes its size; its tiles are placed in the scene.
class Type2Control : public platform::Behaviour {
  EF_COMPONENT(Type2Control)
 public:
  platform::Vec2 SizeScrollView;
  platform::Ref<platform::UIRect> _rect, _rectContent;
  platform::Vec2 sizeObj, distanceObj;
  std::vector<Obj1> ObjProfile;
  platform::Ref<platform::GameObject> ObjMore;

  void onStart() override;
};
