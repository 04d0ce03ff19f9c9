// SPDX-License-Identifier: MIT
#pragma once
// Type3Control: a cross-promotion panel with one app chosen at random.
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/ui/UI.h"
#include "publisher/PromotedApp.h"

/// A cross-promotion panel with one tile for a profile chosen at random; it can also close the
/// application.
class Type3Control : public platform::Behaviour {
  EF_COMPONENT(Type3Control)
 public:
  platform::Vec2 sizeObj, PosObj;
  std::vector<Obj2> ObjProfile;
  platform::Ref<platform::GameObject> ObjMore;

  /// Chooses a profile and makes its tile; with no profile it makes none.
  void onStart() override;
  /// Opens the chosen app's store page.
  void ClickMe();
  /// Quits the application.
  void Close();
  /// The chosen profile's index (-1 before the first frame or with no profile).
  int chosen() const { return a; }

 private:
  int a = -1;
};
