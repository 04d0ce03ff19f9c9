// SPDX-License-Identifier: MIT
// The popups' wording and the hidden remove-ads picture (ImgeText), and the steering picture
// (changeImage).
#include <gtest/gtest.h>

#include <functional>

#include "level/ImgeText.h"
#include "level/InputManager.h"
#include "level/changeImage.h"
#include "platform/ui/UI.h"
#include "support/MenuFixture.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

using namespace platform;

namespace {

// The first two strings are what ImgeText writes; the next two are what the scene or a test puts
// into the labels. The pairs differ, so comparing a label with one of them tells who wrote to it
// last.
const std::string kWatch = "观看视频获得重生机会!";
const std::string kSkip = "你想要跳过关卡？";
const std::string kSceneWatch = "Watch a video to revive!";
const std::string kSceneSkip = "Skip this level?";

struct Popups {
  std::unique_ptr<Engine> engine = test::makeEngine();
  // Held from the start: some cases move them off their paths.
  Text* watchLabel = nullptr;
  Text* skipLabel = nullptr;
  GameObject* icon = nullptr;
  Popups() {
    engine->settings().set("language", 0);  // the game's own Chinese wording
    engine->types().add<ImgeText>();
    engine->types().add<changeImage>();
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/popup-texts.json")), std::nullopt);
    watchLabel = text("CanvasController/popUpHoiSinh/ImageKhung/Label");
    skipLabel = text("CanvasController/popUpItemSkip/ImageKhung/Label");
    icon = at("CanvasController/PopGameOver/ImageYesds/ButtonREMOVEads/Icon");
  }
  GameObject* at(const std::string& path) const { return engine->scene().findPath(path); }
  Text* text(const std::string& path) const { return at(path)->getComponent<Text>(); }
  const std::string& watch() const { return watchLabel->text; }
  const std::string& skip() const { return skipLabel->text; }
  ImgeText* wording() const { return at("Wording")->getComponent<ImgeText>(); }
};

TEST(PopupTexts, WrittenEveryFrameOverTheScenesTextWhileThePopupsAreHidden) {
  Popups p;
  // Before the first frame the label still holds the scene's own text, which proves that the
  // change below comes from the behaviour.
  ASSERT_EQ(p.watch(), kSceneWatch);
  test::frames(*p.engine);
  EXPECT_EQ(p.watch(), kWatch);
  EXPECT_EQ(p.skip(), kSkip);
  // The behaviour's references must point at the very labels found by path, not at other texts
  // with the same wording.
  EXPECT_EQ(p.wording()->watchVideo.get(), p.watchLabel);
  EXPECT_EQ(p.wording()->jumpOver.get(), p.skipLabel);
  EXPECT_FALSE(p.at("CanvasController/popUpHoiSinh")->activeSelf());
  EXPECT_FALSE(p.at("CanvasController/popUpItemSkip")->activeSelf());

  // Something rewrites them (a popup opening with its own wording), also while time is stopped.
  p.engine->time().setTimeScale(0);
  p.at("CanvasController/popUpHoiSinh")->setActive(true);
  // Both labels are overwritten but just the revival popup was opened, so the next frame covers
  // one shown and one hidden popup.
  p.watchLabel->text = kSceneWatch;
  p.skipLabel->text = kSceneSkip;
  test::frames(*p.engine);
  EXPECT_EQ(p.watch(), kWatch);
  EXPECT_EQ(p.skip(), kSkip);
  // The titles, first among the children, are not the ones written.
  EXPECT_EQ(p.text("CanvasController/popUpHoiSinh/ImageKhung/Title")->text, "Revive?");
}

TEST(PopupTexts, FollowThePlayersLanguageFromTheFirstFrame) {
  Popups p;
  p.engine->settings().set("language", 1);
  test::frames(*p.engine);
  EXPECT_EQ(p.watch(), "Watch a video for a chance to revive!");
  EXPECT_EQ(p.skip(), "Do you want to skip the level?");
  p.engine->settings().set("language", 0);
  test::frames(*p.engine);
  EXPECT_EQ(p.watch(), kWatch);
  EXPECT_EQ(p.skip(), kSkip);
}

// A shipped level in English, opened straight by its scene (as --scene does) or from the menu's
// level button: its popups speak English on the level's first frame.
struct PopupTextsInALevel : test::MenuFixture {
  std::string reviveText() { return at("Level/CanvasController/popUpHoiSinh/ImageKhung")->transform().child(2)->getComponent<Text>()->text; }
};

TEST_F(PopupTextsInALevel, AreInThePlayersLanguageOnTheFirstFrameHoweverTheLevelWasReached) {
  for (bool throughMenu : {false, true}) {
    SCOPED_TRACE(throughMenu ? "from the menu" : "by its scene");
    engine.reset();
    makeShippedEngine();
    store().set("language", 1);
    if (throughMenu) {
      openMenu();
      click("Canvas/Main/BtnPlay");
      click("Canvas/PopSLM/Frame/BtnEasy");
      click(slot(true, 1, "Level"), 0);
      test::frames(e());  // the frame that loads it
      ASSERT_EQ(e().activeSceneIndex(), 2);
    } else {
      ASSERT_EQ(e().loadSceneNow(2), std::nullopt);
    }
    test::frames(e());
    EXPECT_EQ(reviveText(), "Watch a video for a chance to revive!");
  }
}

TEST(PopupTexts, TheRemoveAdsPictureIsHiddenAgainEveryFrame) {
  Popups p;
  // The picture starts out shown; without this the check after the frame would also pass if
  // nothing hid it.
  ASSERT_TRUE(p.icon->activeSelf());
  test::frames(*p.engine);
  EXPECT_FALSE(p.icon->activeSelf());
  EXPECT_EQ(p.wording()->reMove.get(), p.icon->getComponent<Image>());
  // Each round shows the picture again. A behaviour that hid it a single time at start would
  // already fail at frame 0 here.
  for (int i = 0; i < 3; ++i) {
    p.at("CanvasController/PopGameOver")->setActive(true);
    p.icon->setActive(true);
    test::frames(*p.engine);
    EXPECT_FALSE(p.icon->activeSelf()) << "frame " << i;
  }
}

TEST(PopupTexts, TheOperationCanBeCalledByName) {
  Popups p;
  // Called before any frame has run the behaviour.
  EXPECT_TRUE(p.engine->callOperation(*p.at("Wording"), "Imge_Text"));
  // No frame runs between the call and these checks, so the operation must find the labels and the
  // icon and set them all by itself.
  EXPECT_EQ(p.watch(), kWatch);
  EXPECT_FALSE(p.icon->activeSelf());
}

// A piece missing from its path is left alone; the others are still set.
struct Broken {
  const char* name;
  // Applied after the scene is loaded and before the first frame is run.
  std::function<void(Popups&)> breakIt;
  // What is still expected to be done in spite of the damage. watchSet also says whether the
  // watchVideo reference may be non-null.
  bool watchSet, skipSet, iconHidden;
};

class PopupTextsMissing : public ::testing::TestWithParam<Broken> {};

TEST_P(PopupTextsMissing, OnlyTheBrokenPieceIsLeftAlone) {
  Popups p;
  const Broken& b = GetParam();
  b.breakIt(p);
  // The second frame meets the same gap again, so a piece that is missing must be passed over
  // repeatedly without a log line.
  test::frames(*p.engine, 2);
  // Comparing two booleans checks both directions: a broken piece must keep its old state just as
  // an intact one must be set.
  EXPECT_EQ(p.watch() == kWatch, b.watchSet) << b.name;
  EXPECT_EQ(p.skip() == kSkip, b.skipSet) << b.name;
  EXPECT_EQ(!p.icon->activeSelf(), b.iconHidden) << b.name;
  EXPECT_EQ(p.wording()->watchVideo.get() != nullptr, b.watchSet) << b.name;
  // gtest evaluates the streamed message when the check fails, which is when the log has a line,
  // so front() is not called on an empty log.
  EXPECT_TRUE(p.engine->log().lines().empty()) << b.name << ": " << p.engine->log().lines().front();
}

// The two canvas cases expect nothing to be set, because all three pieces lie below
// CanvasController. Hiding the canvas counts as losing it, although hidden popups below it are
// still written. The other cases break one piece each.
INSTANTIATE_TEST_SUITE_P(
    Popup, PopupTextsMissing,
    ::testing::Values(
        Broken{"canvas hidden", [](Popups& p) { p.at("CanvasController")->setActive(false); }, false, false, false},
        Broken{"canvas renamed", [](Popups& p) { p.at("CanvasController")->setName("Canvas"); }, false, false, false},
        Broken{"revival popup renamed", [](Popups& p) { p.at("CanvasController/popUpHoiSinh")->setName("popUpRevive"); }, false, true, true},
        Broken{"only two children in the skip frame",
               [](Popups& p) { p.at("CanvasController/popUpItemSkip/ImageKhung/Label")->transform().setParent(nullptr); }, true, false, true},
        Broken{"third child without a text",
               [](Popups& p) {
                 // The label is the child at index 2 and the plain object is added behind it at
                 // index 3. Taking the label out moves the plain one to index 2, so a third child
                 // exists but has no Text.
                 GameObject* frame = p.at("CanvasController/popUpHoiSinh/ImageKhung");
                 GameObject* plain = p.engine->scene().create("Plain");
                 plain->transform().setParent(frame);
                 frame->transform().child(2)->transform().setParent(nullptr);  // the label leaves, the plain one moves up
               },
               false, true, true},
        Broken{"remove-ads button without children", [](Popups& p) { p.icon->transform().setParent(nullptr); }, true, true, false},
        Broken{"remove-ads picture without an image",
               [](Popups& p) {
                 // A plain first child: the picture moves to index 1.
                 GameObject* button = p.at("CanvasController/PopGameOver/ImageYesds/ButtonREMOVEads");
                 // The order of the children goes from Icon to Icon, Shine; then the icon is taken
                 // out and put back at the end, which gives Shine, Icon. Index 0 is then an object
                 // without an Image, and the icon stays visible.
                 p.engine->scene().create("Shine", button);
                 p.icon->transform().setParent(nullptr);
                 p.icon->transform().setParent(button);
               },
               true, true, false}),
    test::ByName{});

// --- changeImage -----------------------------------------------------------------------------------

TEST(ChangeImage, ShowsTheSteeredCharactersPictureAlsoWhileTimeIsStopped) {
  Popups p;
  Image* shown = p.at("Steering")->getComponent<Image>();
  const Image* fireFace = p.at("Steering/FireFace")->getComponent<Image>();
  const Image* iceFace = p.at("Steering/IceFace")->getComponent<Image>();
  // Nothing in this test has set InputManager::fire yet, and the ice picture is expected: false
  // stands for the ice character.
  test::frames(*p.engine);
  EXPECT_EQ(shown->sprite, "iceFace");
  EXPECT_EQ(shown->color, iceFace->color);

  p.engine->time().setTimeScale(0);
  // The repeated true checks that an unchanged flag keeps the picture; true, false, true then
  // switches it in both directions, all at time scale 0.
  const bool flags[] = {true, true, false, true};
  for (bool steerFire : flags) {
    InputManager::fire = steerFire;
    test::frames(*p.engine);
    const Image* want = steerFire ? fireFace : iceFace;
    EXPECT_EQ(shown->sprite, want->sprite) << "fire " << steerFire;
    EXPECT_EQ(shown->color, want->color) << "fire " << steerFire;
  }
}

TEST(ChangeImage, WithoutTheChosenPictureTheImageKeepsItsOwn) {
  Popups p;
  p.at("Steering")->getComponent<changeImage>()->ima2.reset();  // the ice picture was never set
  test::frames(*p.engine, 2);
  // With ice steered and no ice picture, the sprite the scene gave the image stays. The fire
  // picture shown afterwards proves that one missing reference does not stop the other choice.
  EXPECT_EQ(p.at("Steering")->getComponent<Image>()->sprite, "none");
  InputManager::fire = true;
  test::frames(*p.engine);
  EXPECT_EQ(p.at("Steering")->getComponent<Image>()->sprite, "fireFace");
  EXPECT_TRUE(p.engine->log().lines().empty());
}

}  // namespace
