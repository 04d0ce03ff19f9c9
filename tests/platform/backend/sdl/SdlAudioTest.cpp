// SPDX-License-Identifier: MIT
// The mixer output: named sounds played and stopped by voice.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/SdlAudio.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SdlAudio : public ::testing::Test {
 protected:
  std::vector<Uint8> silence = std::vector<Uint8>(44100, 0);
  bool open = false;
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) == 0;
    if (!open) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    Mix_AllocateChannels(4);
    // The mixer marks a paused channel with the tick count, which is 0 in the first millisecond.
    SDL_Delay(2);
  }
  void TearDown() override {
    if (!open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Chunk* chunk() { return Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size())); }
};

TEST_F(SdlAudio, NamedSoundsPlayAndStopByVoice) {
  sdl::SdlAudioOut out;
  out.registerSound("hum", chunk());
  out.registerSound("buzz", chunk());
  EXPECT_EQ(out.play("missing", false, 1), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  const int hum = out.play("hum", true, 1), buzz = out.play("buzz", true, 0.5f);
  EXPECT_GT(hum, 0);
  EXPECT_NE(hum, buzz);
  EXPECT_EQ(Mix_Playing(-1), 2);
  out.stop(hum);
  EXPECT_EQ(Mix_Playing(-1), 1);
  out.setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  out.setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  out.stop(buzz);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, StoppingAFinishedVoiceLeavesTheSoundNowOnItsChannel) {
  Mix_AllocateChannels(1);
  sdl::SdlAudioOut out;
  out.registerSound("a", chunk());
  out.registerSound("b", chunk());
  const int first = out.play("a", true, 1);
  out.stop(first);
  const int second = out.play("b", true, 1);  // the only channel again
  ASSERT_GT(second, 0);
  out.stop(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  out.stop(second);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
