// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/Synth.h"

namespace platform::sdl {

SdlAudioOut::~SdlAudioOut() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : sounds_) Mix_FreeChunk(chunk);
}

void SdlAudioOut::registerSound(const std::string& name, Mix_Chunk* chunk) {
  if (!chunk) return;
  auto it = sounds_.find(name);
  if (it != sounds_.end()) {
    if (it->second == chunk) return;
    // Channels still playing the old chunk must stop before it is freed.
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
      if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    it->second = chunk;
  } else {
    sounds_.emplace(name, chunk);
  }
}

int SdlAudioOut::loadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!entry.is_regular_file() || (ext != ".wav" && ext != ".ogg" && ext != ".mp3")) continue;
    if (Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str())) {
      registerSound(entry.path().stem().string(), chunk);
      ++loaded;
    }
  }
  return loaded;
}

namespace {

/// A mixer chunk holding a sound rendered in mono 16-bit samples and converted to the mixer's
/// format and channel count (the rate is already the mixer's); null when SDL cannot convert.
/// When the mixer's format is the synthesizer's own, the sound is rendered straight into the
/// chunk's buffer, with no copy beside it.
Mix_Chunk* makeChunk(const synth::Sound& sound, int rate, Uint16 format, int channels) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) return nullptr;
  const std::size_t samples = synth::renderedLength(sound, rate);
  const auto bytes = static_cast<int>(samples * sizeof(std::int16_t));
  cvt.len = bytes;
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
  if (!cvt.buf) return nullptr;
  synth::render(sound, rate, reinterpret_cast<std::int16_t*>(cvt.buf));
  int length = bytes;
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(cvt.buf);
      return nullptr;
    }
    length = cvt.len_cvt;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(length));
  if (!chunk) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
  return chunk;
}

}  // namespace

int SdlAudioOut::loadSynthesized(const std::filesystem::path& file, std::vector<std::string>& errors) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    errors.push_back(file.string() + ": the mixer is not open");
    return 0;
  }
  synth::Bank bank = synth::loadBank(file);
  errors.insert(errors.end(), bank.errors.begin(), bank.errors.end());
  int loaded = 0;
  for (const synth::Sound& sound : bank.sounds) {
    Mix_Chunk* chunk = makeChunk(sound, rate, format, channels);
    if (!chunk) {
      errors.push_back(file.string() + ": " + sound.name + ": cannot convert to the mixer's format: " + SDL_GetError());
      continue;
    }
    registerSound(sound.name, chunk);
    ++loaded;
  }
  return loaded;
}

void SdlAudioOut::loadAssets(const std::filesystem::path& root, std::vector<std::string>& errors) {
  loadSynthesized(root / "audio" / "sounds.json", errors);
  loadFolder(root / "sounds");
}

void SdlAudioOut::loadAssets(const std::filesystem::path& root, Log& log) {
  std::vector<std::string> errors;
  loadAssets(root, errors);
  for (const std::string& line : errors) log.write(line);
}

int SdlAudioOut::play(const std::string& sound, bool loop, float volume) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return -1;
  const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (channel < 0) return -1;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (channel >= static_cast<int>(channelVoice_.size())) channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
  const int voice = nextVoice_++;
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  // A channel starts unpaused whatever the mixer's pause: a sound started during the global pause
  // must hold like the others.
  if (paused_) Mix_Pause(channel);
  return voice;
}

void SdlAudioOut::stop(int voice) {
  if (voice <= 0) return;
  // A channel is reused by later sounds: only halt it while it still plays this voice.
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    if (channelVoice_[ch] != voice) continue;
    channelVoice_[ch] = 0;
    if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
  }
}

void SdlAudioOut::setPaused(bool paused) {
  paused_ = paused;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace platform::sdl
