// SPDX-License-Identifier: MIT
#include "menu/selectLevel.h"

#include "menu/LevelScenes.h"
#include "menu/buttonStartGame.h"
#include "platform/engine/Engine.h"
#include "publisher/ADManager.h"

void selectLevel::describe(platform::TypeBuilder<selectLevel>& t) {
  t.field("level", &selectLevel::level).field("audioClick", &selectLevel::audioClick).op("selectLV", &selectLevel::selectLV);
}

void selectLevel::selectLV() {
  if (!LevelScenes::available(engine(), level)) {
    audioClick->play();
    for (auto& o : scene().objects())
      if (auto* menu = o->getComponent<buttonStartGame>()) return menu->commingSoon();
    engine().log().write("level scene " + std::to_string(level) + " is not in this build");
    return;
  }
  ADManager::Instance(scene()).ShowStartGame();
  audioClick->play();
  engine().loadScene(level);
}
