// SPDX-License-Identifier: MIT
#include "platform/audio/Audio.h"

#include "platform/engine/Engine.h"

namespace platform {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("volume", &AudioSource::volume);
  t.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
}

void AudioSource::onCreate() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  ++playCount_;
  AudioMixer& mixer = engine().mixer();
  if (voice_ >= 0) mixer.stop(voice_);
  voice_ = mixer.play(clip, loop, volume);
  // One-shot sounds count as playing until stopped; the rules only ask whether a loop runs.
  playing_ = true;
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  if (voice_ >= 0 && gameObject().scene()) engine().mixer().stop(voice_);
  voice_ = -1;
}

void AudioSource::outputChanged() {
  if (playing_ && loop && voice_ < 0) voice_ = engine().mixer().play(clip, loop, volume);
}

namespace {
// One-shot voices end by themselves and are never told apart from live ones here; a name keeps at
// most this many, the oldest long finished.
constexpr std::size_t kVoicesKeptPerName = 32;
}  // namespace

int AudioMixer::play(const std::string& sound, bool loop, float volume) {
  if (recording_) played_.push_back({sound, engine_.time().frameCount()});
  return engine_.audio().play(sound, loop, volume);
}

void AudioMixer::stop(int voice) {
  if (voice >= 0) engine_.audio().stop(voice);
}

void AudioMixer::playNamed(const std::string& sound, float volume) {
  const int voice = play(sound, false, volume);
  if (voice < 0) return;
  std::vector<int>& voices = namedVoices_[sound];
  if (voices.size() >= kVoicesKeptPerName) voices.erase(voices.begin());
  voices.push_back(voice);
}

void AudioMixer::stopNamed(const std::string& sound) {
  auto it = namedVoices_.find(sound);
  if (it == namedVoices_.end()) return;
  for (int voice : it->second) stop(voice);
  namedVoices_.erase(it);
}

void AudioMixer::stopAllNamed() {
  for (auto& [name, voices] : namedVoices_)
    for (int voice : voices) stop(voice);
  namedVoices_.clear();
}

void AudioMixer::setPaused(bool paused) {
  paused_ = paused;
  applyPause();
}

void AudioMixer::setAppPaused(bool paused) {
  appPaused_ = paused;
  applyPause();
}

void AudioMixer::outputChanged() { applyPause(); }

void AudioMixer::applyPause() { engine_.audio().setPaused(paused_ || appPaused_); }

}  // namespace platform
