// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/AudioStart.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>

#include "platform/backend/sdl/QuietStderr.h"

namespace platform::sdl {

/// The mixer, open while alive; not open when there is no audio device (the game runs silent).
class AudioDevice {
 public:
  AudioDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // One channel: every sound is synthesised mono, and the device spreads it to its speakers,
    // so stereo would only hold each sample twice.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open_ = true;
  }
  ~AudioDevice() {
    if (!open_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

AudioStart::AudioStart(std::filesystem::path assets, bool later) {
  work_ = [this, assets = std::move(assets)] {
    device_ = std::make_unique<AudioDevice>();
    if (device_->open()) {
      out_ = std::make_unique<SdlAudioOut>();
      out_->loadAssets(assets, errors_);
    }
    SDL_TLSCleanup();  // SDL's per-thread error text, which only SDL's own threads free
    done_ = true;
  };
  if (!later) start();
}

void AudioStart::start() {
  if (!work_) return;
  std::function<void()> work = std::move(work_);
  work_ = nullptr;
  try {
    thread_ = std::thread(work);
  } catch (const std::system_error&) {
    work();  // where no thread can start (the web build), in place
  }
}

AudioStart::~AudioStart() {
  if (thread_.joinable()) thread_.join();
  out_.reset();  // its sounds go before the device does
}

bool AudioStart::ready(bool wait) {
  if (taken_ || (!done_ && !wait)) return false;
  if (thread_.joinable()) thread_.join();
  taken_ = true;
  return true;
}

}  // namespace platform::sdl
