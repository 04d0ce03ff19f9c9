// SPDX-License-Identifier: MIT
#include "publisher/hosts/DesktopHostOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "publisher/HostContract.h"

void DesktopHostOverlay::describe(platform::TypeBuilder<DesktopHostOverlay>& t) {
  t.field("video", &DesktopHostOverlay::video).field("seconds", &DesktopHostOverlay::seconds).op("Close", &DesktopHostOverlay::Close);
}

void DesktopHostOverlay::onStart() {
  remaining_ = std::max(0.0f, seconds);
  show();
}

void DesktopHostOverlay::onFrame() {
  if (finished_) {
    guardLeft_ -= engine().time().unscaledDeltaTime();
    // guardLeft_ keeps falling while a finger is held, so after a long press the guard goes as
    // soon as the finger lifts.
    if (guardLeft_ <= 0 && engine().input().touches().empty()) gameObject().scene()->destroy(&gameObject());
    return;
  }
  remaining_ = std::max(0.0f, remaining_ - engine().time().unscaledDeltaTime());
  show();
  if (remaining_ <= 0) finish(true);
}

void DesktopHostOverlay::Close() {
  // A press that arrives after the countdown has ended must not run finish a second time.
  if (!finished_) finish(false);
}

void DesktopHostOverlay::show() {
  if (auto* o = gameObject().transform().find("Panel/Countdown"))
    if (auto* t = o->getComponent<platform::Text>()) t->text = video ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "";
  // Fills from 0 to 1: with 2 of 5 seconds left it shows 1 - 2/5 = 0.6. A length of 0 counts as
  // full, which avoids dividing by zero.
  if (auto* o = gameObject().transform().find("Panel/Progress"))
    if (auto* s = o->getComponent<platform::Slider>()) s->value = seconds > 0 ? 1 - remaining_ / seconds : 1;
}

void DesktopHostOverlay::finish(bool watched) {
  finished_ = true;
  if (video && watched) {
    engine().log().write("desktop host: video watched to the end: reward");
    engine().postHostCallback({std::string(HostContract::RewardObject), std::string(HostContract::RewardCallBack), std::nullopt});
  } else if (video) {
    engine().log().write("desktop host: video closed early: no reward");
  }
  // The panel goes; a clear guard stays over the screen until the fingers are lifted (and, when the
  // panel closed by itself, a moment more), then goes too.
  gameObject().setName("DesktopHostGuard");
  if (auto* panel = gameObject().transform().find("Panel")) panel->setActive(false);
  if (auto* shade = gameObject().transform().find("Shade"))
    if (auto* image = shade->getComponent<platform::Image>()) image->color = {0, 0, 0, 0};
  guardLeft_ = watched ? kGraceSeconds : 0;
}
