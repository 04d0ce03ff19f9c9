// SPDX-License-Identifier: MIT
#include "level/reviveCause.h"

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/InputManager.h"
#include "platform/engine/Engine.h"

void reviveCause::describe(platform::TypeBuilder<reviveCause>& t) { t.field("label", &reviveCause::label); }

void reviveCause::onStart() {
  if (!label) label.reset(gameObject().getComponent<platform::Text>());
}

void reviveCause::onFrame() {
  platform::Text* text = label.get();
  if (!text) return;
  if (std::string now = words(engine()); text->text != now) text->text = std::move(now);
}

std::string reviveCause::words(const platform::Engine& engine) {
  const InputManager* manager = InputManager::manager.get();
  if (!manager) return "";
  std::string out;
  auto add = [&](bool fire, DeathCause cause) {
    if (cause == DeathCause::None) return;
    if (!out.empty()) out += engine.word("death.and");
    out += engine.word(deathCauseKey(fire, cause));
  };
  if (const platform::GameObject* f = manager->Pfire.get(); f && FireController::Die)
    if (const auto* c = f->getComponent<FireController>()) add(true, c->killedBy);
  if (const platform::GameObject* i = manager->Pwater.get(); i && IceController::Die)
    if (const auto* c = i->getComponent<IceController>()) add(false, c->killedBy);
  return out;
}
