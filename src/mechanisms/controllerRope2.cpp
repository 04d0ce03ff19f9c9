#include "mechanisms/controllerRope2.h"

#include "mechanisms/MechanismParts.h"
#include "platform/engine/Engine.h"

void controllerRope2::describe(platform::TypeBuilder<controllerRope2>& t) {
  t.field("Rope", &controllerRope2::Rope)
      .field("pos1", &controllerRope2::pos1)
      .field("pos2", &controllerRope2::pos2)
      .field("pos1nut", &controllerRope2::pos1nut)
      .field("pos2nut", &controllerRope2::pos2nut)
      .field("nutbam", &controllerRope2::nutbam)
      .field("timeSlider", &controllerRope2::timeSlider)
      .field("timeOpen", &controllerRope2::timeOpen)
      .field("deNut", &controllerRope2::deNut)
      .required("Rope", &controllerRope2::Rope)
      .required("pos1", &controllerRope2::pos1)
      .required("pos2", &controllerRope2::pos2)
      .required("pos1nut", &controllerRope2::pos1nut)
      .required("pos2nut", &controllerRope2::pos2nut)
      .required("nutbam", &controllerRope2::nutbam)
      .check([](const controllerRope2& b) -> std::string {
        if (b.deNut && !b.timeSlider) return "timeSlider: required reference is not set (deNut makes the button timed)";
        return "";
      });
}

void controllerRope2::onStart() {
  using mechanisms::detach;
  detach(pos1);
  detach(pos2);
  detach(pos1nut);
  detach(pos2nut);
  capAnimator_.reset(nutbam->getComponent<platform::Animator>());
  down = down1 = down2 = down3 = false;
}

void controllerRope2::onTriggerBegin(const platform::Contact& c) {
  if (mechanisms::pressesButtons(c.other->tag())) mechanisms::playOwnSound(gameObject());
}
void controllerRope2::onTriggerContinue(const platform::Contact& c) { mechanisms::setPressFlag(c.other->tag(), true, down1, down2, down3); }
void controllerRope2::onTriggerEnd(const platform::Contact& c) { mechanisms::setPressFlag(c.other->tag(), false, down1, down2, down3); }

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
