// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlAudio.h"

namespace platform::sdl {

class AudioDevice;

/// The audio device and the game's sounds, made on a thread of their own: opening a device (or
/// finding there is none) and rendering the sounds take tens of milliseconds that the first frame
/// need not wait for. The game plays silent until ready() says they are there.
class AudioStart {
 public:
  /// Starts at once, or with `later` only when start() is called (a page without threads does the
  /// work in place, after its first frame is shown).
  explicit AudioStart(std::filesystem::path assets, bool later = false);
  ~AudioStart();
  AudioStart(const AudioStart&) = delete;
  AudioStart& operator=(const AudioStart&) = delete;

  /// Starts the work if it was left for later (once; nothing after that).
  void start();
  /// True once, when the thread has finished (at once when `wait`): then output() and errors()
  /// may be read.
  bool ready(bool wait = false);
  /// The output with the sounds loaded, or null without an audio device.
  SdlAudioOut* output() const { return out_.get(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<SdlAudioOut> out_;
  std::vector<std::string> errors_;
  std::atomic<bool> done_{false};
  bool taken_ = false;          // ready() has said true
  std::function<void()> work_;  // until it is started
  std::thread thread_;          // last: it starts once the rest is made
};

}  // namespace platform::sdl
