// SPDX-License-Identifier: MIT
#include "level/tutorialSign.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace {
// The board's share of the picture's height: the ropes take the top fifth (art/Hints.cpp).
constexpr float kBoardShare = 0.8f;
}  // namespace

void tutorialSign::describe(platform::TypeBuilder<tutorialSign>& t) {
  t.field("label", &tutorialSign::label).field("margin", &tutorialSign::margin).required("label", &tutorialSign::label);
}

void tutorialSign::onStart() {
  board_.reset(gameObject().getComponent<platform::Sprite>());
  if (platform::GameObject* c = engine().scene().findWithTag("MainCamera")) camera_.reset(c->getComponent<platform::Camera>());
}

void tutorialSign::onLateFrame() {
  platform::Sprite* board = board_.get();
  platform::Camera* cam = camera_.get();
  platform::GameObject& words = label->gameObject();
  auto* rect = words.getComponent<platform::UIRect>();
  if (!board || !cam || !rect) return;
  // The board's rectangle in the world, inside the margin, then on the reference screen.
  const platform::Vec3 at = transform().position();
  const float halfW = board->size.x / 2 - margin, boardTop = at.y + board->size.y / 2 - (1 - kBoardShare) * board->size.y;
  const float bottom = at.y - board->size.y / 2 + margin, top = boardTop - margin;
  const platform::Vec2 a = cam->worldToScreen({at.x - halfW, top, 0}), b = cam->worldToScreen({at.x + halfW, bottom, 0});
  rect->anchor = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->position = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  rect->size = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
