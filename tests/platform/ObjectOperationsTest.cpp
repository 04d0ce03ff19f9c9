// SPDX-License-Identifier: MIT
// The operations every object has without a behaviour of its own: buttons use them to open and
// close panels and to lead to another scene.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace platform;

// Calls operations by name on plain objects, with a number, a text or no argument, and checks both
// the returned flag and the effect. SetActive takes effect at once, a scene change only after a
// frame has run, and an unknown name returns false and leaves a line in the log.
TEST(ObjectOperations, SetActiveShowsAndHidesTheObjectItself) {
  auto engine = test::makeEngine();
  GameObject* panel = engine->scene().create("Panel");
  EXPECT_TRUE(engine->callOperation(*panel, "SetActive", 0));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(engine->callOperation(*panel, "SetActive", 1));
  EXPECT_TRUE(panel->activeSelf());
}

TEST(ObjectOperations, LoadSceneTakesAnIndexOrANameAndLoadsAtTheEndOfTheFrame) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("sandbox"), std::nullopt);
  GameObject* button = engine->scene().create("Button");
  EXPECT_TRUE(engine->callOperation(*button, "LoadScene", 1));
  // The old scene is still there right after the call, so the object that asked for the change
  // outlives its own operation.
  EXPECT_EQ(engine->scene().name(), "sandbox");
  test::frames(*engine);
  EXPECT_EQ(engine->scene().name(), "lv0");

  // The first button belonged to the scene just replaced, so a new one is made in the current
  // scene.
  button = engine->scene().create("Button");
  EXPECT_TRUE(engine->callOperation(*button, "LoadScene", std::string("fixture-pools")));
  test::frames(*engine);
  EXPECT_EQ(engine->activeSceneIndex(), 101);
}

TEST(ObjectOperations, AnOperationNobodyHasIsReportedOnce) {
  auto engine = test::makeEngine();
  GameObject* o = engine->scene().create("Plain");
  EXPECT_FALSE(engine->callOperation(*o, "Explode"));
  EXPECT_FALSE(engine->callOperation(*o, "Explode"));
  // Both calls fail, yet the log holds a single line, so a button pressed again and again does not
  // fill it.
  ASSERT_EQ(engine->log().lines().size(), 1u);
  EXPECT_NE(engine->log().lines()[0].find("Explode"), std::string::npos);
}
