// SPDX-License-Identifier: MIT
// The engine's sound front: named sounds stop by name or all at once, the global pause holds every
// voice and outlasts the application's trip to the background, and what starts can be recorded.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

using platform::PlatformEvent;

namespace {

class FakeOut : public platform::AudioOut {
 public:
  int play(const std::string& sound, bool, float) override {
    voices.insert(next);
    names.push_back(sound);
    return next++;
  }
  void stop(int voice) override { voices.erase(voice); }
  void setPaused(bool p) override { paused = p; }
  std::set<int> voices;
  std::vector<std::string> names;
  bool paused = false;
  int next = 1;
};

struct AudioMixerTest : ::testing::Test {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  FakeOut out;
  AudioMixerTest() { engine->setAudio(&out); }
  ~AudioMixerTest() override { engine->setAudio(nullptr); }
  platform::AudioMixer& mixer() { return engine->mixer(); }
};

}  // namespace

TEST_F(AudioMixerTest, NamedSoundsStopByNameOrAllTogetherLeavingOtherVoicesAlone) {
  const int sourceVoice = mixer().play("music", true, 1);
  mixer().playNamed("click");
  mixer().playNamed("click");
  mixer().playNamed("door");
  mixer().stopNamed("click");
  EXPECT_EQ(out.voices, (std::set<int>{sourceVoice, 4}));
  mixer().playNamed("click");
  mixer().stopAllNamed();
  EXPECT_EQ(out.voices, std::set<int>{sourceVoice});
}

TEST_F(AudioMixerTest, TheGlobalPauseOutlastsTheApplicationGoingToTheBackground) {
  mixer().setPaused(true);
  EXPECT_TRUE(out.paused);
  engine->post(PlatformEvent::of(PlatformEvent::Kind::Pause));
  engine->post(PlatformEvent::of(PlatformEvent::Kind::Resume));
  test::frames(*engine);
  EXPECT_TRUE(out.paused);
  mixer().setPaused(false);
  EXPECT_FALSE(out.paused);
  engine->post(PlatformEvent::of(PlatformEvent::Kind::Pause));
  test::frames(*engine);
  EXPECT_TRUE(out.paused);
}

TEST_F(AudioMixerTest, ANewOutputTakesThePauseAsItStands) {
  engine->setAudio(nullptr);
  mixer().setPaused(true);
  FakeOut later;
  engine->setAudio(&later);
  EXPECT_TRUE(later.paused);
  engine->setAudio(&out);
}

TEST_F(AudioMixerTest, WhatStartsIsRecordedWithItsFrameWhenAsked) {
  mixer().playNamed("click");
  EXPECT_TRUE(mixer().played().empty());
  mixer().setRecording(true);
  test::frames(*engine, 3);
  mixer().playNamed("door");
  ASSERT_EQ(mixer().played().size(), 1u);
  EXPECT_EQ(mixer().played()[0].name, "door");
  EXPECT_EQ(mixer().played()[0].frame, 3);
}

TEST(AudioOutputArrivingLate, ALoopStartedWhileSilentPlaysOnTheNewOutputAndOneShotsDoNot) {
  // The window's audio device opens on a thread of its own: the first scene may start its music
  // before there is an output.
  auto engine = test::makeEngine();
  platform::GameObject* o = engine->scene().create("music");
  auto* loop = o->addComponent<platform::AudioSource>();
  loop->clip = "tune";
  loop->loop = true;
  loop->play();
  auto* once = o->addComponent<platform::AudioSource>();
  once->clip = "click";
  once->play();
  platform::GameObject* off = engine->scene().create("off");
  auto* stopped = off->addComponent<platform::AudioSource>();
  stopped->clip = "hum";
  stopped->loop = true;
  stopped->play();
  off->setActive(false);
  FakeOut out;
  engine->setAudio(&out);
  EXPECT_EQ(out.names, std::vector<std::string>{"tune"});
  engine->setAudio(&out);  // the loop has its voice now: not started twice
  EXPECT_EQ(out.names, std::vector<std::string>{"tune"});
  engine->setAudio(nullptr);
}
