// SPDX-License-Identifier: MIT
#include "mechanisms/tiaLaze.h"

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "platform/engine/Engine.h"

namespace {
// Every layer but 2, the layer that ray casts ignore.
constexpr std::uint32_t kBeamMask = ~(1u << 2);
// Far beyond any level: the ray has no length limit.
constexpr float kBeamReach = 10000;
}  // namespace

void tiaLaze::describe(platform::TypeBuilder<tiaLaze>& t) {
  t.field("pos1", &tiaLaze::pos1).field("pos2", &tiaLaze::pos2).required("pos1", &tiaLaze::pos1).required("pos2", &tiaLaze::pos2);
}

void tiaLaze::onStart() {
  lr.reset(gameObject().getComponent<platform::LineRenderer>());
  if (!lr) throw std::invalid_argument("a beam needs a LineRenderer on its own object");
}

void tiaLaze::onFrame() {
  lr->setPosition(0, transform().position());
  const platform::Vec2 from = pos2->transform().position().xy();
  const platform::Vec2 toward = pos1->transform().position().xy() - from;
  if (toward.length() <= 0) return;  // no direction to cast in
  const auto hit = engine().physics().raycast(from, toward, kBeamReach, kBeamMask);
  if (!hit) return;  // the line keeps its last end point
  lr->setPosition(1, {hit->point.x, hit->point.y, 0});
  const std::string& tag = hit->object->tag();
  if (tag == "Player") FireController::dieLaze = true;
  if (tag == "PlayerIce") IceController::dieLaze = true;
}
