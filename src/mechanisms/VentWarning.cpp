// SPDX-License-Identifier: MIT
#include "mechanisms/VentWarning.h"

#include <algorithm>
#include <cmath>

#include "mechanisms/InitBongBong.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Sprite.h"

namespace {
bool corks(const platform::GameObject& o) { return o.tag() == "Player" || o.tag() == "PlayerIce" || o.tag() == "box"; }
}  // namespace

void VentWarning::describe(platform::TypeBuilder<VentWarning>& t) {
  t.field("warning", &VentWarning::warning)
      .field("corked", &VentWarning::corked)
      .field("warnTime", &VentWarning::warnTime)
      .required("warning", &VentWarning::warning)
      .required("corked", &VentWarning::corked);
}

void VentWarning::onTriggerBegin(const platform::Contact& c) {
  if (corks(*c.other)) on_.emplace_back(c.other);
}

void VentWarning::onTriggerEnd(const platform::Contact& c) {
  std::erase_if(on_, [&](const platform::Ref<platform::GameObject>& o) { return !o || o.get() == c.other; });
}

void VentWarning::onFrame() {
  const auto* vent = gameObject().getComponent<InitBongBong>();
  const bool plugged = isCorked();
  const double left = vent ? vent->secondsToRelease() : -1;
  const bool warn = !plugged && left >= 0 && left <= warnTime;
  if (warning->activeSelf() != warn) warning->setActive(warn);
  // Fainter at first, full as the bubble comes: the picture fades by its colour's alpha.
  if (auto* sprite = warning->getComponent<platform::Sprite>(); sprite && warn && warnTime > 0)
    sprite->color.a = static_cast<std::uint8_t>(std::lround(255 * (0.35 + 0.65 * std::clamp(1 - left / warnTime, 0.0, 1.0))));
  if (corked->activeSelf() != plugged) corked->setActive(plugged);
}
