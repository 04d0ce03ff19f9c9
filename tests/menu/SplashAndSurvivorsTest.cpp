// SPDX-License-Identifier: MIT
// The splash page: the menu after two seconds (made ready meanwhile), the "Rated" / "Victory"
// reset; and the objects that survive scene loads, which the splash holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "menu/AudioControl.h"
#include "menu/Progress.h"
#include "menu/RateGameCallColtrol.h"
#include "support/MenuFixture.h"

namespace {

struct Splash : test::MenuFixture {
  void openSplash() {
    // Keeps an engine the test has already made, so values can be put in the store before the
    // splash loads.
    if (!engine) makeEngine();
    ASSERT_EQ(engine->loadSceneNow(0), std::nullopt);
    test::frames(*engine);
  }
  int count(const std::string& rootName) {
    int n = 0;
    for (platform::GameObject* r : engine->scene().roots()) n += r->name() == rootName;
    return n;
  }
};

}  // namespace

TEST_F(Splash, AFreshStoreGetsNothingAndTheMenuOpensAfterTwoSeconds) {
  openSplash();
  EXPECT_TRUE(store().all().empty());
  // openSplash already ran the first frame, hence 118; the single frame after the check is number
  // 120 and completes the two seconds.
  test::frames(e(), 118);  // 119 frames of 1/60 s: just short of two seconds
  EXPECT_EQ(e().activeSceneIndex(), 0);
  test::frames(e());
  EXPECT_EQ(e().activeSceneIndex(), 1);
}

TEST_F(Splash, TheMenuIsBuiltWhileTheSplashShowsAndOpensAsBuilt) {
  openSplash();
  test::frames(e(), 2);
  const platform::PreparedScene* menu = e().preparedScene();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->entry.index, Progress::kMenuScene);
  ASSERT_TRUE(menu->ready());
  const platform::GameObject* canvas = menu->built.roots.front();
  EXPECT_EQ(e().activeSceneIndex(), 0);
  test::frames(e(), 117);
  ASSERT_EQ(e().activeSceneIndex(), Progress::kMenuScene);
  EXPECT_TRUE(e().scenePrepared());
  const auto roots = e().scene().roots();
  EXPECT_NE(std::find(roots.begin(), roots.end(), canvas), roots.end());
}

TEST_F(Splash, ABrokenMenuIsOneLineAndTheSplashGoesOn) {
  writeSceneList({});
  // The menu's file broken on its third line.
  std::ofstream(dir / "menu.json") << "{\"objects\": [\n  {\"name\": \"Canvas\"},\n  {\"name\": }\n]}";
  std::string list;
  {
    std::ifstream in(dir / "scenes.json");
    list.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string menuFile = std::string(EF_SOURCE_ASSETS) + "/scenes/menu.json";
  list.replace(list.find(menuFile), menuFile.size(), (dir / "menu.json").string());
  std::ofstream(dir / "scenes.json") << list;
  makeEngineWith((dir / "scenes.json").string());
  openSplash();
  test::frames(e(), 3);
  EXPECT_EQ(e().preparedScene(), nullptr);
  const std::string error = (dir / "menu.json").string() + ": line 3 column 12";
  const auto& lines = e().log().lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(error, 0), 0u) << lines.back();
  // The splash runs on and, at its time, tries the menu again: the same line, and it stays.
  const std::size_t before = lines.size();
  test::frames(e(), 120);
  EXPECT_EQ(e().activeSceneIndex(), 0);
  EXPECT_EQ(e().log().lines().size(), before + 1);
  EXPECT_EQ(e().log().lines().back().rfind(error, 0), 0u) << e().log().lines().back();
  expectedErrors.push_back(error);
}

// A stored Rated sets both keys to 0, creating Victory when it was absent; Victory alone is left
// at 5. One frame is too short to reach the menu, whose first frame would add its own defaults to
// the store.
TEST_F(Splash, RatedAndVictoryAreResetOnlyWhenRatedIsStored) {
  struct Case {
    std::map<std::string, int> before, after;
  };
  const Case cases[] = {
      {{{"Rated", 1}, {"Victory", 5}}, {{"Rated", 0}, {"Victory", 0}}},
      {{{"Rated", 1}}, {{"Rated", 0}, {"Victory", 0}}},
      {{{"Victory", 5}}, {{"Victory", 5}}},
  };
  for (const Case& c : cases) {
    engine.reset();
    makeEngine();
    for (auto& [k, v] : c.before) store().set(k, v);
    openSplash();
    EXPECT_EQ(store().all(), c.after);
  }
}

// The survivors come from the splash, scene 0, so moving between the menu and a level adds none.
// The 126 frames run in all are past the 120 that the splash lasts.
TEST_F(Splash, NormalPlayKeepsOneOfEachSurvivor) {
  openSplash();
  test::frames(e(), 125);
  ASSERT_EQ(e().activeSceneIndex(), 1);
  ASSERT_EQ(e().loadSceneNow(2), std::nullopt);
  test::frames(e());
  ASSERT_EQ(e().loadSceneNow(1), std::nullopt);
  test::frames(e());
  EXPECT_EQ(count("SoundManager"), 1);
  EXPECT_EQ(count("RatePrompt"), 1);
  ASSERT_TRUE(AudioControl::Instance);
  EXPECT_EQ(AudioControl::Instance->gameObject().name(), "SoundManager");
}

TEST_F(Splash, EachLoadOfTheSplashAddsAnotherCopyAndInstanceNamesTheNewest) {
  openSplash();
  platform::GameObject* first = AudioControl::Instance ? &AudioControl::Instance->gameObject() : nullptr;
  ASSERT_EQ(e().loadSceneNow(0), std::nullopt);
  test::frames(e());
  EXPECT_EQ(count("SoundManager"), 2);
  EXPECT_EQ(count("RatePrompt"), 2);
  ASSERT_TRUE(AudioControl::Instance);
  // The first object is still alive, as the count of 2 shows, so its address can't have been
  // reused and a different address means a different object.
  EXPECT_NE(&AudioControl::Instance->gameObject(), first);
  EXPECT_NE(RateGameCallColtrol::Instance.get(), nullptr);
}

TEST_F(Splash, TheRatingKeeperMakesAWorkingCopyOfEitherTemplate) {
  openSplash();
  RateGameCallColtrol& keeper = *RateGameCallColtrol::Instance;
  keeper.CallRate(1);
  keeper.CallRate(2);
  test::frames(e());
  ASSERT_EQ(count("RateH"), 1);
  ASSERT_EQ(count("RateV"), 1);
  // The copy's stars answer to the copy, not to the hidden template.
  platform::GameObject* copy = nullptr;
  // The working copy and the template are both named RateH, but the template is a child of
  // RatePrompt, so a search among the roots finds the copy.
  for (platform::GameObject* r : e().scene().roots())
    if (r->name() == "RateH") copy = r;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  click(copy->path() + "/Popup/Frame/Stars/Star4");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(store().get("rateOpenMap"), 0);
  // Shows that the 0 was really stored, whatever get() gives for an absent key.
  EXPECT_TRUE(store().has("rateOpenMap"));
  EXPECT_FALSE(at("RatePrompt/RateH")->activeSelf());
}
