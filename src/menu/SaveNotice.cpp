// SPDX-License-Identifier: MIT
#include "menu/SaveNotice.h"

#include "platform/core/ClassState.h"
#include "platform/data/SettingsStore.h"
#include "platform/engine/Engine.h"

namespace {
// The runs of failures already shown, across scene loads: a run is announced once, not once per scene.
int shownRuns = 0;
constexpr char kNoticeKey[] = "notice.saveFailed";
}  // namespace

void SaveNotice::describe(platform::TypeBuilder<SaveNotice>& t) {
  t.field("panel", &SaveNotice::panel).field("label", &SaveNotice::label).field("showFor", &SaveNotice::showFor);
  t.required("panel", &SaveNotice::panel).required("label", &SaveNotice::label);
}

void SaveNotice::registerClassState() {
  platform::ClassState::reset([] { shownRuns = 0; });
}

std::string SaveNotice::text(platform::Engine& engine) {
  const platform::SettingsStore& store = engine.settings();
  if (store.saveFailure().empty()) return "";
  return engine.strings().text(kNoticeKey, engine.language()) + store.saveFailureReason();
}

void SaveNotice::onStart() { panel->setActive(false); }

void SaveNotice::onFrame() {
  platform::Engine& e = engine();
  const int runs = e.settings().saveFailureRuns();
  if (runs > shownRuns && !e.settings().saveFailure().empty()) {
    shownRuns = runs;
    left_ = showFor;
    label->text = text(e);
    panel->setActive(true);
  }
  if (left_ <= 0) return;
  left_ -= e.time().unscaledDeltaTime();
  if (left_ <= 0) panel->setActive(false);
}
