// SPDX-License-Identifier: MIT
// Death, the revival offer, game over and the level skip, played in the shared level template with
// bare hazard triggers: water at x 2, a fire pool at x 4, black goo at x 8.
#include <gtest/gtest.h>

#include "publisher/ADManager.h"
#include "publisher/hosts/DesktopHost.h"
#include "support/LevelFixture.h"

namespace {

using platform::PlatformEvent;
using Kind = PlatformEvent::Kind;

const std::string kOffer = test::inCanvas("popUpHoiSinh");
const std::string kGameOver = test::inCanvas("PopGameOver");
const std::string kSkipOffer = test::inCanvas("popUpItemSkip");

// Starts level 5 in the hazard scene for each test. A typical case puts a character into a hazard,
// waits until the manager has opened a popup and stopped time, answers through manager() or a
// posted event, and then checks popups, time scale and the death flags. Those flags are static
// members of the controllers, not part of the character objects.
struct Revival : test::LevelFixture {
  void SetUp() override { startLevel(5, "scenes/level-hazards.json"); }
  // Puts a character into a hazard and lets its death play out until the manager has stopped time.
  void drown(platform::GameObject& character, float x) {
    teleport(character, {x, 0.9f, 0});  // falls in from above, touching nothing else
    // Time must be running on entry, or the wait could end before the death. A timeout leaves just
    // this helper, and the calling test goes on to its own checks.
    ASSERT_TRUE(runUntil([&] { return e().time().timeScale() == 0.0f; }));
  }
  void reward() {
    // Stands in for the host reporting a finished video. The event is posted, not called directly,
    // so frames have to run before its effect can be checked.
    e().post(PlatformEvent::host("ShowADManager", "RewardCallBack", std::nullopt));
    run(2);
  }
};

TEST_F(Revival, TheFirstDeathOffersRevivalAndTheSecondEndsTheGame) {
  // Stand once so the revival point is recorded, then walk into the water.
  run(30);
  const platform::Vec3 standing = fire().transform().position();
  drown(fire(), 2);
  EXPECT_TRUE(FireController::Die);
  EXPECT_TRUE(active(kOffer));
  EXPECT_FALSE(active(kGameOver));
  EXPECT_TRUE(logHas("111"));
  EXPECT_EQ(hostCalls("ShowDie"), 1);

  // Two methods differ only in the case of their first letter: YesHoiSinh revives at once, while
  // yesHoiSinh asks the host for a video and revives when the reward arrives.
  manager().YesHoiSinh();
  run(2);
  EXPECT_FALSE(FireController::Die);
  EXPECT_FALSE(active(kOffer));
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_TRUE(FireController::canMove && FireController::canJump);
  EXPECT_NEAR(fire().transform().position().x, standing.x, 0.05f) << "revived at its revival point";
  EXPECT_EQ(hostCalls("ShowVideo"), 0) << "the immediate revival needs no video";

  // The same death as before, but the level's revival is used up, so game over opens without an
  // offer. The wait inside drown works again because the revival set the time scale back to 1.
  drown(fire(), 2);
  EXPECT_FALSE(active(kOffer));
  EXPECT_TRUE(active(kGameOver));
}

TEST_F(Revival, EachCharacterDiesInTheOtherElementAndInBlackGoo) {
  struct Case {
    bool fireCharacter;
    float x;
    bool dies;
  };
  // Water at 2 kills fire and spares ice, the fire pool at 4 does the reverse, and the goo at 8
  // kills both.
  const Case cases[] = {{true, 2, true}, {true, 4, false}, {true, 8, true}, {false, 2, false}, {false, 4, true}, {false, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fireCharacter ? "fire" : "ice") + " at x " + std::to_string(c.x));
    // Every case needs a new level, because a death leaves the character's collider off and its
    // body kinematic.
    engine.reset();
    startLevel(5, "scenes/level-hazards.json");
    // At this height the character is already in the hazard, so three frames are enough; drown
    // starts higher and lets it fall.
    teleport(c.fireCharacter ? fire() : ice(), {c.x, 0.52f, 0});
    run(3);
    EXPECT_EQ(c.fireCharacter ? FireController::Die : IceController::Die, c.dies);
    // The character that was not moved must stay alive, which also shows that no flag is left over
    // from the case before.
    EXPECT_FALSE(c.fireCharacter ? IceController::Die : FireController::Die);
    if (c.dies) {
      platform::GameObject& who = c.fireCharacter ? fire() : ice();
      EXPECT_FALSE(who.getComponent<platform::Collider>()->enabled());
      EXPECT_TRUE(who.getComponent<platform::RigidBody>()->isKinematic());
      EXPECT_FALSE(who.transform().find("Glow")->activeSelf());
      EXPECT_EQ(who.getComponent<platform::AudioSource>() != nullptr, true);
      // The character remains at the hazard for the rest of the three frames, yet the sound may
      // start just once.
      EXPECT_EQ(who.transform().find("DieSound")->getComponent<platform::AudioSource>()->playCount(), 1);
    }
  }
}

TEST_F(Revival, BothDyingTogetherGetOneOfferAndOneRewardRevivesBoth) {
  run(30);
  const float fireX = fire().transform().position().x, iceX = ice().transform().position().x;
  teleport(fire(), {2, 0.9f, 0});
  teleport(ice(), {4, 0.9f, 0});
  // Waits for the second ShowDie call and not for stopped time, since the first death alone
  // already stops time.
  ASSERT_TRUE(runUntil([&] { return hostCalls("ShowDie") == 2; }));
  EXPECT_TRUE(active(kOffer));
  EXPECT_FALSE(active(kGameOver)) << "the second death finds the offer open and opens nothing more";
  EXPECT_EQ(e().time().timeScale(), 0.0f);

  manager().yesHoiSinh();
  run(2);
  EXPECT_EQ(hostCalls("ShowVideo"), 1);
  EXPECT_TRUE(FireController::Die && IceController::Die) << "nothing happens before the reward";
  reward();
  EXPECT_FALSE(FireController::Die);
  EXPECT_FALSE(IceController::Die);
  EXPECT_NEAR(fire().transform().position().x, fireX, 0.05f);
  EXPECT_NEAR(ice().transform().position().x, iceX, 0.05f);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
}

TEST_F(Revival, ARewardAfterTheLevelEndedRunsNothing) {
  drown(fire(), 2);
  manager().yesHoiSinh();
  // Replaying ends the scene while the reward action is still waiting. The list of actions is
  // static, so it outlives the scene and still holds one entry; the late reward must remove that
  // entry without running it.
  manager().btnReplay();
  run(2);
  ASSERT_TRUE(RewardCallBackScripts::MyRewardCallBack.size() == 1);
  reward();
  EXPECT_TRUE(logHas("reward action dropped: its scene has ended"));
  EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
  EXPECT_FALSE(active(kOffer));
  EXPECT_EQ(e().time().timeScale(), 1.0f);
}

// A revival in a level whose beams kill gives the character 2 s of game time (a pause does not
// count) to step out of a beam; after that a beam kills it again, and one that is nowhere near a
// beam lives on.
TEST_F(Revival, ARevivedCharacterIsSafeFromBeamsForTwoSecondsOfGameTime) {
  for (bool inABeam : {true, false}) {
    SCOPED_TRACE(inABeam ? "stays in a beam" : "away from beams");
    engine.reset();
    startLevel(5, "scenes/level-hazards.json");
    // Lets beams kill this character. The member is spelled colaze on the fire character and
    // coLaze on the ice character.
    fireCharacter().colaze = true;
    drown(fire(), 2);
    manager().YesHoiSinh();
    teleport(fire(), {-2, 0.52f, 0});
    int frames = 0;
    const auto frame = [&] {
      if (inABeam) FireController::dieLaze = true;  // a beam marks the character every frame
      run();
      // Counts just the frames run through this lambda, so the 300 paused frames below are left
      // out of the total.
      ++frames;
    };
    // About one of the two seconds is used up before the pause. If paused time counted, the 300
    // frames would outlast the rest and the beam would kill right after the resume, near frame 61
    // instead of 121.
    for (int i = 0; i < 60; ++i) frame();
    manager().btnPause();
    run(300);  // paused: does not count
    manager().btnResume();
    while (!FireController::Die && frames < 600) frame();
    // Two seconds at 60 frames each are 120, and the frame after that kills. Away from beams the
    // loop runs to its limit of 600 frames, far past the protected time.
    if (inABeam) EXPECT_NEAR(frames, 121, 2) << "the beam kills it once the 2 s are over";
    else EXPECT_FALSE(FireController::Die);
    EXPECT_FALSE(FireController::dieLaze) << "the laser check consumed the mark";
  }
}

TEST_F(Revival, LaserMarksKillOnlyWhereBeamsCanKill) {
  for (bool lasersKill : {false, true}) {
    SCOPED_TRACE(lasersKill ? "beams kill" : "beams harmless");
    engine.reset();
    startLevel(5, "scenes/level-hazards.json");
    iceCharacter().coLaze = lasersKill;
    // The mark is raised once. Where beams kill, the check clears it and the character dies; where
    // they do not, the mark is neither acted on nor cleared.
    IceController::dieLaze = true;
    run(2);
    EXPECT_EQ(IceController::Die, lasersKill);
    EXPECT_EQ(IceController::dieLaze, !lasersKill) << "a harmless mark stays raised";
    EXPECT_EQ(logHas("die"), lasersKill);
  }
}

TEST_F(Revival, RefusingLeadsToGameOverAndTheSkipOfferReturnsToIt) {
  drown(fire(), 2);
  // Clicks the popup's own button instead of calling the manager, so the scene's wiring from
  // control to method is tested too.
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("popUpHoiSinh/ImageKhung/BtnNo")));
  run(2);
  EXPECT_TRUE(active(kGameOver));
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("PopGameOver/ImageYesds/BtnSkip")));
  run(2);
  EXPECT_TRUE(active(kSkipOffer));
  EXPECT_FALSE(active(kGameOver));
  e().post(PlatformEvent::control(Kind::Click, test::inCanvas("popUpItemSkip/ImageKhung/BtnClose")));
  run(2);
  EXPECT_FALSE(active(kSkipOffer));
  EXPECT_TRUE(active(kGameOver));
}

TEST_F(Revival, TheEndOfAnExitAnimationHandsControlToTheCharacterStillInTheLevel) {
  // Starts with fire steered, so that the change to false after the fire character's exit can be
  // seen.
  InputManager::fire = true;
  e().callOperation(fire(), "pVic");
  EXPECT_FALSE(fire().activeSelf());
  EXPECT_FALSE(InputManager::fire);
  // With the fire character gone, the ice character's exit leaves the flag as it was.
  e().callOperation(ice(), "pVic");
  EXPECT_FALSE(ice().activeSelf());
  EXPECT_FALSE(InputManager::fire);
}

TEST_F(Revival, WithTheDesktopHostOnlyAVideoWatchedToTheEndRevives) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    engine.reset();
    makeEngine({{5, "scenes/level-hazards.json"}});
    DesktopHostConfig config;
    config.phonePanels = true;  // --host desktop-ads: the simulated video
    config.advertOverlay = false;
    DesktopHost host(*engine, config);
    e().setHostTransport(&host);
    startLevel(5, "scenes/level-hazards.json");
    drown(fire(), 2);
    // The player presses the offer's video button where it is drawn.
    const platform::Vec2 at = object(kOffer + "/ImageKhung/BtnWatch").getComponent<platform::UIRect>()->screenRect().center();
    e().post(PlatformEvent::pointer(Kind::PointerDown, at));
    e().post(PlatformEvent::pointer(Kind::PointerUp, at));
    run(60);
    if (!watched) e().callOperation(object("DesktopHostOverlay"), "Close");
    run(static_cast<int>(config.videoSeconds * 60) + 30);
    EXPECT_EQ(FireController::Die, !watched);
    EXPECT_EQ(active(kOffer), !watched) << "an unfinished video leaves the offer open";
    EXPECT_EQ(e().time().timeScale(), watched ? 1.0f : 0.0f);
    e().setHostTransport(nullptr);
  }
}

TEST_F(Revival, WithTheDesktopHostAsADesktopGameTheVideoButtonRevivesAtOnce) {
  makeEngine({{5, "scenes/level-hazards.json"}});
  DesktopHost host(*engine, DesktopHostConfig{});
  e().setHostTransport(&host);
  startLevel(5, "scenes/level-hazards.json");
  drown(fire(), 2);
  const platform::Vec2 at = object(kOffer + "/ImageKhung/BtnWatch").getComponent<platform::UIRect>()->screenRect().center();
  e().post(PlatformEvent::pointer(Kind::PointerDown, at));
  e().post(PlatformEvent::pointer(Kind::PointerUp, at));
  run(3);
  EXPECT_FALSE(FireController::Die);
  EXPECT_FALSE(active(kOffer));
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_NE(scene().find("DesktopHostNote"), nullptr) << "the note says why there was no video";
  e().setHostTransport(nullptr);
}

using Skip = test::LevelFixture;

TEST_F(Skip, UsesAnItemWhenThereIsOneAndSkipsAllTheSame) {
  struct Case {
    std::optional<int> items;
    std::optional<int> itemsAfter;
  };
  // Three items become two, zero stays zero instead of going negative, and a missing key is not
  // created. The skip itself works in all three cases.
  const Case cases[] = {{3, 2}, {0, 0}, {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items ? std::to_string(*c.items) + " items" : "no item key");
    engine.reset();
    // The levels share one scene file, so the active scene index is what tells level 6 from level
    // 5.
    makeEngine({{1, "scenes/level-door.json"}, {5, "scenes/level-door.json"}, {6, "scenes/level-door.json"}});
    // Progress stands one level below the current one, so counting level 5 as won raises it from 4
    // to 5. The settings belong to the engine and must be written after makeEngine.
    e().settings().set("saveEasyModeScence", 4);
    if (c.items) e().settings().set("itemSkip", *c.items);
    startLevel(5);
    manager().die();
    manager().noHoiSinh();
    // In spite of its name this call carries out the level skip: level 6 is active afterwards and
    // an item is used if there was one.
    manager().buyRemoveAds();
    run(2);
    EXPECT_EQ(e().activeSceneIndex(), 6);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_EQ(e().settings().has("itemSkip"), c.itemsAfter.has_value());
    if (c.itemsAfter) {
      EXPECT_EQ(e().settings().get("itemSkip"), *c.itemsAfter);
    }
    EXPECT_EQ(e().settings().get("saveEasyModeScence"), 5) << "the skipped level counts as won";
  }
}

}  // namespace
