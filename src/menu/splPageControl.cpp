// SPDX-License-Identifier: MIT
#include "menu/splPageControl.h"

#include "menu/Progress.h"
#include "platform/engine/Engine.h"

void splPageControl::describe(platform::TypeBuilder<splPageControl>& t) { t.op("LoadScene", &splPageControl::LoadScene); }

void splPageControl::onCreate() {
  engine().scheduler().invoke(*this, "LoadScene", kDelay);
  // The menu is built, and its pictures drawn, while the splash shows, so it opens at a frame's cost.
  engine().prepareScene(Progress::kMenuScene);
}

void splPageControl::onStart() {
  platform::SettingsStore& store = engine().settings();
  if (!store.has(Progress::kRatedKey)) return;
  store.set(Progress::kRatedKey, 0);
  store.set(Progress::kVictoryKey, 0);
  store.save();
}

void splPageControl::LoadScene() { engine().loadScene(Progress::kMenuScene); }
