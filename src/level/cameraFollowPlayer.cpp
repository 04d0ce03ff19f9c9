// SPDX-License-Identifier: MIT
#include "level/cameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "level/InputManager.h"
#include "platform/engine/Engine.h"

namespace {
// On-screen controls live on the UI layer; a drag that starts on one is steering, not panning.
constexpr int kUILayer = 5;
// This far apart or more (either way) and the camera keeps to the steered character alone; this
// much closer than that and it frames their midpoint. In between it slides from one to the other,
// so two characters walking together or apart never swing the view across the screen.
constexpr float kApartX = 16, kApartY = 5;
constexpr float kBlendX = 5, kBlendY = 1.5f;
// Kept to the steered character alone, the view looks this far ahead of where it last went, once
// it has gone kTurnDistance one way: the way ahead is in view, a step back does not swing it.
constexpr float kLead = 2.5f, kTurnDistance = 0.75f;
constexpr float kSmoothingGoal = 2, kSmoothingStep = 0.03f;
// A steered character this near the view's edge (world units) while it moves pulls the view along.
constexpr float kEdgeX = 3, kEdgeY = 2.5f;
// The keys that stand for the on-screen controls: run, jump and swap.
constexpr int kControlKeys[] = {platform::Key::Left, platform::Key::Right, platform::Key::Up,    platform::Key::A,
                                platform::Key::D,    platform::Key::W,     platform::Key::Space, platform::Key::Tab};
}  // namespace

void cameraFollowPlayer::describe(platform::TypeBuilder<cameraFollowPlayer>& t) {
  t.field("smoothing", &cameraFollowPlayer::smoothing)
      .field("lowX", &cameraFollowPlayer::lowX)
      .field("highX", &cameraFollowPlayer::highX)
      .field("lowY", &cameraFollowPlayer::lowY)
      .field("highY", &cameraFollowPlayer::highY);
}

float cameraFollowPlayer::camZ() const {
  if (platform::Camera* c = cam.get()) return c->transform().position().z;
  return transform().position().z;
}

platform::GameObject* cameraFollowPlayer::steered() const {
  platform::GameObject* f = Pfire.get();
  platform::GameObject* w = Pwater.get();
  // A character that left through the door may be gone; the other one is then the one to show.
  return InputManager::fire ? (f ? f : w) : (w ? w : f);
}

bool cameraFollowPlayer::followTarget(platform::Vec3& out) const {
  platform::GameObject* s = steered();
  if (!s) return false;
  const platform::Vec3 at = s->transform().position();
  platform::Vec2 p{at.x + kLead * static_cast<float>(leadSide_), at.y};
  platform::GameObject* f = Pfire.get();
  platform::GameObject* w = Pwater.get();
  if (f && w) {
    const platform::Vec3 a = f->transform().position(), b = w->transform().position();
    const float together = std::min(std::clamp((kApartX - std::fabs(b.x - a.x)) / kBlendX, 0.0f, 1.0f),
                                    std::clamp((kApartY - std::fabs(b.y - a.y)) / kBlendY, 0.0f, 1.0f));
    const platform::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    p = p + (mid - p) * together;
  }
  out = {p.x, p.y, camZ()};
  return true;
}

void cameraFollowPlayer::trackLead() {
  platform::GameObject* s = steered();
  if (!s || s != lastSteered_.get()) {  // a swap, or the steered one gone: looking ahead starts over
    leadSide_ = 0;
    leadFrom_ = s ? s->transform().position().x : 0;
    return;
  }
  // The way is measured from the furthest point reached on the side looked to: going on that
  // side moves it along, and going back kTurnDistance from it turns the view.
  const float x = s->transform().position().x, way = x - leadFrom_;
  if (leadSide_ != 0 && way * static_cast<float>(leadSide_) > 0) leadFrom_ = x;
  else if (std::fabs(way) >= kTurnDistance) leadSide_ = way > 0 ? 1 : -1, leadFrom_ = x;
}

void cameraFollowPlayer::onStart() {
  Pfire.reset(scene().findWithTag("Player"));
  Pwater.reset(scene().findWithTag("PlayerIce"));
  cam.reset(engine().mainCamera());
  camDis = 10;
  platform::GameObject* s = steered();
  const platform::Vec3 p = s ? s->transform().position() : transform().position();
  targetCamPos = {std::clamp(p.x, lowX, std::max(lowX, highX)), std::clamp(p.y, lowY, std::max(lowY, highY)), camZ()};
  lastSteered_.reset(s);
  if (s) lastSteeredAt_ = p;
  leadSide_ = 0;
  leadFrom_ = p.x;
  // The level opens on the character the player steers, not on a slow pan from where the camera
  // was placed: the first key presses move someone in view.
  if (s) transform().setPosition({targetCamPos.x, targetCamPos.y, transform().position().z});
}

platform::Vec3 cameraFollowPlayer::pointerInWorld(const platform::Camera& c) const {
  platform::Vec3 p = c.screenToWorld(engine().input().pointerPosition());
  p.z = c.transform().position().z + camDis;
  return p;
}

void cameraFollowPlayer::takePress() {
  // Once per press; the frame hook takes a press made in a frame without a physics step (time
  // stopped, or a short frame), so a drag never starts from an older press.
  const long frameNo = engine().time().frameCount();
  platform::Camera* c = cam.get();
  if (!c || !engine().input().pointerPressed() || pressFrame_ == frameNo) return;
  mouse1 = pointerInWorld(*c);
  pressFrame_ = frameNo;
}

void cameraFollowPlayer::onFrame() {
  takePress();
  // A fixed step per frame, whatever the frame length or time scale.
  if (smoothing < kSmoothingGoal) smoothing = std::min(smoothing + kSmoothingStep, kSmoothingGoal);
  else if (smoothing > kSmoothingGoal) smoothing = std::max(smoothing - kSmoothingStep, kSmoothingGoal);
}

bool cameraFollowPlayer::leavingView(const platform::Camera& c) {
  platform::GameObject* s = steered();
  if (!s) return false;
  const platform::Vec3 at = s->transform().position();
  const bool moved = s == lastSteered_.get() && (std::fabs(at.x - lastSteeredAt_.x) > 1e-4f || std::fabs(at.y - lastSteeredAt_.y) > 1e-4f);
  lastSteeredAt_ = at;
  if (!moved) return false;
  const platform::Vec3 view = c.transform().position();
  return std::fabs(at.x - view.x) > c.halfWidth() - kEdgeX || std::fabs(at.y - view.y) > c.orthographicSize - kEdgeY;
}

void cameraFollowPlayer::onPhysicsStep() {
  selBtn.reset(engine().ui().selected());
  const platform::Input& in = engine().input();
  platform::Camera* c = cam.get();
  takePress();

  bool follow = false;
  if (in.pointerDown()) {
    if (!selBtn || selBtn->layer() != kUILayer) {
      if (c) {
        mouse2 = pointerInWorld(*c);
        dir = {mouse2.x - mouse1.x, mouse2.y - mouse1.y};
        targetCamPos = {targetCamPos.x - dir.x, targetCamPos.y - dir.y, camZ()};
      }
    } else {
      follow = true;
    }
  } else {
    // Desktop: a keyboard (or game controller) player holding a key of the controls gets the same
    // view as a touch player holding the on-screen controls.
    for (int key : kControlKeys) follow = follow || in.keyDown(key);
    // A swap made by a key shorter than a physics step still shows whom the player now steers.
    follow = follow || steered() != lastSteered_.get();
    // Carried toward the edge with nothing held: the view goes along (a panned view stays where
    // the player left it while the character stands still).
    if (c && leavingView(*c)) follow = true;
  }
  trackLead();
  lastSteered_.reset(steered());
  if (follow) followTarget(targetCamPos);

  // X then Y, low bound first: crossed bounds end at the high one.
  if (targetCamPos.x < lowX) targetCamPos.x = lowX;
  if (targetCamPos.x > highX) targetCamPos.x = highX;
  if (targetCamPos.y < lowY) targetCamPos.y = lowY;
  if (targetCamPos.y > highY) targetCamPos.y = highY;

  const float t = std::clamp(smoothing * platform::Time::kPhysicsStep, 0.0f, 1.0f);
  const platform::Vec3 from = transform().position();
  transform().setPosition(from + (targetCamPos - from) * t);
}
