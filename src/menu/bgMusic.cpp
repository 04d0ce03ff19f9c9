// SPDX-License-Identifier: MIT
#include "menu/bgMusic.h"

#include "menu/AudioControl.h"

void bgMusic::describe(platform::TypeBuilder<bgMusic>&) {}

void bgMusic::onStart() {
  source_.reset(gameObject().getComponent<platform::AudioSource>());
  if (!source_) throw std::invalid_argument("bgMusic needs an AudioSource on its own object");
  soundOn_ = AudioControl::enbaleSound;
  if (!soundOn_) source_->stop();
}

void bgMusic::onFrame() {
  if (AudioControl::enbaleSound == soundOn_) return;
  soundOn_ = AudioControl::enbaleSound;
  if (soundOn_) source_->play();
  else source_->stop();
}
