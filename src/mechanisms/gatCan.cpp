// SPDX-License-Identifier: MIT
#include "mechanisms/gatCan.h"

#include <cmath>
#include <numbers>

#include "mechanisms/MechanismParts.h"
#include "platform/engine/Engine.h"

void gatCan::describe(platform::TypeBuilder<gatCan>& t) {
  t.field("Rope", &gatCan::Rope)
      .field("pos1", &gatCan::pos1)
      .field("pos2", &gatCan::pos2)
      .field("tia", &gatCan::tia)
      .field("tia2", &gatCan::tia2)
      .check([](const gatCan& g) -> std::string {
        // With a gate the lever needs both positions; without one it switches two beams.
        const char* missing = g.Rope ? (!g.pos1 ? "pos1" : !g.pos2 ? "pos2" : nullptr) : (!g.tia ? "tia" : !g.tia2 ? "tia2" : nullptr);
        return missing ? platform::TypeBuilder<gatCan>::missingReference(missing) : std::string();
      });
}

void gatCan::onStart() {
  wasTurned_ = turn() > 0;
  if (!Rope) {
    // Every first frame runs before any frame's step: a lever placed tipped puts its beams out
    // before they cast once, or they would mark whoever stands in their line as the level opens.
    tia->setActive(!wasTurned_);
    tia2->setActive(!wasTurned_);
    return;
  }
  mechanisms::detach(pos1);
  mechanisms::detach(pos2);
}

float gatCan::turn() const {
  // Rotation about z by a as a unit quaternion is (0, 0, sin(a/2), cos(a/2)); the transform keeps
  // degrees, so wrap to (-180, 180] first to read the quaternion a rotation matrix would give.
  float degrees = std::remainder(transform().rotation(), 360.0f);
  if (degrees <= -180) degrees += 360;
  return std::sin(degrees * std::numbers::pi_v<float> / 360.0f);
}

void gatCan::onFrame() {
  const bool turned = turn() > 0;
  if (turned != wasTurned_) mechanisms::playOwnSound(gameObject());  // the clack of tipping over
  wasTurned_ = turned;
  if (Rope) {
    mechanisms::moveGateToward(*Rope, turned ? *pos2 : *pos1, engine().time().deltaTime(), engine().time().frameCount());
    return;
  }
  tia->setActive(!turned);
  tia2->setActive(!turned);
}
