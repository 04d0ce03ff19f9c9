#include "platform/Audio.h"

#include "platform/Engine.h"

namespace platform {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake).field("volume", &AudioSource::volume);
  t.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
}

void AudioSource::onCreate() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  ++playCount_;
  AudioOut& out = engine().audio();
  if (voice_ >= 0) out.stop(voice_);
  voice_ = out.play(clip, loop, volume);
  // One-shot sounds count as playing until stopped; the rules only ask whether a loop runs.
  playing_ = true;
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  if (voice_ >= 0 && gameObject().scene()) engine().audio().stop(voice_);
  voice_ = -1;
}

}  // namespace platform
