// SPDX-License-Identifier: MIT
// Game controllers through SDL's game-controller API, driven by SDL's virtual joystick: plugged in
// while the game runs, each button and the stick become the game's keys, two inputs on one key
// let it go only together, and a controller pulled out lets go of all it held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterLevel.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Input.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

struct Pad : ::testing::Test {
  sdl::EventTranslator translator;
  int index = -1;
  SDL_Joystick* joystick = nullptr;

  void SetUp() override { ASSERT_TRUE(translator.startGamepads()) << SDL_GetError(); }
  void TearDown() override { unplug(); }

  /// Plugs a virtual controller in and lets the translator see it arrive.
  void plug() {
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(pump().empty());
    joystick = SDL_JoystickOpen(index);  // our own handle, to set what the controller reports
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  std::vector<PlatformEvent> unplug() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    index = -1;
    return pump();
  }
  /// The engine events for everything SDL has queued.
  std::vector<PlatformEvent> pump() {
    std::vector<PlatformEvent> out;
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) translator.translate(e, 1280, 720, out);
    return out;
  }
  std::vector<PlatformEvent> button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    return pump();
  }
  std::vector<PlatformEvent> stick(Sint16 x) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    return pump();
  }
};

/// "down 32" / "up 9", one per event, for readable comparisons.
std::string keys(const std::vector<PlatformEvent>& events) {
  std::string s;
  for (const PlatformEvent& e : events) {
    if (!s.empty()) s += ", ";
    if (e.kind == PlatformEvent::Kind::KeyDown) s += "down " + std::to_string(e.code);
    else if (e.kind == PlatformEvent::Kind::KeyUp) s += "up " + std::to_string(e.code);
    else s += "other";
  }
  return s;
}
std::string down(int code) { return "down " + std::to_string(code); }
std::string up(int code) { return "up " + std::to_string(code); }

TEST_F(Pad, PluggedInWhileRunningEachButtonIsAKeyOfTheGame) {
  ASSERT_EQ(translator.gamepads(), 0u);
  ASSERT_NO_FATAL_FAILURE(plug());
  EXPECT_EQ(translator.gamepads(), 1u);
  struct Row {
    SDL_GameControllerButton button;
    int key;
  } rows[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::Space},        {SDL_CONTROLLER_BUTTON_B, Key::Escape},         {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
      {SDL_CONTROLLER_BUTTON_START, Key::Pause},    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Tab}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}, {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(r.button));
    EXPECT_EQ(keys(button(r.button, true)), down(r.key));
    EXPECT_EQ(keys(button(r.button, false)), up(r.key));
  }
  // Buttons the game does not use say nothing.
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_X, true)), "");
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_X, false)), "");
}

TEST_F(Pad, TheStickRunsPastHalfWayAndStopsOnlyWellBack) {
  ASSERT_NO_FATAL_FAILURE(plug());
  EXPECT_EQ(keys(stick(8000)), "") << "a light touch";
  EXPECT_EQ(keys(stick(30000)), down(Key::Right));
  EXPECT_EQ(keys(stick(13000)), "") << "easing off a little keeps running";
  EXPECT_EQ(keys(stick(5000)), up(Key::Right));
  EXPECT_EQ(keys(stick(-30000)), down(Key::Left));
  EXPECT_EQ(keys(stick(30000)), up(Key::Left) + ", " + down(Key::Right)) << "flicked across";
  EXPECT_EQ(keys(stick(0)), up(Key::Right));
}

TEST_F(Pad, TwoInputsOnOneKeyLetItGoOnlyTogether) {
  ASSERT_NO_FATAL_FAILURE(plug());
  EXPECT_EQ(keys(stick(-30000)), down(Key::Left));
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)), "");
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)), "") << "the stick still holds it";
  // The keyboard's arrow and the stick: one key to the game.
  std::vector<PlatformEvent> out;
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_LEFT;
  translator.translate(k, 1280, 720, out);
  EXPECT_EQ(keys(out), "");
  EXPECT_EQ(keys(stick(0)), "") << "the arrow still holds it";
  out.clear();
  k.type = SDL_KEYUP;
  translator.translate(k, 1280, 720, out);
  EXPECT_EQ(keys(out), up(Key::Left));
  // Both shoulders swap; one let go of while the other is held is no new press.
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)), down(Key::Tab));
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)), "");
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)), "");
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false)), up(Key::Tab));
}

TEST_F(Pad, PulledOutItLetsGoOfAllItHeldAndPluggedBackInItPlaysAgain) {
  ASSERT_NO_FATAL_FAILURE(plug());
  EXPECT_EQ(keys(stick(30000)), down(Key::Right));
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_A, true)), down(Key::Space));
  const std::string released = keys(unplug());
  EXPECT_NE(released.find(up(Key::Right)), std::string::npos) << released;
  EXPECT_NE(released.find(up(Key::Space)), std::string::npos) << released;
  EXPECT_EQ(translator.gamepads(), 0u);
  ASSERT_NO_FATAL_FAILURE(plug());
  EXPECT_EQ(translator.gamepads(), 1u);
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_A, true)), down(Key::Space));
  EXPECT_EQ(keys(button(SDL_CONTROLLER_BUTTON_A, false)), up(Key::Space));
}

// End to end in a level: the stick runs the steered character, the south button jumps it, a
// shoulder swaps, and Start opens the pause popup.
TEST_F(Pad, InALevelTheControllerRunsJumpsSwapsAndPauses) {
  ASSERT_NO_FATAL_FAILURE(plug());
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-01"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  CharacterLevel::steersFire = false;
  const auto feed = [&](const std::vector<PlatformEvent>& events) {
    for (const PlatformEvent& e : events) engine->post(e);
  };
  test::frames(*engine, 30);
  const Vec3 start = ice->transform().position();
  feed(stick(32000));
  test::frames(*engine, 30);
  EXPECT_GT(ice->transform().position().x, start.x + 1) << "the stick did not run it";
  feed(stick(0));
  feed(button(SDL_CONTROLLER_BUTTON_A, true));
  test::frames(*engine, 2);
  feed(button(SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_GT(ice->getComponent<RigidBody>()->velocity().y, 5) << "the south button did not jump";
  test::frames(*engine, 90);
  feed(button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
  feed(button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
  test::frames(*engine, 3);
  EXPECT_TRUE(CharacterLevel::steersFire) << "the shoulder did not swap";
  feed(button(SDL_CONTROLLER_BUTTON_START, true));
  test::frames(*engine);
  feed(button(SDL_CONTROLLER_BUTTON_START, false));
  test::frames(*engine);
  EXPECT_TRUE(engine->scene().findPath("Level/CanvasController/PopPause")->activeInHierarchy()) << "Start did not pause";
  EXPECT_EQ(engine->time().timeScale(), 0);
}

}  // namespace
