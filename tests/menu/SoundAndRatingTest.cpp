// SPDX-License-Identifier: MIT
// The named sounds' switch with its toggle button, and the rating popup's stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/AudioControl.h"
#include "menu/buttongSoundControl.h"
#include "menu/starControl.h"
#include "support/TestEngine.h"

namespace {

struct SoundAndRating : ::testing::Test {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  SoundAndRating() {
    // Switched on before the scene loads, so a sound played during loading would also turn up in
    // played() and fail the exact list in the first test.
    engine->mixer().setRecording(true);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a constructor.
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/sound-and-rating.json")), std::nullopt);
    test::frames(*engine);
  }
  platform::GameObject* at(const std::string& path) { return engine->scene().findPath(path); }
  std::vector<std::string> played() const {
    std::vector<std::string> names;
    for (const auto& p : engine->mixer().played()) names.push_back(p.name);
    return names;
  }
  std::vector<bool> stars() {
    std::vector<bool> lit;
    // activeSelf() is the star's own flag, so the stars can still be read after the popup above
    // them has closed.
    for (int i = 0; i < 5; ++i) lit.push_back(at("Canvas/Rate/Frame/S" + std::to_string(i))->activeSelf());
    return lit;
  }
  starControl& rating() { return *at("Canvas/Rate")->getComponent<starControl>(); }
};

}  // namespace

// The switch is read at the moment of the call: a sound asked for while it is off is dropped, not
// kept for later.
TEST_F(SoundAndRating, OpenSoundPlaysOnlyWhileSoundIsOn) {
  AudioControl::Instance->OpenSound("click");
  AudioControl::enbaleSound = false;
  AudioControl::Instance->OpenSound("door");
  AudioControl::enbaleSound = true;
  AudioControl::Instance->OpenSound("diamond");
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "diamond"}));
}

TEST_F(SoundAndRating, TheToggleFlipsTheSwitchAndShowsItsFace) {
  platform::GameObject* toggle = at("Canvas/Toggle");
  toggle->setActive(true);
  auto face = [&] { return toggle->getComponent<platform::Image>()->sprite; };
  EXPECT_EQ(face(), "iconSoundOn");
  toggle->getComponent<buttongSoundControl>()->ClickSound();
  EXPECT_FALSE(AudioControl::enbaleSound);
  EXPECT_EQ(face(), "iconSoundOff");
  toggle->getComponent<buttongSoundControl>()->ClickSound();
  EXPECT_TRUE(AudioControl::enbaleSound);
  EXPECT_EQ(face(), "iconSoundOn");
  EXPECT_EQ(engine->log().lines().back(), "theem dong mo am thanh bg vao");
}

TEST_F(SoundAndRating, AToggleEnabledWhileSoundIsOffShowsItsOffFace) {
  // Set before the toggle is activated: no click happens here, so the off face has to come from
  // the toggle reading the switch as it is enabled.
  AudioControl::enbaleSound = false;
  platform::GameObject* toggle = at("Canvas/Toggle");
  toggle->setActive(true);
  EXPECT_EQ(toggle->getComponent<platform::Image>()->sprite, "iconSoundOff");
}

TEST_F(SoundAndRating, TheStarsStartUnlit) { EXPECT_EQ(stars(), std::vector<bool>(5, false)); }

// Star indices start at 0, so clickStar(2) means three stars. The popup's root is switched off
// while Frame keeps its own active flag, and the stored 1 keeps the gate closed.
TEST_F(SoundAndRating, ThreeStarsCloseThePopupAndLeaveTheGateAsItWas) {
  engine->settings().set("rateOpenMap", 1);
  rating().clickStar(2);
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(at("Canvas/Rate")->activeSelf());
  EXPECT_TRUE(at("Canvas/Rate/Frame")->activeSelf());
  EXPECT_FALSE(at("Canvas/Next")->activeSelf());
  EXPECT_EQ(engine->settings().get("rateOpenMap"), 1);
}

// Index 3, the fourth star, replaces the 1 in rateOpenMap with 0, and the gate is closed only for
// 1.
TEST_F(SoundAndRating, FourStarsOpenTheGate) {
  engine->settings().set("rateOpenMap", 1);
  rating().clickStar(3);
  EXPECT_FALSE(at("Canvas/Rate")->activeSelf());
  EXPECT_EQ(engine->settings().get("rateOpenMap"), 0);
}
