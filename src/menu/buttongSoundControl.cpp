// SPDX-License-Identifier: MIT
#include "menu/buttongSoundControl.h"

#include "menu/AudioControl.h"
#include "platform/engine/Engine.h"

void buttongSoundControl::describe(platform::TypeBuilder<buttongSoundControl>& t) {
  t.field("sprOn", &buttongSoundControl::sprOn).field("sprOff", &buttongSoundControl::sprOff).op("ClickSound", &buttongSoundControl::ClickSound);
}

void buttongSoundControl::onEnable() {
  _img.reset(gameObject().getComponent<platform::Image>());
  showFace();
}

void buttongSoundControl::showFace() { _img->sprite = AudioControl::enbaleSound ? sprOn : sprOff; }

void buttongSoundControl::ClickSound() {
  AudioControl::enbaleSound = !AudioControl::enbaleSound;
  showFace();
  if (AudioControl::enbaleSound) {
    engine().log().write("theem dong mo am thanh bg vao");
  } else if (AudioControl* audio = AudioControl::Instance.get()) {
    // The switch keeper comes with the splash page; a menu opened straight from the command line
    // has none, and nothing named plays there to stop.
    audio->StopAllSound();
  }
}
