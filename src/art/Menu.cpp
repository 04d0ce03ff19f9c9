// SPDX-License-Identifier: MIT
// The splash page and the menus: the night backdrop, the title plate, round icon buttons with their
// glyphs, level tiles and locks, rating stars, mode cards, the promoted apps' icons, the loading bar.
// In reference pixels, y up, centred on the box.
#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace art {

namespace {

// Drops the alpha so that overlapping layers can be painted solid. The pictures that honour the
// tint's transparency put it back once, with fade(alphaOf(f.color)) around the whole drawing;
// tinting each layer with alpha instead would let the lower layers show through the upper ones.
Color opaque(Color c) { return {c.r, c.g, c.b, 255}; }
float alphaOf(Color c) { return static_cast<float>(c.a) / 255.0f; }

// The night behind the menus: a deep gradient, stars that twinkle, a warm glow on the fire side, a
// cold one on the ice side, two ridges of hills and a floor of mist.
void drawMenuBackground(PictureCanvas& c, const PictureFrame& f) {
  // w and h are half the frame's size, so the box runs from -w to w and from -h to h. The other
  // pictures here measure their boxes the same way.
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.roundedRect({-w, -h}, {w, h}, 0, Color{0x16, 0x1b, 0x44, 255}, Color{0x2a, 0x1c, 0x46, 255});
  // The fire and ice glows pass different numbers to wave (4.2 and 3.7, the second with an
  // offset), so the two sides do not swell in step.
  c.glow({-0.75f * w, -0.55f * h}, {0.9f * w, 0.9f * h}, withAlpha(palette::fire, 0.28f + 0.04f * wave(f.time, 4.2f)));
  c.glow({0.75f * w, -0.55f * h}, {0.9f * w, 0.9f * h}, withAlpha(palette::ice, 0.26f + 0.04f * wave(f.time, 3.7f, 0.3f)));
  // Each star's place, size and rhythm come from hash01 of its index with a separate second number
  // (11 to 16), so nothing is stored between frames and the stars hold still. A hash of 0.5 gives
  // x = 0 and y = 0.525h; the 0.05 floor keeps stars in the upper half.
  for (int i = 0; i < 70; ++i) {
    const Vec2 at{(hash01(i, 11) * 2 - 1) * w, (0.05f + 0.95f * hash01(i, 12)) * h};
    const float size = 1.2f + 2.6f * hash01(i, 13);
    const float tw = 0.55f + 0.45f * wave(f.time, 2.5f + 3 * hash01(i, 14), hash01(i, 15));
    c.circle(at, size, withAlpha(palette::white, 0.25f + 0.5f * tw * hash01(i, 16)));
    // Indices 0, 9, 18 and so on up to 63 get a sparkle over their dot, which makes 8 of the 70
    // stars.
    if (i % 9 == 0) twinkle(c, at, 6 + 8 * tw, withAlpha(palette::white, 0.7f));
  }
  // The far ridge comes first and the near one is painted over it. Layer 0 has base -0.35h and
  // amplitude 0.18h; layer 1 is lower and flatter, with -0.57h and 0.13h, and darker.
  for (int layer = 0; layer < 2; ++layer) {
    const float base = -h * (0.35f + 0.22f * static_cast<float>(layer));
    const float amp = h * (0.18f - 0.05f * static_cast<float>(layer));
    // The outline starts with the two bottom corners, right then left, so the crest points added
    // from left to right close it without crossing.
    std::vector<Vec2> ridge{{w, -h}, {-w, -h}};
    for (int k = 0; k <= 48; ++k) {
      const float x = -w + 2 * w * static_cast<float>(k) / 48;
      // Dividing x by 0.23w makes the noise argument run from about -4.35 to 4.35 at any width, so
      // the hills keep their outline when the page is resized. The layer number changes the seed,
      // which gives the two ridges different shapes.
      ridge.push_back({x, base + amp * (0.55f + 0.45f * noise1(x / (0.23f * w), 31 + static_cast<std::uint32_t>(layer)))});
    }
    const Color top = layer == 0 ? Color{0x2e, 0x2c, 0x66, 255} : Color{0x1e, 0x1c, 0x48, 255};
    c.fillLinear(ridge, {0, base + amp}, top, {0, -h}, Color{0x12, 0x10, 0x2c, 255});
  }
  // The mist starts at zero alpha at its upper edge, so the strip blends into the hills with no
  // visible line.
  c.roundedRect({-w, -h}, {w, -0.78f * h}, 0, withAlpha(Color{0x8a, 0x7c, 0xd6, 255}, 0.0f), withAlpha(Color{0x8a, 0x7c, 0xd6, 255}, 0.18f));
}

// The plate behind the title: a warm glow on the left, a cold one on the right and a few sparks.
void drawLogoBanner(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.glow({-0.35f * w, 0.05f * h}, {0.8f * w, 1.1f * h}, withAlpha(palette::fire, 0.32f));
  c.glow({0.35f * w, 0.05f * h}, {0.8f * w, 1.1f * h}, withAlpha(palette::ice, 0.3f));
  c.glow({0, 0.1f * h}, {0.6f * w, 0.7f * h}, withAlpha(palette::gold, 0.16f));
  for (int i = 0; i < 6; ++i) {
    const float side = i < 3 ? -1.0f : 1.0f;
    // p runs from 0 to 1 and starts again, about once every 2.9 seconds (1 / 0.35). The hash
    // offset spreads the sparks along their climb.
    const float p = std::fmod(f.time * 0.35f + hash01(i, 21), 1.0f);
    const Vec2 at{side * w * (0.55f + 0.35f * hash01(i, 22)), -0.5f * h + 1.4f * h * p};
    // The size follows half a sine wave: nothing at p = 0, full at 0.5, nothing again at 1. The
    // jump from the top back to the bottom therefore happens while the spark has no size.
    twinkle(c, at, 10 * std::sin(kPi * p), withAlpha(i < 3 ? palette::fireLight : palette::iceLight, 0.9f));
  }
}

// A round glossy button face in the frame's colour, sinking a little while held.
void roundFace(PictureCanvas& c, const PictureFrame& f, float r) {
  const Color col = opaque(f.color);
  // Pressing moves the face, its gloss and its outline, while the shadow and dark base stay put.
  // The strip of base showing under the face shrinks from 0.11r to 0.07r, and that reads as a
  // push.
  const float sink = f.pressed ? 0.04f * r : 0;
  c.glow({0, -0.12f * r}, {1.08f * r, 1.08f * r}, withAlpha(palette::black, 0.35f));
  c.ellipse({0, -0.07f * r}, {0.96f * r, 0.96f * r}, mix(col, palette::black, 0.5f), mix(col, palette::black, 0.6f));
  const Color face = f.pressed ? mix(col, palette::black, 0.15f) : col;
  c.ellipse({0, -sink}, {0.92f * r, 0.92f * r}, mix(face, palette::white, 0.3f), mix(face, palette::black, 0.1f));
  c.ellipse({0, 0.42f * r - sink}, {0.62f * r, 0.34f * r}, withAlpha(palette::white, 0.32f), withAlpha(palette::white, 0.04f));
  c.stroke(ellipsePoints({0, -sink}, {0.92f * r, 0.92f * r}, 48), 0.05f * r, withAlpha(mix(col, palette::black, 0.55f), 0.9f), true);
}

// Each icon: its face colour (when the scene leaves the image white) and its glyph, drawn in units
// of the face's radius.
using Glyph = void (*)(PictureCanvas&, float r, const PictureFrame&);

// Draws the face and then the glyph inside one push and pop, so neither the fade nor the shift
// leaks into the next picture. The radius comes from the shorter side: a 120 by 80 box gives r =
// 40.
void drawIcon(PictureCanvas& c, const PictureFrame& f, Color face, Glyph glyph) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  PictureFrame tinted = f;
  // Pure white means that no tint was set, and the icon's own face colour takes over. Alpha is
  // left out of the test, so a half-transparent white icon still gets its own colour, and its
  // transparency survives because fade below reads f.color rather than the copy.
  if (f.color.r == 255 && f.color.g == 255 && f.color.b == 255) tinted.color = face;
  c.push();
  c.fade(alphaOf(f.color));
  roundFace(c, tinted, r);
  // roundFace has already lowered its own face by 0.04r, so the shift is applied after it and for
  // the glyph alone. Keep the two factors equal, or the glyph will slide across the face when the
  // button is pressed.
  c.translate({0, f.pressed ? -0.04f * r : 0});
  glyph(c, r, f);
  c.pop();
}

// Shared by both sound glyphs. The shape ends at x = 0.02r, which leaves the right side free for
// the waves or the cross.
void speaker(PictureCanvas& c, float r) {
  c.fill({{-0.5f * r, -0.18f * r},
          {-0.26f * r, -0.18f * r},
          {0.02f * r, -0.42f * r},
          {0.02f * r, 0.42f * r},
          {-0.26f * r, 0.18f * r},
          {-0.5f * r, 0.18f * r}},
         palette::white);
}

void glyphSoundOn(PictureCanvas& c, float r, const PictureFrame&) {
  speaker(c, r);
  for (int k = 1; k <= 2; ++k) {
    std::vector<Vec2> arc;
    // The two waves have radii 0.24r and 0.42r and open 0.8 radians above and below the axis. With
    // their centre at 0.1r the outer one reaches x = 0.52r, the same right limit as the cross in
    // glyphSoundOff.
    const float rad = 0.18f * r * static_cast<float>(k) + 0.06f * r;
    for (int i = -6; i <= 6; ++i) {
      const float a = 0.8f * static_cast<float>(i) / 6;
      arc.push_back({0.1f * r + rad * std::cos(a), rad * std::sin(a)});
    }
    c.stroke(arc, 0.08f * r, palette::white);
  }
}

void glyphSoundOff(PictureCanvas& c, float r, const PictureFrame&) {
  speaker(c, r);
  c.line({0.16f * r, -0.2f * r}, {0.52f * r, 0.2f * r}, 0.1f * r, palette::white);
  c.line({0.16f * r, 0.2f * r}, {0.52f * r, -0.2f * r}, 0.1f * r, palette::white);
}

// Two quavers joined by a beam: the music switch.
void notes(PictureCanvas& c, float r) {
  c.ellipse({-0.26f * r, -0.3f * r}, {0.15f * r, 0.11f * r}, palette::white, palette::white);
  c.ellipse({0.22f * r, -0.2f * r}, {0.15f * r, 0.11f * r}, palette::white, palette::white);
  c.line({-0.13f * r, -0.3f * r}, {-0.13f * r, 0.36f * r}, 0.07f * r, palette::white);
  c.line({0.35f * r, -0.2f * r}, {0.35f * r, 0.46f * r}, 0.07f * r, palette::white);
  c.line({-0.13f * r, 0.33f * r}, {0.35f * r, 0.43f * r}, 0.14f * r, palette::white);
}

void glyphMusicOn(PictureCanvas& c, float r, const PictureFrame&) { notes(c, r); }

void glyphMusicOff(PictureCanvas& c, float r, const PictureFrame&) {
  notes(c, r);
  c.line({-0.46f * r, -0.46f * r}, {0.46f * r, 0.46f * r}, 0.1f * r, Color{0xe0, 0x4a, 0x4a, 255});
}

void glyphStar(PictureCanvas& c, float r, const PictureFrame&) { c.fill(starPoints({0, -0.02f * r}, 0.52f * r, 0.22f * r, 5), palette::white); }

// The eight corners go clockwise from the top and smoothClosed rounds them off. The tick is
// stroked afterwards in a green slightly darker than the iconPolicy face; it is a separate
// constant, so changing that face colour does not change the tick.
void glyphShield(PictureCanvas& c, float r, const PictureFrame&) {
  std::vector<Vec2> shield{{0, 0.5f * r},  {0.4f * r, 0.36f * r},    {0.38f * r, -0.02f * r},  {0.22f * r, -0.32f * r},
                           {0, -0.5f * r}, {-0.22f * r, -0.32f * r}, {-0.38f * r, -0.02f * r}, {-0.4f * r, 0.36f * r}};
  c.fill(smoothClosed(shield, 4), palette::white);
  const Vec2 tick[3] = {{-0.17f * r, 0}, {-0.03f * r, -0.15f * r}, {0.2f * r, 0.16f * r}};
  c.stroke(tick, 0.09f * r, Color{0x2a, 0x9c, 0x8a, 255});
}

void glyphGrid(PictureCanvas& c, float r, const PictureFrame&) {
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row, so 0 is top left, 1 top right, 2 bottom left and 3
    // bottom right. Half-sides of 0.15r around centres at 0.2r leave a gap of 0.1r between
    // squares.
    const Vec2 at{(i % 2 ? 0.2f : -0.2f) * r, (i / 2 ? -0.2f : 0.2f) * r};
    c.roundedRect(at - Vec2{0.15f * r, 0.15f * r}, at + Vec2{0.15f * r, 0.15f * r}, 0.06f * r, palette::white,
                  mix(palette::white, palette::iceLight, 0.4f));
  }
}

void glyphClose(PictureCanvas& c, float r, const PictureFrame&) {
  c.line({-0.28f * r, -0.28f * r}, {0.28f * r, 0.28f * r}, 0.14f * r, palette::white);
  c.line({-0.28f * r, 0.28f * r}, {0.28f * r, -0.28f * r}, 0.14f * r, palette::white);
}

// dir mirrors the x coordinates: 1 puts the point at the right, -1 at the left. Other values would
// stretch or flatten the arrow.
void chevron(PictureCanvas& c, float r, float dir) {
  const Vec2 pts[3] = {{-0.12f * r * dir, 0.34f * r}, {0.2f * r * dir, 0}, {-0.12f * r * dir, -0.34f * r}};
  c.stroke(pts, 0.16f * r, palette::white);
}
void glyphLeft(PictureCanvas& c, float r, const PictureFrame&) { chevron(c, r, -1); }
void glyphRight(PictureCanvas& c, float r, const PictureFrame&) { chevron(c, r, 1); }

// A level tile: a rounded square in the frame's colour on a darker base, with gloss; the number is
// its label.
void tile(PictureCanvas& c, const PictureFrame& f, Color col) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  // A frame without a corner radius gets a fifth of its height, and either value is capped at half
  // the shorter side so that opposite corners cannot overlap. For 200 by 100 that gives 20 by
  // default, and a requested 80 becomes 50.
  const float radius = std::min(f.cornerRadius > 0 ? f.cornerRadius : 0.2f * f.size.y, std::min(w, h));
  // The base shows as a strip of 7% of the height, and a press uses up 0.7 of it. For a height of
  // 100 the strip is 7 and the sink 4.9, so 2.1 of the base still shows below a held tile.
  const float base = 0.07f * f.size.y, sink = f.pressed ? 0.7f * base : 0;
  c.glow({0, -0.2f * h}, {1.1f * w, 1.05f * h}, withAlpha(palette::black, 0.35f));
  c.roundedRect({-w, -h}, {w, h - base}, radius, mix(col, palette::black, 0.45f), mix(col, palette::black, 0.6f));
  const Color face = f.pressed ? mix(col, palette::black, 0.12f) : col;
  const Vec2 lo{-w, -h + base - sink}, hi{w, h - sink};
  c.roundedRect(lo, hi, radius, mix(face, palette::white, 0.3f), mix(face, palette::black, 0.08f));
  // The gloss covers the upper half of the face and is placed from lo and hi, so it sinks with it.
  // Its radius follows the tile's, 8 less, but stops at 4: a tile radius of 10 would otherwise
  // leave 2.
  c.roundedRect({lo.x + 8, (lo.y + hi.y) / 2 + 4}, {hi.x - 8, hi.y - 6}, std::max(radius - 8, 4.0f), withAlpha(palette::white, 0.3f),
                withAlpha(palette::white, 0.03f));
  c.stroke(roundedRectPoints(lo, hi, radius, 8), 2.5f, withAlpha(mix(col, palette::black, 0.6f), 0.9f), true);
}

void drawLevelButton(PictureCanvas& c, const PictureFrame& f) {
  c.push();
  c.fade(alphaOf(f.color));
  tile(c, f, opaque(f.color));
  c.pop();
}

// A locked level: the tile dimmed, a padlock, and a small play sign (a video opens it).
void drawLevelLocked(PictureCanvas& c, const PictureFrame& f) {
  const float s = std::min(f.size.x, f.size.y) / 2;
  c.push();
  c.fade(alphaOf(f.color));
  // The level's colour is taken 0.72 of the way to a dull blue, so locked tiles look alike but
  // keep a hint of their own colour.
  tile(c, f, mix(opaque(f.color), Color{0x2a, 0x30, 0x5a, 255}, 0.72f));
  const float y = f.pressed ? -0.05f * s : 0;
  std::vector<Vec2> shackle;
  // The shackle is a half ring traced from right to left. Its ends stop at y + 0.12s, just under
  // the body's top edge at y + 0.14s, so the body has to be drawn after it to hide them.
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * static_cast<float>(i) / 16;
    shackle.push_back({0.22f * s * std::cos(a), y + 0.12f * s + 0.24f * s * std::sin(a)});
  }
  c.stroke(shackle, 0.09f * s, Color{0xc8, 0xd0, 0xec, 255});
  c.roundedRect({-0.34f * s, y - 0.34f * s}, {0.34f * s, y + 0.14f * s}, 0.08f * s, Color{0xff, 0xde, 0x7a, 255}, Color{0xd8, 0x9a, 0x2a, 255});
  c.circle({0, y - 0.08f * s}, 0.07f * s, Color{0x6a, 0x44, 0x12, 255});
  c.fill({{-0.03f * s, y - 0.1f * s}, {0.03f * s, y - 0.1f * s}, {0.04f * s, y - 0.24f * s}, {-0.04f * s, y - 0.24f * s}},
         Color{0x6a, 0x44, 0x12, 255});
  const Vec2 badge{0.6f * s, -0.58f * s};
  c.circle(badge, 0.25f * s, palette::white);
  c.ellipse(badge, {0.21f * s, 0.21f * s}, Color{0xff, 0x6a, 0x6a, 255}, Color{0xd6, 0x2a, 0x3a, 255});
  c.fill({badge + Vec2{-0.07f * s, 0.1f * s}, badge + Vec2{0.11f * s, 0}, badge + Vec2{-0.07f * s, -0.1f * s}}, palette::white);
  c.pop();
}

void drawStarEmpty(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  const float k = f.pressed ? 0.92f : 1.0f;
  // The centre and the radii match those in drawStarLit, so a lit star that has settled covers an
  // empty one of the same size exactly. Change both together.
  const std::vector<Vec2> star = starPoints({0, -0.04f * r}, 0.92f * r * k, 0.42f * r * k, 5);
  c.fill(star, Color{0x12, 0x16, 0x34, 200});
  c.stroke(star, 0.06f * r, withAlpha(palette::gold, 0.55f), true);
}

void drawStarLit(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  // A newly lit star starts 12% too large and settles over 0.3 seconds: age 0 gives 1.12, 0.15
  // gives 1.06. The max stops it from shrinking further as age goes on.
  const float pop = 1 + 0.12f * std::max(0.0f, 1 - f.age / 0.3f);
  c.glow({0, 0}, {1.1f * r, 1.1f * r}, withAlpha(palette::gold, 0.4f));
  const std::vector<Vec2> star = starPoints({0, -0.04f * r}, 0.92f * r * pop, 0.42f * r * pop, 5);
  c.fillLinear(star, {0, r}, Color{0xff, 0xf0, 0x9a, 255}, {0, -r}, Color{0xf0, 0x9a, 0x1e, 255});
  c.stroke(star, 0.06f * r, Color{0xb8, 0x6a, 0x10, 255}, true);
  c.ellipse({-0.2f * r, 0.25f * r}, {0.16f * r, 0.1f * r}, withAlpha(palette::white, 0.7f), withAlpha(palette::white, 0.1f));
}

// A mode card: a tall rounded card in the mode's colour with soft diagonal light bands.
void drawModeCard(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col = opaque(f.color);
  c.push();
  c.fade(alphaOf(f.color));
  tile(c, f, col);
  // The outline that trims the light bands lies inside the tile's edge, with a deeper margin at
  // the bottom for the base strip.
  const std::vector<Vec2> card = roundedRectPoints({-w + 10, -h + 20}, {w - 10, h - 10}, 20, 6);
  for (int i = 0; i < 3; ++i) {
    // The bands start at -0.65w, -0.05w and 0.55w, and each leans right by 0.6w on its way up. The
    // last would reach 1.33w at the top, well past the card, hence the clipping; band and card are
    // both convex, as clipConvex needs.
    const float x = -w + (0.35f + 0.6f * static_cast<float>(i)) * w;
    const std::vector<Vec2> band{{x, -h}, {x + 0.18f * w, -h}, {x + 0.18f * w + 0.6f * w, h}, {x + 0.6f * w, h}};
    c.fill(clipConvex(band, card), withAlpha(palette::white, 0.07f));
  }
  c.pop();
}

// The promoted apps' icons: each a rounded square of its own colours and sign. While the tile's
// animator plays "rung" the icon shakes, dying away over the state.
void shake(PictureCanvas& c, const PictureFrame& f) {
  if (f.state != "rung") return;
  // The square root keeps the shake strong for longer and then lets it drop: 0.87 at 0.15 s, 0.5
  // at 0.45 s, zero from 0.6 s on. The max keeps a later stateTime from putting a negative number
  // under the root.
  const float fade = std::sqrt(std::max(0.0f, 1 - f.stateTime / 0.6f));
  c.rotate(0.3f * fade * std::sin(f.stateTime * 30));
  c.scale({1 + 0.08f * fade, 1 + 0.08f * fade});
}

// The common backing of the three app icons, with s as half its side. They pass 0.9 of half the
// box, so the 8% growth in shake on its own still fits: 0.9 * 1.08 = 0.972.
void appSquare(PictureCanvas& c, float s, Color top, Color bottom) {
  c.glow({0, -0.1f * s}, {1.1f * s, 1.1f * s}, withAlpha(palette::black, 0.35f));
  c.roundedRect({-s, -s}, {s, s}, 0.34f * s, top, bottom);
  c.roundedRect({-0.86f * s, 0.05f * s}, {0.86f * s, 0.88f * s}, 0.26f * s, withAlpha(palette::white, 0.22f), withAlpha(palette::white, 0.02f));
  c.stroke(roundedRectPoints({-s, -s}, {s, s}, 0.34f * s, 8), 0.04f * s, withAlpha(palette::white, 0.5f), true);
}

void drawAppLantern(PictureCanvas& c, const PictureFrame& f) {
  const float s = 0.9f * std::min(f.size.x, f.size.y) / 2;
  c.push();
  shake(c, f);
  appSquare(c, s, Color{0xff, 0xa8, 0x3c, 255}, Color{0xc8, 0x3a, 0x1e, 255});
  c.glow({0, -0.05f * s}, {0.6f * s, 0.6f * s}, withAlpha(palette::fireCore, 0.6f));
  c.roundedRect({-0.3f * s, -0.42f * s}, {0.3f * s, 0.3f * s}, 0.12f * s, Color{0xff, 0xf0, 0xb0, 255}, Color{0xff, 0xb8, 0x47, 255});
  c.roundedRect({-0.38f * s, 0.28f * s}, {0.38f * s, 0.4f * s}, 0.05f * s, palette::ink, palette::ink);
  c.roundedRect({-0.38f * s, -0.52f * s}, {0.38f * s, -0.4f * s}, 0.05f * s, palette::ink, palette::ink);
  std::vector<Vec2> handle;
  // The handle is a half circle standing on the lantern's cap, whose top edge is also at 0.4s.
  for (int i = 0; i <= 10; ++i) handle.push_back({0.16f * s * std::cos(kPi * i / 10.0f), 0.4f * s + 0.16f * s * std::sin(kPi * i / 10.0f)});
  c.stroke(handle, 0.06f * s, palette::ink);
  c.fill(smoothClosed(std::vector<Vec2>{{0, 0.1f * s}, {0.1f * s, -0.12f * s}, {0, -0.26f * s}, {-0.1f * s, -0.12f * s}}, 4), palette::fire);
  c.pop();
}

void drawAppPebble(PictureCanvas& c, const PictureFrame& f) {
  const float s = 0.9f * std::min(f.size.x, f.size.y) / 2;
  c.push();
  shake(c, f);
  appSquare(c, s, Color{0x6a, 0xe0, 0xb8, 255}, Color{0x1e, 0x7c, 0xa8, 255});
  c.roundedRect({-0.5f * s, -0.34f * s}, {0.5f * s, 0.34f * s}, 0.08f * s, palette::white, Color{0xdc, 0xec, 0xf6, 255});
  // The flap is an open V stroked over the white sheet in the square's lower colour, which turns
  // the sheet into an envelope.
  const Vec2 flap[3] = {{-0.5f * s, 0.32f * s}, {0, -0.04f * s}, {0.5f * s, 0.32f * s}};
  c.stroke(flap, 0.07f * s, Color{0x1e, 0x7c, 0xa8, 255});
  c.ellipse({0.42f * s, -0.36f * s}, {0.2f * s, 0.15f * s}, Color{0xa8, 0xa0, 0x96, 255}, Color{0x6a, 0x62, 0x5a, 255});
  c.pop();
}

void drawAppGarden(PictureCanvas& c, const PictureFrame& f) {
  const float s = 0.9f * std::min(f.size.x, f.size.y) / 2;
  c.push();
  shake(c, f);
  appSquare(c, s, Color{0xb0, 0x7c, 0xff, 255}, Color{0x4a, 0x2a, 0xa8, 255});
  c.line({0, -0.5f * s}, {0, 0.02f * s}, 0.08f * s, palette::moss);
  c.ellipse({0.16f * s, -0.26f * s}, {0.16f * s, 0.07f * s}, palette::mossLight, palette::moss);
  for (int i = 0; i < 5; ++i) {
    // Starting at a quarter turn points the first petal straight up; the others follow 72 degrees
    // apart. The centre disc is drawn after them and covers their inner ends.
    const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
    c.ellipse({0.2f * s * std::cos(a), 0.16f * s + 0.2f * s * std::sin(a)}, {0.15f * s, 0.15f * s}, Color{0xff, 0xf0, 0x9a, 255}, palette::gold);
  }
  c.circle({0, 0.16f * s}, 0.11f * s, palette::fire);
  twinkle(c, {0.5f * s, 0.5f * s}, 0.16f * s, palette::white);
  c.pop();
}

// The splash's light: fire and ice meeting in the middle.
void drawSplashGlow(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  // The same value is added to the fire glow's height and taken from the ice glow's, so one swells
  // while the other shrinks.
  const float breathe = 0.05f * wave(f.time, 2.0f);
  c.glow({-0.3f * w, 0}, {0.75f * w, (0.9f + breathe) * h}, withAlpha(palette::fire, 0.35f));
  c.glow({0.3f * w, 0}, {0.75f * w, (0.9f - breathe) * h}, withAlpha(palette::ice, 0.33f));
  c.glow({0, 0}, {0.3f * w, 0.5f * h}, withAlpha(palette::gold, 0.12f));
}

// The splash's loading bar: it fills over its animator's "fill" state (the page's two seconds of
// game time), or over two seconds of being shown without one.
void drawLoadingBar(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.roundedRect({-w, -h}, {w, h}, h, Color{0x0c, 0x10, 0x26, 220}, Color{0x1a, 0x20, 0x44, 220});
  // The fill state's own clock is used when that state is playing, otherwise the time since the
  // bar appeared. Half a second gives 0.25, and the clamp holds the bar full after two seconds.
  const float p = clamp01((f.state == "fill" ? f.stateTime : f.age) / 2.0f);
  if (p > 0) {
    const float x = -w + 4 + (2 * w - 8) * p;
    // The right edge is held at -w + 2h or beyond, so the strip stays wide enough for its two
    // round ends. With w = 200 and h = 20 the edge waits at -160 until p passes about 0.09, then
    // follows x; the glow uses x from the start.
    c.roundedRect({-w + 4, -h + 4}, {std::max(x, -w + 2 * h), h - 4}, h - 4, palette::fireLight, palette::fire);
    c.glow({x, 0}, {2.2f * h, 1.6f * h}, withAlpha(palette::fireCore, 0.7f));
  }
  c.stroke(roundedRectPoints({-w, -h}, {w, h}, h, 8), 2, withAlpha(Color{0x9a, 0xb0, 0xff, 255}, 0.45f), true);
}

// The desktop host's stand-in for an advert: an empty picture frame with a sun over two hills.
void drawAdvertPlaceholder(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.roundedRect({-w, -h}, {w, h}, 16, Color{0x2c, 0x36, 0x6a, 255}, Color{0x1a, 0x20, 0x44, 255});
  const std::vector<Vec2> frame = roundedRectPoints({-w + 6, -h + 6}, {w - 6, h - 6}, 12, 6);
  c.stroke(frame, 3, withAlpha(Color{0x9a, 0xb0, 0xff, 255}, 0.5f), true);
  // The scene is scaled by the height alone, so a wide banner does not stretch the sun and the
  // hills.
  const float s = 0.55f * h;
  c.circle({0.45f * s, 0.38f * s}, 0.2f * s, withAlpha(palette::gold, 0.8f));
  c.fill({{-1.1f * s, -0.6f * s}, {-0.35f * s, 0.25f * s}, {0.2f * s, -0.25f * s}, {0.5f * s, 0}, {1.1f * s, -0.6f * s}},
         withAlpha(Color{0x9a, 0xb0, 0xff, 255}, 0.55f));
}

// The keyboard's focus: a gold ring that breathes around the focused button.
void drawFocusRing(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  // Square-cornered buttons still get a ring with a radius of 12, but half the shorter side has
  // the last word: a 200 by 16 box ends up with 8.
  const float radius = std::min(std::min(w, h), std::max(f.cornerRadius, 12.0f));
  const float breathe = 0.5f + 0.5f * wave(f.time, 1.2f);
  const std::vector<Vec2> ring = roundedRectPoints({-w + 4, -h + 4}, {w - 4, h - 4}, radius, 8);
  // A wide faint stroke goes under a narrow bright one on the same path, which gives a soft halo.
  // Both brighten together because they share breathe.
  c.stroke(ring, 10, withAlpha(palette::gold, 0.18f + 0.12f * breathe), true);
  c.stroke(ring, 4, withAlpha(mix(palette::gold, palette::white, 0.3f), 0.75f + 0.25f * breathe), true);
}

}  // namespace

void registerMenuPictures(platform::Pictures& pictures) {
  pictures.add("menuBackground", drawMenuBackground);
  pictures.add("logoBanner", drawLogoBanner);
  auto icon = [&pictures](const char* name, Color face, Glyph glyph) {
    pictures.add(name, [face, glyph](PictureCanvas& c, const PictureFrame& f) { drawIcon(c, f, face, glyph); });
  };
  icon("iconSoundOn", Color{0x3b, 0x8c, 0xe8, 255}, glyphSoundOn);
  icon("iconSoundOff", Color{0x6a, 0x70, 0x96, 255}, glyphSoundOff);
  icon("iconMusicOn", Color{0xd8, 0x4a, 0x9a, 255}, glyphMusicOn);
  icon("iconMusicOff", Color{0x6a, 0x70, 0x96, 255}, glyphMusicOff);
  icon("iconRate", Color{0xf2, 0xa0, 0x1e, 255}, glyphStar);
  icon("iconPolicy", Color{0x2a, 0xb0, 0x9a, 255}, glyphShield);
  icon("iconMoreGames", Color{0x8a, 0x5a, 0xe8, 255}, glyphGrid);
  icon("iconClose", Color{0xe0, 0x4a, 0x4a, 255}, glyphClose);
  icon("arrowLeft", Color{0xf2, 0xa0, 0x1e, 255}, glyphLeft);
  icon("arrowRight", Color{0xf2, 0xa0, 0x1e, 255}, glyphRight);
  pictures.add("levelButton", drawLevelButton);
  pictures.add("levelLocked", drawLevelLocked);
  pictures.add("starEmpty", drawStarEmpty);
  pictures.add("starLit", drawStarLit);
  pictures.add("modeCard", drawModeCard);
  pictures.add("appLantern", drawAppLantern);
  pictures.add("appPebble", drawAppPebble);
  pictures.add("appGarden", drawAppGarden);
  pictures.add("splashGlow", drawSplashGlow);
  pictures.add("loadingBar", drawLoadingBar);
  pictures.add("advertPlaceholder", drawAdvertPlaceholder);
  pictures.add("focusRing", drawFocusRing);
}

}  // namespace art
