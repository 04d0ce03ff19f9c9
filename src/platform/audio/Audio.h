// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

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

/// A sound that started, for tests and the driver's dump.
struct PlayedSound {
  std::string name;
  long frame = 0;  ///< the frame it started in
};

/// The engine's sound front over the output: every voice starts here (audio sources and the
/// mixer's named sounds), it keeps the global pause, and it can record what starts.
class AudioMixer {
 public:
  explicit AudioMixer(Engine& engine) : engine_(engine) {}

  /// Starts a sound on the output; returns its voice (-1 when nothing plays).
  int play(const std::string& sound, bool loop, float volume);
  void stop(int voice);

  /// The mixer's named sounds: plays one more instance of a sound.
  void playNamed(const std::string& sound, float volume = 1);
  /// Stops every instance of the named sound that the mixer started.
  void stopNamed(const std::string& sound);
  /// Stops every named sound the mixer started.
  void stopAllNamed();

  /// The global audio pause (the menu's sound switch): every voice holds, and new ones start held.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  /// The application in the background holds the audio too, without touching the global pause.
  void setAppPaused(bool paused);
  /// Hands the current pause state to a newly installed output.
  void outputChanged();

  /// Keeps every sound that starts in played() (the driver's dump, tests); off by default.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<PlayedSound>& played() const { return played_; }

 private:
  void applyPause();
  Engine& engine_;
  bool paused_ = false, appPaused_ = false;
  bool recording_ = false;
  std::vector<PlayedSound> played_;
  std::map<std::string, std::vector<int>> namedVoices_;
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
  /// A new audio output was installed: a loop that plays but has no voice (it started while the
  /// output was silent, before the audio device was open) starts on it.
  void outputChanged();
  /// How many times play() has been called (tests read it).
  int playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
  int voice_ = -1;
};

}  // namespace platform
