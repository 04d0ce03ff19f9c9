// SPDX-License-Identifier: MIT
#include "publisher/itemMoreGame.h"

#include "platform/engine/Engine.h"
#include "publisher/StorePage.h"

void itemMoreGame::describe(platform::TypeBuilder<itemMoreGame>& t) {
  t.field("urlMore", &itemMoreGame::urlMore)
      .field("_img", &itemMoreGame::_img)
      .field("_rect", &itemMoreGame::_rect)
      .field("_ani", &itemMoreGame::_ani)
      .op("rung", &itemMoreGame::rung)
      .op("callrung", &itemMoreGame::callrung)
      .op("ClickMe", &itemMoreGame::ClickMe);
}

void itemMoreGame::init(const std::string& _str, const std::string& _spr, platform::Vec2 size, platform::Vec2 pos, platform::GameObject& _trsPa) {
  _img->sprite = _spr;
  urlMore = std::string(StorePage::kPrefix) + _str;
  if (size.x != 0 || size.y != 0) _rect->size = size;
  // The tile keeps its place on the screen as it moves under its new parent.
  const platform::Rect before = _rect->screenRect();
  gameObject().transform().setParent(&_trsPa, true);
  const platform::Rect after = _rect->screenRect();
  // Undoes the shift from the new parent: if x went from 100 to 130 on screen, position.x drops by
  // 30.
  _rect->position.x += before.x - after.x;
  _rect->position.y += before.y - after.y;
  // Comes last so that a given pos overrides the kept place.
  if (pos.x != 0 || pos.y != 0) _rect->position = pos;
  rung();
}

void itemMoreGame::rung() {
  _ani->play("idle", 0, 0);
  engine().scheduler().invoke(*this, "callrung", engine().random().range(0.8f, 2.0f));
}

void itemMoreGame::callrung() { _ani->play("rung", 0, 0); }

void itemMoreGame::ClickMe() { StorePage::open(engine(), urlMore); }
