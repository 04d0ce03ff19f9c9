// SPDX-License-Identifier: MIT
#include "mechanisms/LeverArm.h"

#include <cmath>
#include <numbers>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HingeJoint.h"

namespace {
// The characters' feet lie this far below their pivot.
constexpr float kFeet = 0.51f;
// An arm within this many degrees of a limit is held there.
constexpr float kAtLimit = 1.5f;
// Feet above the knob's top less this come down on the arm from above.
constexpr float kKnob = 0.05f;

// The run direction the character is steered in this frame (0 when it stands, or is not a character).
float steering(const platform::GameObject& o) {
  if (const auto* f = o.getComponent<FireController>()) return f->move.x;
  if (const auto* i = o.getComponent<IceController>()) return i->move.x;
  return 0;
}
}  // namespace

void LeverArm::describe(platform::TypeBuilder<LeverArm>& t) { t.field("length", &LeverArm::length); }

void LeverArm::onStart() {
  arm_.reset(gameObject().getComponent<platform::Collider>());
  if (arm_) arm_->letsThrough = [this](const platform::Collider& other) { return letsThrough(other); };
}

void LeverArm::onDestroy() {
  if (arm_) arm_->letsThrough = nullptr;
}

bool LeverArm::letsThrough(const platform::Collider& other) const {
  const platform::GameObject& who = other.gameObject();
  if (who.tag() != FireController::kOwnTag && who.tag() != IceController::kOwnTag) return false;
  const float degrees = std::remainder(transform().rotation(), 360.0f);
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const platform::Vec3 pivot = transform().position(), at = who.transform().position();
  const float side = at.x > pivot.x ? 1.0f : -1.0f, steer = steering(who);
  // Walking toward the pivot pushes the arm over to the far side: counter-clockwise (up) when
  // walking left, until the hinge's limit on that side holds it.
  const bool towardPivot = steer != 0 && (steer > 0 ? 1.0f : -1.0f) == -side;
  bool canTurn = towardPivot;
  if (const auto* hinge = gameObject().getComponent<platform::HingeJoint>(); hinge && hinge->useLimits && towardPivot)
    canTurn = steer < 0 ? degrees < hinge->upperAngle - kAtLimit : degrees > hinge->lowerAngle + kAtLimit;
  const float topY = std::cos(radians) * length;
  const bool fromAbove = at.y - kFeet > pivot.y + topY - kKnob;
  return !canTurn || fromAbove;
}
