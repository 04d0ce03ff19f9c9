// SPDX-License-Identifier: MIT
// Level props: the gem, its pickup burst, the exit door, the three pools, the moving platform and
// the crate.
#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace art {

namespace {

// Gives a solid base for mixing shades. drawDiamond brings the frame's alpha back with a fade over
// the whole gem.
Color opaque(Color c) { return {c.r, c.g, c.b, 255}; }

// A cut gem in the frame's colour (world pickups and HUD icons alike), with a sparkle now and then.
void drawDiamond(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color base = opaque(f.color);
  const Color light = mix(base, palette::white, 0.55f), lighter = mix(base, palette::white, 0.8f);
  const Color dark = mix(base, palette::navy, 0.35f), deep = mix(base, palette::navy, 0.6f);
  c.push();
  c.fade(static_cast<float>(f.color.a) / 255.0f);
  c.glow({0, 0}, {1.0f * w, 1.0f * h}, withAlpha(base, 0.35f));
  // The widest line of the gem sits at 0.28h. The facets above and below share the named corners
  // t0, t1, g0 to g3 and tip, so moving one corner moves each facet that touches it and opens no
  // gaps.
  const float gy = 0.28f * h;
  const Vec2 t0{-0.48f * w, 0.9f * h}, t1{0.48f * w, 0.9f * h};
  const Vec2 g0{-0.96f * w, gy}, g1{-0.34f * w, gy}, g2{0.34f * w, gy}, g3{0.96f * w, gy};
  const Vec2 tip{0, -0.96f * h};
  c.fill({g0, g1, t0}, light);
  c.fill({g1, g2, t1, t0}, lighter);
  c.fill({g2, g3, t1}, base);
  c.fill({g0, tip, g1}, base);
  c.fill({g1, tip, g2}, mix(base, palette::white, 0.25f));
  c.fill({g2, tip, g3}, dark);
  // The outline goes round the outer corners and leaves out g1 and g2, which lie inside on the
  // girdle.
  const Vec2 rim[5] = {t0, t1, g3, tip, g0};
  const float line = 0.07f * std::min(w, h);
  c.stroke(rim, line, withAlpha(deep, 0.9f), true);
  const Vec2 girdle[2] = {g0, g3};
  c.stroke(girdle, line * 0.6f, withAlpha(deep, 0.5f));
  // The sparkle: 0.35 s out of every 2.4 s, set out of step per gem.
  const float phase = std::fmod(f.time + 2.4f * hash01(f.seed, 1), 2.4f);
  // The half sine wave grows the sparkle from nothing to its peak at phase 0.175 and back to
  // nothing at 0.35, so it neither pops in nor cuts off.
  if (phase < 0.35f) twinkle(c, {0.42f * w, 0.62f * h}, 0.55f * std::min(w, h) * std::sin(kPi * phase / 0.35f), palette::white);
  c.pop();
}

// The pickup burst: a ring and small stars flying out and fading over its 0.4 s life.
void drawSparkle(PictureCanvas& c, const PictureFrame& f) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  // p is the share of the burst's life that has passed, clamped so that a picture kept longer than
  // 0.4 s stays faded out. Sizes follow the eased value, while the fading follows plain p.
  const float p = clamp01(f.age / 0.4f), out = easeOut(p);
  const Color col = mix(opaque(f.color), palette::white, 0.4f);
  // Squaring makes the glow die sooner than the ring: at p = 0.5 the glow's alpha is 0.175 and the
  // ring's is 0.5.
  c.glow({0, 0}, {r * (0.5f + 0.5f * out), r * (0.5f + 0.5f * out)}, withAlpha(col, 0.7f * (1 - p) * (1 - p)));
  const std::vector<Vec2> ring = ellipsePoints({0, 0}, {r * (0.25f + 0.7f * out), r * (0.25f + 0.7f * out)}, 40);
  c.stroke(ring, r * 0.12f * (1 - p) + 0.01f * r, withAlpha(col, 1 - p), true);
  // One turn taken from the seed rotates the whole burst, so two pickups with different seeds do
  // not look identical.
  const float turn = 2 * kPi * hash01(f.seed, 2);
  for (int k = 0; k < 5; ++k) {
    const float a = turn + 2 * kPi * static_cast<float>(k) / 5;
    const float d = r * (0.2f + 0.72f * out);
    const Vec2 at{d * std::cos(a), d * std::sin(a)};
    // Each star keeps its own direction while it flies outwards, shrinks and spins by up to 3
    // radians. Odd ones are gold, even ones white.
    c.fill(starPoints(at, r * 0.2f * (1 - p * 0.7f), r * 0.06f, 4, a + 3 * p), withAlpha(k % 2 ? palette::gold : palette::white, 1 - p));
  }
}

// The arch's outline: straight jambs and a round top, half-width w, from y0 up to y1.
std::vector<Vec2> archPoints(float w, float y0, float y1, int steps) {
  const float spring = y1 - w;
  std::vector<Vec2> out{{-w, y0}, {w, y0}};
  // The curve runs from the right side over the top to the left, following on from the two foot
  // points. The jambs need no points of their own: they are the edges joining the feet to the ends
  // of the curve.
  for (int i = 0; i <= steps; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({w * std::cos(a), spring + w * std::sin(a)});
  }
  return out;
}

// A little flame sign (the fire half of the door).
void flameSign(PictureCanvas& c, Vec2 at, float s) {
  // The points run counter-clockwise from the bottom, with uneven heights on the two sides so that
  // the flame leans instead of looking like a drop. smoothClosed then rounds them.
  const Vec2 pts[7] = {{at.x, at.y - s},
                       {at.x + 0.7f * s, at.y - 0.4f * s},
                       {at.x + 0.45f * s, at.y + 0.35f * s},
                       {at.x + 0.1f * s, at.y + 1.05f * s},
                       {at.x - 0.2f * s, at.y + 0.3f * s},
                       {at.x - 0.55f * s, at.y + 0.5f * s},
                       {at.x - 0.7f * s, at.y - 0.4f * s}};
  c.glow(at, {2.0f * s, 2.0f * s}, withAlpha(palette::fire, 0.45f));
  const std::vector<Vec2> flame = smoothClosed(pts, 4);
  c.fillLinear(flame, {at.x, at.y - s}, palette::fire, {at.x, at.y + s}, palette::fireCore);
}

// A six-armed crystal sign (the ice half of the door).
void crystalSign(PictureCanvas& c, Vec2 at, float s) {
  c.glow(at, {2.0f * s, 2.0f * s}, withAlpha(palette::ice, 0.45f));
  for (int k = 0; k < 3; ++k) {
    // Three lines through the centre, 60 degrees apart, make the six arms, with the first one
    // upright. The small star drawn last covers their crossing.
    const float a = kPi / 2 + kPi * static_cast<float>(k) / 3;
    const Vec2 d{std::cos(a) * s, std::sin(a) * s};
    c.line(at - d, at + d, 0.22f * s, palette::iceLight);
  }
  c.fill(starPoints(at, 0.45f * s, 0.22f * s, 6), palette::white);
}

// Shared by the closed and the open door, which pass the same inner and sill proportions, so the
// stonework does not jump when one picture replaces the other. The arch is filled solid, without a
// hole; the caller must paint the doorway over it afterwards.
void drawDoorFrame(PictureCanvas& c, float w, float h, float inner, float sill) {
  const Color stone{0x5e, 0x68, 0x98, 255}, stoneDark{0x36, 0x3d, 0x66, 255}, joint{0x2a, 0x30, 0x52, 255};
  c.glow({0, 0.1f * h}, {1.1f * w, 1.05f * h}, withAlpha(palette::black, 0.3f));
  const std::vector<Vec2> outer = archPoints(w, -h, h, 24);
  c.fillLinear(outer, {0, h}, stone, {0, -h}, stoneDark);
  // Joints: voussoirs round the arch, courses down the jambs.
  const float spring = h - w;
  // Joints stand at 30, 60, 90, 120 and 150 degrees round the centre of the arch. The one at 90 is
  // later covered by the keystone. spring has to equal the centre that archPoints works out, or
  // the joints would not point along the radius.
  for (int k = 1; k < 6; ++k) {
    const float a = kPi * static_cast<float>(k) / 6;
    const Vec2 d{std::cos(a), std::sin(a)};
    c.line(Vec2{0, spring} + d * inner, Vec2{0, spring} + d * w, 0.025f * w, withAlpha(joint, 0.8f));
  }
  // Courses go down from the spring line in steps of 0.32h and stop short of the lowest 0.1h,
  // where the sill is. With h = 1 and w = 0.6 they lie at 0.08, -0.24, -0.56 and -0.88.
  for (float y = spring - 0.32f * h; y > -h + 0.1f * h; y -= 0.32f * h)
    for (float sgn : {-1.0f, 1.0f}) c.line({sgn * inner, y}, {sgn * w, y}, 0.025f * w, withAlpha(joint, 0.8f));
  c.stroke(outer, 0.035f * w, withAlpha(palette::ink, 0.7f), true);
  // The keystone, in gold.
  const float kw = 0.16f * w;
  c.fill({{-kw * 0.7f, spring + inner - 0.02f * h}, {kw * 0.7f, spring + inner - 0.02f * h}, {kw, h + 0.01f * h}, {-kw, h + 0.01f * h}},
         palette::gold);
  // The left half of the keystone is painted again in a lighter gold, which gives it a lit side.
  c.fill({{-kw * 0.7f, spring + inner - 0.02f * h}, {0, spring + inner - 0.02f * h}, {0, h + 0.01f * h}, {-kw, h + 0.01f * h}},
         mix(palette::gold, palette::white, 0.35f));
  // The sill.
  c.roundedRect({-w * 1.02f, -h}, {w * 1.02f, -h + sill}, sill * 0.4f, mix(stone, palette::white, 0.15f), stoneDark);
}

void drawDoorClosed(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, inner = 0.74f * w, sill = 0.07f * h;
  drawDoorFrame(c, w, h, inner, sill);
  const Color wood = mix(opaque(f.color), palette::navy, 0.35f);
  // Lowering the top by w - inner gives the doorway the same arch centre as the outer frame, so
  // the stone band is equally thick all the way round, 0.26w.
  const std::vector<Vec2> doorway = archPoints(inner, -h + sill, h - (w - inner), 20);
  c.fillLinear(doorway, {0, h}, mix(wood, palette::white, 0.12f), {0, -h}, mix(wood, palette::black, 0.3f));
  // Two leaves, each with a sunk panel and its sign; iron bands and handles.
  const float top = h - (w - inner) - inner * 0.35f;
  for (float sgn : {-1.0f, 1.0f}) {
    // The left panel spans -0.62w to -0.08w and the right one 0.08w to 0.62w. Both cases keep x0
    // below x1, so the corners passed to roundedRect stay in order.
    const float x0 = sgn < 0 ? -inner + 0.12f * w : 0.08f * w, x1 = sgn < 0 ? -0.08f * w : inner - 0.12f * w;
    c.roundedRect({x0, -h + sill + 0.12f * h}, {x1, top}, 0.06f * w, mix(wood, palette::black, 0.25f), mix(wood, palette::black, 0.1f));
  }
  c.line({0, -h + sill}, {0, h - (w - inner)}, 0.04f * w, withAlpha(palette::ink, 0.8f));
  // The iron bands go on before the signs and handles, so that these stay on top where they meet.
  for (float y : {-0.55f * h, 0.25f * h}) c.line({-inner, y}, {inner, y}, 0.07f * w, Color{0x7d, 0x86, 0xb0, 255});
  // The signs sit at 0.37w on either side, which is half of inner and so the middle of each leaf.
  flameSign(c, {-0.37f * w, -0.1f * h}, 0.14f * w);
  crystalSign(c, {0.37f * w, -0.1f * h}, 0.16f * w);
  for (float sgn : {-1.0f, 1.0f}) c.circle({sgn * 0.1f * w, -0.28f * h}, 0.045f * w, palette::gold);
  c.stroke(doorway, 0.03f * w, withAlpha(palette::ink, 0.8f), true);
}

void drawDoorOpen(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, inner = 0.74f * w, sill = 0.07f * h;
  const Color light = opaque(f.color);
  const float pulse = 0.9f + 0.1f * wave(f.time, 1.8f);
  // This glow is painted before the frame, so the stone hides its middle and the rest spills out
  // round the arch. The second glow comes after the doorway fill and lights the opening itself;
  // both share one pulse.
  c.glow({0, 0}, {1.05f * w, 1.0f * h}, withAlpha(palette::gold, 0.35f * pulse));
  drawDoorFrame(c, w, h, inner, sill);
  const std::vector<Vec2> doorway = archPoints(inner, -h + sill, h - (w - inner), 20);
  c.fillLinear(doorway, {0, -h}, mix(light, palette::white, 0.6f), {0, h}, mix(palette::gold, Color{0xff, 0x9a, 0x4a, 255}, 0.3f));
  c.glow({0, -0.2f * h}, {0.8f * inner, 0.7f * h}, withAlpha(palette::white, 0.6f * pulse));
  // The leaves swung back against the jambs.
  for (float sgn : {-1.0f, 1.0f}) {
    const float x = sgn * inner;
    // The edge at the jamb is taller than the free edge 0.16w further in, so each leaf looks
    // turned away. sgn mirrors the shape for the other side.
    c.fill({{x, -h + sill},
            {x - sgn * 0.16f * w, -h + sill + 0.06f * h},
            {x - sgn * 0.16f * w, h - (w - inner) - 0.02f * h},
            {x, h - (w - inner) + 0.1f * h}},
           mix(opaque(f.color), palette::navy, 0.6f));
  }
  // Motes of light rising through the doorway.
  for (int k = 0; k < 6; ++k) {
    // Each mote climbs 1.6h in about 2.9 seconds and then starts again. Its alpha reaches zero at
    // q = 1, which hides the jump back to the sill. Adding 20 to the index draws the x position
    // from a separate hash.
    const float q = std::fmod(f.time * 0.35f + hash01(static_cast<std::uint32_t>(k), f.seed), 1.0f);
    const float x = (hash01(static_cast<std::uint32_t>(k) + 20, f.seed) - 0.5f) * 1.1f * inner;
    const float y = -h + sill + q * 1.6f * h;
    c.circle({x, y}, 0.035f * w * (1 - q) + 0.01f * w, withAlpha(palette::white, 0.9f * (1 - q)));
  }
}

// The surface of a pool: the height at x, waving with time.
float surfaceAt(float x, float top, float amp, float t, float speed, std::uint32_t seed) {
  const float ph = 6.3f * hash01(seed, 9);
  return top - amp - amp * (0.65f * std::sin(7.0f * x + speed * t + ph) + 0.35f * std::sin(13.0f * x - 1.6f * speed * t + 2 * ph));
}

// The liquid: its body under the waving surface, shaded from the surface down; returns the
// surface points (left to right).
std::vector<Vec2> drawLiquid(PictureCanvas& c, float w, float h, float amp, float t, float speed, std::uint32_t seed, Color top, Color bottom,
                             Color rim) {
  // Longer pools get more points, about 24 per unit of half-width, within limits. w = 1 gives 24
  // segments, w = 0.2 is raised to 8 and w = 5 is held at 96.
  const int n = std::clamp(static_cast<int>(w * 24), 8, 96);
  std::vector<Vec2> surface;
  for (int i = 0; i <= n; ++i) {
    const float x = -w + 2 * w * static_cast<float>(i) / static_cast<float>(n);
    surface.push_back({x, surfaceAt(x, h, amp, t, speed, seed)});
  }
  // The body reaches a little below the box, over the basin floor's edge.
  const float floor = -h - 0.2f;
  std::vector<Vec2> body{{w, floor}};
  // Walking the surface backwards joins it to the lower right corner without crossing lines. After
  // the reverse the outline reads lower left, surface from left to right, lower right.
  for (auto it = surface.rbegin(); it != surface.rend(); ++it) body.push_back(*it);
  body.push_back({-w, floor});
  std::reverse(body.begin(), body.end());
  c.fillLinear(body, {0, h}, top, {0, -h}, bottom);
  c.stroke(surface, 0.05f, rim);
  return surface;
}

// Ripples, marks and bubbles have fixed sizes, not shares of the box, and their numbers grow with
// the width. A longer pool therefore shows more of them instead of stretched ones. The other two
// pools work the same way.
void drawWater(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, t = f.time;
  drawLiquid(c, w, h, 0.035f, t, 2.4f, f.seed, withAlpha(palette::water, 0.95f), withAlpha(palette::waterDeep, 0.97f),
             withAlpha(palette::iceLight, 0.95f));
  // Wave marks in two rows drifting sideways, and bubbles rising.
  for (int row = 0; row < 2; ++row) {
    const float y = h - 0.22f - 0.2f * static_cast<float>(row);
    // A shallow pool drops the rows that would touch its floor. With h = 0.2 the first row at
    // -0.02 is drawn and the second at -0.22 is below the limit of -0.12.
    if (y < -h + 0.08f) break;
    // The drift wraps after exactly one step, when each mark lands where its neighbour was, so the
    // restart cannot be seen. The second row moves the other way and starts half a step over;
    // beginning one step left of the pool covers the gap that the drift opens.
    const float step = 0.42f, drift = std::fmod(t * (row ? -0.12f : 0.16f), step) + (row ? step / 2 : 0);
    for (float x = -w - step + drift; x < w; x += step) {
      // Marks are cut 0.06 inside the ends, and remnants shorter than 0.08 are skipped. One
      // starting 0.1 left of the pool would keep just 0.04 and is not drawn.
      const float x0 = std::max(x, -w + 0.06f), x1 = std::min(x + 0.2f, w - 0.06f);
      if (x1 - x0 < 0.08f) continue;
      const Vec2 mark[3] = {{x0, y}, {(x0 + x1) / 2, y + 0.035f}, {x1, y}};
      c.stroke(mark, 0.025f, withAlpha(palette::iceLight, 0.45f));
    }
  }
  const int bubbles = std::max(2, static_cast<int>(w * 3));
  for (int k = 0; k < bubbles; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    // Each bubble has its own speed and starting point from the seed, so they do not rise in rows.
    // Its place is worked out from the time alone, with no list of bubbles to update.
    const float q = std::fmod(t * (0.35f + 0.2f * hash01(key, f.seed + 4)) + hash01(key, f.seed + 5), 1.0f);
    const float r = 0.035f + 0.025f * hash01(key, f.seed + 6);
    const float x = -w + r + (2 * w - 2 * r) * hash01(key, f.seed + 7) + 0.03f * std::sin(6 * q + static_cast<float>(k));
    // At q = 1 the bubble's top reaches h - 0.14, below the deepest wave trough at h - 0.07. The
    // fade, 1 - q * q, is still 0.75 halfway up and zero there, so the bubble vanishes under water
    // before it restarts.
    const float y = -h + r + q * (2 * h - 0.14f - 2 * r);
    const float fade = 1 - q * q;
    c.ellipse({x, y}, {r, r}, withAlpha(palette::white, 0.08f * fade), withAlpha(palette::white, 0.3f * fade));
    c.circle({x - 0.35f * r, y + 0.35f * r}, 0.25f * r, withAlpha(palette::white, 0.7f * fade));
  }
}

void drawLava(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, t = f.time;
  // Painted before the liquid, so the lava covers the lower part and the glow is left showing
  // above the surface.
  c.glow({0, h}, {w + 0.25f, 0.3f}, withAlpha(palette::lava, 0.35f));
  const std::vector<Vec2> surface = drawLiquid(c, w, h, 0.03f, t, 1.6f, f.seed, palette::lava, palette::lavaDeep, palette::fireCore);
  // Dark crust drifting on the surface, and hot cracks below it.
  const int crusts = std::max(2, static_cast<int>(w * 3.2f));
  for (int k = 0; k < crusts; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    // The drift wraps over the pool's length less a margin of 0.15 at each end. The max matters
    // for pools 0.3 wide or narrower, where the divisor would be zero or negative; fmod by zero
    // gives no usable number.
    const float x = -w + 0.15f + std::fmod(hash01(key, f.seed) * 2 * w + t * 0.05f, std::max(2 * w - 0.3f, 0.01f));
    const float y = h - 0.12f - 0.3f * hash01(key, f.seed + 1) * (2 * h - 0.2f);
    const float r = 0.04f + 0.06f * hash01(key, f.seed + 2);
    // An uneven plate of cooled crust with a hot rim.
    std::vector<Vec2> plate;
    for (int i = 0; i < 6; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 6 + hash01(key, f.seed + 11);
      // Multiplying the key by 7 leaves room for the six corners, so no two plates share a
      // corner's hash. Each corner lies 0.7 to 1.15 of r from the centre before the plate is
      // flattened by the factors 1.4 and 0.6.
      const float rr = r * (0.7f + 0.45f * hash01(key * 7 + static_cast<std::uint32_t>(i), f.seed + 12));
      plate.push_back({x + 1.4f * rr * std::cos(a), y + 0.6f * rr * std::sin(a)});
    }
    // Plates fade in and out at the ends of the pool, where their drift starts over.
    c.push();
    // The strength depends on the distance to the nearer end: 0.2 away gives half, and from 0.3 on
    // the plate is at full strength.
    c.fade(smoothstep(0.1f, 0.3f, std::min(x + w, w - x)));
    c.fill(plate, withAlpha(palette::fireCore, 0.55f));
    c.push();
    // Moving the plate's centre to the origin, scaling and moving back shrinks it on the spot;
    // scaling alone would also pull it towards the middle of the pool. The uncovered edge of the
    // larger, brighter plate becomes the hot rim.
    c.translate({x, y});
    c.scale({0.8f, 0.75f});
    c.translate({-x, -y});
    c.fill(plate, Color{0x8a, 0x1c, 0x08, 230});
    c.pop();
    c.pop();
  }
  // Flame tongues licking up from the surface.
  const int tongues = std::max(2, static_cast<int>(w * 4));
  for (int k = 0; k < tongues; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float x = -w + (2 * w) * (static_cast<float>(k) + 0.5f) / static_cast<float>(tongues) + 0.05f * (hash01(key, f.seed + 3) - 0.5f);
    // The amplitude 0.03 and speed 1.6 must be the ones given to drawLiquid above, so that the
    // flames ride on the surface that was drawn.
    const float base = surfaceAt(x, h, 0.03f, t, 1.6f, f.seed);
    const float tall = 0.06f + 0.09f * (0.5f + 0.5f * noise1(t * 3 + static_cast<float>(k) * 3.1f, f.seed));
    const float half = 0.065f;
    const std::vector<Vec2> tongue =
        smoothClosed(std::vector<Vec2>{{x - half, base - 0.03f},
                                       {x + half, base - 0.03f},
                                       {x + 0.6f * half, base + 0.4f * tall},
                                       {x + 0.3f * half * noise1(t * 4 + static_cast<float>(k), f.seed + 1), base + tall},
                                       {x - 0.65f * half, base + 0.38f * tall}},
                     4);
    c.fillLinear(tongue, {x, base}, palette::fireLight, {x, base + tall}, withAlpha(palette::fireCore, 0.75f));
  }
  // Embers rising a little above the surface and fading.
  const int embers = std::max(2, static_cast<int>(w * 3));
  for (int k = 0; k < embers; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float q = std::fmod(t * (0.6f + 0.3f * hash01(key, f.seed + 8)) + hash01(key, f.seed + 9), 1.0f);
    const float x = -w + 2 * w * hash01(key, f.seed + 10) + 0.04f * std::sin(8 * q);
    // An ember climbs from h - 0.05 to h + 0.11, so this picture paints above its box. Its alpha
    // is zero at the end of the climb.
    c.circle({x, h - 0.05f + q * 0.16f}, 0.018f * (1 - q) + 0.006f, withAlpha(palette::fireCore, 1 - q));
  }
  (void)surface;
}

// Black goo: a near-black body with an oily grey sheen on its slow surface, dark drips below it,
// and blobs that swell with a glossy spot each and pop in grey rings.
void drawGoo(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2, t = f.time;
  drawLiquid(c, w, h, 0.02f, t, 0.8f, f.seed, palette::goo, palette::gooDeep, withAlpha(palette::gooSheen, 0.8f));
  // Drips running down from under the surface: long drops that grow and start again.
  const int drips = std::max(2, static_cast<int>(w * 3.5f));
  for (int k = 0; k < drips; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float x = -w + 2 * w * (static_cast<float>(k) + 0.3f + 0.4f * hash01(key, f.seed)) / static_cast<float>(drips);
    const float q = std::fmod(t * 0.22f + hash01(key, f.seed + 1), 1.0f);
    const float top = h - 0.08f, len = (0.12f + 0.5f * (2 * h - 0.3f) * easeOut(q)) * (0.6f + 0.4f * hash01(key, f.seed + 2));
    const float r = 0.03f + 0.015f * hash01(key, f.seed + 3);
    const Color col = withAlpha(mix(palette::goo, palette::gooSheen, 0.12f), 0.75f * (1 - smoothstep(0.8f, 1.0f, q)));
    c.fill({{x - r * 0.45f, top}, {x + r * 0.45f, top}, {x + r * 0.8f, top - len}, {x - r * 0.8f, top - len}}, col);
    c.circle({x, top - len}, r, col);
  }
  // Slow blobs swelling on the surface with a glossy spot each, and rings where one pops.
  const int blobs = std::max(1, static_cast<int>(w * 2));
  for (int k = 0; k < blobs; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    const float period = 2.2f + hash01(key, f.seed + 4);
    const float q = std::fmod(t + period * hash01(key, f.seed + 5), period) / period;
    const float x = -w + 0.12f + (2 * w - 0.24f) * hash01(key + 7, f.seed + 6);
    const float y = surfaceAt(x, h, 0.02f, t, 0.8f, f.seed);
    if (q < 0.8f) {
      const float r = 0.05f + 0.06f * easeOut(q / 0.8f);
      c.ellipse({x, y - 0.2f * r}, {r, 0.75f * r}, palette::gooDeep, mix(palette::goo, palette::gooSheen, 0.35f));
      c.circle({x - 0.35f * r, y + 0.15f * r}, 0.22f * r, withAlpha(palette::gooSheen, 0.75f));
    } else {
      const float p = (q - 0.8f) / 0.2f;
      const std::vector<Vec2> ring = ellipsePoints({x, y}, {0.08f + 0.06f * p, 0.03f + 0.02f * p}, 18);
      c.stroke(ring, 0.015f, withAlpha(mix(palette::goo, palette::gooSheen, 0.5f), 1 - p), true);
    }
  }
}

// A steel slab with rounded ends, a light top edge and rivets.
void drawPlatform(PictureCanvas& c, const PictureFrame& f) {
  // Apart from the overall length and the rivet spacing, details are measured in h, so a long
  // platform keeps the same corners, end marks and rivet size as a short one.
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color steel = mix(opaque(f.color), Color{0xb8, 0xc4, 0xe4, 255}, 0.5f);
  c.glow({0, -h * 0.9f}, {w * 1.02f, h * 0.6f}, withAlpha(palette::black, 0.35f));
  c.roundedRect({-w, -h}, {w, h}, 0.35f * h, mix(steel, palette::white, 0.35f), mix(steel, palette::navy, 0.45f));
  c.roundedRect({-w + 0.04f * h, -h}, {w - 0.04f * h, -h + 0.35f * h}, 0.3f * h, mix(steel, palette::navy, 0.5f), mix(steel, palette::navy, 0.7f));
  c.line({-w + 0.35f * h, h - 0.12f * h}, {w - 0.35f * h, h - 0.12f * h}, 0.1f * h, withAlpha(palette::white, 0.7f));
  // Yellow-and-dark end marks.
  for (float sgn : {-1.0f, 1.0f}) {
    const float x = sgn * (w - 0.45f * h);
    c.fill({{x - 0.12f * h, -0.6f * h}, {x + 0.12f * h, -0.6f * h}, {x + 0.12f * h, 0.6f * h}, {x - 0.12f * h, 0.6f * h}},
           withAlpha(palette::gold, 0.85f));
  }
  // One rivet for each 0.35 of half-width, with at least two: w = 1.5 gives 4. They are centred in
  // equal slots between points 0.9h from the ends, which keeps them clear of the end marks.
  const int rivets = std::max(2, static_cast<int>(w / 0.35f));
  for (int k = 0; k < rivets; ++k) {
    const float x = -w + 0.9f * h + (2 * w - 1.8f * h) * (static_cast<float>(k) + 0.5f) / static_cast<float>(rivets);
    // The small light disc sits up and to the left of the dark one, so the rivet looks raised.
    c.circle({x, 0.05f * h}, 0.16f * h, mix(steel, palette::navy, 0.6f));
    c.circle({x - 0.04f * h, 0.1f * h}, 0.1f * h, mix(steel, palette::white, 0.6f));
  }
  c.stroke(roundedRectPoints({-w, -h}, {w, h}, 0.35f * h), 0.05f * h, withAlpha(palette::ink, 0.7f), true);
}

// A wooden crate: a dark frame, planks with grain, a diagonal brace and nails.
void drawBox(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color wood = opaque(f.color), frame = mix(wood, Color{0x3a, 0x1e, 0x10, 255}, 0.45f);
  // e is the thickness of the crate's frame, and lines, nails and brace are measured from it, so
  // they keep their proportions at any size.
  const float e = 0.16f * std::min(w, h);
  c.roundedRect({-w, -h}, {w, h}, 0.5f * e, mix(frame, palette::white, 0.1f), mix(frame, palette::black, 0.2f));
  const float iw = w - e, ih = h - e;
  c.fillLinear(std::vector<Vec2>{{-iw, -ih}, {iw, -ih}, {iw, ih}, {-iw, ih}}, {0, ih}, mix(wood, palette::white, 0.12f), {0, -ih},
               mix(wood, palette::black, 0.12f));
  for (int k = 1; k < 3; ++k) {
    const float y = -ih + 2 * ih * static_cast<float>(k) / 3;
    c.line({-iw, y}, {iw, y}, 0.05f * e, withAlpha(frame, 0.9f));
  }
  for (int k = 0; k < 5; ++k) {
    const auto key = static_cast<std::uint32_t>(k);
    // The grain hashes use the line's index and fixed numbers, not the frame's seed, so crates
    // share one pattern. Each line lies near the middle of its fifth of the height, shifted by up
    // to 0.015ih.
    const float y = -ih + 2 * ih * (static_cast<float>(k) + 0.5f) / 5 + 0.03f * ih * (hash01(key, 3) - 0.5f);
    const float x0 = -iw + 2 * iw * 0.15f * hash01(key, 4), x1 = x0 + iw * (0.5f + 0.6f * hash01(key, 5));
    c.line({x0, y}, {std::min(x1, iw), y}, 0.035f * e, withAlpha(frame, 0.35f));
  }
  const float bw = 0.55f * e;
  // The brace has six corners, not four: its ends fill the lower left and upper right corners of
  // the panel instead of being cut off short of them.
  c.fill({{-iw, -ih + bw}, {-iw, -ih}, {-iw + bw, -ih}, {iw, ih - bw}, {iw, ih}, {iw - bw, ih}}, mix(frame, wood, 0.35f));
  c.stroke(std::vector<Vec2>{{-iw, -ih}, {iw, -ih}, {iw, ih}, {-iw, ih}}, 0.05f * e, withAlpha(palette::black, 0.35f), true);
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      c.circle({sx * (w - e / 2), sy * (h - e / 2)}, 0.2f * e, Color{0x9a, 0xa0, 0xb4, 255});
      c.circle({sx * (w - e / 2) - 0.05f * e, sy * (h - e / 2) + 0.05f * e}, 0.09f * e, palette::white);
    }
  c.stroke(roundedRectPoints({-w, -h}, {w, h}, 0.5f * e), 0.05f * e, withAlpha(palette::ink, 0.8f), true);
}

// A moving platform's track, drawn to the box it travels through: two thin rails along the way it
// goes, at the platform's two ends, with a stop bracket at each end of the way, so a player sees
// where a lift stops before riding it.
void drawTrack(PictureCanvas& c, const PictureFrame& f) {
  const bool upright = f.size.y >= f.size.x;
  // Along: the way travelled; across: the platform's length. Drawn as if upright, turned otherwise.
  const float along = (upright ? f.size.y : f.size.x) / 2, across = (upright ? f.size.x : f.size.y) / 2;
  const auto at = [&](float a, float b) { return upright ? Vec2{b, a} : Vec2{a, b}; };
  const Color rail = withAlpha(opaque(f.color), 0.45f), shade = withAlpha(palette::ink, 0.35f);
  constexpr float kRail = 0.05f, kInset = 0.08f, kBracket = 0.16f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (across - kInset);
    c.line(at(-along, x + 0.02f), at(along, x + 0.02f), kRail, shade);
    c.line(at(-along, x), at(along, x), kRail, rail);
    for (float end : {-1.0f, 1.0f}) {
      const float y = end * (along - kRail);
      c.line(at(y, x - side * kBracket), at(y, x + side * 0.04f), 1.6f * kRail, withAlpha(opaque(f.color), 0.7f));
    }
  }
}

}  // namespace

void registerPropPictures(platform::Pictures& pictures) {
  pictures.add("diamond", drawDiamond);
  pictures.add("sparkle", drawSparkle);
  pictures.add("doorClosed", drawDoorClosed);
  pictures.add("doorOpen", drawDoorOpen);
  pictures.add("pool_watter", drawWater);
  pictures.add("pool_Fire", drawLava);
  pictures.add("pool_black", drawGoo);
  pictures.add("platform", drawPlatform);
  pictures.add("track", drawTrack);
  pictures.add("box", drawBox);
}

}  // namespace art
