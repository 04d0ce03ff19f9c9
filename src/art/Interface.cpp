// SPDX-License-Identifier: MIT
// UI pictures, in reference pixels: thumb controls, popup panels and buttons, HUD capsules and
// icons. Labels are drawn on top by the renderer, so faces stay calm in the middle.
#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace art {

namespace {

Color opaque(Color c) { return {c.r, c.g, c.b, 255}; }
float alphaOf(Color c) { return static_cast<float>(c.a) / 255.0f; }

// A soft shadow under a rounded rectangle: a few widening layers, faint each.
void softShadow(PictureCanvas& c, Vec2 min, Vec2 max, float radius, float spread, float alpha) {
  constexpr int kLayers = 5;
  for (int i = kLayers; i >= 1; --i) {
    const float g = spread * static_cast<float>(i) / kLayers;
    const Color col = withAlpha(palette::black, alpha / kLayers);
    c.roundedRect({min.x - g, min.y - g}, {max.x + g, max.y + g}, radius + g, col, col);
  }
}

// A round, see-through thumb control; held, it sinks a little and lights up.
void drawControl(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  const float a = std::max(alphaOf(f.color), 0.2f);
  const float k = f.pressed ? 0.93f : 1.0f;
  c.push();
  c.scale({k, k});
  const float rr = 0.94f * r;
  const Color tint = opaque(f.color);
  // Dark glass, a little lighter toward the rim; held, it fills with the control's colour.
  if (f.pressed) c.ellipse({0, 0}, {rr, rr}, withAlpha(mix(palette::panel, tint, 0.45f), 0.75f), withAlpha(mix(palette::panel, tint, 0.3f), 0.7f));
  else c.ellipse({0, 0}, {rr, rr}, withAlpha(palette::navy, 0.38f), withAlpha(mix(palette::navy, tint, std::min(0.3f, a * 0.7f)), 0.55f));
  // Glass highlight over the top half.
  c.ellipse({0, 0.42f * rr}, {0.66f * rr, 0.36f * rr}, withAlpha(palette::white, f.pressed ? 0.08f : 0.16f), withAlpha(palette::white, 0.02f));
  const std::vector<Vec2> rim = ellipsePoints({0, 0}, {rr, rr}, 56);
  c.stroke(rim, std::max(3.0f, 0.045f * r), f.pressed ? withAlpha(palette::gold, 0.95f) : withAlpha(tint, std::min(1.0f, a * 1.7f)), true);
  c.pop();
}

// A popup panel: soft shadow, bordered body a little lighter at the top, and a title band.
void drawPanel(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const float radius = std::max(f.cornerRadius, 8.0f);
  const Color body = opaque(f.color);
  c.push();
  c.fade(alphaOf(f.color));
  softShadow(c, {-w, -h - 10}, {w, h - 10}, radius, 18, 0.45f);
  c.roundedRect({-w, -h}, {w, h}, radius, mix(body, Color{0x34, 0x42, 0x86, 255}, 0.35f), mix(body, palette::black, 0.12f));
  // The title band: the top of the panel, lighter, with a gold line fading out at its ends.
  const float band = std::min(0.27f * f.size.y, 120.0f);
  std::vector<Vec2> bandPts{{-w, h - band}, {w, h - band}};
  for (int corner = 0; corner < 2; ++corner) {
    // Top-right corner from 0 to 90°, then top-left from 90° to 180°.
    const Vec2 centre{corner == 0 ? w - radius : -w + radius, h - radius};
    for (int i = 0; i <= 8; ++i) {
      const float a = kPi / 2 * (static_cast<float>(corner) + static_cast<float>(i) / 8);
      bandPts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  c.fillLinear(bandPts, {0, h}, mix(body, Color{0x56, 0x6a, 0xc4, 255}, 0.6f), {0, h - band}, mix(body, Color{0x40, 0x50, 0x9c, 255}, 0.4f));
  const Vec2 line[4] = {{-w + 24, h - band}, {-w * 0.3f, h - band}, {w * 0.3f, h - band}, {w - 24, h - band}};
  const Color lc[8] = {withAlpha(palette::gold, 0), withAlpha(palette::gold, 0.8f), withAlpha(palette::gold, 0.8f), withAlpha(palette::gold, 0),
                       withAlpha(palette::gold, 0), withAlpha(palette::gold, 0.8f), withAlpha(palette::gold, 0.8f), withAlpha(palette::gold, 0)};
  Vec2 strip[8];
  for (int i = 0; i < 4; ++i) strip[i] = line[i] + Vec2{0, 1.5f}, strip[4 + i] = line[i] - Vec2{0, 1.5f};
  const int tris[18] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6};
  c.mesh(strip, lc, tris);
  for (float sgn : {-1.0f, 1.0f}) {
    c.fill(starPoints({sgn * (w * 0.3f + 14), h - band}, 6, 2.4f, 4), palette::gold);
  }
  // Border: a light line just inside the edge and a dark one on it.
  c.stroke(roundedRectPoints({-w + 1.5f, -h + 1.5f}, {w - 1.5f, h - 1.5f}, radius - 1.5f, 8), 3, Color{0x0c, 0x10, 0x26, 230}, true);
  c.stroke(roundedRectPoints({-w + 5, -h + 5}, {w - 5, h - 5}, radius - 5, 8), 2, withAlpha(Color{0x8a, 0xa0, 0xff, 255}, 0.35f), true);
  c.pop();
}

// A glossy popup button in its own colour, standing on a darker base it sinks onto when held.
void drawButton(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col = opaque(f.color);
  const float radius = std::min(f.cornerRadius > 0 ? f.cornerRadius : h, std::min(w, h));
  const float base = std::min(6.0f, 0.09f * f.size.y), sink = f.pressed ? base * 0.7f : 0;
  c.push();
  c.fade(alphaOf(f.color));
  c.glow({0, -h * 0.35f}, {w * 1.08f, h * 0.95f}, withAlpha(palette::black, 0.3f));
  const Vec2 lo{-w, -h}, hi{w, h - base};
  c.roundedRect(lo, hi, radius, mix(col, palette::black, 0.45f), mix(col, palette::black, 0.55f));
  const Vec2 flo{-w, -h + base - sink}, fhi{w, h - sink};
  const Color face = f.pressed ? mix(col, palette::black, 0.12f) : col;
  c.roundedRect(flo, fhi, radius, mix(face, palette::white, 0.28f), mix(face, palette::black, 0.06f));
  // Gloss over the upper half of the face.
  const float inset = std::min(6.0f, 0.12f * f.size.y);
  const float gr = std::max(radius - inset, 2.0f);
  c.roundedRect({flo.x + inset, (flo.y + fhi.y) / 2 + 2}, {fhi.x - inset, fhi.y - inset * 0.6f}, gr,
                withAlpha(palette::white, f.pressed ? 0.14f : 0.3f), withAlpha(palette::white, 0.04f));
  c.stroke(roundedRectPoints(flo, fhi, radius, 8), 2, withAlpha(mix(col, palette::black, 0.55f), 0.9f), true);
  c.pop();
}

// A HUD capsule: dark glass with a faint light rim.
void drawPill(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const float a = alphaOf(f.color);
  const Color col = opaque(f.color);
  c.roundedRect({-w, -h - 3}, {w, h - 3}, h, withAlpha(palette::black, 0.25f * a), withAlpha(palette::black, 0.25f * a));
  c.roundedRect({-w, -h}, {w, h}, h, withAlpha(mix(col, Color{0x2c, 0x36, 0x70, 255}, 0.4f), a), withAlpha(col, a));
  c.roundedRect({-w + h * 0.5f, 0.15f * h}, {w - h * 0.5f, 0.82f * h}, h * 0.4f, withAlpha(palette::white, 0.12f), withAlpha(palette::white, 0.0f));
  c.stroke(roundedRectPoints({-w + 1, -h + 1}, {w - 1, h - 1}, h - 1, 10), 2, withAlpha(Color{0x9a, 0xb0, 0xff, 255}, 0.3f), true);
}

// A ticket: notched on both sides, with a perforation and a skip-ahead sign.
void drawSkipItem(PictureCanvas& c, const PictureFrame& f) {
  const float s = std::min(f.size.x, f.size.y) / 2;
  const float w = s, h = 0.68f * s, notch = 0.2f * s, r = 0.16f * s;
  const Color col = opaque(f.color);
  std::vector<Vec2> outline;
  auto arc = [&](Vec2 c0, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
      const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      outline.push_back({c0.x + radius * std::cos(a), c0.y + radius * std::sin(a)});
    }
  };
  arc({w - r, -h + r}, r, -kPi / 2, 0, 4);
  arc({w, 0}, notch, -kPi / 2, -3 * kPi / 2, 8);  // notch into the right side
  arc({w - r, h - r}, r, 0, kPi / 2, 4);
  arc({-w + r, h - r}, r, kPi / 2, kPi, 4);
  arc({-w, 0}, notch, kPi / 2, -kPi / 2, 8);  // notch into the left side
  arc({-w + r, -h + r}, r, kPi, 3 * kPi / 2, 4);
  c.push();
  c.fade(alphaOf(f.color));
  c.rotate(0.12f);
  c.glow({0, -0.1f * s}, {1.15f * w, 1.2f * h}, withAlpha(palette::black, 0.3f));
  c.fillLinear(outline, {0, h}, mix(col, palette::white, 0.35f), {0, -h}, mix(col, palette::black, 0.15f));
  c.stroke(outline, std::max(1.5f, 0.06f * s), withAlpha(mix(col, palette::black, 0.5f), 0.9f), true);
  // Perforation.
  const float px = -0.38f * w;
  for (int k = -2; k <= 2; ++k) c.circle({px, 0.3f * h * static_cast<float>(k)}, 0.045f * s, withAlpha(mix(col, palette::black, 0.5f), 0.8f));
  // Skip-ahead: two arrowheads and a bar.
  const float cx = 0.26f * w, a = 0.3f * s;
  const Color sign = palette::white;
  c.fill({{cx - a, -0.6f * a}, {cx, 0}, {cx - a, 0.6f * a}}, sign);
  c.fill({{cx - 0.45f * a, -0.6f * a}, {cx + 0.55f * a, 0}, {cx - 0.45f * a, 0.6f * a}}, sign);
  c.fill({{cx + 0.6f * a, -0.6f * a}, {cx + 0.82f * a, -0.6f * a}, {cx + 0.82f * a, 0.6f * a}, {cx + 0.6f * a, 0.6f * a}}, sign);
  c.pop();
}

// A heart that beats gently.
void drawHeart(PictureCanvas& c, const PictureFrame& f) {
  const float s = std::min(f.size.x, f.size.y) / 2;
  const Color col = opaque(f.color);
  const float beat = std::pow(std::max(0.0f, std::sin(2 * kPi * f.time / 1.1f)), 6.0f);
  const float k = 0.9f * s * (1 + 0.06f * beat) / 17.0f;
  std::vector<Vec2> heart;
  for (int i = 0; i < 48; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 48;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back({x * k, (y + 2) * k});
  }
  c.push();
  c.fade(alphaOf(f.color));
  c.glow({0, 0}, {1.05f * s, 1.05f * s}, withAlpha(col, 0.35f + 0.2f * beat));
  c.fillLinear(heart, {0, 0.8f * s}, mix(col, palette::white, 0.3f), {0, -0.9f * s}, mix(col, palette::black, 0.2f));
  c.ellipse({-0.38f * s, 0.3f * s}, {0.18f * s, 0.12f * s}, withAlpha(palette::white, 0.7f), withAlpha(palette::white, 0.1f));
  c.stroke(heart, std::max(1.5f, 0.05f * s), withAlpha(mix(col, palette::black, 0.5f), 0.85f), true);
  c.pop();
}

// A small notification dot in the top right corner of its box.
void drawBadge(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const float r = 0.17f * std::min(f.size.x, f.size.y);
  const Vec2 at{w - r * 1.1f, h - r * 1.1f};
  const Color col = opaque(f.color);
  c.circle(at, r + 2.5f, palette::white);
  c.ellipse(at, {r, r}, mix(col, palette::white, 0.3f), mix(col, palette::black, 0.1f));
  c.circle({at.x - 0.3f * r, at.y + 0.35f * r}, 0.25f * r, withAlpha(palette::white, 0.7f));
}

}  // namespace

void registerInterfacePictures(platform::Pictures& pictures) {
  pictures.add("control", drawControl);
  pictures.add("panel", drawPanel);
  pictures.add("button", drawButton);
  pictures.add("pill", drawPill);
  pictures.add("skipItem", drawSkipItem);
  pictures.add("heart", drawHeart);
  pictures.add("badge", drawBadge);
}

}  // namespace art
