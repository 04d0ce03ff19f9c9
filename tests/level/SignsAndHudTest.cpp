// SPDX-License-Identifier: MIT
// The first levels' tutorial signs and the heads-up display: its level number, in both languages, and
// where it lies over the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

namespace {

std::unique_ptr<platform::Engine> levelIn(int scene, int language) {
  auto e = test::makeEngine();
  e->settings().set("language", language);
  EXPECT_EQ(e->loadSceneNow(scene), std::nullopt);
  test::frames(*e, 2);
  return e;
}

const std::string& textAt(platform::Engine& e, const std::string& path) { return e.scene().findPath(path)->getComponent<platform::Text>()->text; }

TEST(LevelNumber, TheHeadsUpDisplayNamesTheModeAndTheLevel) {
  struct Case {
    int scene, language;
    const char* shown;
  };
  for (const Case& c :
       {Case{2, 1, "Easy · Level 1"}, Case{21, 1, "Easy · Level 20"}, Case{22, 1, "Normal · Level 1"}, Case{41, 1, "Normal · Level 20"},
        Case{3, 0, "简单 · 第 2 关"}, Case{30, 0, "普通 · 第 9 关"}, Case{100, 1, "fixture-door"}}) {
    auto e = levelIn(c.scene, c.language);
    EXPECT_EQ(textAt(*e, "Level/CanvasController/LevelNumber/Label"), c.shown) << "scene " << c.scene;
  }
}

TEST(TutorialSign, ItsWordsAreInThePlayersLanguageOverItsBoardWhereverTheViewGoes) {
  for (int language : {0, 1}) {
    auto e = levelIn(2, language);  // easy-01: the moves and the door
    EXPECT_EQ(textAt(*e, "SignMoves/Words/Label"), e->strings().text("sign.moves", language));
    EXPECT_EQ(textAt(*e, "SignDoor/Words/Label"), e->strings().text("sign.door", language));
  }
  auto e = levelIn(6, 1);  // easy-05: goo and the pools of one's own kind
  EXPECT_EQ(textAt(*e, "SignGoo/Words/Label"), "Black goo kills both of you");
  platform::GameObject& sign = *e->scene().findPath("SignGoo");
  const auto& board = *sign.getComponent<platform::Sprite>();
  const auto& words = *e->scene().findPath("SignGoo/Words/Label")->getComponent<platform::UIRect>();
  platform::GameObject& cameraObject = *e->scene().findWithTag("MainCamera");
  const auto& camera = *cameraObject.getComponent<platform::Camera>();
  for (float cameraX : {10.67f, 14.0f, 20.0f}) {
    cameraObject.transform().setPosition({cameraX, 6, cameraObject.transform().position().z});
    test::frames(*e);
    const platform::Vec3 at = sign.transform().position();
    const platform::Vec2 topLeft = camera.worldToScreen({at.x - board.size.x / 2, at.y + board.size.y / 2, 0});
    const platform::Vec2 bottomRight = camera.worldToScreen({at.x + board.size.x / 2, at.y - board.size.y / 2, 0});
    const platform::Rect r = words.screenRect();
    EXPECT_NEAR(r.x + r.w / 2, (topLeft.x + bottomRight.x) / 2, 0.5f) << "camera at " << cameraX;
    // Inside the board, below the ropes.
    EXPECT_GT(r.x, topLeft.x);
    EXPECT_LT(r.x + r.w, bottomRight.x);
    EXPECT_GT(r.y, topLeft.y + 0.2f * (bottomRight.y - topLeft.y) - 1);
    EXPECT_LT(r.y + r.h, bottomRight.y);
    EXPECT_GT(r.w, 200) << "room for the words";
  }
}

/// The rectangle a world picture takes on the reference screen.
platform::Rect screenRectOf(const platform::Camera& camera, const platform::GameObject& o, const platform::Sprite& s) {
  const platform::Vec3 at = o.transform().position();
  const platform::Vec3 scale = o.transform().lossyScale();
  const float hw = std::abs(s.size.x * scale.x) / 2, hh = std::abs(s.size.y * scale.y) / 2;
  const platform::Vec2 a = camera.worldToScreen({at.x - hw, at.y + hh, 0});
  const platform::Vec2 b = camera.worldToScreen({at.x + hw, at.y - hh, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool overlap(const platform::Rect& a, const platform::Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

TEST(HeadsUpDisplay, FitsTheCeilingRowAndHidesNothingOfAnyLevelsFirstView) {
  for (int scene = 2; scene <= 41; ++scene) {
    auto e = levelIn(scene, 1);
    const std::string level = e->scene().name();
    // What the HUD draws: every shown picture under the canvas (the popups are closed at the start).
    std::vector<std::pair<std::string, platform::Rect>> hud;
    std::vector<platform::GameObject*> open{e->scene().find("CanvasController")};
    while (!open.empty()) {
      platform::GameObject* o = open.back();
      open.pop_back();
      if (!o->activeInHierarchy()) continue;
      const auto* image = o->getComponent<platform::Image>();
      if (image && image->color.a > 0) hud.push_back({o->name(), o->getComponent<platform::UIRect>()->screenRect()});
      for (platform::GameObject* c : o->transform().children()) open.push_back(c);
    }
    ASSERT_FALSE(hud.empty()) << level;
    const auto& camera = *e->scene().findWithTag("MainCamera")->getComponent<platform::Camera>();
    const float row = camera.worldToScreen({0, 0, 0}).y - camera.worldToScreen({0, 1, 0}).y;
    for (const auto& [name, r] : hud) EXPECT_LE(r.y + r.h, row) << level << ": " << name << " reaches below the top tile row";
    // So does the hint offer a stuck player is shown (never at the start: the camera has moved).
    const platform::Rect hint = e->scene().findPath("Level/CanvasController/HintOffer")->getComponent<platform::UIRect>()->screenRect();
    EXPECT_LE(hint.y + hint.h, row) << level << ": the hint offer reaches below the top tile row";
    // A picture that starts above the view's top edge is cut by it anyway; the camera shows it
    // once a character climbs there.
    for (const auto& o : e->scene().objects()) {
      const auto* sprite = o->getComponent<platform::Sprite>();
      if (!sprite || !o->activeInHierarchy()) continue;
      const platform::Rect world = screenRectOf(camera, *o, *sprite);
      if (world.y < 0) continue;
      for (const auto& [name, r] : hud)
        EXPECT_FALSE(overlap(world, r)) << level << ": " << o->name() << " at (" << world.x << ", " << world.y << ") lies under the HUD's " << name;
    }
  }
}

}  // namespace
