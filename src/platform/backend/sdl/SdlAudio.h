// SPDX-License-Identifier: MIT
#pragma once
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/base/Log.h"

namespace platform::sdl {

/// Sound output through SDL2_mixer (the mixer must be open). Sounds are played by name from a
/// registry; names not in it play nothing.
class SdlAudioOut : public AudioOut {
 public:
  SdlAudioOut() = default;
  /// Halts every voice and frees the registered sounds.
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  /// Adds a sound under a name, taking ownership of chunk (a sound already of that name is freed).
  void registerSound(const std::string& name, Mix_Chunk* chunk);
  /// Registers every .wav, .ogg and .mp3 file of a folder under its name without the extension;
  /// returns how many were loaded (a missing folder loads none).
  int loadFolder(const std::filesystem::path& folder);
  /// Renders every sound of a synthesizer file (platform/audio/Synth.h) in the mixer's format and
  /// registers it; returns how many. Each bad sound (or an unreadable file) adds one line to errors.
  int loadSynthesized(const std::filesystem::path& file, std::vector<std::string>& errors);
  /// The game's sounds under an assets folder: those synthesized from audio/sounds.json, then the
  /// files of sounds/ (a file replaces a synthesized sound of its name). Problems go to the log.
  void loadAssets(const std::filesystem::path& root, Log& log);
  /// The same, the errors kept in `errors` (for a thread that may not write the log).
  void loadAssets(const std::filesystem::path& root, std::vector<std::string>& errors);
  /// Whether a sound of that name is registered.
  bool hasSound(const std::string& name) const { return sounds_.count(name) > 0; }

  int play(const std::string& sound, bool loop, float volume) override;
  void stop(int voice) override;
  void setPaused(bool paused) override;

 private:
  std::map<std::string, Mix_Chunk*> sounds_;
  std::vector<int> channelVoice_;  // voice id playing on each mixer channel (0: none)
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace platform::sdl
