// SPDX-License-Identifier: MIT
// The level fixtures fail a test during which a behaviour threw: the engine's guard logs the
// exception and the frame goes on, so without this a test of a level could pass while a mechanism
// fails every frame.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "mechanisms/boxBienMat.h"
#include "support/LevelFixture.h"

namespace {

struct SwallowedErrors : test::LevelFixture {
  // EXPECT_NONFATAL_FAILURE takes no captures: the fixture is reached through this.
  static inline SwallowedErrors* self = nullptr;

  // A vanishing crate without its Animator: it throws on its first frame, the guard logs it.
  void plantAThrowingBehaviour() {
    startLevel();
    object("Level/Door").addComponent<boxBienMat>();
    run(3);
  }
};

TEST_F(SwallowedErrors, ABehaviourThatThrewFailsTheTestAtTeardown) {
  plantAThrowingBehaviour();
  EXPECT_NE(test::loggedErrors(e()), "") << "the planted behaviour threw and was logged";
  EXPECT_TRUE(door().gameObject().activeInHierarchy()) << "and the level went on";
  self = this;
  EXPECT_NONFATAL_FAILURE(self->TearDown(), "error: Level/Door: onStart: a vanishing box needs an Animator on its own object");
  e().log().clear();  // the real teardown, after this, then passes
}

TEST_F(SwallowedErrors, AnErrorTheTestProvokesOnPurposeIsAllowedByName) {
  plantAThrowingBehaviour();
  expectedErrors = {"a vanishing box needs an Animator"};
  EXPECT_EQ(test::loggedErrors(e(), expectedErrors), "");
}

TEST(LoggedErrors, OnlyErrorLinesCountAndADroppedFrontIsReported) {
  const std::deque<std::string> lines = {"win", "error: A: onFrame: boom", "die", "error: B: onStart: bang"};
  EXPECT_EQ(test::loggedErrors(lines, 0), "error: A: onFrame: boom\nerror: B: onStart: bang\n");
  EXPECT_EQ(test::loggedErrors(lines, 0, {"boom"}), "error: B: onStart: bang\n");
  EXPECT_EQ(test::loggedErrors({"win", "not an error: x"}, 0), "");
  EXPECT_EQ(test::loggedErrors({"win"}, 5), "5 log lines were dropped unread\n");
}

}  // namespace
