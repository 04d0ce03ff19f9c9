// SPDX-License-Identifier: MIT
#include "level/levelNumber.h"

#include "menu/Progress.h"
#include "platform/engine/Engine.h"

namespace {
std::string numbered(std::string words, int n) {
  const auto at = words.find("{n}");
  if (at != std::string::npos) words.replace(at, 3, std::to_string(n));
  return words;
}
}  // namespace

void levelNumber::describe(platform::TypeBuilder<levelNumber>& t) { t.field("label", &levelNumber::label); }

void levelNumber::onStart() {
  if (!label) label.reset(gameObject().getComponent<platform::Text>());
}

void levelNumber::onFrame() {
  platform::Text* text = label.get();
  if (!text) return;
  const platform::Scene& s = engine().scene();
  text->text = caption(engine(), s.index(), s.name());
}

std::string levelNumber::caption(const platform::Engine& engine, int index, const std::string& name) {
  if (index >= Progress::easyScene(1) && index <= Progress::easyScene(Progress::kEasyLevelCount))
    return numbered(engine.word("hud.easyLevel"), index - Progress::easyScene(1) + 1);
  if (index >= Progress::normalScene(1) && index <= Progress::normalScene(Progress::kNormalLevelCount))
    return numbered(engine.word("hud.normalLevel"), index - Progress::normalScene(1) + 1);
  return name;
}
