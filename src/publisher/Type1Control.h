#pragma once
// Type1Control: a cross-promotion list, one tile per promoted app.
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"
#include "publisher/PromotedApp.h"

/// A cross-promotion list: one tile per profile, stacked in a vertical scroll view, the first
/// profile lowest.
class Type1Control : public platform::Behaviour {
  EF_COMPONENT(Type1Control)
 public:
  /// The scroll view's wanted size; (0, 0) keeps the size it was given.
  platform::Vec2 SizeScrollView;
  platform::Ref<platform::UIRect> _rect, _rectContent;
  platform::Vec2 sizeObj, distanceObj;
  std::vector<Obj> ObjProfile;
  /// The tile template (an itemMoreGame).
  platform::Ref<platform::GameObject> ObjMore;

  void onStart() override;
};
