// SPDX-License-Identifier: MIT
#include "menu/AudioControl.h"

#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"

void AudioControl::describe(platform::TypeBuilder<AudioControl>& t) {
  t.op("OpenSound", &AudioControl::OpenSound).op("StopSound", &AudioControl::StopSound).op("StopAllSound", &AudioControl::StopAllSound);
}

void AudioControl::onCreate() {
  Instance.reset(this);
  gameObject().setSurvivesSceneLoad(true);
}

void AudioControl::OpenSound(const std::string& name) {
  if (enbaleSound) engine().mixer().playNamed(name, 1);
}

void AudioControl::StopSound(const std::string& name) { engine().mixer().stopNamed(name); }

void AudioControl::StopAllSound() { engine().mixer().stopAllNamed(); }

void AudioControl::registerClassState() {
  platform::ClassState::value("AudioControl.enbaleSound", [] { return enbaleSound; });
  platform::ClassState::reset([] {
    Instance.reset();
    enbaleSound = true;
  });
  platform::ClassState::keep(Instance, enbaleSound);
}
