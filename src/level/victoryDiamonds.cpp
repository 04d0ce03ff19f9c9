// SPDX-License-Identifier: MIT
#include "level/victoryDiamonds.h"

#include <algorithm>
#include <string>

#include "level/KCblueText.h"

void victoryDiamonds::describe(platform::TypeBuilder<victoryDiamonds>& t) {
  t.field("slots", &victoryDiamonds::slots)
      .field("count", &victoryDiamonds::count)
      .field("spacing", &victoryDiamonds::spacing)
      .field("litColor", &victoryDiamonds::litColor)
      .field("unlitColor", &victoryDiamonds::unlitColor);
}

void victoryDiamonds::onEnable() {
  const KCblueText* counter = KCblueText::Instance.get();
  const int held = counter ? counter->held() : 0;
  const int taken = counter ? counter->taken() : 0;
  const int places = static_cast<int>(slots.size());
  const int shown = std::min(held, places);
  for (int i = 0; i < places; ++i) {
    platform::Image& slot = *slots[static_cast<std::size_t>(i)];
    slot.gameObject().setActive(i < shown);
    if (i >= shown) continue;
    slot.color = i < taken ? litColor : unlitColor;
    // Offsets are symmetric about zero: three shown at spacing 100 sit at -100, 0 and 100, two at
    // -50 and 50.
    if (auto* r = slot.gameObject().getComponent<platform::UIRect>())
      r->position.x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * spacing;
  }
  // Seven held in five places with three taken reads "3/7".
  if (count) count->text = held > places ? std::to_string(taken) + "/" + std::to_string(held) : "";
}
