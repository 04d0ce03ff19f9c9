// SPDX-License-Identifier: MIT
#include "mechanisms/controllerRope2.h"

#include "mechanisms/MechanismParts.h"
#include "platform/engine/Engine.h"

void controllerRope2::describe(platform::TypeBuilder<controllerRope2>& t) {
  describeCommon(t);
  t.field("timeSlider", &controllerRope2::timeSlider)
      .field("timeOpen", &controllerRope2::timeOpen)
      .field("deNut", &controllerRope2::deNut)
      .check([](const controllerRope2& b) -> std::string {
        if (b.deNut && !b.timeSlider) return "timeSlider: required reference is not set (deNut makes the button timed)";
        return "";
      });
}

void controllerRope2::onFrame() {
  down = down1 || down2 || down3;
  const float step = engine().time().deltaTime();
  mechanisms::showPressed(capAnimator_, down);
  if (down) {
    mechanisms::moveGateToward(*Rope, *pos2, step, engine().time().frameCount());
    mechanisms::moveToward(*nutbam, *pos2nut, step);
    if (deNut) {
      t = timeOpen;
      timeSlider->maxValue = timeOpen;
      timeSlider->value = t;
    }
    return;
  }
  mechanisms::moveToward(*nutbam, *pos1nut, step);
  if (!deNut) {
    mechanisms::moveGateToward(*Rope, *pos1, step, engine().time().frameCount());
    return;
  }
  engine().startRoutine(*this, stopTime());
}

platform::Routine controllerRope2::stopTime() {
  co_await platform::WaitSeconds{0};
  t -= engine().time().deltaTime();
  timeSlider->value = t;
  if (t < 0) {
    t = 0;
    timeSlider->value = 0;
    mechanisms::moveGateToward(*Rope, *pos1, engine().time().deltaTime(), engine().time().frameCount());
  }
}
