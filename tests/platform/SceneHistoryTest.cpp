// SPDX-License-Identifier: MIT
// The scene history a long run keeps is bounded: a soak loads thousands of scenes, and every load
// kept for good grew the heap without end.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

TEST(SceneHistory, KeepsTheLastLoadsAndCountsTheRest) {
  auto engine = test::makeEngine();
  constexpr int kLoads = 300;
  for (int i = 0; i < kLoads; ++i) ASSERT_EQ(engine->loadSceneNow(test::fixture("scenes/flat.json")), std::nullopt);
  ASSERT_EQ(engine->loadSceneNow("splash"), std::nullopt);
  EXPECT_EQ(engine->sceneHistory().size(), 256u);
  EXPECT_EQ(engine->sceneVisitsDropped(), kLoads + 1 - 256u);
  EXPECT_EQ(engine->sceneHistory().back().name, "splash") << "the newest load is kept";
}
