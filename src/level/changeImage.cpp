// SPDX-License-Identifier: MIT
#include "level/changeImage.h"

#include "level/InputManager.h"
#include "platform/core/GameObject.h"

void changeImage::describe(platform::TypeBuilder<changeImage>& t) {
  t.field("myImage", &changeImage::myImage).field("ima1", &changeImage::ima1).field("ima2", &changeImage::ima2);
}

void changeImage::onStart() { myImage.reset(gameObject().getComponent<platform::Image>()); }

void changeImage::onFrame() {
  platform::Image* mine = myImage.get();
  platform::Image* from = InputManager::fire ? ima1.get() : ima2.get();
  // An unset source leaves the last picture standing.
  if (!mine || !from) return;
  mine->sprite = from->sprite;
  mine->color = from->color;
}
