// SPDX-License-Identifier: MIT
#pragma once
// InitBongBong: a bubble emitter, releasing water bubbles at its spawn points.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Routine.h"

/// A bubble emitter: releases copies of the bubble template at its spawn points, one bubble at a
/// random point every `timeLienTuc` seconds, or (`lienTuc`) one at each of points 0 to `index`
/// together every `timeXuathien` seconds.
class InitBongBong : public platform::Behaviour {
  EF_COMPONENT(InitBongBong)
 public:
  /// The spawn point drawn for the next single bubble.
  int a = 0;
  /// All-points mode: bubbles appear at spawn points 0 to index, both included.
  int index = 0;
  /// Random-point mode: the point is drawn from 0 to index2 - 1.
  int index2 = 4;
  float timeXuathien = 0;
  float timeLienTuc = 3;
  std::vector<platform::Ref<platform::GameObject>> pos;
  /// The bubble template.
  platform::Ref<platform::GameObject> bongBong;
  /// No wait is in progress: a new cycle may start.
  bool xuatHien = true;
  /// All-points mode.
  bool lienTuc = false;

  void onCreate() override;
  void onFrame() override;

  /// Seconds of game time until the pending release, or -1 while none is pending (a vent's
  /// warning reads it).
  double secondsToRelease() const;

 private:
  platform::Routine init();
  platform::Routine init2();
  /// How many of the wanted spawn points exist (fewer is reported once).
  int usablePoints(int wanted);
  /// Plays the sound and makes a bubble at spawn point i.
  void release(int i);
  platform::Ref<platform::AudioSource> audioNo;
  bool reportedShort_ = false;
  /// Game time the pending wait ends at (-1: none pending).
  double releaseAt_ = -1;
};
