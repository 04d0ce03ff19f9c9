// SPDX-License-Identifier: MIT
// Cross-promotion panels: the list's layout, sizes and places kept at (0, 0), the tiles' shake, and
// store pages opened only for valid package names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "publisher/StorePage.h"
#include "publisher/Type1Control.h"
#include "publisher/Type3Control.h"
#include "publisher/itemMoreGame.h"
#include "support/RecordingServices.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

namespace {

using RecordingServices = test::RecordingServices;

// Loads the scene with recording services in place of real ones, so opened pages and quits are
// only noted. The constructor uses EXPECT because gtest's ASSERT macros cannot be used in one.
struct CrossPromotion : ::testing::Test {
  std::unique_ptr<platform::Engine> engine = test::makeEngine();
  RecordingServices services;
  CrossPromotion() {
    engine->setServices(&services);
    EXPECT_EQ(engine->loadSceneNow(test::fixture("scenes/cross-promotion.json")), std::nullopt);
    test::frames(*engine);
  }
  // Members are destroyed in reverse order, services before engine, so the engine has to let go of
  // the pointer first.
  ~CrossPromotion() override { engine->setServices(nullptr); }
  platform::GameObject* at(const std::string& path) { return engine->scene().findPath(path); }
  // Returns the tiles in child order, which the tests index by, and skips children without the
  // component. The path must exist, as the result of at() is used unchecked.
  std::vector<itemMoreGame*> tilesUnder(const std::string& path) {
    std::vector<itemMoreGame*> tiles;
    for (platform::GameObject* c : at(path)->transform().children())
      if (auto* t = c->getComponent<itemMoreGame>()) tiles.push_back(t);
    return tiles;
  }
};

}  // namespace

TEST_F(CrossPromotion, TheListStacksItsTilesFromTheBottomOfItsContent) {
  EXPECT_EQ(at("Canvas/List/View")->getComponent<platform::UIRect>()->size, (platform::Vec2{300, 700}));
  const auto* content = at("Canvas/List/View/Content")->getComponent<platform::UIRect>();
  // Tiles are 200 high and their places 220 apart, which leaves a gap of 20. The lowest place,
  // 590, is as far from the content's end at 740 as the highest, 150, is from its top.
  EXPECT_EQ(content->size, (platform::Vec2{0, 740}));
  const auto tiles = tilesUnder("Canvas/List/View/Content");
  ASSERT_EQ(tiles.size(), 3u);
  // The UI's y runs down: 590 below the content's top is the -590 of a layout whose y runs up.
  const float up[] = {-590, -370, -150};
  const char* packages[] = {"com.example.first", "com.example.second", "com.example.third"};
  const char* icons[] = {"appLantern", "appPebble", "appGarden"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Adds the index to any failure message, since the checks below are the same for all three
    // tiles.
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i]->_rect->position, (platform::Vec2{150, -up[i]}));
    EXPECT_EQ(tiles[i]->_rect->size, (platform::Vec2{200, 200}));
    EXPECT_EQ(tiles[i]->_img->sprite, icons[i]);
    EXPECT_EQ(tiles[i]->urlMore, std::string(StorePage::kPrefix) + packages[i]);
  }
}

TEST_F(CrossPromotion, AScrollViewSizeOfZeroKeepsTheDesignersSize) {
  // A size of zero in the panel's settings means "leave it alone", not "shrink to nothing".
  EXPECT_EQ(at("Canvas/Sized/View")->getComponent<platform::UIRect>()->size, (platform::Vec2{123, 456}));
}

TEST_F(CrossPromotion, ATileOfSizeAndPlaceZeroKeepsTheTemplatesSizeAndItsPlaceOnTheScreen) {
  // Taken before the panel is switched on, so it is the template's place before the panel has done
  // anything with it.
  const platform::Rect templatePlace = at("Canvas/Tile")->getComponent<platform::UIRect>()->screenRect();
  at("Canvas/One")->setActive(true);
  test::frames(*engine);
  const auto tiles = tilesUnder("Canvas/One");
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0]->_rect->size, (platform::Vec2{90, 80}));
  // Compared on the screen and not by position, because the tile hangs under the panel while the
  // template hangs under the canvas, and positions under different parents need not agree.
  const platform::Rect place = tiles[0]->_rect->screenRect();
  EXPECT_FLOAT_EQ(place.x, templatePlace.x);
  EXPECT_FLOAT_EQ(place.y, templatePlace.y);
  EXPECT_EQ(at("Canvas/One")->getComponent<Type3Control>()->chosen(), 0);
}

TEST_F(CrossPromotion, TappingATileOpensItsOwnPackagesStorePage) {
  const auto tiles = tilesUnder("Canvas/List/View/Content");
  ASSERT_EQ(tiles.size(), 3u);
  // The tiles share one name, so the tap goes where the second one is drawn.
  const platform::Vec2 centre = tiles[1]->_rect->screenRect().center();
  // Press and release are posted at the same point before any frame runs, so together they make
  // one tap.
  engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerDown, centre));
  engine->post(platform::PlatformEvent::pointer(platform::PlatformEvent::Kind::PointerUp, centre));
  test::frames(*engine);
  // Comparing the whole list also proves that one tap opens one page and that no other tile
  // reacted.
  EXPECT_EQ(services.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.second"});
}

TEST_F(CrossPromotion, TheOneTilePanelOpensItsChoiceAndCloseQuits) {
  at("Canvas/One")->setActive(true);
  test::frames(*engine);
  auto* panel = at("Canvas/One")->getComponent<Type3Control>();
  panel->ClickMe();
  EXPECT_EQ(services.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.only"});
  panel->Close();
  // Close has to do both: tell the services to quit, once, and mark the engine as asked to quit.
  EXPECT_EQ(services.quits, 1);
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(CrossPromotion, ATileShakesAfterItsRandomWait) {
  const auto tiles = tilesUnder("Canvas/List/View/Content");
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles[0]->_ani->currentState(), "idle");
  test::frames(*engine, 130);  // the wait is 0.8 to 2 seconds
  bool shook = false;
  // The tiles wait for different random times and the "rung" state may have passed or not yet
  // begun at this frame. So all tiles are looked at, and then again after every step for up to 60
  // more, until one is seen shaking.
  for (auto* t : tiles) shook |= t->_ani->currentState() == "rung";
  for (int f = 0; f < 60 && !shook; ++f) {
    test::frames(*engine);
    for (auto* t : tiles) shook |= t->_ani->currentState() == "rung";
  }
  EXPECT_TRUE(shook);
}

struct PackageCase {
  // Written for reading, with spaces. gtest allows none in a test's name, so it cannot be passed
  // on as it stands.
  std::string name;
  const char* package;
  bool valid;
};

class PackageNames : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageNames, OnlyValidAndroidPackageNamesOpenAPage) {
  const PackageCase& c = GetParam();
  EXPECT_EQ(StorePage::validPackage(c.package), c.valid);
  auto engine = test::makeEngine();
  RecordingServices services;
  engine->setServices(&services);
  // Goes through open() as well as validPackage(), so the check is shown to guard the opening
  // itself. A valid name opens one page and logs nothing; a refused one opens nothing and leaves
  // exactly one line in the fresh engine's log.
  StorePage::open(*engine, std::string(StorePage::kPrefix) + c.package);
  EXPECT_EQ(services.opened.size(), c.valid ? 1u : 0u);
  EXPECT_EQ(engine->log().lines().size(), c.valid ? 0u : 1u);
  // services is declared after engine and so destroyed first; the engine must not keep pointing at
  // it.
  engine->setServices(nullptr);
}

INSTANTIATE_TEST_SUITE_P(StorePage, PackageNames,
                         ::testing::Values(PackageCase{"two segments", "com.example", true},
                                           PackageCase{"digits and underscores", "com.example_2.game3", true},
                                           PackageCase{"one segment", "example", false}, PackageCase{"empty", "", false},
                                           PackageCase{"segment starting with a digit", "com.2example", false},
                                           PackageCase{"empty segment", "com..example", false}, PackageCase{"trailing dot", "com.example.", false},
                                           PackageCase{"query smuggled in", "com.example&hl=en", false},
                                           PackageCase{"shell characters", "com.example;rm -rf", false},
                                           PackageCase{"segment starting with underscore", "com._example", false}),
                         test::ByName{});
