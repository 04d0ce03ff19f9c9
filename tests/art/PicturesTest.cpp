// SPDX-License-Identifier: MIT
// The game's pictures drawn on their own: each draws inside its box, the two characters differ in
// shape, animation states change the drawing, and the same frame always draws the same pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Offscreen.h"
#include "platform/engine/Engine.h"

using namespace platform;
using arttest::drawNamed;
using arttest::Placed;

namespace {

using GamePictures = arttest::WithGamePictures;

// One row of the table below, filled in by position. Age and corner radius come last with
// defaults, so rows whose picture needs neither leave them out.
struct PictureCase {
  const char* name;
  Vec2 size;
  Color color;
  // Scales the box to pixels: 0.8 by 1.0 units at 100 gives an 80 by 100 pixel box, while the 680
  // by 440 panel at 0.5 gives 340 by 220.
  float ppu;          // output pixels per picture unit
  float minCoverage;  // share of the box that must be drawn on
  float age = 0;
  float cornerRadius = 0;
};

// Every picture the game's scenes name, at the size and colour they use there.
const std::vector<PictureCase>& allPictures() {
  // A name may have more than one row: "diamond" appears at a scene size and again at 44 by 44.
  // Code that looks a row up by name has to allow for that.
  static const std::vector<PictureCase> cases = {
      {"fire", {0.8f, 1.0f}, {0xff, 0x6a, 0x2b, 255}, 100, 0.4f},
      {"ice", {0.8f, 1.0f}, {0x5c, 0xc8, 0xff, 255}, 100, 0.4f},
      {"fireGlow", {1.6f, 1.6f}, {0xff, 0x6a, 0x2b, 0x40}, 60, 0.3f},
      {"iceGlow", {1.6f, 1.6f}, {0x5c, 0xc8, 0xff, 0x40}, 60, 0.3f},
      {"arrow", {0.4f, 0.3f}, {0xff, 0x6a, 0x2b, 255}, 200, 0.3f},
      {"diamond", {0.56f, 0.62f}, {0x7e, 0xf0, 0xff, 255}, 150, 0.4f},
      {"sparkle", {0.9f, 0.9f}, {0xc8, 0xfb, 0xff, 0x88}, 100, 0.1f, 0.1f},
      {"doorClosed", {1.4f, 2.0f}, {0x6b, 0x5a, 0x8e, 255}, 80, 0.5f},
      {"doorOpen", {1.4f, 2.0f}, {0xff, 0xe9, 0xa8, 255}, 80, 0.5f},
      {"pool_watter", {3.0f, 0.7f}, {255, 255, 255, 255}, 80, 0.7f},
      {"pool_Fire", {3.0f, 0.7f}, {255, 255, 255, 255}, 80, 0.7f},
      {"pool_black", {3.0f, 0.7f}, {255, 255, 255, 255}, 80, 0.7f},
      {"platform", {2.0f, 0.3f}, {0x9a, 0xa6, 0xc8, 255}, 80, 0.8f},
      {"box", {0.8f, 0.8f}, {0xb0, 0x7a, 0x45, 255}, 100, 0.9f},
      {"control", {160, 160}, {255, 255, 255, 0x55}, 1, 0.5f},
      {"panel", {680, 440}, {0x1d, 0x25, 0x47, 0xf2}, 0.5f, 0.9f, 0, 28},
      {"button", {220, 76}, {0x2f, 0xa8, 0x6b, 255}, 1, 0.8f, 0, 38},
      {"pill", {190, 70}, {0x0b, 0x10, 0x30, 0xaa}, 1, 0.7f, 0, 35},
      {"portraitFire", {96, 96}, {0xff, 0x6a, 0x2b, 255}, 1, 0.6f},
      {"portraitIce", {96, 96}, {0x5c, 0xc8, 0xff, 255}, 1, 0.6f},
      {"diamond", {44, 44}, {0x7e, 0xf0, 0xff, 255}, 1, 0.3f},
      {"skipItem", {42, 42}, {0xd9, 0x90, 0x3b, 255}, 2, 0.3f},
      {"heart", {90, 90}, {0xff, 0x6a, 0x9a, 255}, 1, 0.4f},
      {"badge", {70, 70}, {0xff, 0x4d, 0x4d, 255}, 1, 0.08f},
  };
  return cases;
}

// Seed and time are fixed, so two calls with the same case give equal frames and a pixel
// comparison is fair. State, state time and the pressed flag keep their defaults.
PictureFrame frameOf(const PictureCase& c, float time = 1.25f) {
  PictureFrame f;
  f.size = c.size;
  f.color = c.color;
  f.time = time;
  f.age = c.age;
  f.seed = 42;
  f.cornerRadius = c.cornerRadius;
  return f;
}

// Leaves the colour at its default; the state name and the time spent in it are what the character
// tests vary. Callers pass text that lives until the drawing is finished, since temporaries last
// to the end of the full expression.
PictureFrame character(const char* state, float stateTime, float time = 1.25f) {
  PictureFrame f;
  f.size = {0.8f, 1.0f};
  f.state = state;
  f.stateTime = stateTime;
  f.time = time;
  f.seed = 42;
  return f;
}

// The drawn pixels' bounds and the share of pixels drawn, as a mask.
struct Mask {
  // Row by row: pixel (x, y) is at y * w + x.
  std::vector<bool> on;
  // The bounds start inside out so that the first drawn pixel sets all four, and they are
  // inclusive. If nothing is drawn they stay that way, so check count before trusting them.
  int w = 0, h = 0, count = 0, top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
  // The bit vector is sized from the surface, not from w and h, because members are initialised in
  // declaration order and those two come later. The threshold of 40 is higher than changedIn's 12,
  // which keeps faint glow out of the silhouette.
  explicit Mask(const arttest::Offscreen& s, int threshold = 40) : on(static_cast<std::size_t>(s.width() * s.height())), w(s.width()), h(s.height()) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (s.change(x, y) > threshold) {
          on[static_cast<std::size_t>(y * w + x)] = true;
          ++count;
          top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
  }
  // Counts drawn pixels, not the span from first to last, so gaps between flame tips make a row
  // narrower. The row must lie within 0..h-1.
  int rowWidth(int y) const {
    int n = 0;
    for (int x = 0; x < w; ++x) n += on[static_cast<std::size_t>(y * w + x)];
    return n;
  }
  // Share of the pixels in either mask that are in only one of them.
  float differenceFrom(const Mask& o) const {
    // Both masks must have the same dimensions, as they are compared index by index. With 100
    // pixels each and 80 shared, 120 are in either and 40 in just one, giving 0.33. Two empty
    // masks count as equal, which also avoids dividing by zero.
    int either = 0, one = 0;
    for (std::size_t i = 0; i < on.size(); ++i) either += on[i] || o.on[i], one += on[i] != o.on[i];
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0;
  }
};

}  // namespace

TEST_F(GamePictures, EveryNameTheGameUsesIsRegisteredAndOthersAreNot) {
  for (const PictureCase& c : allPictures()) EXPECT_NE(pictures.find(c.name), nullptr) << c.name;
  EXPECT_NE(pictures.find(Pictures::kTerrain), nullptr);
  EXPECT_NE(pictures.find(Pictures::kBackground), nullptr);
  // "Fire" differs from a registered name only in its capital, so this also pins down that lookup
  // is case-sensitive.
  for (const char* unknown : {"", "fireFace", "Fire", "pool_lava"}) EXPECT_EQ(pictures.find(unknown), nullptr) << unknown;
}

TEST(EnginePictures, EachEngineHasItsOwnAndStartsWithoutThem) {
  // Engine-level scenes (and their tests) keep the plain look until the game registers its art.
  Engine first, second;
  EXPECT_EQ(first.pictures().size(), 0u);
  art::registerPictures(first.pictures());
  EXPECT_NE(first.pictures().find("fire"), nullptr);
  EXPECT_EQ(second.pictures().find("fire"), nullptr) << "another engine's pictures are its own";
  // Created after the first engine has its art, so a registry shared behind the scenes would show
  // up here as a non-zero size.
  Engine third;
  EXPECT_EQ(third.pictures().size(), 0u);
  EXPECT_NE(first.pictures().find("fire"), nullptr) << "a new engine leaves the others' alone";
}

TEST_F(GamePictures, EachDrawsInsideItsBoxAndNothingFarOutside) {
  for (const PictureCase& c : allPictures()) {
    // The width is part of the trace to tell the two "diamond" rows apart: 0.56 prints as 0, the
    // other as 44.
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.size.x)));
    const Placed p = drawNamed(c.name, frameOf(c), c.ppu);
    ASSERT_TRUE(p.shot->ok());
    const int bw = p.x1 - p.x0, bh = p.y1 - p.y0;
    const int inBox = arttest::changedIn(*p.shot, p.x0, p.y0, p.x1, p.y1);
    // For "fire" the box is 80 by 100, so at least 3200 of its 8000 pixels must change. An
    // unregistered name leaves the surface blank and fails here.
    EXPECT_GE(inBox, c.minCoverage * static_cast<float>(bw * bh)) << "draws on its box";
    // Shadows, glows, flames and a pool's bed may reach a little past the box; nothing goes 40%
    // beyond it.
    const int mx = bw * 2 / 5, my = bh * 2 / 5;
    const int all = arttest::changedIn(*p.shot, 0, 0, p.shot->width(), p.shot->height());
    // The surface has a whole box of border on each side, so anything drawn between 40% and 100%
    // beyond the box makes the two counts differ.
    EXPECT_EQ(arttest::changedIn(*p.shot, p.x0 - mx, p.y0 - my, p.x1 + mx, p.y1 + my), all) << "nothing far outside";
    // A tighter margin of a quarter box: 20 and 25 pixels for an 80 by 100 box. Up to a tenth of
    // the changed pixels may lie beyond it.
    const int near = arttest::changedIn(*p.shot, p.x0 - bw / 4, p.y0 - bh / 4, p.x1 + bw / 4, p.y1 + bh / 4);
    EXPECT_GE(near, all * 9 / 10) << "most of it inside";
  }
}

TEST_F(GamePictures, TheSameFrameDrawsTheSamePixels) {
  for (const PictureCase& c : allPictures()) {
    SCOPED_TRACE(c.name);
    // Each call uses a new canvas and surface, so a drawer that kept state between calls or read a
    // clock instead of the frame's time could fail here.
    const Placed a = drawNamed(c.name, frameOf(c), c.ppu), b = drawNamed(c.name, frameOf(c), c.ppu);
    EXPECT_TRUE(a.shot->samePixels(*b.shot));
  }
}

TEST_F(GamePictures, MovingPicturesChangeWithTime) {
  for (const char* name : {"fire", "ice", "arrow", "iceGlow", "pool_watter", "pool_Fire", "pool_black", "doorOpen"}) {
    SCOPED_TRACE(name);
    const PictureCase* c = nullptr;
    // Compares text, not pointers. The loop runs on after a match, so the last row would win; the
    // names listed above have one row each.
    for (const PictureCase& k : allPictures())
      if (k.name == std::string(name)) c = &k;
    ASSERT_NE(c, nullptr);
    const Placed a = drawNamed(name, frameOf(*c, 1.25f), c->ppu), b = drawNamed(name, frameOf(*c, 1.6f), c->ppu);
    EXPECT_FALSE(a.shot->samePixels(*b.shot));
  }
}

TEST_F(GamePictures, FireAndIceDifferInShapeNotOnlyInColour) {
  const Placed fire = drawNamed("fire", character("FireIdle", 0), 100);
  const Placed ice = drawNamed("ice", character("IceIdle", 0), 100);
  const Mask f(*fire.shot), i(*ice.shot);
  ASSERT_GT(f.count, 1000);
  ASSERT_GT(i.count, 1000);
  EXPECT_GT(f.differenceFrom(i), 0.12f) << "silhouettes";
  // The block has straight sides over its lower half; the flame is round at the bottom and
  // narrows to its tips.
  auto rowAt = [](const Mask& m, float fromBottom) {
    // Rows are numbered downwards, so the height is subtracted from the bottom. With top 100 and
    // bottom 199, 0.15 means 14 rows up: row 185.
    return m.rowWidth(m.bottom - static_cast<int>(fromBottom * static_cast<float>(m.bottom - m.top)));
  };
  // Comparing widths within one figure makes the checks independent of its overall size.
  EXPECT_GT(static_cast<float>(rowAt(i, 0.15f)), 0.92f * static_cast<float>(rowAt(i, 0.5f)));
  EXPECT_LT(static_cast<float>(rowAt(f, 0.08f)), 0.85f * static_cast<float>(rowAt(f, 0.35f)));
  EXPECT_LT(static_cast<float>(rowAt(f, 0.9f)), 0.35f * static_cast<float>(rowAt(f, 0.35f)));
}

TEST_F(GamePictures, DeathAndExitFadeAndShrinkTheCharacters) {
  for (const char* who : {"fire", "ice"}) {
    SCOPED_TRACE(who);
    const std::string prefix = who == std::string("fire") ? "Fire" : "Ice";
    auto shot = [&](const std::string& state, float t) { return drawNamed(who, character(state.c_str(), t), 100); };
    const Placed idle = shot(prefix + "Idle", 0.3f);
    const long idleInk = arttest::ink(*idle.shot);
    // Ink weighs each pixel by its change, so fading lowers it even where the outline stays the
    // same.
    EXPECT_LT(arttest::ink(*shot(prefix + "Die", 0.75f).shot), idleInk * 35 / 100) << "fades out";
    EXPECT_LT(arttest::ink(*shot(prefix + "Die", 0.8f).shot), arttest::ink(*shot(prefix + "Die", 0.4f).shot)) << "fades further";
    // Counts pixels instead of ink here, so it is the visible area that must halve.
    EXPECT_LT(Mask(*shot(prefix + "Vic", 0.8f).shot).count, Mask(*idle.shot).count / 2) << "goes into the door";
  }
}

TEST_F(GamePictures, JumpingStretchesFallingSquashesRunningBends) {
  for (const char* who : {"fire", "ice"}) {
    SCOPED_TRACE(who);
    const std::string prefix = who == std::string("fire") ? "Fire" : "Ice";
    const Mask jump(*drawNamed(who, character((prefix + "Jump").c_str(), 0.02f), 100).shot);
    const Mask fall(*drawNamed(who, character((prefix + "Fall").c_str(), 0.3f), 100).shot);
    const Mask idle(*drawNamed(who, character((prefix + "Idle").c_str(), 0.3f), 100).shot);
    const Mask run(*drawNamed(who, character((prefix + "Run").c_str(), 0.3f), 100).shot);
    // Height over width, judged against the same character's idle pose. If idle were 100 by 80
    // (1.25), a jump would have to exceed 1.375 and a fall stay below about 1.21.
    auto aspect = [](const Mask& m) { return static_cast<float>(m.bottom - m.top) / static_cast<float>(m.right - m.left); };
    EXPECT_GT(aspect(jump), aspect(idle) * 1.1f);
    EXPECT_LT(aspect(fall), aspect(idle) * 0.97f);
    EXPECT_GT(run.differenceFrom(idle), 0.05f);
  }
}

TEST_F(GamePictures, PickupBurstFadesOverItsLife) {
  // The zero is the minimum coverage, which this test doesn't use; the age is set for each drawing
  // below.
  const PictureCase burst{"sparkle", {0.9f, 0.9f}, {0xc8, 0xfb, 0xff, 0x88}, 100, 0};
  auto inkAt = [&](float age) {
    PictureFrame f = frameOf(burst);
    f.age = age;
    return arttest::ink(*drawNamed("sparkle", f, 100).shot);
  };
  const long early = inkAt(0.05f), late = inkAt(0.3f);
  EXPECT_GT(early, 0);
  EXPECT_GT(late, 0);
  EXPECT_LT(late, early / 2);
  // Exactly zero can be asked for because ink applies no threshold: a single pixel off by one
  // would fail.
  EXPECT_EQ(inkAt(0.45f), 0) << "gone once its life is over";
}

TEST_F(GamePictures, HeldControlsLookPressed) {
  for (const PictureCase& c : allPictures()) {
    if (c.name != std::string("control") && c.name != std::string("button")) continue;
    SCOPED_TRACE(c.name);
    PictureFrame held = frameOf(c);
    held.pressed = true;
    const Placed up = drawNamed(c.name, frameOf(c), c.ppu), down = drawNamed(c.name, held, c.ppu);
    int differing = 0;
    for (int y = up.y0; y < up.y1; ++y)
      for (int x = up.x0; x < up.x1; ++x) {
        const Color a = up.shot->at(x, y), b = down.shot->at(x, y);
        // The three channel differences are summed: 10 in each makes 30 and doesn't count, 11 in
        // each does.
        differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
      }
    // A tenth of the box must differ: 1672 pixels for the 220 by 76 button. Changes outside the
    // box are not looked at.
    EXPECT_GT(differing, (up.x1 - up.x0) * (up.y1 - up.y0) / 10);
  }
}

TEST_F(GamePictures, GemsAndButtonsTakeTheirColourFromTheFrame) {
  // The HUD gem is cyan, the victory stars gold: the same picture in the colour it is given.
  for (const char* name : {"diamond", "button"}) {
    SCOPED_TRACE(name);
    PictureFrame gold, blue;
    gold.size = blue.size = {80, 80};
    gold.cornerRadius = blue.cornerRadius = 20;
    gold.color = {0xff, 0xd2, 0x5a, 255};
    blue.color = {0x3b, 0x63, 0xd9, 255};
    const Placed g = drawNamed(name, gold, 1), b = drawNamed(name, blue, 1);
    // At one pixel per unit the 80-pixel box spans 80 to 160, so this samples just below its
    // centre.
    const Color cg = g.shot->at(120, 125), cb = b.shot->at(120, 125);
    // The given gold has red 165 above blue, and the given blue has blue 158 above red; a margin
    // of 60 leaves room for shading and highlights.
    EXPECT_GT(cg.r, cg.b + 60);
    EXPECT_GT(cb.b, cb.r + 60);
  }
}
