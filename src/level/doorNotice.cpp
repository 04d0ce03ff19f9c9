// SPDX-License-Identifier: MIT
#include "level/doorNotice.h"

#include <algorithm>

#include "level/KCblueText.h"
#include "platform/engine/Engine.h"

namespace {
constexpr float kEdge = 8;     // room kept from the screen's sides
constexpr float kHudRow = 64;  // the heads-up display's band at the top, and a little more
}  // namespace

void doorNotice::describe(platform::TypeBuilder<doorNotice>& t) {
  t.field("board", &doorNotice::board)
      .field("label", &doorNotice::label)
      .field("showFor", &doorNotice::showFor)
      .field("above", &doorNotice::above)
      .required("board", &doorNotice::board)
      .required("label", &doorNotice::label);
}

void doorNotice::onStart() {
  if (platform::GameObject* c = engine().scene().findWithTag("MainCamera")) camera_.reset(c->getComponent<platform::Camera>());
  hide();
}

void doorNotice::onTriggerBegin(const platform::Contact& c) {
  const std::string& tag = c.other->tag();
  if (tag != "Player" && tag != "PlayerIce") return;
  const KCblueText* counter = KCblueText::Instance.get();
  if (!counter || counter->keyOK) return;
  left_ = showFor;
  board->setActive(true);
}

void doorNotice::onLateFrame() {
  if (left_ <= 0) return;
  const KCblueText* counter = KCblueText::Instance.get();
  left_ -= engine().time().deltaTime();
  // Once the last diamond is taken the door opens, and the opening says the rest.
  if (left_ <= 0 || !counter || counter->keyOK) {
    hide();
    return;
  }
  if (const std::string now = words(engine(), counter->key); label->text != now) label->text = now;
  platform::Camera* cam = camera_.get();
  auto* rect = board->getComponent<platform::UIRect>();
  if (!cam || !rect) return;
  // Over the door, kept on the screen; under it when the heads-up display's row leaves no room above.
  const platform::Vec3 at = transform().position();
  const platform::Vec2 over = cam->worldToScreen({at.x, at.y + above, 0});
  const float halfW = rect->size.x / 2;
  const bool under = over.y - rect->size.y < kHudRow;
  const platform::Vec2 p = under ? cam->worldToScreen({at.x, at.y - above, 0}) : over;
  rect->anchor = {0, 0};
  rect->pivot = {0.5f, under ? 0.0f : 1.0f};
  rect->position = {std::clamp(p.x, halfW + kEdge, platform::kReferenceWidth - halfW - kEdge), p.y};
}

std::string doorNotice::words(const platform::Engine& engine, int missing) {
  std::string text = engine.word(missing == 1 ? "door.missingOne" : "door.missing");
  if (const auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(missing));
  return text;
}

void doorNotice::hide() {
  left_ = 0;
  if (platform::GameObject* b = board.get()) b->setActive(false);
}
