// SPDX-License-Identifier: MIT
#include "menu/starControl.h"

#include "menu/Progress.h"
#include "platform/engine/Engine.h"

namespace {
// clickStar's index of the fourth star: from here on the rating opens the gate.
constexpr int kGateOpeningStar = 3;
}  // namespace

void starControl::describe(platform::TypeBuilder<starControl>& t) {
  t.field("starObj", &starControl::starObj)
      .field("khung", &starControl::khung)
      .field("popSL", &starControl::popSL)
      .field("Par", &starControl::Par)
      .op("clickStar", &starControl::clickStar)
      .op("ClosePopUp", &starControl::ClosePopUp);
}

void starControl::onStart() {
  for (auto& star : starObj) star->setActive(false);
}

void starControl::clickStar(int index) {
  // Index 2 lights stars 0, 1 and 2 and switches the rest off, so a lower tap also undoes an
  // earlier higher one.
  for (std::size_t i = 0; i < starObj.size(); ++i) starObj[i]->setActive(static_cast<int>(i) <= index);
  ClosePopUp();
  if (index >= kGateOpeningStar) {
    platform::SettingsStore& store = engine().settings();
    store.set(Progress::kRateOpenMapKey, 0);
    store.save();
  }
}

void starControl::ClosePopUp() {
  Par->setActive(false);
  khung->setActive(true);
  if (popSL) popSL->setActive(false);
}
