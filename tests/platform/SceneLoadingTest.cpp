// SPDX-License-Identifier: MIT
// Loading scenes by index and by name, at the end of the frame, with survivors.
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace platform;

// Switches scenes in a running engine and checks what lives on. loadSceneNow acts within the call
// and returns an error text, while loadScene leaves a request that takes effect when a frame ends,
// so the tests run frames before they look. Objects marked as survivors carry their children and
// routines into the next scene; the others are destroyed. Ticker supplies an endless routine that
// makes this visible.
TEST(SceneLoading, ByIndexAndNameAtTheEndOfTheFrameKeepingSurvivors) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow(110), std::nullopt);
  EXPECT_EQ(engine->activeSceneIndex(), 110);
  EXPECT_EQ(engine->scene().name(), "sandbox");
  GameObject* keeper = engine->scene().create("Keeper");
  keeper->setSurvivesSceneLoad(true);
  GameObject* child = engine->scene().create("Child", keeper);
  // A Ref can still be asked after its object is destroyed, which a raw pointer could not; it must
  // turn false after the switch.
  Ref<GameObject> fire(engine->scene().findWithTag("Player"));
  ASSERT_TRUE(fire);

  engine->loadScene("lv0");
  EXPECT_EQ(engine->activeSceneIndex(), 110);  // nothing happens before the frame ends
  test::frames(*engine);
  EXPECT_EQ(engine->activeSceneIndex(), 1);
  EXPECT_EQ(engine->scene().name(), "lv0");
  EXPECT_FALSE(fire);
  // The same address as before: the child was carried along with its marked parent, not rebuilt,
  // though it has no mark itself.
  EXPECT_EQ(engine->scene().findPath("Keeper/Child"), child);
  EXPECT_NE(engine->scene().findPath("Canvas/Main/BtnPlay"), nullptr);

  // A second switch shows that surviving once does not use up the mark.
  engine->loadScene(0);
  test::frames(*engine);
  EXPECT_EQ(engine->scene().name(), "splash");
  EXPECT_NE(engine->scene().findPath("Keeper"), nullptr);
}

TEST(SceneLoading, UnknownScenesAreReportedAndTheSceneStays) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow(1), std::nullopt);
  EXPECT_TRUE(engine->loadSceneNow(99).has_value());
  // A deferred load has no caller left to return an error to, so the failure is looked for in the
  // log.
  engine->loadScene("nowhere");
  test::frames(*engine);
  EXPECT_EQ(engine->scene().name(), "lv0");
  const auto& lines = engine->log().lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("no scene named \"nowhere\"") != std::string::npos; }), lines.end());
}

TEST(SceneLoading, EveryListedSceneLoads) {
  auto engine = test::makeEngine();
  for (auto& e : engine->sceneList().entries()) {
    EXPECT_EQ(engine->loadSceneNow(e.index), std::nullopt) << e.file;
    // A few frames let the scene's components run, so errors raised after loading are caught too.
    test::frames(*engine, 3);
    // The loop does not clear the log, so a bad line can be reported again for later scenes; start
    // with the first file named.
    for (auto& line : engine->log().lines()) EXPECT_EQ(line.find("error"), std::string::npos) << e.file << ": " << line;
  }
}

namespace {
// The routine has no end of its own, so the scheduler's count can fall only when the engine stops
// it.
class Ticker : public platform::Behaviour {
  EF_COMPONENT(Ticker)
 public:
  int ticks = 0;
  platform::Routine tick() {
    for (;;) {
      co_await platform::WaitSeconds{0.1f};
      ++ticks;
    }
  }
};
void Ticker::describe(platform::TypeBuilder<Ticker>&) {}
}  // namespace

TEST(SceneLoading, SurvivorsKeepTheirRoutinesAndTheRestStop) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow(1), std::nullopt);
  GameObject* keeper = engine->scene().create("Keeper");
  keeper->setSurvivesSceneLoad(true);
  auto* kept = keeper->addComponent<Ticker>();
  // Not marked, so it is destroyed with its scene; this pointer must not be used after the load.
  auto* lost = engine->scene().create("Lost")->addComponent<Ticker>();
  engine->startRoutine(*kept, kept->tick());
  engine->startRoutine(*lost, lost->tick());
  EXPECT_EQ(engine->scheduler().routineCount(), 2u);
  engine->loadScene(0);
  test::frames(*engine, 2);
  EXPECT_EQ(engine->scheduler().routineCount(), 1u);
  // Read after the switch, so the comparison below counts only ticks made in the new scene.
  const int before = kept->ticks;
  test::frames(*engine, 30);
  EXPECT_GT(kept->ticks, before);
}
