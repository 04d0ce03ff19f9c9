// SPDX-License-Identifier: MIT
#pragma once
// itemMoreGame: a cross-promotion tile: an app's icon that opens its store page.
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/pictures/Animator.h"
#include "platform/ui/UI.h"

/// A cross-promotion tile: shows an app's icon, shakes now and then, and opens the app's store
/// page when tapped.
class itemMoreGame : public platform::Behaviour {
  EF_COMPONENT(itemMoreGame)
 public:
  /// The store page address, set by init.
  std::string urlMore;
  platform::Ref<platform::Image> _img;
  platform::Ref<platform::UIRect> _rect;
  platform::Ref<platform::Animator> _ani;

  /// Shows the icon `_spr`, points the tile at package `_str`, sizes it (unless size is (0, 0)),
  /// makes it a child of `_trsPa` where it stands, places it (unless pos is (0, 0)) and starts
  /// its shake cycle.
  void init(const std::string& _str, const std::string& _spr, platform::Vec2 size, platform::Vec2 pos, platform::GameObject& _trsPa);
  /// Plays "idle" from its start, then "rung" after 0.8 to 2 seconds.
  void rung();
  void callrung();
  void ClickMe();
};
