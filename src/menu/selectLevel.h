// SPDX-License-Identifier: MIT
#pragma once
// selectLevel: a level button of the menu.
#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"

/// A level button of the menu: asks the host for the start advert, then loads its level.
class selectLevel : public platform::Behaviour {
  EF_COMPONENT(selectLevel)
 public:
  /// Scene index of the level.
  int level = 0;
  platform::Ref<platform::AudioSource> audioClick;

  /// A level the build does not hold opens the menu's coming-soon popup instead (no advert).
  void selectLV();
};
