// SPDX-License-Identifier: MIT
#pragma once
// cameraFollowPlayer: the level camera's rig: follows the characters, pans on a drag.
#include "platform/core/TypeInfo.h"
#include "platform/pictures/Camera.h"

/// The level camera's rig, on the camera object: dragging on free screen pans the view against the
/// finger; while a finger holds an on-screen control (UI layer 5), or a desktop player holds a key
/// of the controls (run, jump, swap), it follows the characters: both in view while they are
/// close, else the steered one with the way it goes ahead in view, sliding from one framing to the
/// other as they near or part; a swap, however short the key press, re-targets it at once. A
/// steered character carried toward the edge of the view with no control held (by a lift, an
/// updraft, a fall) pulls the view along too, so no one is steered out of sight.
/// The target is kept inside the designer's bounds and the camera eases toward it every physics step.
class cameraFollowPlayer : public platform::Behaviour {
  EF_COMPONENT(cameraFollowPlayer)
 public:
  /// World points of the pointer: where the press began, and where it is now.
  platform::Vec3 mouse1, mouse2;
  /// From the press point to the pointer as seen from where the camera is now (world units).
  platform::Vec2 dir;
  platform::Ref<platform::Camera> cam;
  /// Depth of the pointer's world point in front of the camera (no effect on an orthographic view).
  float camDis = 0;
  /// Ease rate per second toward the target; drifts to 2 frame by frame.
  float smoothing = 0;
  platform::Vec3 targetCamPos;
  /// Bounds of the target.
  float lowX = 0, highX = 0;
  float lowY = -2, highY = 2;
  platform::Ref<platform::GameObject> Pfire, Pwater;
  /// The UI control selected now, if any.
  platform::Ref<platform::GameObject> selBtn;

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  /// The character the controls steer, or the other one when it is gone; nullptr when neither is left.
  platform::GameObject* steered() const;
  /// The target while following the characters; false when neither is left.
  bool followTarget(platform::Vec3& out) const;
  float camZ() const;
  platform::Vec3 pointerInWorld(const platform::Camera& c) const;
  /// Starts a drag at the pointer if it went down this frame and that press is not taken yet.
  void takePress();
  /// Whether the steered character moved since the last step and is near the view's edge or past it.
  bool leavingView(const platform::Camera& c);
  /// Which way the steered character last went far enough to look ahead of it.
  void trackLead();
  long pressFrame_ = -1;
  /// The character steered at the last physics step.
  platform::Ref<platform::GameObject> lastSteered_;
  /// Where the steered character stood at the last physics step.
  platform::Vec3 lastSteeredAt_;
  /// The side the view looks ahead to (-1 left, 1 right, 0 neither), and the x the steered
  /// character's way that side is measured from.
  int leadSide_ = 0;
  float leadFrom_ = 0;
};
