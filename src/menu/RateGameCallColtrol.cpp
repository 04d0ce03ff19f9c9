// SPDX-License-Identifier: MIT
#include "menu/RateGameCallColtrol.h"

#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"

void RateGameCallColtrol::describe(platform::TypeBuilder<RateGameCallColtrol>& t) {
  t.field("hc", &RateGameCallColtrol::hc).field("vc", &RateGameCallColtrol::vc).op("CallRate", &RateGameCallColtrol::CallRate);
}

void RateGameCallColtrol::onCreate() {
  gameObject().setSurvivesSceneLoad(true);
  Instance.reset(this);
}

void RateGameCallColtrol::CallRate(int index) {
  // Any index but 1 picks vc, 0 included.
  platform::GameObject& original = index == 1 ? *hc : *vc;
  scene().instantiate(original, original.transform().position(), original.transform().rotation());
}

void RateGameCallColtrol::registerClassState() {
  platform::ClassState::reset([] { Instance.reset(); });
  platform::ClassState::keep(Instance);
}
