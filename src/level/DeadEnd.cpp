// SPDX-License-Identifier: MIT
#include "level/DeadEnd.h"

#include <cmath>
#include <stdexcept>

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "platform/engine/Engine.h"

void DeadEnd::describe(platform::TypeBuilder<DeadEnd>& t) {
  t.enumField("who", &DeadEnd::who, {{"Fire", Who::Fire}, {"Ice", Who::Ice}}).field("way", &DeadEnd::way).field("size", &DeadEnd::size);
}

void DeadEnd::onStart() {
  if (way.empty()) throw std::invalid_argument("DeadEnd.way names no objects");
  character_.reset(scene().findWithTag(who == Who::Fire ? FireController::kOwnTag : IceController::kOwnTag));
  way_.clear();
  for (const auto& o : scene().objects())
    if (o->name().rfind(way, 0) == 0) way_.emplace_back(o.get());
  if (way_.empty()) throw std::invalid_argument("DeadEnd.way: no object's name begins with \"" + way + "\"");
}

bool DeadEnd::stranded() const {
  const platform::GameObject* c = character_.get();
  if (!c || !c->activeInHierarchy()) return false;
  for (const auto& w : way_)
    if (w && w->activeInHierarchy()) return false;
  const platform::Vec3 at = c->transform().position(), centre = transform().position();
  return std::fabs(at.x - centre.x) <= size.x / 2 && std::fabs(at.y - centre.y) <= size.y / 2;
}
