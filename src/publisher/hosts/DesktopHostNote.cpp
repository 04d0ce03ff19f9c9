// SPDX-License-Identifier: MIT
#include "publisher/hosts/DesktopHostNote.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace {
constexpr float kFadeSeconds = 0.4f;
}

void DesktopHostNote::describe(platform::TypeBuilder<DesktopHostNote>& t) { t.field("seconds", &DesktopHostNote::seconds); }

void DesktopHostNote::onStart() { left_ = std::max(0.0f, seconds); }

void DesktopHostNote::onFrame() {
  left_ -= engine().time().unscaledDeltaTime();
  if (left_ <= 0) {
    gameObject().scene()->destroy(&gameObject());
    return;
  }
  const float alpha = std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f);
  for (platform::GameObject* part : {gameObject().transform().find("Pill"), gameObject().transform().find("Pill/Text")}) {
    if (!part) continue;
    if (auto* image = part->getComponent<platform::Image>()) image->color.a = static_cast<unsigned char>(240 * alpha);
    if (auto* text = part->getComponent<platform::Text>()) text->color.a = static_cast<unsigned char>(255 * alpha);
  }
}
