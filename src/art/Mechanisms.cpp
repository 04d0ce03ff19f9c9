// SPDX-License-Identifier: MIT
// Level mechanisms: pressure buttons and their caps, sliding gates, levers, laser emitters and
// their beams, bubble vents, bubbles and their bursts, vanishing crates, snow throwers and
// snowballs, and lift zones.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/Art.h"
#include "art/Draw.h"

namespace art {

namespace {

constexpr Color kSteel{0x7d, 0x86, 0xb0, 255};
constexpr Color kSteelLight{0xb8, 0xc4, 0xe4, 255};
constexpr Color kSteelDark{0x36, 0x3d, 0x66, 255};

Color opaque(Color c) { return {c.r, c.g, c.b, 255}; }
float alphaOf(Color c) { return static_cast<float>(c.a) / 255.0f; }

// A steel piece: light at the top, dark at the bottom, with an ink outline.
void steelRect(PictureCanvas& c, Vec2 lo, Vec2 hi, float radius, float line) {
  c.roundedRect(lo, hi, radius, mix(kSteel, palette::white, 0.25f), mix(kSteel, palette::navy, 0.55f));
  c.line({lo.x + radius, hi.y - line}, {hi.x - radius, hi.y - line}, line, withAlpha(kSteelLight, 0.8f));
  c.stroke(roundedRectPoints(lo, hi, radius), line, withAlpha(palette::ink, 0.75f), true);
}

void rivet(PictureCanvas& c, Vec2 at, float r) {
  c.circle(at, r, mix(kSteel, palette::navy, 0.6f));
  c.circle(at + Vec2{-0.25f * r, 0.25f * r}, 0.55f * r, mix(kSteel, palette::white, 0.55f));
}

// ---- Pressure button ----

// How far a button is pressed (0 up, 1 down): it sinks quickly and rises a little slower.
float pressOf(const PictureFrame& f) {
  if (f.state == "ButtonDown") return easeOut(f.stateTime / 0.08f);
  if (f.state == "ButtonUp") return 1 - easeOut(f.stateTime / 0.12f);
  return 0;
}

// The coloured cap between lo and hi; lit (pressed) it glows and its top darkens a little.
void drawCap(PictureCanvas& c, Vec2 lo, Vec2 hi, Color color, float lit) {
  const float hh = hi.y - lo.y, r = std::min(0.45f * hh, 0.25f * (hi.x - lo.x));
  if (lit > 0) c.glow({(lo.x + hi.x) / 2, hi.y}, {0.8f * (hi.x - lo.x), 1.4f * hh + 0.1f}, withAlpha(color, 0.5f * lit));
  const Color face = mix(color, mix(color, palette::white, 0.35f), lit);
  c.roundedRect(lo, hi, r, mix(face, palette::white, 0.35f), mix(face, palette::navy, 0.4f));
  c.line({lo.x + r, hi.y - 0.22f * hh}, {hi.x - r, hi.y - 0.22f * hh}, 0.14f * hh, withAlpha(palette::white, 0.55f));
  c.stroke(roundedRectPoints(lo, hi, r), 0.08f * hh, withAlpha(mix(color, palette::ink, 0.7f), 0.9f), true);
}

// The steel base of a pressure plate, from -h up to baseTop: sloped ends, a dark slot for the
// cap and rivets.
void drawPlateBase(PictureCanvas& c, float w, float h, float baseTop, float capW, float line) {
  const std::vector<Vec2> base{{-w, -h}, {w, -h}, {w * 0.94f, baseTop}, {-w * 0.94f, baseTop}};
  c.fillLinear(base, {0, baseTop}, mix(kSteel, palette::white, 0.2f), {0, -h}, mix(kSteel, palette::navy, 0.6f));
  c.line({-capW - 0.04f * w, baseTop}, {capW + 0.04f * w, baseTop}, 2 * line, withAlpha(palette::ink, 0.8f));
  c.line({-0.94f * w, baseTop - line}, {-capW - 0.06f * w, baseTop - line}, line, withAlpha(kSteelLight, 0.8f));
  c.line({capW + 0.06f * w, baseTop - line}, {0.94f * w, baseTop - line}, line, withAlpha(kSteelLight, 0.8f));
  for (float sgn : {-1.0f, 1.0f}) rivet(c, {sgn * 0.84f * w, (-h + baseTop) / 2}, 0.16f * (baseTop + h));
  c.stroke(base, line, withAlpha(palette::ink, 0.75f), true);
}

// A floor pressure plate: a steel base with a coloured cap that sinks into it when pressed.
void drawPressButton(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, p = pressOf(f);
  const Color col = opaque(f.color);
  const float baseTop = -h + 0.45f * 2 * h, line = 0.05f * 2 * h;
  const float capW = 0.68f * w, capUp = h, capDown = baseTop + 0.22f * (h - baseTop);
  const float capTop = capUp + (capDown - capUp) * p;
  c.push();
  c.fade(alphaOf(f.color));
  drawCap(c, {-capW, baseTop - 0.3f * (h - baseTop)}, {capW, capTop}, col, p);
  drawPlateBase(c, w, h, baseTop, capW, line);
  c.pop();
}

// The base of a pressure plate alone, filling its box: the cap is an object of its own that
// slides down into the slot.
void drawButtonBase(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.push();
  c.fade(alphaOf(f.color));
  drawPlateBase(c, w, h, h, 0.68f * w, 0.1f * h);
  c.pop();
}

// The cap alone, filling its box (for a cap object that moves down by itself).
void drawButtonCap(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.push();
  c.fade(alphaOf(f.color));
  drawCap(c, {-w, -h}, {w, h}, opaque(f.color), pressOf(f));
  c.pop();
}

// ---- Gate ----

// A sliding barrier: a steel frame round a panel in its colour with diagonal warning stripes.
void drawGate(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const Color col = opaque(f.color);
  const float e = 0.3f * m, line = 0.06f * m;
  c.push();
  c.fade(alphaOf(f.color));
  c.glow({0, 0}, {w * 1.15f, h * 1.05f}, withAlpha(palette::black, 0.3f));
  steelRect(c, {-w, -h}, {w, h}, 0.5f * e, line);
  const float iw = w - e, ih = h - e;
  const std::vector<Vec2> inner{{-iw, -ih}, {iw, -ih}, {iw, ih}, {-iw, ih}};
  c.fillLinear(inner, {-iw, 0}, mix(col, palette::white, 0.25f), {iw, 0}, mix(col, palette::navy, 0.3f));
  // Stripes at 45°, as wide as the gaps between them, clipped to the panel.
  const float step = 1.4f * std::min(iw, ih) + 0.08f, band = step / 2;
  for (float s = -iw - ih - step; s < iw + ih + step; s += step) {
    const std::vector<Vec2> stripe{{s - ih, -ih}, {s - ih + band, -ih}, {s + ih + band, ih}, {s + ih, ih}};
    const std::vector<Vec2> part = clipConvex(stripe, inner);
    if (part.size() >= 3) c.fill(part, withAlpha(mix(col, palette::ink, 0.6f), 0.85f));
  }
  // A light edge down the lit side, the panel's inset shadow and the frame's rivets.
  c.line({-iw + line, -ih}, {-iw + line, ih}, line, withAlpha(palette::white, 0.45f));
  c.stroke(inner, line, withAlpha(palette::ink, 0.8f), true);
  const float rr = 0.28f * e;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) rivet(c, {sx * (w - e / 2), sy * (h - e / 2)}, rr);
  // Rails across a long gate, every couple of units.
  if (h > 2.5f * w) {
    const int rails = std::max(1, static_cast<int>(h / 1.2f));
    for (int k = 1; k < rails; ++k) {
      const float y = -ih + 2 * ih * static_cast<float>(k) / static_cast<float>(rails);
      c.roundedRect({-w, y - 0.5f * e}, {w, y + 0.5f * e}, 0.3f * e, mix(kSteel, palette::white, 0.2f), mix(kSteel, palette::navy, 0.5f));
      c.stroke(roundedRectPoints({-w, y - 0.5f * e}, {w, y + 0.5f * e}, 0.3f * e), line, withAlpha(palette::ink, 0.7f), true);
    }
  } else if (w > 2.5f * h) {
    const int rails = std::max(1, static_cast<int>(w / 1.2f));
    for (int k = 1; k < rails; ++k) {
      const float x = -iw + 2 * iw * static_cast<float>(k) / static_cast<float>(rails);
      c.roundedRect({x - 0.5f * e, -h}, {x + 0.5f * e, h}, 0.3f * e, mix(kSteel, palette::white, 0.2f), mix(kSteel, palette::navy, 0.5f));
      c.stroke(roundedRectPoints({x - 0.5f * e, -h}, {x + 0.5f * e, h}, 0.3f * e), line, withAlpha(palette::ink, 0.7f), true);
    }
  }
  c.pop();
}

// ---- Lever ----

// The handle of a lever, pointing along dir from the pivot: a steel shaft and a coloured knob.
void drawLeverShaft(PictureCanvas& c, Vec2 pivot, Vec2 dir, float reach, float knob, float line, Color col) {
  const Vec2 tip = pivot + dir * (reach - knob * 0.3f);
  c.line(pivot, tip, 0.5f * knob, palette::ink);
  c.line(pivot, tip, 0.3f * knob, mix(kSteel, palette::white, 0.35f));
  c.ellipse(tip + Vec2{-0.25f, 0.3f} * knob, {knob, knob}, mix(col, palette::white, 0.5f), mix(col, palette::navy, 0.3f));
  c.circle(tip + Vec2{-0.35f, 0.38f} * knob, 0.3f * knob, withAlpha(palette::white, 0.8f));
  c.stroke(ellipsePoints(tip, {knob, knob}, 24), line, withAlpha(mix(col, palette::ink, 0.7f), 0.9f), true);
}

// The lever's base about its pivot at (0, pivotY): a dome on a plate spanning the box's bottom,
// the pin in the lever's colour and side marks, the one on the side `lit` (-1, 1, 0: none) lit.
void drawLeverMount(PictureCanvas& c, float w, float h, float pivotY, float knob, float line, Color col, float lit) {
  const float baseTop = pivotY + 0.05f * h;
  std::vector<Vec2> dome;
  const float dr = 0.55f * w, dy = baseTop - 0.35f * (baseTop + h);
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * static_cast<float>(i) / 16;
    dome.push_back({dr * std::cos(a), dy + (baseTop - dy) * 1.3f * std::sin(a)});
  }
  c.fillLinear(dome, {0, baseTop}, mix(kSteel, palette::white, 0.3f), {0, dy}, mix(kSteel, palette::navy, 0.5f));
  c.stroke(dome, line, withAlpha(palette::ink, 0.75f), true);
  c.circle({0, pivotY}, 0.45f * knob, mix(kSteel, palette::navy, 0.55f));
  c.circle({0, pivotY}, 0.22f * knob, col);
  steelRect(c, {-w, -h}, {w, dy}, 0.3f * (dy + h), line);
  for (float sgn : {-1.0f, 1.0f}) {
    const Color mark = sgn == lit ? col : mix(kSteel, palette::navy, 0.4f);
    c.circle({sgn * 0.78f * w, (-h + dy) / 2}, 0.16f * (dy + h), mark);
  }
}

// A lever: a steel dome base and a handle with a coloured knob, tilted to its side; it swings
// over from the other side when its state changes.
void drawLever(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const Color col = opaque(f.color);
  constexpr float kTilt = 0.6f;
  const float side = f.state == "LeverRight" ? 1.0f : -1.0f;
  const float swing = f.state.empty() ? 1.0f : easeOut(f.stateTime / 0.15f);
  const float angle = -side * kTilt + 2 * side * kTilt * swing;
  const float line = 0.06f * m;
  const float pivotY = -h + 0.36f * 2 * h - 0.05f * h;
  const float knob = 0.26f * m;
  const float reach = std::min(h - knob - pivotY, (w - knob) / std::sin(kTilt)) * 0.98f;
  c.push();
  c.fade(alphaOf(f.color));
  drawLeverShaft(c, {0, pivotY}, {std::sin(angle), std::cos(angle)}, reach, knob, line, col);
  drawLeverMount(c, w, h, pivotY, knob, line, col, angle > 0 ? 1.0f : -1.0f);
  c.pop();
}

// The base of a physical lever, its pivot at the box's centre (the handle is a body of its own,
// hinged there): the dome, the plate below it and the pin.
void drawLeverBase(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  c.push();
  c.fade(alphaOf(f.color));
  drawLeverMount(c, w, h, 0, 0.5f * m, 0.12f * m, opaque(f.color), 0);
  c.pop();
}

// The handle of a physical lever, drawn upright from the bottom of its box (the pivot) to the
// top; the object's own rotation tips it.
void drawLeverHandle(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  // A big knob on a stout shaft: which way a lever leans is read at a glance from across the view.
  const float knob = std::min(w, 0.27f * h);
  c.push();
  c.fade(alphaOf(f.color));
  drawLeverShaft(c, {0, -h}, {0, 1}, 2 * h - knob * 0.7f, knob, 0.1f * knob, opaque(f.color));
  c.pop();
}

// A countdown meter: a dark capsule with a lit bar in its colour, full at `amount` 1, and tick
// marks; the bar's end glows while time is left.
void drawCountdownMeter(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, r = h;
  const Color col = opaque(f.color);
  const float a = clamp01(f.amount);
  c.push();
  c.fade(alphaOf(f.color));
  c.roundedRect({-w, -h}, {w, h}, r, mix(palette::navy, palette::black, 0.3f), palette::ink);
  const float inset = 0.28f * h, left = -w + inset, right = w - inset, top = h - inset;
  if (a > 0) {
    const float x = left + (right - left) * a;
    c.roundedRect({left, -top}, {std::max(x, left + 2 * top), top}, top, mix(col, palette::white, 0.35f), mix(col, palette::navy, 0.25f));
    c.line({left + top, 0.45f * top}, {std::max(x - top, left + top), 0.45f * top}, 0.35f * top, withAlpha(palette::white, 0.45f));
    c.glow({x, 0}, {1.6f * h, 1.6f * h}, withAlpha(col, 0.45f));
  }
  for (int k = 1; k < 4; ++k) {
    const float x = left + (right - left) * static_cast<float>(k) / 4;
    c.line({x, -top}, {x, -0.2f * top}, 0.12f * h, withAlpha(palette::ink, 0.55f));
  }
  c.stroke(roundedRectPoints({-w, -h}, {w, h}, r), 0.12f * h, withAlpha(mix(kSteel, palette::white, 0.2f), 0.9f), true);
  c.pop();
}

// ---- Laser emitter and beam ----

// A small emitter head pointing right: a bolted mount, a housing with fins and a glowing lens.
void drawLaserEmitter(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const Color col = opaque(f.color);
  const float line = 0.06f * m;
  const float pulse = 0.8f + 0.2f * wave(f.time, 0.9f, hash01(f.seed, 3));
  c.push();
  c.fade(alphaOf(f.color));
  // The mount plate on the left.
  steelRect(c, {-w, -h}, {-0.55f * w, h}, 0.12f * w, line);
  for (float sy : {-1.0f, 1.0f}) rivet(c, {-0.775f * w, sy * 0.68f * h}, 0.12f * m);
  // The housing and its cooling fins.
  c.roundedRect({-0.6f * w, -0.62f * h}, {0.45f * w, 0.62f * h}, 0.2f * h, mix(kSteelDark, palette::white, 0.25f),
                mix(kSteelDark, palette::black, 0.3f));
  for (int k = 0; k < 3; ++k) {
    const float x = -0.4f * w + 0.22f * w * static_cast<float>(k);
    c.line({x, -0.5f * h}, {x, 0.5f * h}, 0.07f * w, withAlpha(palette::ink, 0.6f));
  }
  c.line({-0.5f * w, 0.5f * h}, {0.35f * w, 0.5f * h}, line, withAlpha(kSteelLight, 0.6f));
  c.stroke(roundedRectPoints({-0.6f * w, -0.62f * h}, {0.45f * w, 0.62f * h}, 0.2f * h), line, withAlpha(palette::ink, 0.8f), true);
  // The muzzle ring and the lens, glowing in the beam's colour.
  const Vec2 lens{0.68f * w, 0};
  c.roundedRect({0.4f * w, -0.42f * h}, {0.85f * w, 0.42f * h}, 0.12f * h, kSteelLight, kSteel);
  c.stroke(roundedRectPoints({0.4f * w, -0.42f * h}, {0.85f * w, 0.42f * h}, 0.12f * h), line, withAlpha(palette::ink, 0.8f), true);
  c.glow(lens, {0.55f * w * pulse, 0.7f * h * pulse}, withAlpha(col, 0.55f * pulse));
  c.ellipse(lens, {0.16f * w, 0.3f * h}, mix(col, palette::white, 0.85f), col);
  c.ellipse({lens.x - 0.03f * w, lens.y + 0.1f * h}, {0.05f * w, 0.08f * h}, palette::white, withAlpha(palette::white, 0.4f));
  c.pop();
}

// A straight quad from a to b, `color` along the middle fading to nothing at half-width hw.
void softBand(PictureCanvas& c, Vec2 a, Vec2 b, float hw, Color color) {
  const Vec2 d = b - a;
  const float len = d.length();
  if (len <= 0 || hw <= 0) return;
  const Vec2 n = Vec2{-d.y, d.x} * (hw / len);
  const Vec2 pts[6] = {a + n, a, a - n, b + n, b, b - n};
  const Color clear = withAlpha(color, 0);
  const Color cols[6] = {clear, color, clear, clear, color, clear};
  const int tris[12] = {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4};
  c.mesh(pts, cols, tris);
}

// Lines (laser beams), in world units through the frame's first chain: a wide soft glow, the
// beam in its colour and a bright core, flickering a little; a flare where the beam ends.
void drawLine(PictureCanvas& c, const PictureFrame& f) {
  if (f.chains.empty() || f.chains[0].size() < 2) return;
  const std::vector<Vec2>& pts = f.chains[0];
  const float width = std::max(f.size.x, 0.01f);
  const Color col = opaque(f.color);
  const float a = alphaOf(f.color);
  const float flicker = 0.88f + 0.08f * noise1(f.time * 14, f.seed) + 0.04f * wave(f.time, 0.11f);
  c.push();
  c.fade(a);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    softBand(c, pts[i], pts[i + 1], 2.2f * width * flicker, withAlpha(col, 0.3f * flicker));
    softBand(c, pts[i], pts[i + 1], 0.9f * width, withAlpha(mix(col, palette::white, 0.2f), 0.75f));
  }
  c.stroke(pts, 0.55f * width, col);
  c.stroke(pts, 0.28f * width * flicker, mix(col, palette::white, 0.8f));
  const Vec2 end = pts.back();
  c.glow(end, Vec2{2.4f, 2.4f} * width * flicker, withAlpha(col, 0.6f));
  c.glow(end, Vec2{0.9f, 0.9f} * width, withAlpha(palette::white, 0.7f * flicker));
  c.pop();
}

// ---- Bubbles ----

// A vent pointing up: a steel foot, a nozzle narrowing to a dark mouth ringed in its colour, and
// a small bubble forming in the mouth now and then.
void drawBubbleEmitter(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const Color col = opaque(f.color);
  const float line = 0.05f * m;
  const float footTop = -h + 0.3f * 2 * h, mouthY = h - 0.18f * 2 * h, mouthW = 0.5f * w;
  c.push();
  c.fade(alphaOf(f.color));
  // The forming bubble, behind the mouth's front rim.
  const float q = std::fmod(f.time / 1.6f + hash01(f.seed, 5), 1.0f);
  const float br = std::min(0.55f * mouthW, (h - mouthY) / 1.8f) * easeOut(q);
  const Vec2 bc{0, mouthY + 0.8f * br};
  c.ellipse(bc, {br, br}, withAlpha(mix(col, palette::white, 0.6f), 0.12f), withAlpha(col, 0.45f));
  c.circle(bc + Vec2{-0.35f, 0.35f} * br, 0.2f * br, withAlpha(palette::white, 0.7f));
  const std::vector<Vec2> nozzle{{-0.75f * w, footTop}, {0.75f * w, footTop}, {mouthW * 1.05f, mouthY}, {-mouthW * 1.05f, mouthY}};
  c.fillLinear(nozzle, {-0.75f * w, 0}, mix(kSteel, palette::white, 0.3f), {0.75f * w, 0}, mix(kSteel, palette::navy, 0.55f));
  // Slots down the nozzle glow faintly in the vent's colour.
  for (float x : {-0.3f * w, 0.0f, 0.3f * w})
    c.line({x * 1.1f, footTop + 0.1f * h}, {x * 0.75f, mouthY - 0.12f * h}, 0.08f * w, withAlpha(mix(col, palette::ink, 0.5f), 0.9f));
  c.stroke(nozzle, line, withAlpha(palette::ink, 0.75f), true);
  c.ellipse({0, mouthY}, {mouthW * 1.18f, 0.2f * h}, mix(col, palette::white, 0.3f), col);
  c.ellipse({0, mouthY}, {mouthW * 0.85f, 0.11f * h}, palette::ink, mix(palette::ink, col, 0.3f));
  steelRect(c, {-w, -h}, {w, footTop}, 0.3f * (footTop + h), line);
  for (float sgn : {-1.0f, 1.0f}) rivet(c, {sgn * 0.82f * w, (-h + footTop) / 2}, 0.16f * (footTop + h));
  c.pop();
}

// A vent about to blow (drawn over it, its box's bottom at the vent's mouth): the mouth glows in
// the vent's colour, the vent rumbles (shake marks either side, jittering), and a shimmer rises
// where the bubble will. The colour's alpha says how near the bubble is (the vent raises it).
void drawVentWarning(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col = opaque(f.color);
  const float up = 1, flicker = 0.8f + 0.2f * noise1(f.time * 14, f.seed);
  const float base = -h;
  c.push();
  c.fade(alphaOf(f.color));
  c.glow({0, base + 0.05f * h}, {0.55f * w, 0.35f * h}, withAlpha(col, 0.75f * up * flicker));
  c.glow({0, base + 0.05f * h}, {0.28f * w, 0.16f * h}, withAlpha(mix(col, palette::white, 0.7f), 0.9f * up));
  // Shake marks, three short arcs either side, jittering with the rumble.
  for (float sgn : {-1.0f, 1.0f})
    for (int k = 0; k < 3; ++k) {
      const float jitter = 0.03f * w * noise1(f.time * 22 + static_cast<float>(k) * 3.1f, f.seed + 3);
      const float x = sgn * (0.55f + 0.13f * static_cast<float>(k)) * w + jitter, y = base + 0.22f * h;
      const float len = (0.16f - 0.03f * static_cast<float>(k)) * h;
      c.line({x, y - len}, {x + sgn * 0.05f * w, y + len}, 0.035f * w, withAlpha(mix(col, palette::white, 0.5f), up * (1 - 0.25f * k)));
    }
  // The shimmer: small rings rising from the mouth, faster as the release nears.
  for (int k = 0; k < 3; ++k) {
    const float q = std::fmod(f.time * 1.8f + static_cast<float>(k) / 3, 1.0f);
    const float r = (0.06f + 0.05f * q) * w;
    c.stroke(ellipsePoints({0.05f * w * std::sin(7 * q + static_cast<float>(k)), base + (0.2f + 1.5f * q) * h}, {r, r}, 14), 0.02f * w,
             withAlpha(mix(col, palette::white, 0.6f), up * (1 - q)), true);
  }
  c.pop();
}

// A vent corked by what stands on it (drawn over it, its box's bottom at the mouth): the bubbles
// burst as they are born, so puffs of spray squeeze out sideways from under the cork.
void drawVentCorked(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col = mix(opaque(f.color), palette::white, 0.55f);
  c.push();
  c.fade(alphaOf(f.color));
  for (int k = 0; k < 6; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float sgn = k % 2 ? 1.0f : -1.0f;
    const float q = std::fmod(f.time * 1.3f + hash01(key, f.seed), 1.0f);
    const float x = sgn * (0.35f + 0.6f * easeOut(q)) * w, y = -h + (0.12f + 0.35f * q * q) * h;
    const float r = (0.07f + 0.08f * q) * w;
    c.ellipse({x, y}, {r, 0.8f * r}, withAlpha(col, 0.85f * (1 - q)), withAlpha(col, 0.45f * (1 - q)));
  }
  c.pop();
}

// A soap bubble: nearly clear, rim-lit with a tint that shifts round it, a window highlight; it
// pops in and wobbles gently as it floats. It kills where it is seen: its rim is never drawn
// inside its trigger (0.3 for the 0.85 box), even new-born and squeezed by its wobble.
void drawBubble(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2 * 0.92f;
  const Color col = opaque(f.color);
  const float phase = hash01(f.seed, 7);
  const float grow = 0.86f + 0.14f * easeOut(f.age / 0.18f);
  const float wob = 0.05f * wave(f.age, 0.9f, phase), wob2 = 0.025f * wave(f.age, 0.53f, phase + 0.3f);
  c.push();
  c.fade(alphaOf(f.color) * 0.5f + 0.5f);
  c.scale({grow * (1 + wob + wob2), grow * (1 - wob + wob2)});
  c.glow({0, 0}, {1.15f * r, 1.15f * r}, withAlpha(col, 0.12f));
  // Water inside (it is water: it puts the fire character out), lighter towards the middle.
  c.ellipse({0, 0}, {r, r}, withAlpha(mix(palette::water, palette::white, 0.45f), 0.22f), withAlpha(palette::water, 0.5f));
  // A rainbow sheen: arcs round the rim, pink on one side and gold on the other, turning slowly.
  const float turn = 2 * kPi * phase + 0.6f * f.age;
  const Color tints[3] = {Color{0xff, 0x9a, 0xd8, 255}, palette::gold, palette::mossLight};
  for (int k = 0; k < 3; ++k) {
    std::vector<Vec2> arc;
    const float a0 = turn + 2.1f * static_cast<float>(k);
    for (int i = 0; i <= 10; ++i) {
      const float a = a0 + 1.1f * static_cast<float>(i) / 10;
      arc.push_back({0.86f * r * std::cos(a), 0.86f * r * std::sin(a)});
    }
    c.stroke(arc, 0.09f * r, withAlpha(tints[k], 0.35f));
  }
  c.stroke(ellipsePoints({0, 0}, {r, r}, 40), 0.05f * r, withAlpha(mix(col, palette::white, 0.7f), 0.75f), true);
  // The window highlight, up and to the left, and a small second one opposite.
  c.push();
  c.translate({-0.4f * r, 0.42f * r});
  c.rotate(0.75f);
  c.ellipse({0, 0}, {0.26f * r, 0.12f * r}, withAlpha(palette::white, 0.95f), withAlpha(palette::white, 0.35f));
  c.pop();
  c.circle({0.45f * r, -0.45f * r}, 0.07f * r, withAlpha(palette::white, 0.6f));
  c.pop();
}

// A bubble popping over 0.3 s: a ring tearing outward and droplets flying off, fading.
void drawBubbleBurst(PictureCanvas& c, const PictureFrame& f) {
  constexpr float kLife = 0.3f;
  if (f.age >= kLife) return;
  const float r = std::min(f.size.x, f.size.y) / 2;
  const float p = clamp01(f.age / kLife), out = easeOut(p), fade = 1 - p;
  const Color col = mix(opaque(f.color), palette::white, 0.4f);
  c.push();
  c.fade(alphaOf(f.color) * 0.5f + 0.5f);
  c.glow({0, 0}, Vec2{0.6f, 0.6f} * r * (0.6f + 0.4f * out), withAlpha(col, 0.3f * fade));
  // The ring, in broken arcs that drift apart as it grows.
  const float ringR = r * (0.55f + 0.35f * out), turn = 2 * kPi * hash01(f.seed, 8);
  for (int k = 0; k < 5; ++k) {
    std::vector<Vec2> arc;
    const float a0 = turn + 2 * kPi * static_cast<float>(k) / 5, span = 2 * kPi / 5 * (0.8f - 0.5f * p);
    for (int i = 0; i <= 6; ++i) {
      const float a = a0 + span * static_cast<float>(i) / 6;
      arc.push_back({ringR * std::cos(a), ringR * std::sin(a)});
    }
    c.stroke(arc, 0.07f * r * fade + 0.01f * r, withAlpha(col, fade));
  }
  // Droplets: small round drops thrown out and falling a little.
  for (int k = 0; k < 8; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float a = turn + 2 * kPi * (static_cast<float>(k) + 0.4f * hash01(key, f.seed)) / 8;
    const float d = r * (0.45f + (0.4f + 0.15f * hash01(key, f.seed + 1)) * out);
    const Vec2 at{d * std::cos(a), d * std::sin(a) - 0.2f * r * p * p};
    c.circle(at, r * (0.09f - 0.05f * p), withAlpha(col, fade));
    c.circle(at + Vec2{-0.03f, 0.03f} * r, r * 0.03f * fade, withAlpha(palette::white, fade));
  }
  c.pop();
}

// ---- Vanishing crate ----

// How far a vanishing crate has gone (0 whole, 1 gone) by its state.
float vanishOf(const PictureFrame& f) { return f.state == "Vanish" ? clamp01(f.stateTime / 0.5f) : 0; }

// A thin crate that looks fragile: a light frame, a chipped corner, a dashed inner border and
// cracks; vanishing, it trembles, cracks further and fades out.
void drawVanishingBox(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const float v = vanishOf(f);
  if (v >= 1) return;
  const Color col = opaque(f.color), frame = mix(col, palette::ink, 0.4f);
  const float e = 0.14f * m, line = 0.05f * m;
  c.push();
  c.fade(alphaOf(f.color) * (1 - easeOut(v)));
  c.translate({0.04f * m * v * std::sin(f.stateTime * 70), 0.02f * m * v * std::cos(f.stateTime * 55)});
  // The outline with a chip out of the top-right corner.
  const float chip = 0.3f * m;
  const std::vector<Vec2> body{{-w, -h}, {w, -h}, {w, h - chip}, {w - 0.45f * chip, h - 0.6f * chip}, {w - chip, h}, {-w, h}};
  c.fillLinear(body, {0, h}, mix(frame, palette::white, 0.15f), {0, -h}, frame);
  const float iw = w - e, ih = h - e;
  const std::vector<Vec2> inner{{-iw, -ih}, {iw, -ih}, {iw, ih - chip + e}, {iw - chip + e, ih}, {-iw, ih}};
  c.fillLinear(inner, {0, ih}, mix(col, palette::white, 0.2f), {0, -ih}, mix(col, palette::navy, 0.15f));
  // The dashed border of a box that is not there for long.
  const float dash = 0.16f * m;
  for (float x = -iw + 0.1f * m; x + dash < iw - chip; x += 2 * dash) {
    c.line({x, ih - 0.12f * m}, {x + dash, ih - 0.12f * m}, line, withAlpha(palette::white, 0.4f));
    c.line({x, -ih + 0.12f * m}, {x + dash, -ih + 0.12f * m}, line, withAlpha(frame, 0.7f));
  }
  // Plank seams across the panel.
  for (float y : {-ih / 3, ih / 3}) c.line({-iw, y}, {iw, y}, 0.6f * line, withAlpha(frame, 0.7f));
  // Cracks: jagged lines running in from the chipped corner, the left side and the bottom, each
  // with a light lip under it and a branch; they run further as it vanishes.
  const Vec2 starts[3] = {{iw - chip + e, ih}, {-iw, -0.15f * ih}, {0.25f * iw, -ih}};
  const Vec2 heads[3] = {{-0.55f, -0.75f}, {0.9f, 0.35f}, {-0.2f, 0.95f}};
  for (int k = 0; k < 3; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const Vec2 dir = heads[k] * (1.0f / heads[k].length());
    const Vec2 side{-dir.y, dir.x};
    const float reach = m * (0.55f + 0.2f * hash01(key, f.seed + 20)) * (0.75f + 0.6f * v);
    std::vector<Vec2> crack{starts[k]};
    for (int s = 1; s <= 4; ++s) {
      const float jag = (s % 2 ? 1.0f : -1.0f) * (0.05f + 0.06f * hash01(key * 9 + static_cast<std::uint32_t>(s), f.seed + 21)) * m;
      crack.push_back(starts[k] + dir * (reach * static_cast<float>(s) / 4) + side * jag);
    }
    const Vec2 fork = crack[2];
    const Vec2 branch[2] = {fork, fork + (dir + side * 1.3f) * (0.3f * reach)};
    std::vector<Vec2> lip;
    for (Vec2 q : crack) lip.push_back(q + Vec2{0.02f * m, -0.025f * m});
    c.stroke(lip, 0.7f * line, withAlpha(palette::white, 0.35f));
    c.stroke(crack, line * (1.2f + v), withAlpha(palette::ink, 0.85f));
    c.stroke(branch, line * 0.8f, withAlpha(palette::ink, 0.75f));
  }
  c.stroke(inner, 0.6f * line, withAlpha(palette::ink, 0.5f), true);
  c.stroke(body, line, withAlpha(palette::ink, 0.8f), true);
  c.pop();
}

// ---- Snow ----

// A snow thrower: a frosted barrel on a stone-blue mount, aimed up to the right, a snowflake on
// its hub and snow piled on top. Drawn in ice colours; the frame's colour tints the barrel.
void drawSnowThrower(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, m = std::min(w, h);
  const Color tint = mix(palette::ice, opaque(f.color), 0.25f);
  const float line = 0.05f * m;
  const Vec2 hub{-0.2f * w, -0.15f * h};
  // Throwing, the barrel kicks back along its length and eases forward again.
  const float kick = f.state == "Throw" ? 0.18f * w * std::sin(kPi * clamp01(f.stateTime / 0.35f)) : 0;
  c.push();
  c.fade(alphaOf(f.color));
  // The barrel: a tube turned up 25°, from behind the hub to the muzzle.
  c.push();
  c.translate(hub);
  c.rotate(0.44f);
  c.translate({-kick, 0});
  c.rotate(-0.44f);
  c.rotate(0.44f);
  const float len = 1.05f * w, rad = 0.3f * h;
  c.roundedRect({-0.2f * w, -rad}, {len, rad}, 0.4f * rad, mix(tint, palette::white, 0.45f), mix(tint, palette::iceDeep, 0.6f));
  c.line({-0.05f * w, 0.55f * rad}, {len - 0.15f * w, 0.55f * rad}, 0.25f * rad, withAlpha(palette::white, 0.5f));
  for (float x : {0.3f * w, 0.6f * w}) c.line({x, -rad}, {x, rad}, 0.18f * rad, withAlpha(palette::iceDeep, 0.7f));
  c.stroke(roundedRectPoints({-0.2f * w, -rad}, {len, rad}, 0.4f * rad), line, withAlpha(palette::ink, 0.75f), true);
  // The muzzle ring with snow showing inside.
  c.roundedRect({len - 0.12f * w, -1.2f * rad}, {len + 0.02f * w, 1.2f * rad}, 0.3f * rad, palette::iceLight, palette::ice);
  c.stroke(roundedRectPoints({len - 0.12f * w, -1.2f * rad}, {len + 0.02f * w, 1.2f * rad}, 0.3f * rad), line, withAlpha(palette::ink, 0.75f), true);
  // Snow piled along the top of the barrel.
  for (int k = 0; k < 4; ++k) {
    const float x = 0.02f * w + 0.24f * w * static_cast<float>(k);
    c.ellipse({x, rad}, {0.13f * w, 0.12f * h * (0.8f + 0.4f * hash01(static_cast<std::uint32_t>(k), 31))}, palette::white,
              mix(palette::white, palette::iceLight, 0.6f));
  }
  c.pop();
  // The mount: a trapezoid foot and the round hub with a snowflake.
  const std::vector<Vec2> foot{{-w, -h}, {0.6f * w, -h}, {0.3f * w, hub.y}, {-0.7f * w, hub.y}};
  c.fillLinear(foot, {0, hub.y}, mix(palette::iceDeep, palette::white, 0.2f), {0, -h}, mix(palette::iceDeep, palette::navy, 0.5f));
  c.stroke(foot, line, withAlpha(palette::ink, 0.75f), true);
  const float hr = 0.38f * h;
  c.ellipse(hub, {hr, hr}, mix(palette::iceLight, palette::white, 0.3f), palette::ice);
  c.stroke(ellipsePoints(hub, {hr, hr}, 28), line, withAlpha(palette::ink, 0.75f), true);
  for (int k = 0; k < 3; ++k) {
    const float a = kPi / 2 + kPi * static_cast<float>(k) / 3;
    const Vec2 d{0.65f * hr * std::cos(a), 0.65f * hr * std::sin(a)};
    c.line(hub - d, hub + d, 0.12f * hr, palette::iceDeep);
  }
  c.circle(hub, 0.16f * hr, palette::white);
  c.pop();
}

// A snowball: white with a soft blue shade on its lower right, a bright spot and flecks that turn
// as it flies.
void drawSnowball(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2 * 0.94f;
  const Color snow = mix(palette::white, opaque(f.color), 0.15f);
  c.push();
  c.fade(alphaOf(f.color));
  c.glow({0, -0.15f * r}, {1.1f * r, 1.05f * r}, withAlpha(palette::iceDeep, 0.25f));
  // A lumpy outline: a circle pushed in and out a little.
  std::vector<Vec2> ball;
  for (int i = 0; i < 20; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 20;
    const float rr = r * (0.95f + 0.05f * hash01(static_cast<std::uint32_t>(i), f.seed));
    ball.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  c.fillLinear(smoothClosed(ball, 3), {-0.5f * r, 0.6f * r}, snow, {0.5f * r, -0.7f * r}, mix(palette::iceLight, palette::ice, 0.45f));
  c.ellipse({-0.25f * r, 0.28f * r}, {0.55f * r, 0.5f * r}, withAlpha(palette::white, 0.9f), withAlpha(palette::white, 0));
  const float spin = 4.0f * f.age + 2 * kPi * hash01(f.seed, 40);
  for (int k = 0; k < 5; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float a = spin + 2 * kPi * static_cast<float>(k) / 5, d = r * (0.3f + 0.45f * hash01(key, f.seed + 41));
    c.circle({d * std::cos(a), d * std::sin(a)}, 0.07f * r, withAlpha(palette::iceDeep, 0.3f));
  }
  c.stroke(smoothClosed(ball, 3), 0.05f * r, withAlpha(palette::iceDeep, 0.45f), true);
  c.pop();
}

// ---- Snow and ice underfoot ----

// A drift of snow lying on the ground: soft white mounds with blue shade under them and
// sparkles.
void drawSnowPatch(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.push();
  c.fade(alphaOf(f.color));
  std::vector<Vec2> top{{w, -h}, {-w, -h}};
  const int bumps = std::max(2, static_cast<int>(w * 3));
  for (int i = 0; i <= bumps * 4; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(bumps * 4);
    const float x = -w + 2 * w * t;
    const float y = h * (0.55f + 0.45f * std::fabs(std::sin(kPi * t * static_cast<float>(bumps) + hash01(f.seed, 50))));
    top.push_back({x, y});
  }
  c.fillLinear(top, {0, h}, palette::white, {0, -h}, mix(palette::iceLight, palette::ice, 0.5f));
  c.stroke(std::vector<Vec2>(top.begin() + 2, top.end()), 0.12f * h, withAlpha(palette::iceDeep, 0.35f));
  for (int k = 0; k < bumps; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float x = -w + 2 * w * (static_cast<float>(k) + hash01(key, f.seed + 51)) / static_cast<float>(bumps);
    const float tw = 0.5f + 0.5f * wave(f.time, 1.3f + hash01(key, f.seed + 52), hash01(key, f.seed + 53));
    twinkle(c, {x, 0.3f * h}, 0.5f * h * tw, withAlpha(palette::white, 0.8f * tw));
  }
  c.pop();
}

// A sheet of ice, not a puddle: near-white and opaque (water is see-through and deep blue), with
// frost crazing across it and a white rim, so it reads as ice on every world.
void drawIcePatch(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  c.push();
  c.fade(alphaOf(f.color));
  c.roundedRect({-w, -h}, {w, h}, 0.4f * h, mix(palette::iceLight, palette::white, 0.6f), mix(palette::iceLight, palette::ice, 0.35f));
  // Crazing: short pale slants at a steady spacing, set off per object.
  for (float x = -w + 0.18f; x < w - 0.1f; x += 0.27f) {
    const float lean = 0.6f * (hash01(static_cast<std::uint32_t>(std::lround((x + w) * 37)), f.seed + 61) - 0.5f);
    c.line({x - lean * h, -0.7f * h}, {x + lean * h, 0.7f * h}, 0.12f * h, withAlpha(palette::iceDeep, 0.35f));
  }
  const float shine = std::fmod(f.time * 0.25f + hash01(f.seed, 60), 1.0f);
  const float x = -w + 2 * w * shine;
  c.line({x - 0.2f, -0.6f * h}, {x + 0.1f, 0.6f * h}, 0.3f * h, withAlpha(palette::white, 0.6f));
  c.line({-0.8f * w, 0.35f * h}, {0.6f * w, 0.35f * h}, 0.15f * h, withAlpha(palette::white, 0.5f));
  c.stroke(roundedRectPoints({-w, -h}, {w, h}, 0.4f * h), 0.1f * h, withAlpha(palette::iceDeep, 0.6f), true);
  c.pop();
}

// ---- Lift zone ----

// An updraft: a see-through column, brightest in the middle and at the bottom, with streaks,
// motes and faint chevrons rising through it by the clock, set out of step per object.
void drawLiftZone(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col = opaque(f.color);
  const float a = alphaOf(f.color);
  // The column: clear at the sides and the top.
  const Vec2 pts[9] = {{-w, -h}, {0, -h}, {w, -h}, {-w, 0}, {0, 0}, {w, 0}, {-w, h}, {0, h}, {w, h}};
  const Color clear = withAlpha(col, 0);
  const Color cols[9] = {clear, withAlpha(col, 0.34f * a), clear, clear, withAlpha(col, 0.22f * a), clear, clear, withAlpha(col, 0.04f * a), clear};
  const int tris[24] = {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 3, 4, 7, 3, 7, 6, 4, 5, 8, 4, 8, 7};
  c.mesh(pts, cols, tris);
  c.glow({0, -0.85f * h}, {0.9f * w, 0.15f * h}, withAlpha(mix(col, palette::white, 0.3f), 0.35f * a));
  const Color light = mix(col, palette::white, 0.6f);
  // Streaks rising at their own speeds, fading in at the bottom and out at the top.
  const int streaks = std::max(3, static_cast<int>(w * 2 * 6));
  for (int k = 0; k < streaks; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float speed = 0.45f + 0.35f * hash01(key, f.seed + 1);
    const float q = std::fmod(f.time * speed * 2.0f / (2 * h) + hash01(key, f.seed + 2), 1.0f);
    const float len = std::min(0.25f + 0.35f * hash01(key, f.seed + 3), h);
    const float x = -w + w * (0.15f + 1.7f * (static_cast<float>(k) + hash01(key, f.seed + 4)) / static_cast<float>(streaks));
    const float y0 = -h + q * (2 * h - len);
    const float fade = std::sin(kPi * q) * (1 - 0.6f * std::fabs(x) / w);
    c.line({x, y0}, {x, y0 + len}, 0.035f, withAlpha(light, 0.55f * fade * a));
  }
  // Motes swaying as they rise.
  const int motes = std::max(3, static_cast<int>(w * 2 * h * 2 * 4));
  for (int k = 0; k < motes; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float q = std::fmod(f.time * (0.3f + 0.2f * hash01(key, f.seed + 5)) * 2.0f / h + hash01(key, f.seed + 6), 1.0f);
    const float x = (-0.85f + 1.7f * hash01(key, f.seed + 7)) * w + 0.1f * w * std::sin(2 * kPi * (2 * q + hash01(key, f.seed + 8)));
    c.circle({x, -h + q * 2 * h}, 0.03f + 0.02f * hash01(key, f.seed + 9), withAlpha(palette::white, 0.75f * std::sin(kPi * q) * a));
  }
  // Chevrons pointing up, drifting up the middle.
  for (int k = 0; k < 3; ++k) {
    const float q = std::fmod(f.time * 0.35f + static_cast<float>(k) / 3 + hash01(f.seed, 10), 1.0f);
    const float y = -h + 0.2f * h + q * 1.6f * h, s = std::min(0.35f * w, 0.3f);
    const Vec2 chev[3] = {{-s, y - 0.6f * s}, {0, y}, {s, y - 0.6f * s}};
    c.stroke(chev, 0.06f, withAlpha(light, 0.35f * std::sin(kPi * q) * a));
  }
}

}  // namespace

void registerMechanismPictures(platform::Pictures& pictures) {
  pictures.add("pressButton", drawPressButton);
  pictures.add("buttonBase", drawButtonBase);
  pictures.add("buttonCap", drawButtonCap);
  pictures.add("gate", drawGate);
  pictures.add("lever", drawLever);
  pictures.add("leverBase", drawLeverBase);
  pictures.add("leverHandle", drawLeverHandle);
  pictures.add("countdownMeter", drawCountdownMeter);
  pictures.add("snowPatch", drawSnowPatch);
  pictures.add("icePatch", drawIcePatch);
  pictures.add("laserEmitter", drawLaserEmitter);
  pictures.add("line", drawLine);
  pictures.add("bubbleEmitter", drawBubbleEmitter);
  pictures.add("ventWarning", drawVentWarning);
  pictures.add("ventCorked", drawVentCorked);
  pictures.add("bubble", drawBubble);
  pictures.add("bubbleBurst", drawBubbleBurst);
  pictures.add("vanishingBox", drawVanishingBox);
  pictures.add("snowThrower", drawSnowThrower);
  pictures.add("snowball", drawSnowball);
  pictures.add("liftZone", drawLiftZone);
}

}  // namespace art
