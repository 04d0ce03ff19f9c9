#include "publisher/hosts/DesktopHostOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "publisher/HostContract.h"

void DesktopHostOverlay::describe(platform::TypeBuilder<DesktopHostOverlay>& t) {
  t.field("video", &DesktopHostOverlay::video).field("seconds", &DesktopHostOverlay::seconds).op("Close", &DesktopHostOverlay::Close);
}

void DesktopHostOverlay::onStart() {
  remaining_ = std::max(0.0f, seconds);
  show();
}

void DesktopHostOverlay::onFrame() {
  if (finished_) return;
  remaining_ = std::max(0.0f, remaining_ - engine().time().unscaledDeltaTime());
  show();
  if (remaining_ <= 0) finish(true);
}

void DesktopHostOverlay::Close() {
  if (!finished_) finish(false);
}

void DesktopHostOverlay::show() {
  if (auto* o = gameObject().transform().find("Panel/Countdown"))
    if (auto* t = o->getComponent<platform::Text>())
      t->text = video ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "";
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
  gameObject().scene()->destroy(&gameObject());
}
