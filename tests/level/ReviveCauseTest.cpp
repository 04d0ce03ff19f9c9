// SPDX-License-Identifier: MIT
// The revival offer says what killed the character: recorded deaths of the shipped levels replayed,
// one for each way to die.
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"
#include "characters/FireController.h"
#include "characters/IceController.h"
#include "level/InputManager.h"
#include "level/reviveCause.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

namespace {

const char* const kCause = "Level/CanvasController/popUpHoiSinh/ImageKhung/Cause";
const char* const kMessage = "Level/CanvasController/popUpHoiSinh/ImageKhung/Message";

struct Death {
  const char* recording;  // under tests/solutions
  int scene, frames, language;
  const char* told;
};

/// Replays a recorded death until the revival offer opens; false when it never does.
bool replayUntilTheOffer(platform::Engine& e, const Death& d) {
  InputScript script = InputScript::fromFile(test::fixture("../solutions/" + std::string(d.recording) + ".txt"));
  e.settings().set("language", d.language);
  if (e.loadSceneNow(d.scene)) return false;
  for (long f = 1; f <= d.frames; ++f) {
    script.post(e, f);
    e.frame(platform::headless::kFrameTime);
    if (platform::GameObject* offer = e.scene().findPath("Level/CanvasController/popUpHoiSinh"); offer && offer->activeSelf()) {
      test::frames(e);  // the line is written on the offer's first frame
      return true;
    }
  }
  return false;
}

class ReviveCause : public ::testing::TestWithParam<Death> {};

TEST_P(ReviveCause, TheOfferSaysWhatKilledTheCharacter) {
  const Death& d = GetParam();
  auto e = test::makeEngine();
  ASSERT_TRUE(replayUntilTheOffer(*e, d)) << d.recording << " opened no revival offer";
  const platform::GameObject* cause = e->scene().findPath(kCause);
  ASSERT_NE(cause, nullptr) << "the offer has no line for the cause";
  EXPECT_EQ(cause->getComponent<platform::Text>()->text, d.told);
  // The offer's own message stays where the popup texts write it.
  EXPECT_EQ(e->scene().findPath(kMessage)->getComponent<platform::Text>()->text, e->word("revive.watchVideo"));
  // Revived, nobody lies dead: nothing is left to tell.
  InputManager::manager->YesHoiSinh();
  EXPECT_EQ(reviveCause::words(*e), "");
}

INSTANTIATE_TEST_SUITE_P(RecordedDeaths, ReviveCause,
                         ::testing::Values(Death{"easy-03-fire-in-water", 4, 500, 1, "Fire went out in the water"},
                                           Death{"easy-04-ice-in-fire", 5, 400, 1, "Ice melted in the fire"},
                                           Death{"easy-05-ice-in-goo", 6, 400, 1, "Ice touched the black goo"},
                                           Death{"easy-05-fire-in-goo", 6, 400, 0, "火焰碰到了黑色毒液"},
                                           Death{"normal-11-fire-in-beam", 32, 300, 1, "A laser beam hit fire"},
                                           Death{"normal-11-ice-in-beam", 32, 900, 0, "冰块被激光击中了"},
                                           Death{"normal-14-fire-in-bubbles", 35, 700, 1, "A bubble put fire out"},
                                           Death{"normal-09-snowball", 30, 700, 1, "A snowball put fire out"}),
                         [](const auto& info) {
                           std::string name = info.param.recording;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name + (info.param.language == 0 ? "_chinese" : "");
                         });

// Both lying dead (both in the goo at once): both are told, fire's first.
TEST(ReviveCauseWords, BothDeadAreToldTogetherInThePlayersLanguage) {
  auto e = test::makeEngine();
  ASSERT_EQ(e->loadSceneNow(6), std::nullopt);  // easy-05
  test::frames(*e);
  e->scene().findWithTag("Player")->getComponent<FireController>()->killedBy = DeathCause::Goo;
  e->scene().findWithTag("PlayerIce")->getComponent<IceController>()->killedBy = DeathCause::Goo;
  FireController::Die = IceController::Die = true;
  e->settings().set("language", 1);
  EXPECT_EQ(reviveCause::words(*e), "Fire touched the black goo; Ice touched the black goo");
  e->settings().set("language", 0);
  EXPECT_EQ(reviveCause::words(*e), "火焰碰到了黑色毒液；冰块碰到了黑色毒液");
  // A cause is told only while its character lies dead.
  IceController::Die = false;
  EXPECT_EQ(reviveCause::words(*e), "火焰碰到了黑色毒液");
  FireController::Die = false;
}

}  // namespace
