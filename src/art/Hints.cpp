// SPDX-License-Identifier: MIT
// The pictures of the game's help: the tutorial signs that hang in the first levels and the
// light bulb on the hint's buttons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"

namespace art {

namespace {

// A wooden board hanging on two ropes: the ropes take the top fifth of the box, the board the
// rest (the sign's words are laid over the board by the game, in the player's language).
void drawSign(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const float top = h - 0.2f * f.size.y;  // the board's top edge
  const float e = std::min(0.12f * (top + h), 0.14f);
  const Color wood{0x8a, 0x5a, 0x34, 255}, dark{0x4a, 0x2c, 0x18, 255}, rope{0xc8, 0xb0, 0x84, 255};
  // The sign sways a little, about the top of its ropes.
  const float sway = 0.012f * wave(f.time, 3.7f, hash01(f.seed));
  c.push();
  c.translate({0, h});
  c.rotate(sway);
  c.translate({0, -h});
  for (float sx : {-0.7f, 0.7f}) c.line({sx * w, h}, {sx * w * 0.96f, top - 0.5f * e}, 0.05f, rope);
  c.glow({0, (top - h) / 2 - 0.06f}, {1.05f * w, 0.62f * (top + h)}, withAlpha(palette::black, 0.35f));
  c.roundedRect({-w, -h}, {w, top}, 1.2f * e, mix(wood, dark, 0.35f), mix(dark, palette::black, 0.2f));
  const float iw = w - e, itop = top - e, ibottom = -h + e;
  c.roundedRect({-iw, ibottom}, {iw, itop}, 0.6f * e, mix(wood, palette::white, 0.12f), mix(wood, palette::black, 0.1f));
  // The planks' joins and a little grain.
  for (int k = 1; k < 3; ++k) {
    const float y = ibottom + (itop - ibottom) * static_cast<float>(k) / 3;
    c.line({-iw, y}, {iw, y}, 0.025f, withAlpha(dark, 0.6f));
  }
  for (int k = 0; k < 6; ++k) {
    const auto key = static_cast<std::uint32_t>(k) + f.seed;
    const float y = ibottom + (itop - ibottom) * (static_cast<float>(k) + 0.5f) / 6;
    const float x0 = -iw + 2 * iw * 0.7f * hash01(key, 1), x1 = std::min(iw, x0 + iw * (0.3f + 0.5f * hash01(key, 2)));
    c.line({x0, y}, {x1, y}, 0.015f, withAlpha(dark, 0.3f));
  }
  // Nails where the ropes hold the board.
  for (float sx : {-0.7f, 0.7f}) {
    c.circle({sx * w * 0.96f, top - 0.5f * e}, 0.06f, Color{0x9a, 0xa0, 0xb4, 255});
    c.circle({sx * w * 0.96f - 0.015f, top - 0.5f * e + 0.015f}, 0.025f, palette::white);
  }
  c.stroke(roundedRectPoints({-w, -h}, {w, top}, 1.2f * e), 0.03f, withAlpha(palette::ink, 0.8f), true);
  c.pop();
}

// A light bulb with a glow: the hint.
void drawHintBulb(PictureCanvas& c, const PictureFrame& f) {
  const float s = std::min(f.size.x, f.size.y) / 2;
  const Color light{0xff, 0xe0, 0x8a, 255};
  c.push();
  c.fade(static_cast<float>(f.color.a) / 255.0f);
  c.glow({0, 0.2f * s}, {1.1f * s, 1.1f * s}, withAlpha(light, 0.45f));
  const std::vector<Vec2> glass = smoothClosed(std::vector<Vec2>{{0, 0.95f * s},
                                                                 {0.62f * s, 0.5f * s},
                                                                 {0.5f * s, -0.05f * s},
                                                                 {0.28f * s, -0.4f * s},
                                                                 {-0.28f * s, -0.4f * s},
                                                                 {-0.5f * s, -0.05f * s},
                                                                 {-0.62f * s, 0.5f * s}},
                                               5);
  c.fillLinear(glass, {0, 0.9f * s}, mix(light, palette::white, 0.5f), {0, -0.4f * s}, light);
  c.stroke(glass, 0.07f * s, withAlpha(Color{0x8a, 0x5c, 0x10, 255}, 0.8f), true);
  // The filament and the screw base.
  const Vec2 wire[4] = {{-0.18f * s, -0.3f * s}, {-0.1f * s, 0.2f * s}, {0.1f * s, 0.2f * s}, {0.18f * s, -0.3f * s}};
  c.stroke(wire, 0.06f * s, Color{0xd0, 0x70, 0x10, 255});
  c.roundedRect({-0.3f * s, -0.85f * s}, {0.3f * s, -0.42f * s}, 0.08f * s, Color{0xd8, 0xdc, 0xe8, 255}, Color{0x8a, 0x90, 0xa4, 255});
  for (int k = 0; k < 2; ++k) {
    const float y = -0.56f * s - 0.14f * s * static_cast<float>(k);
    c.line({-0.3f * s, y}, {0.3f * s, y}, 0.04f * s, withAlpha(palette::ink, 0.5f));
  }
  c.ellipse({-0.22f * s, 0.5f * s}, {0.1f * s, 0.2f * s}, withAlpha(palette::white, 0.8f), withAlpha(palette::white, 0.1f));
  c.pop();
}

}  // namespace

void registerHintPictures(platform::Pictures& pictures) {
  pictures.add("sign", drawSign);
  pictures.add("hintBulb", drawHintBulb);
}

}  // namespace art
