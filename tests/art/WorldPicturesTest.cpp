// SPDX-License-Identifier: MIT
// The worlds' looks: each world a level map may name draws its own background and terrain, the
// plain look is the first world's, and what a player must tell apart (the pools, the characters,
// the diamonds, the beams) stands out from every world's rock and sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/Offscreen.h"
#include "level/Worlds.h"
#include "platform/backend/sdl/MeshCanvas.h"

using namespace platform;
using arttest::Offscreen;

namespace {

constexpr Color kPaper{128, 128, 128, 255};

struct Mean {
  double r = 0, g = 0, b = 0;
  double distance(const Mean& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

// The mean colour of x0..x1, y0..y1, counting only pixels the drawing changed when `changedOnly`.
Mean meanOf(const Offscreen& s, int x0, int y0, int x1, int y1, bool changedOnly = false) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (changedOnly && s.change(x, y) <= 40) continue;
      const Color c = s.at(x, y);
      m.r += c.r, m.g += c.g, m.b += c.b, ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// The background of a world over a 640×360 view (half the reference size).
std::unique_ptr<Offscreen> sky(std::string_view scenery, Color base) {
  auto s = std::make_unique<Offscreen>(640, 360, kPaper);
  PictureFrame f;
  f.size = {1280, 720};
  f.color = base;
  f.scenery = scenery;
  sdl::MeshCanvas canvas;
  canvas.reset(Affine{0.5f, 0, 0, -0.5f, 320, 180});
  (*arttest::gamePictures().find(Pictures::kBackground))(canvas, f);
  canvas.flush(s->renderer());
  return s;
}

// A world's ground: a block of rock 20 wide with its floor at y = 0, a room hollowed in it (floor,
// walls and a ceiling), at 30 px a unit with the origin at (320, 120).
std::unique_ptr<Offscreen> ground(std::string_view scenery) {
  auto s = std::make_unique<Offscreen>(640, 360, kPaper);
  const std::vector<PictureFrame::Region> regions{{{{-10, -8}, {10, -8}, {10, 0}, {-10, 0}}, {{{-4, -6}, {-4, -3}, {4, -3}, {4, -6}}}}};
  PictureFrame f;
  f.regions = regions;
  f.scenery = scenery;
  f.seed = 5;
  sdl::MeshCanvas canvas;
  canvas.reset(Affine{30, 0, 0, -30, 320, 120});
  (*arttest::gamePictures().find(Pictures::kTerrain))(canvas, f);
  canvas.flush(s->renderer());
  return s;
}

// A picture's own colour: the mean of the pixels it draws, drawn alone.
Mean pictureColour(const char* name, Vec2 size, Color color, float ppu) {
  PictureFrame f;
  f.size = size;
  f.color = color;
  f.time = 1.25f;
  f.seed = 7;
  const arttest::Placed p = arttest::drawNamed(name, f, ppu);
  return meanOf(*p.shot, p.x0, p.y0, p.x1, p.y1, true);
}

Mean beamColour() {
  Offscreen s(200, 100, kPaper);
  const std::vector<std::vector<Vec2>> chain{{{-1, 0}, {1, 0}}};
  PictureFrame f;
  f.size = {0.12f, 0.12f};
  f.color = {0xff, 0x4d, 0x6a, 255};  // prefabs/map/Laser.json
  f.chains = chain;
  f.time = 1;
  sdl::MeshCanvas canvas;
  canvas.reset(Affine{80, 0, 0, -80, 100, 50});
  (*arttest::gamePictures().find(Pictures::kLine))(canvas, f);
  canvas.flush(s.renderer());
  return meanOf(s, 30, 40, 170, 60, true);
}

}  // namespace

TEST(WorldPictures, EachWorldDrawsItsOwnSkyAndGround) {
  ASSERT_EQ(level::worlds().size(), 4u);
  std::vector<Mean> skies, rocks, floors;
  for (const level::World& w : level::worlds()) {
    SCOPED_TRACE(std::string(w.name));
    const auto s = sky(w.name, w.sky);
    const auto g = ground(w.name);
    ASSERT_TRUE(s->ok() && g->ok());
    EXPECT_EQ(arttest::changedIn(*s, 0, 0, 640, 360, 0), 640 * 360) << "the sky covers the view";
    EXPECT_GE(arttest::changedIn(*g, 20, 125, 620, 205), 600 * 80 * 95 / 100) << "the rock is filled";
    EXPECT_EQ(arttest::changedIn(*g, 240, 228, 400, 262), 0) << "the room is left open (drips may hang from its ceiling)";
    EXPECT_EQ(arttest::changedIn(*g, 0, 0, 640, 110), 0) << "nothing above the floor but what grows on it";
    skies.push_back(meanOf(*s, 0, 0, 640, 360));
    rocks.push_back(meanOf(*g, 40, 160, 600, 200));
    floors.push_back(meanOf(*g, 40, 112, 600, 126));  // the floor's edge: its lip and what lies on it
  }
  for (std::size_t a = 0; a < skies.size(); ++a)
    for (std::size_t b = a + 1; b < skies.size(); ++b) {
      SCOPED_TRACE(std::string(level::worlds()[a].name) + " and " + std::string(level::worlds()[b].name));
      EXPECT_GT(skies[a].distance(skies[b]), 20) << "skies differ";
      EXPECT_GT(rocks[a].distance(rocks[b]) + floors[a].distance(floors[b]), 30) << "grounds differ";
    }
}

TEST(WorldPictures, ThePlainLookAndAnUnknownNameAreTheFirstWorlds) {
  const level::World& first = level::worlds()[0];
  const auto named = ground(first.name);
  EXPECT_TRUE(named->samePixels(*ground("")));
  EXPECT_TRUE(named->samePixels(*ground("no such world")));
  EXPECT_TRUE(sky(first.name, first.sky)->samePixels(*sky("", first.sky)));
  EXPECT_FALSE(named->samePixels(*ground(level::worlds()[1].name)));
}

// The hazards and the characters against each world: every pool must stand out from the rock it
// lies in, every character, diamond and beam from the sky behind it (their mean colours apart), by
// kEnough or at least as well as on the first world, the look they were drawn for (dark goo on
// its dark blue stone is told by its light rim and drips, not its body: about 30 there).
TEST(WorldPictures, HazardsCharactersAndDiamondsStandOutOnEveryWorld) {
  constexpr double kEnough = 60;
  struct Thing {
    const char* name;
    Mean colour;
    bool onRock;  // a pool, seen against the rock around it; else against the sky
  };
  const std::vector<Thing> things{
      {"pool_watter", pictureColour("pool_watter", {3, 0.7f}, Color{255, 255, 255, 255}, 60), true},
      {"pool_Fire", pictureColour("pool_Fire", {3, 0.7f}, Color{255, 255, 255, 255}, 60), true},
      {"pool_black", pictureColour("pool_black", {3, 0.7f}, Color{255, 255, 255, 255}, 60), true},
      {"fire", pictureColour("fire", {0.8f, 1}, {0xff, 0x6a, 0x2b, 255}, 100), false},
      {"ice", pictureColour("ice", {0.8f, 1}, {0x5c, 0xc8, 0xff, 255}, 100), false},
      {"diamond", pictureColour("diamond", {0.56f, 0.62f}, {0x7e, 0xf0, 0xff, 255}, 150), false},
      {"beam", beamColour(), false},
  };
  std::vector<double> onFirst;
  for (const level::World& w : level::worlds()) {
    // The sky where the characters are: the middle band of the view, behind the play.
    const Mean skyThere = meanOf(*sky(w.name, w.sky), 0, 120, 640, 250);
    const Mean rock = meanOf(*ground(w.name), 40, 130, 600, 200);
    for (std::size_t i = 0; i < things.size(); ++i) {
      const Thing& t = things[i];
      const double d = t.colour.distance(t.onRock ? rock : skyThere);
      if (onFirst.size() < things.size()) onFirst.push_back(d);
      EXPECT_GT(d, std::min(kEnough, 0.95 * onFirst[i])) << t.name << " on " << w.name << " (" << (t.onRock ? "rock" : "sky") << ")";
    }
  }
}

namespace {
double lightness(const Mean& m) { return 0.299 * m.r + 0.587 * m.g + 0.114 * m.b; }
double chroma(const Mean& m) { return std::max({m.r, m.g, m.b}) - std::min({m.r, m.g, m.b}); }
}  // namespace

// The three pools are told apart by their colour alone, and black goo reads black: darker than
// every world's rock by a clear step and without a hue of its own (it was drawn purple).
TEST(WorldPictures, BlackGooIsDarkerThanEveryWorldsRockAndThePoolsDifferFromEachOther) {
  const Mean water = pictureColour("pool_watter", {3, 0.7f}, Color{255, 255, 255, 255}, 60);
  const Mean lava = pictureColour("pool_Fire", {3, 0.7f}, Color{255, 255, 255, 255}, 60);
  const Mean goo = pictureColour("pool_black", {3, 0.7f}, Color{255, 255, 255, 255}, 60);
  EXPECT_LT(lightness(goo), 40) << "black goo's body";
  EXPECT_LT(chroma(goo), 20) << "black goo has no hue";
  for (const level::World& w : level::worlds()) {
    const Mean rock = meanOf(*ground(w.name), 40, 130, 600, 200);
    EXPECT_GT(lightness(rock) - lightness(goo), 25) << "goo darker than the rock on " << w.name;
  }
  EXPECT_GT(water.distance(lava), 120);
  EXPECT_GT(water.distance(goo), 120);
  EXPECT_GT(lava.distance(goo), 120);
}
