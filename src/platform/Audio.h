#pragma once
#include <string>

#include "platform/TypeInfo.h"

namespace platform {

/// Where sounds go: the SDL mixer in a window, nowhere when headless.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  /// Starts a named sound; returns a voice id (or -1 when nothing plays).
  virtual int play(const std::string& sound, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  /// The global audio pause.
  virtual void setPaused(bool paused) = 0;
};

/// An audio source: plays its clip (a named sound) on demand.
class AudioSource : public Component {
  EF_COMPONENT(AudioSource)
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  void onCreate() override;
  void onDisable() override;
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  /// How many times play() has been called (tests read it).
  int playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
  int voice_ = -1;
};

}  // namespace platform
