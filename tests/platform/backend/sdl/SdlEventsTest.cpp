// SPDX-License-Identifier: MIT
// SDL events translated into the engine's: keys, window events, fingers and the mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/SdlEvents.h"
#include "platform/engine/Engine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

TEST(SdlEvents, KeysMapToEngineCodes) {
  struct Case {
    SDL_Keycode sdl;
    int engine;
  } cases[] = {{SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
               {SDLK_UP, Key::Up},     {SDLK_DOWN, Key::Down},
               {SDLK_ESCAPE, 27},      {SDLK_TAB, 9},
               {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},
               {SDLK_SPACE, 32},       {SDLK_a, 'a'},
               {SDLK_z, 'z'},          {SDLK_0, '0'},
               {SDLK_9, '9'},          {SDLK_F11, Key::F11},
               {SDLK_LSHIFT, 0},       {SDLK_F1, 0}};
  for (const Case& c : cases) EXPECT_EQ(sdl::engineKeyCode(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST(SdlEvents, KeyPressesAndReleasesPassButRepeatsDoNot) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT, 1), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT), 1280, 720, out);
  t.translate(keyEvent(SDL_KEYUP, SDLK_LEFT), 1280, 720, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, PlatformEvent::Kind::KeyDown);
  EXPECT_EQ(out[0].code, Key::Left);
  EXPECT_EQ(out[1].kind, PlatformEvent::Kind::KeyUp);
  EXPECT_EQ(out[1].code, Key::Left);
}

TEST(SdlEvents, QuitAndFullscreenAreLoopActions) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(t.translate(quit, 1280, 720, out).quit);
  EXPECT_TRUE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_F11), 1280, 720, out).toggleFullscreen);
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYUP, SDLK_F11), 1280, 720, out).toggleFullscreen);
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_F11, 1), 1280, 720, out).toggleFullscreen);
  EXPECT_FALSE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_SPACE), 1280, 720, out).quit);
}

TEST(SdlEvents, PausesAndResumesAlternate) {
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  using K = PlatformEvent::Kind;
  const std::vector<std::pair<SDL_Event, std::optional<K>>> steps = {
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},  // not paused yet: nothing to resume
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), K::Pause},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
      {background, std::nullopt},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), K::Resume},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), K::Pause},
      {foreground, K::Resume},
      {windowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
  };
  sdl::EventTranslator t;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::vector<PlatformEvent> out;
    t.translate(steps[i].first, 1280, 720, out);
    if (!steps[i].second) {
      EXPECT_TRUE(out.empty()) << "step " << i;
    } else {
      ASSERT_EQ(out.size(), 1u) << "step " << i;
      EXPECT_EQ(out[0].kind, *steps[i].second) << "step " << i;
    }
  }
}

TEST(SdlEvents, TouchFingersGetSmallIdsThatAreReused) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  // On a 1920×1080 window: normalised (0.5, 0.5) is the reference centre, (0.25, 1) the bottom.
  t.translate(fingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERDOWN, 42, 0.25f, 1.0f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERMOTION, 42, 0.5f, 1.0f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERUP, 9001, 0.5f, 0.5f), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERDOWN, 77, 0, 0), 1920, 1080, out);
  t.translate(fingerEvent(SDL_FINGERUP, 12345, 0, 0), 1920, 1080, out);  // never went down
  t.translate(fingerEvent(SDL_FINGERMOTION, 12345, 0, 0), 1920, 1080, out);

  using K = PlatformEvent::Kind;
  struct Expected {
    K kind;
    int finger;
    Vec2 position;
  } expected[] = {{K::PointerDown, 1, {640, 360}},
                  {K::PointerDown, 2, {320, 720}},
                  {K::PointerMove, 2, {640, 720}},
                  {K::PointerUp, 1, {640, 360}},
                  {K::PointerDown, 1, {0, 0}}};
  ASSERT_EQ(out.size(), std::size(expected));
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, expected[i].kind) << i;
    EXPECT_EQ(out[i].finger, expected[i].finger) << i;
    EXPECT_NEAR(out[i].position.x, expected[i].position.x, 1e-3) << i;
    EXPECT_NEAR(out[i].position.y, expected[i].position.y, 1e-3) << i;
  }
  EXPECT_EQ(t.heldFingers(), 2u);
}

TEST(SdlEvents, MouseIsFingerZeroThroughTheLetterbox) {
  sdl::EventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 640;
  move.motion.y = 152;
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 512), 1280, 1024, out);
  t.translate(move, 1280, 1024, out);
  t.translate(mouseButton(SDL_MOUSEBUTTONUP, 1280, 872), 1280, 1024, out);
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), 1280, 1024, out);
  t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 1280, 1024, out);

  using K = PlatformEvent::Kind;
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, K::PointerDown);
  EXPECT_EQ(out[1].kind, K::PointerMove);
  EXPECT_EQ(out[2].kind, K::PointerUp);
  EXPECT_EQ(out[0].position, (Vec2{640, 360}));
  EXPECT_EQ(out[1].position, (Vec2{640, 0}));
  EXPECT_EQ(out[2].position, (Vec2{1280, 720}));
  for (auto& e : out) EXPECT_EQ(e.finger, 0);
}

}  // namespace
