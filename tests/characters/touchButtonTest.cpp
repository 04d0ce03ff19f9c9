// SPDX-License-Identifier: MIT
// The on-screen button's press state, frame by frame, driven through the engine's UI events.
#include <gtest/gtest.h>

#include "characters/touchButton.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

using namespace platform;

namespace {

// One step of a script: events delivered before a frame, then the state read after it.
enum Ev { Press = 1, Release = 2, Pause = 4, Resume = 8 };
// One frame of a script. `events` is a sum of `Ev` bits, so several events can arrive before the
// same frame, and 0 means that nothing happens.
struct Step {
  int events;
  ButtonState expected;
};
struct Case {
  const char* name;
  std::vector<Step> steps;
};

class TouchButtonStates : public ::testing::TestWithParam<Case> {};

// Runs each script on a fresh engine, so no press carries over from one case to the next.
TEST_P(TouchButtonStates, FollowTheTable) {
  auto engine = test::makeEngine();
  GameObject* control = engine->scene().create("Jump");
  auto* b = control->addComponent<touchButton>();
  auto* ui = control->addComponent<Button>();
  // The button component calls the handlers by name, so these strings have to match the method
  // names of `touchButton`.
  ui->onPress.push_back({{}, true, "PressDown", {}});
  ui->onRelease.push_back({{}, true, "Release", {}});
  int frame = 0;
  for (const Step& s : GetParam().steps) {
    ++frame;
    using K = PlatformEvent::Kind;
    // Separate tests rather than a chain, so a step with both bits posts the press first and then
    // the release.
    if (s.events & Press) engine->post(PlatformEvent::control(K::Press, "Jump"));
    if (s.events & Release) engine->post(PlatformEvent::control(K::Release, "Jump"));
    if (s.events & Pause) engine->post(PlatformEvent::of(K::Pause));
    if (s.events & Resume) engine->post(PlatformEvent::of(K::Resume));
    test::frames(*engine);
    EXPECT_EQ(static_cast<int>(b->CurrentState), static_cast<int>(s.expected)) << GetParam().name << ", frame " << frame;
  }
}

using S = ButtonState;
// PressedDown and Released last one frame each, then turn into Held and None. A press and release
// before the same frame cancel out and are never seen. A second press while the button is down
// doesn't start over: the state goes on to Held. After a pause the finger counts as lifted, so
// resuming gives None, not Held.
INSTANTIATE_TEST_SUITE_P(Table, TouchButtonStates,
                         ::testing::Values(Case{"held for three frames",
                                                {{Press, S::PressedDown}, {0, S::Held}, {0, S::Held}, {Release, S::Released}, {0, S::None}}},
                                           Case{"one frame only is never held", {{Press, S::PressedDown}, {Release, S::Released}, {0, S::None}}},
                                           Case{"press and release between the same frames", {{Press | Release, S::None}, {0, S::None}}},
                                           Case{"two presses in a row", {{Press, S::PressedDown}, {Press, S::Held}, {0, S::Held}}},
                                           Case{"release without a press", {{Release, S::None}, {0, S::None}}},
                                           Case{"pause counts as a release",
                                                {{Press, S::PressedDown}, {0, S::Held}, {Pause, S::Released}, {Resume, S::None}, {0, S::None}}}),
                         test::ByName{});

// A control with a shortcut key: a key press reads as held into a second frame however short it
// was; fingers keep the table above.
TEST(TouchButtonKey, AKeyPressIsReadAsPressedThenHeldHoweverShort) {
  struct Row {
    const char* name;
    int keyFrames;  // frames the key is held (0: down and up between the same two frames)
    std::vector<ButtonState> expected;
  } rows[] = {
      {"tapped between two frames", 0, {ButtonState::PressedDown, ButtonState::Held, ButtonState::Released, ButtonState::None}},
      {"held one frame", 1, {ButtonState::PressedDown, ButtonState::Held, ButtonState::Released, ButtonState::None}},
      {"held three frames", 3, {ButtonState::PressedDown, ButtonState::Held, ButtonState::Held, ButtonState::Released, ButtonState::None}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto engine = test::makeEngine();
    GameObject* canvas = engine->scene().create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* control = engine->scene().create("Swap");
    control->transform().setParent(canvas);
    auto* b = control->addComponent<touchButton>();
    auto* ui = control->addComponent<Button>();
    ui->shortcutKey = Key::Tab;
    ui->onPress.push_back({{}, true, "PressDown", {}});
    ui->onRelease.push_back({{}, true, "Release", {}});
    engine->post(PlatformEvent::key(Key::Tab, true));
    if (r.keyFrames == 0) engine->post(PlatformEvent::key(Key::Tab, false));
    for (std::size_t f = 0; f < r.expected.size(); ++f) {
      if (r.keyFrames > 0 && static_cast<int>(f) == r.keyFrames) engine->post(PlatformEvent::key(Key::Tab, false));
      test::frames(*engine);
      EXPECT_EQ(static_cast<int>(b->CurrentState), static_cast<int>(r.expected[f])) << "frame " << f + 1;
    }
  }
}

}  // namespace
