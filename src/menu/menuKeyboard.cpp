// SPDX-License-Identifier: MIT
#include "menu/menuKeyboard.h"

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"

void menuKeyboard::describe(platform::TypeBuilder<menuKeyboard>& t) { t.field("ring", &menuKeyboard::ring).field("margin", &menuKeyboard::margin); }

void menuKeyboard::onStart() { ring->gameObject().setActive(false); }

std::vector<platform::GameObject*> menuKeyboard::candidates() const {
  platform::UISystem& ui = engine().ui();
  std::vector<platform::GameObject*> out;
  for (platform::GameObject* o : ui.drawOrder()) {
    auto* b = o->getComponent<platform::Button>();
    auto* r = o->getComponent<platform::UIRect>();
    if (!b || !r || !b->enabled() || !b->interactable || !o->activeInHierarchy()) continue;
    // Only what a finger on its centre would press: a popup's shade hides the screen beneath.
    if (ui.hit(r->screenRect().center(), true) == o) out.push_back(o);
  }
  return out;
}

void menuKeyboard::onFrame() {
  platform::Input& in = engine().input();
  if (in.pointerPressed()) shown_ = false;
  const std::vector<platform::GameObject*> now = candidates();
  bool focusValid = false;
  for (platform::GameObject* o : now) focusValid |= o == focus_.get();
  // A focused button that has gone, been disabled or been covered is not in the list, so the focus
  // falls back to the first candidate in draw order, or to none.
  if (!focusValid) focus_.reset(now.empty() ? nullptr : now.front());

  using namespace platform::Key;
  const bool press = in.keyPressed(Return) || in.keyPressed(Space);
  // One direction wins when several arrows are pressed in the same frame, so a step is never
  // diagonal.
  const platform::Vec2 step = in.keyPressed(Left)    ? platform::Vec2{-1, 0}
                              : in.keyPressed(Right) ? platform::Vec2{1, 0}
                              : in.keyPressed(Up)    ? platform::Vec2{0, -1}
                              : in.keyPressed(Down)  ? platform::Vec2{0, 1}
                                                     : platform::Vec2{0, 0};
  const bool moved = step.x != 0 || step.y != 0;
  if ((press || moved) && !shown_) {
    shown_ = true;  // the first key shows where the focus is
  } else if (moved) {
    move(step);
  } else if (press && focus_) {
    engine().ui().click(*focus_);
  }
  showRing();
}

void menuKeyboard::move(platform::Vec2 direction) {
  platform::GameObject* from = focus_.get();
  if (!from) return;
  const platform::Vec2 at = from->getComponent<platform::UIRect>()->screenRect().center();
  platform::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (platform::GameObject* o : candidates()) {
    if (o == from) continue;
    const platform::Vec2 c = o->getComponent<platform::UIRect>()->screenRect().center();
    const float along = (c.x - at.x) * direction.x + (c.y - at.y) * direction.y;
    // Distance to the side of the arrow's line. Going Right from (0, 0), a button at (100, 30)
    // scores 100 + 2 * 30 = 160 and loses to one at (150, 0), which scores 150.
    const float across = std::fabs((c.x - at.x) * direction.y - (c.y - at.y) * direction.x);
    // Skips buttons level with or behind the focus; if none remain, the focus stays where it is.
    if (along <= 1) continue;
    // The nearest button that way, a step aside counting double.
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = o;
  }
  if (best) focus_.reset(best);
}

void menuKeyboard::showRing() {
  platform::GameObject& r = ring->gameObject();
  platform::GameObject* target = focus_.get();
  r.setActive(shown_ && target);
  if (!shown_ || !target) return;
  const platform::Rect box = target->getComponent<platform::UIRect>()->screenRect();
  ring->anchor = {0, 0};
  ring->pivot = {0, 0};
  ring->position = {box.x - margin, box.y - margin};
  // The margin counts on both sides: a button 100 wide with margin 10 gets a ring 120 wide.
  ring->size = {box.w + 2 * margin, box.h + 2 * margin};
  // Round buttons get a round ring.
  if (auto* image = r.getComponent<platform::Image>())
    if (auto* under = target->getComponent<platform::Image>()) image->cornerRadius = under->cornerRadius + margin;
}
