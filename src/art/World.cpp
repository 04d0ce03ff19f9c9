// SPDX-License-Identifier: MIT
// The ground and the sky behind the level, in the look of the level's world (the camera's
// scenery): moonlit hills, a canyon at sunset, a crystal cavern or a forge. Each has its own rock
// and what is set in it, what lies on its floors, its light and its sky.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/Draw.h"

namespace art {

namespace {

using Region = PictureFrame::Region;

// ringEdges drops segments of 1e-5 or shorter, so length is above zero and drawMoss can divide by
// it.
struct Edge {
  Vec2 a, b;
  Vec2 normal;  // unit, pointing away from the ground
  float length;
};

// Edges of a closed ring with the ground on their left.
void ringEdges(const std::vector<Vec2>& ring, bool closed, std::vector<Edge>& out) {
  const std::size_t n = ring.size();
  // An open chain stops one point early, so its last point is not joined to the first. Adding 1 to
  // i, not subtracting it from n, keeps an empty ring from wrapping the unsigned size.
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % n], d = b - a;
    const float len = d.length();
    if (len <= 1e-5f) continue;
    // The normal is the direction turned clockwise: an edge running left, d = (-1, 0), gets (0, 1)
    // and counts as a top surface. Reversing a ring's point order would swap floors and ceilings.
    out.push_back({a, b, {d.y / len, -d.x / len}, len});
  }
}

// Projects p onto the segment and clamps to its ends; a segment of zero length is treated as the
// point a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a, q = p - a;
  const float len2 = d.x * d.x + d.y * d.y;
  const float t = len2 > 0 ? clamp01((q.x * d.x + q.y * d.y) / len2) : 0;
  return (q - d * t).length();
}

// Even-odd test: each edge crossed by a ray from p towards +x flips the result. A point in a hole
// crosses both the hole and the outline, so it ends up outside.
bool insideRings(Vec2 p, const Region& r) {
  bool in = false;
  auto test = [&](const std::vector<Vec2>& poly) {
    for (std::size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
      const Vec2 a = poly[i], b = poly[j];
      // The strict comparison on both ends counts a corner level with p once, not twice, and skips
      // level edges, so the divisor is never zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) in = !in;
    }
  };
  test(r.outline);
  for (const auto& h : r.holes) test(h);
  return in;
}

// ---------------------------------------------------------------- the worlds' looks

// What a world's ground is made of: the rock's colours, what is set in it, what grows or lies on
// its floors and hangs under its ceilings, and how its walls take the light.
enum class Inlay { Pebbles, Strata, Crystals, Basalt };
enum class Floor { Moss, Sand, Frost, Ash };

struct Look {
  Color stoneTop, stoneBottom;
  Inlay inlay;
  Floor floor;
  Color lip, band, bandDeep, tuft;  // the floor's light edge, its band (top and inside), its tufts
  Color litWall, shadedWall;        // lines along walls facing the light (left) and away from it
  Color underside;                  // light under ceilings (black: only shade)
  float undersideAlpha;
  bool icicles;  // cave drips hang under ceilings
};

// The moonlit hills: blue-grey stone with pebbles, moss and grass (easy 1–10).
constexpr Look kHills{.stoneTop = palette::stoneTop,
                      .stoneBottom = palette::stoneBottom,
                      .inlay = Inlay::Pebbles,
                      .floor = Floor::Moss,
                      .lip = palette::mossLight,
                      .band = palette::moss,
                      .bandDeep = palette::mossDeep,
                      .tuft = palette::mossLight,
                      .litWall = {0x6e, 0x7a, 0xb0, 200},
                      .shadedWall = {0x1e, 0x22, 0x3e, 200},
                      .underside = palette::black,
                      .undersideAlpha = 0.4f,
                      .icicles = false};
// The canyon at sunset: layered rose sandstone, a sandy lip with dry grass, warm light (easy 11–20).
constexpr Look kCanyon{.stoneTop = {0xa8, 0x7a, 0x62, 255},
                       .stoneBottom = {0x5e, 0x38, 0x3a, 255},
                       .inlay = Inlay::Strata,
                       .floor = Floor::Sand,
                       .lip = {0xf6, 0xd8, 0xa0, 255},
                       .band = {0xd8, 0xa8, 0x78, 255},
                       .bandDeep = {0xa8, 0x70, 0x5c, 255},
                       .tuft = {0xe8, 0xc8, 0x6a, 255},
                       .litWall = {0xf0, 0xb8, 0x90, 200},
                       .shadedWall = {0x3a, 0x1c, 0x2c, 200},
                       .underside = {0x2a, 0x10, 0x24, 255},
                       .undersideAlpha = 0.45f,
                       .icicles = false};
// The crystal cavern: dark slate with mint crystals, frost on the floors, drips under ceilings
// (normal 1–10). The frost is mint, not white, so a slippery ice floor still shows on it.
constexpr Look kCavern{.stoneTop = {0x40, 0x5c, 0x66, 255},
                       .stoneBottom = {0x1c, 0x2a, 0x32, 255},
                       .inlay = Inlay::Crystals,
                       .floor = Floor::Frost,
                       .lip = {0xa8, 0xf0, 0xd0, 255},
                       .band = {0x6c, 0xc8, 0xb0, 255},
                       .bandDeep = {0x3c, 0x88, 0x84, 255},
                       .tuft = {0x9c, 0xff, 0xd0, 255},
                       .litWall = {0x7c, 0xc8, 0xb8, 200},
                       .shadedWall = {0x0c, 0x16, 0x1c, 200},
                       .underside = palette::black,
                       .undersideAlpha = 0.45f,
                       .icicles = true};
// The forge: warm basalt columns under an ash crust, lit red from below (normal 11–20). Its rock
// stays a warm grey well apart from the lava and the goo.
constexpr Look kForge{.stoneTop = {0x6c, 0x5a, 0x58, 255},
                      .stoneBottom = {0x30, 0x24, 0x28, 255},
                      .inlay = Inlay::Basalt,
                      .floor = Floor::Ash,
                      .lip = {0xc8, 0xb0, 0xa4, 255},
                      .band = {0x8a, 0x7c, 0x7a, 255},
                      .bandDeep = {0x4a, 0x3c, 0x3e, 255},
                      .tuft = {0xd0, 0x80, 0x50, 255},
                      .litWall = {0xb8, 0x8c, 0x7a, 200},
                      .shadedWall = {0x1a, 0x10, 0x12, 200},
                      .underside = {0xc0, 0x48, 0x20, 255},
                      .undersideAlpha = 0.3f,
                      .icicles = false};

const Look& lookOf(std::string_view scenery) {
  if (scenery == "canyon") return kCanyon;
  if (scenery == "cavern") return kCavern;
  if (scenery == "forge") return kForge;
  return kHills;  // "hills", the plain look and any name the art does not know
}

Color stoneAt(const Look& l, float y, float top, float bottom) {
  return mix(l.stoneTop, l.stoneBottom, top > bottom ? (top - y) / (top - bottom) : 0);
}

// What is set in the stone, on a fixed grid (the same every time), away from the edges: round
// pebbles, flat slabs of strata, angular crystals or basalt columns' ends.
template <class Inside>
void drawInlay(PictureCanvas& c, const Look& l, Vec2 lo, Vec2 hi, float top, float bottom, const std::vector<Edge>& edges, Inside&& inside) {
  struct Grain {
    float cell, keep, sx, sy;
    int sides;
  };
  const Grain g = l.inlay == Inlay::Strata     ? Grain{0.5f, 0.35f, 2.6f, 0.38f, 8}
                  : l.inlay == Inlay::Crystals ? Grain{0.7f, 0.62f, 0.75f, 1.25f, 5}
                  : l.inlay == Inlay::Basalt   ? Grain{0.56f, 0.3f, 1.05f, 0.95f, 6}
                                               : Grain{0.62f, 0.5f, 1.25f, 0.85f, 7};
  const float kCell = g.cell;
  const int i0 = static_cast<int>(std::floor(lo.x / kCell)), i1 = static_cast<int>(std::ceil(hi.x / kCell));
  const int j0 = static_cast<int>(std::floor(lo.y / kCell)), j1 = static_cast<int>(std::ceil(hi.y / kCell));
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const auto key = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
      if (hash01(key, 1) < g.keep) continue;
      const Vec2 p{(static_cast<float>(i) + 0.2f + 0.6f * hash01(key, 2)) * kCell, (static_cast<float>(j) + 0.2f + 0.6f * hash01(key, 3)) * kCell};
      const float r = kCell * (0.2f + 0.16f * hash01(key, 4));
      if (!inside(p)) continue;
      const float reach = r * std::max(g.sx, g.sy);
      bool clear = true;
      for (const Edge& e : edges)
        if (distanceToSegment(p, e.a, e.b) < (l.inlay == Inlay::Pebbles ? r + 0.16f : reach + 0.12f)) {
          clear = false;
          break;
        }
      if (!clear) continue;
      std::vector<Vec2> stone;
      const float turn = l.inlay == Inlay::Basalt ? 0 : hash01(key, 5);
      for (int k = 0; k < g.sides; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(g.sides) + turn;
        const float wobble = l.inlay == Inlay::Basalt ? 0.12f : 0.3f;
        const float rr = r * (0.78f + wobble * hash01(key + static_cast<std::uint32_t>(k), 6));
        stone.push_back({p.x + g.sx * rr * std::cos(a), p.y + g.sy * rr * std::sin(a)});
      }
      // Set into the stone: a dark rim below, a face a little lighter than the stone around.
      std::vector<Vec2> shadow;
      for (Vec2 q : stone) shadow.push_back({q.x + 0.015f, q.y - 0.03f});
      c.fill(shadow, withAlpha(palette::black, 0.2f));
      const Color base = stoneAt(l, p.y, top, bottom);
      if (l.inlay == Inlay::Crystals) {
        // A faint crystal: mint facets, lighter on the side facing up, with a glint.
        const Color face = mix(base, l.tuft, 0.22f + 0.14f * hash01(key, 7));
        c.fillLinear(stone, {p.x, p.y + r}, mix(face, palette::white, 0.1f), {p.x, p.y - r}, mix(face, palette::black, 0.15f));
        c.line({p.x, p.y - 0.6f * r}, {p.x + 0.1f * r, p.y + 0.7f * r}, 0.012f, withAlpha(l.lip, 0.35f));
        continue;
      }
      const Color face = mix(base, palette::white, 0.03f + 0.06f * hash01(key, 7));
      c.fillLinear(stone, {p.x, p.y + r}, mix(face, palette::white, 0.06f), {p.x, p.y - r}, mix(face, palette::black, 0.06f));
      // The forge's stone keeps a little heat: a few dim embers in the cracks.
      if (l.inlay == Inlay::Basalt && hash01(key, 8) < 0.18f) c.circle({p.x + 0.9f * r, p.y - 0.8f * r}, 0.03f, withAlpha(l.underside, 0.5f));
    }
}

// What lies along a surface that faces up: a scalloped band hanging into the stone, a light lip
// and tufts (grass, dry grass, frost spikes or ash flakes).
void drawFloor(PictureCanvas& c, const Look& l, const Edge& e, std::uint32_t seed) {
  const Vec2 d = (e.b - e.a) * (1.0f / e.length), in = -e.normal;
  const int steps = std::max(2, static_cast<int>(e.length / 0.11f));
  const float depth0 = l.floor == Floor::Sand ? 0.13f : l.floor == Floor::Ash ? 0.08f : 0.1f;
  std::vector<Vec2> band;
  for (int s = 0; s <= steps; ++s) band.push_back(e.a + (e.b - e.a) * (static_cast<float>(s) / static_cast<float>(steps)) + e.normal * 0.012f);
  for (int s = steps; s >= 0; --s) {
    const Vec2 p = e.a + (e.b - e.a) * (static_cast<float>(s) / static_cast<float>(steps));
    const float depth = depth0 + 0.07f * (0.5f + 0.5f * noise1((p.x + p.y) * 6.5f, seed));
    band.push_back(p + in * depth);
  }
  c.fillLinear(band, e.a, l.band, e.a + in * 0.17f, l.bandDeep);
  c.line(e.a + e.normal * 0.01f, e.b + e.normal * 0.01f, 0.035f, l.lip);
  const float spacing = l.floor == Floor::Moss ? 0.085f : l.floor == Floor::Frost ? 0.16f : 0.13f;
  const float keep = l.floor == Floor::Moss ? 0.45f : l.floor == Floor::Sand ? 0.7f : 0.6f;
  const int blades = static_cast<int>(e.length / spacing);
  for (int k = 0; k < blades; ++k) {
    const Vec2 p = e.a + d * ((static_cast<float>(k) + 0.5f) * spacing);
    const auto key = static_cast<std::uint32_t>(std::lround(p.x * 97 + p.y * 131));
    if (hash01(key, seed) < keep) continue;
    const float tall = 0.05f + 0.08f * hash01(key, seed + 1), lean = (hash01(key, seed + 2) - 0.5f) * 0.06f;
    const bool light = hash01(key, seed + 3) < 0.5f;
    switch (l.floor) {
      case Floor::Moss: c.fill({p - d * 0.028f, p + d * 0.028f, p + e.normal * tall + d * lean}, light ? l.tuft : l.band); break;
      case Floor::Sand:  // a tuft of dry grass: three thin blades fanning out
        for (int b = -1; b <= 1; ++b)
          c.fill({p - d * 0.012f, p + d * 0.012f, p + e.normal * (tall * (b ? 0.8f : 1.1f)) + d * (0.045f * static_cast<float>(b) + lean)},
                 light ? l.tuft : mix(l.tuft, l.bandDeep, 0.4f));
        break;
      case Floor::Frost:  // a small crystal standing up, with a light face
        c.fill({p - d * 0.03f, p + d * 0.03f, p + e.normal * (tall * 1.3f) + d * lean}, withAlpha(l.tuft, 0.85f));
        c.fill({p, p + d * 0.03f, p + e.normal * (tall * 1.3f) + d * lean}, withAlpha(l.lip, 0.7f));
        break;
      case Floor::Ash:  // a flake of ash or a cinder still glowing
        c.fill({p - d * 0.035f, p + d * 0.03f + e.normal * 0.02f, p + e.normal * 0.035f - d * 0.01f}, light ? l.lip : l.tuft);
        break;
    }
  }
}

// A soft band inside the stone along an edge (under an overhang, or a wall in shade).
void drawShade(PictureCanvas& c, const Edge& e, float depth, float alpha, Color tone = palette::black) {
  const Vec2 in = -e.normal * depth;
  const Vec2 pts[4] = {e.a, e.b, e.b + in, e.a + in};
  const Color cols[4] = {withAlpha(tone, alpha), withAlpha(tone, alpha), withAlpha(tone, 0), withAlpha(tone, 0)};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  c.mesh(pts, cols, tris);
}

// Drips of stone hanging under a ceiling, on a steady spacing.
void drawIcicles(PictureCanvas& c, const Look& l, const Edge& e, std::uint32_t seed) {
  const Vec2 d = (e.b - e.a) * (1.0f / e.length);
  for (float s = 0.2f; s < e.length - 0.2f; s += 0.34f) {
    const Vec2 p = e.a + d * s;
    const auto key = static_cast<std::uint32_t>(std::lround(p.x * 53 + p.y * 71));
    if (hash01(key, seed + 9) < 0.5f) continue;
    const float len = 0.1f + 0.16f * hash01(key, seed + 10), half = 0.04f + 0.02f * hash01(key, seed + 11);
    const Vec2 tip = p + e.normal * len;
    c.fillLinear(std::vector<Vec2>{p - d * half, p + d * half, tip}, p, l.stoneTop, tip, mix(l.stoneTop, l.lip, 0.35f));
  }
}

void drawEdges(PictureCanvas& c, const Look& l, const std::vector<Edge>& edges, std::uint32_t seed) {
  for (const Edge& e : edges) {
    if (e.normal.y > 0.55f) continue;
    if (e.normal.y < -0.55f) {
      drawShade(c, e, 0.32f, l.undersideAlpha, l.underside);
      c.line(e.a, e.b, 0.03f, withAlpha(palette::ink, 0.6f));
      if (l.icicles) drawIcicles(c, l, e, seed);
    } else {
      // Walls: the side facing the light (left) lighter, the other in shade.
      drawShade(c, e, 0.2f, e.normal.x < 0 ? 0.08f : 0.22f);
      c.line(e.a, e.b, 0.03f, e.normal.x < 0 ? l.litWall : l.shadedWall);
    }
  }
  for (const Edge& e : edges)
    if (e.normal.y > 0.55f) drawFloor(c, l, e, seed);
}

void drawTerrain(PictureCanvas& c, const PictureFrame& f) {
  const Look& l = lookOf(f.scenery);
  for (const Region& r : f.regions) {
    if (r.outline.size() < 3) continue;
    std::vector<std::vector<Vec2>> rings{r.outline};
    rings.insert(rings.end(), r.holes.begin(), r.holes.end());
    Vec2 lo = r.outline[0], hi = lo;
    for (Vec2 p : r.outline) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    c.fillWithHoles(rings, {0, hi.y}, l.stoneTop, {0, lo.y}, l.stoneBottom);
    std::vector<Edge> edges;
    for (const auto& ring : rings) ringEdges(ring, true, edges);
    drawInlay(c, l, lo, hi, hi.y, lo.y, edges, [&](Vec2 p) { return insideRings(p, r); });
    drawEdges(c, l, edges, f.seed);
  }
  for (const auto& chain : f.chains) {
    if (chain.size() < 2) continue;
    std::vector<Edge> edges;
    ringEdges(chain, false, edges);
    float top = chain[0].y, low = top, left = chain[0].x, right = left;
    for (Vec2 p : chain) top = std::max(top, p.y), low = std::min(low, p.y), left = std::min(left, p.x), right = std::max(right, p.x);
    // The ground under each surface, down far past anything a camera shows.
    const float floor = low - 40;
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    std::vector<int> tris;
    for (const Edge& e : edges) {
      if (e.normal.y <= 0) continue;
      const int k = static_cast<int>(pts.size());
      pts.insert(pts.end(), {e.a, e.b, {e.b.x, floor}, {e.a.x, floor}});
      cols.insert(cols.end(), {stoneAt(l, e.a.y, top, top - 12), stoneAt(l, e.b.y, top, top - 12), l.stoneBottom, l.stoneBottom});
      tris.insert(tris.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    c.mesh(pts, cols, tris);
    auto below = [&](Vec2 p) {
      for (const Edge& e : edges) {
        if (e.normal.y <= 0) continue;
        const float x0 = std::min(e.a.x, e.b.x), x1 = std::max(e.a.x, e.b.x);
        if (p.x < x0 || p.x > x1 || x1 - x0 < 1e-5f) continue;
        const float y = e.a.y + (e.b.y - e.a.y) * (p.x - e.a.x) / (e.b.x - e.a.x);
        if (p.y < y && p.y > y - 8) return true;
      }
      return false;
    };
    drawInlay(c, l, {left, low - 8}, {right, top}, top, top - 12, edges, below);
    drawEdges(c, l, edges, f.seed);
  }
}

// ---------------------------------------------------------------- the skies

// The view's box in reference pixels and the colour the camera names.
struct Sky {
  float w, h;
  Color base;
};

void fillSky(PictureCanvas& c, const Sky& s, Color top, Color bottom) {
  c.fillLinear(std::vector<Vec2>{{-s.w, -s.h}, {s.w, -s.h}, {s.w, s.h}, {-s.w, s.h}}, {0, s.h}, top, {0, -s.h}, bottom);
}

// A row of far shapes along the bottom: the outline's height at x comes from `height`.
template <class Height>
void fillRow(PictureCanvas& c, const Sky& s, float step, Color top, Color bottom, float topY, Height&& height) {
  std::vector<Vec2> row{{-s.w, -s.h}};
  for (float x = -s.w; x <= s.w + step; x += step) row.push_back({std::min(x, s.w), -s.h + height(std::min(x, s.w))});
  row.push_back({s.w, -s.h});
  c.fillLinear(row, {0, -s.h + topY}, top, {0, -s.h}, bottom);
}

void stars(PictureCanvas& c, const Sky& s, int count, float from, float alpha, Color color, std::uint32_t seed) {
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(count); ++k) {
    const Vec2 p{-s.w + 2 * s.w * hash01(k, seed), from * s.h + (1 - from) * s.h * hash01(k, seed + 1)};
    c.circle(p, 1.0f + 1.3f * hash01(k, seed + 2), withAlpha(color, alpha * (0.3f + 0.7f * hash01(k, seed + 3))));
  }
}

// The moonlit hills: a soft blue gradient, faint stars, a pale moon and two rows of far hills.
void drawHillsSky(PictureCanvas& c, const Sky& s) {
  const float w = s.w, h = s.h;
  const Color top = mix(s.base, Color{0x35, 0x45, 0x86, 255}, 0.5f), bottom = mix(s.base, Color{0x0c, 0x10, 0x24, 255}, 0.55f);
  fillSky(c, s, top, bottom);
  // A pale moon with a soft halo and a darker crescent of shade.
  const Vec2 moon{0.42f * w, 0.55f * h};
  const float mr = 0.075f * h;
  c.glow(moon, {0.5f * h, 0.5f * h}, withAlpha(Color{0x9a, 0xb4, 0xff, 255}, 0.14f));
  c.glow(moon, {2.2f * mr, 2.2f * mr}, withAlpha(Color{0xdc, 0xe6, 0xff, 255}, 0.18f));
  c.ellipse(moon, {mr, mr}, Color{0xf4, 0xf2, 0xe6, 235}, Color{0xd6, 0xdc, 0xf0, 235});
  c.ellipse({moon.x + 0.35f * mr, moon.y - 0.2f * mr}, {0.22f * mr, 0.2f * mr}, withAlpha(Color{0xb8, 0xc0, 0xdc, 255}, 0.5f),
            withAlpha(Color{0xb8, 0xc0, 0xdc, 255}, 0.2f));
  c.ellipse({moon.x - 0.4f * mr, moon.y + 0.3f * mr}, {0.14f * mr, 0.13f * mr}, withAlpha(Color{0xb8, 0xc0, 0xdc, 255}, 0.45f),
            withAlpha(Color{0xb8, 0xc0, 0xdc, 255}, 0.2f));
  for (std::uint32_t k = 0; k < 46; ++k) {
    const Vec2 p{-w + 2 * w * hash01(k, 31), -0.1f * h + 1.1f * h * hash01(k, 32)};
    const float tw = 0.6f + 0.4f * hash01(k, 34);
    c.circle(p, 1.0f + 1.3f * hash01(k, 35), withAlpha(palette::white, (0.18f + 0.35f * hash01(k, 36)) * tw));
  }
  struct Hills {
    float height, swing, scale;
    Color color;
    std::uint32_t seed;
  } rows[2] = {{1.14f * h, 0.16f * h, 260, mix(s.base, Color{0x2e, 0x3c, 0x74, 255}, 0.55f), 51},
               {0.9f * h, 0.12f * h, 170, mix(s.base, Color{0x10, 0x14, 0x2e, 255}, 0.45f), 52}};
  for (const Hills& row : rows) {
    std::vector<Vec2> hill{{w, -h}};
    for (float x = w; x >= -w - 1; x -= 32) hill.push_back({x, -h + row.height + row.swing * noise1(x / row.scale + 3, row.seed)});
    hill.push_back({-w, -h});
    std::reverse(hill.begin(), hill.end());
    c.fillLinear(hill, {0, -h + row.height}, row.color, {0, -h}, mix(row.color, bottom, 0.5f));
  }
}

// The canyon at sunset: violet above, dusky rose low down, a big low sun with a warm halo and
// flat-topped mesas in two rows.
void drawCanyonSky(PictureCanvas& c, const Sky& s) {
  const float w = s.w, h = s.h;
  const Color top = mix(s.base, Color{0x3a, 0x22, 0x5a, 255}, 0.6f), bottom = mix(s.base, Color{0xd8, 0x86, 0x70, 255}, 0.75f);
  fillSky(c, s, top, bottom);
  stars(c, s, 18, 0.45f, 0.4f, palette::white, 61);
  // Long thin clouds lit from below.
  for (std::uint32_t k = 0; k < 5; ++k) {
    const Vec2 p{-w + 2 * w * hash01(k, 62), 0.15f * h + 0.6f * h * hash01(k, 63)};
    const float len = 120 + 160 * hash01(k, 64);
    c.ellipse(p, {len, 7 + 5 * hash01(k, 65)}, withAlpha(Color{0xf8, 0xb8, 0x98, 255}, 0.35f), withAlpha(Color{0xf8, 0xb8, 0x98, 255}, 0.05f));
  }
  const Vec2 sun{-0.38f * w, 0.16f * h};
  const float sr = 0.16f * h;
  c.glow(sun, {0.9f * h, 0.6f * h}, withAlpha(Color{0xff, 0xc0, 0x80, 255}, 0.22f));
  c.glow(sun, {2 * sr, 2 * sr}, withAlpha(Color{0xff, 0xe0, 0xa8, 255}, 0.25f));
  c.ellipse(sun, {sr, sr}, Color{0xff, 0xf0, 0xc8, 240}, Color{0xff, 0xd0, 0x90, 240});
  struct Mesas {
    float height, scale;
    Color color;
    std::uint32_t seed;
  } rows[2] = {{1.12f * h, 230, mix(s.base, Color{0x6a, 0x34, 0x4c, 255}, 0.75f), 71},
               {0.8f * h, 150, mix(s.base, Color{0x36, 0x18, 0x2c, 255}, 0.7f), 72}};
  for (const Mesas& row : rows) {
    // Steps of flat tops with steep sides: the noise rounded to a few levels.
    fillRow(c, s, 8, row.color, mix(row.color, bottom, 0.35f), row.height, [&](float x) {
      const float n = noise1(x / row.scale + 7, row.seed);
      const float level = std::round(n * 2.5f) / 2.5f;
      const float frac = n * 2.5f - std::round(n * 2.5f);
      return row.height * (0.72f + 0.28f * level) + 6 * frac;
    });
  }
}

// The crystal cavern: no sky, a dark teal gloom, stone teeth hanging from above and rising from
// below in two rows, glowing crystal clusters and motes drifting in their light.
void drawCavernSky(PictureCanvas& c, const Sky& s) {
  const float w = s.w, h = s.h;
  const Color top = mix(s.base, Color{0x0a, 0x18, 0x1e, 255}, 0.5f), mid = mix(s.base, Color{0x1c, 0x44, 0x4c, 255}, 0.6f);
  c.fillLinear(std::vector<Vec2>{{-w, 0}, {w, 0}, {w, h}, {-w, h}}, {0, h}, top, {0, 0}, mid);
  c.fillLinear(std::vector<Vec2>{{-w, -h}, {w, -h}, {w, 0}, {-w, 0}}, {0, 0}, mid, {0, -h}, top);
  const Color mint{0x7a, 0xf0, 0xc0, 255};
  // Light from crystals behind the far rock.
  for (std::uint32_t k = 0; k < 4; ++k) {
    const Vec2 p{-w + 2 * w * (0.12f + 0.76f * hash01(k, 81)), -0.4f * h + 0.5f * h * hash01(k, 82)};
    c.glow(p, {0.35f * h, 0.3f * h}, withAlpha(mint, 0.12f));
  }
  for (int row = 0; row < 2; ++row) {
    const Color rock = row == 0 ? mix(s.base, Color{0x1a, 0x36, 0x3e, 255}, 0.7f) : mix(s.base, Color{0x0a, 0x18, 0x1c, 255}, 0.7f);
    const float step = row == 0 ? 70.0f : 110.0f, reach = row == 0 ? 0.45f * h : 0.3f * h;
    for (float x = -w - step; x < w + step; x += step) {
      const auto key = static_cast<std::uint32_t>(std::lround(x * 3 + 1000 * row));
      const float len = reach * (0.35f + 0.65f * hash01(key, 83)), half = step * (0.3f + 0.2f * hash01(key, 84));
      const float cx = x + step * 0.3f * hash01(key, 85);
      c.fillLinear(std::vector<Vec2>{{cx - half, h + 2}, {cx + half, h + 2}, {cx + 0.1f * half, h - len}}, {0, h}, rock, {0, h - len},
                   mix(rock, mid, 0.3f));
      const float up = 1.7f * reach * (0.35f + 0.65f * hash01(key, 86));
      c.fillLinear(std::vector<Vec2>{{cx - half * 1.2f, -h - 2}, {cx - 0.1f * half, -h + up}, {cx + half * 1.2f, -h - 2}}, {0, -h + up},
                   mix(rock, mid, 0.2f), {0, -h}, rock);
    }
  }
  // Crystal clusters on the far floor: three spikes each, lit from within.
  for (std::uint32_t k = 0; k < 6; ++k) {
    const Vec2 base{-w + 2 * w * hash01(k, 87), -0.4f * h + 0.25f * h * hash01(k, 88)};
    const float size = 18 + 22 * hash01(k, 89);
    c.glow(base + Vec2{0, size}, {2.5f * size, 2 * size}, withAlpha(mint, 0.16f));
    for (int i = -1; i <= 1; ++i) {
      const float tall = size * (i == 0 ? 2.2f : 1.4f), lean = 0.35f * size * static_cast<float>(i);
      c.fillLinear(std::vector<Vec2>{base + Vec2{0.5f * size * static_cast<float>(i) - 0.3f * size, 0},
                                     base + Vec2{0.5f * size * static_cast<float>(i) + 0.3f * size, 0},
                                     base + Vec2{lean + 0.5f * size * static_cast<float>(i), tall}},
                   base, withAlpha(mix(mint, palette::black, 0.4f), 0.85f), base + Vec2{0, tall}, withAlpha(mix(mint, palette::white, 0.3f), 0.85f));
    }
  }
  stars(c, s, 30, -1, 0.35f, mint, 91);
}

// The forge: smoke-dark above, a red glow low down from a volcano's crater, its lava streaks,
// smoke drifting from it and ash in the air.
void drawForgeSky(PictureCanvas& c, const Sky& s) {
  const float w = s.w, h = s.h;
  const Color top = mix(s.base, Color{0x1a, 0x0a, 0x0c, 255}, 0.5f), bottom = mix(s.base, Color{0x8a, 0x30, 0x18, 255}, 0.6f);
  fillSky(c, s, top, bottom);
  const Color ember{0xff, 0x7a, 0x30, 255};
  // Smoke: dark soft clouds in a slanting column over the crater.
  const Vec2 crater{0.3f * w, 0.2f * h};
  for (std::uint32_t k = 0; k < 9; ++k) {
    const float q = static_cast<float>(k) / 8;
    const Vec2 p{crater.x + 0.5f * w * q * q + 30 * (hash01(k, 101) - 0.5f), crater.y + 40 + 1.1f * h * q};
    c.glow(p, {70 + 150 * q, 50 + 90 * q}, withAlpha(Color{0x10, 0x08, 0x0a, 255}, 0.5f - 0.25f * q));
  }
  c.glow(crater, {0.5f * h, 0.35f * h}, withAlpha(ember, 0.3f));
  // The volcano, far away, and nearer broken ridges.
  const Color far = mix(s.base, Color{0x3a, 0x16, 0x14, 255}, 0.7f);
  std::vector<Vec2> cone{{crater.x - 0.9f * h, -h}, {crater.x - 0.09f * h, crater.y}, {crater.x + 0.09f * h, crater.y}, {crater.x + 1.0f * h, -h}};
  c.fillLinear(cone, {0, crater.y}, mix(far, ember, 0.25f), {0, -h}, far);
  for (int k = 0; k < 3; ++k) {
    const float dx = 0.05f * h * static_cast<float>(k - 1);
    const Vec2 pts[4] = {{crater.x + dx, crater.y},
                         {crater.x + 2.4f * dx - 6, crater.y - 0.12f * h},
                         {crater.x + 3.5f * dx, crater.y - 0.24f * h},
                         {crater.x + 4.2f * dx + 4, crater.y - 0.34f * h}};
    c.stroke(pts, 3 - static_cast<float>(k % 2), withAlpha(ember, 0.28f));
  }
  const Color near = mix(s.base, Color{0x1c, 0x0c, 0x0e, 255}, 0.7f);
  fillRow(c, s, 24, near, mix(near, bottom, 0.2f), 0.95f * h,
          [&](float x) { return 0.82f * h + 0.1f * h * noise1(x / 120 + 2, 111) + 0.04f * h * std::fabs(noise1(x / 30, 112)); });
  stars(c, s, 40, -0.5f, 0.5f, Color{0xff, 0xa0, 0x60, 255}, 121);
}

// The sky behind the level in its world's look (the camera's scenery), drawn in reference pixels
// over the whole view, once (it does not move).
void drawBackground(PictureCanvas& c, const PictureFrame& f) {
  const Sky s{f.size.x / 2, f.size.y / 2, Color{f.color.r, f.color.g, f.color.b, 255}};
  const Look& l = lookOf(f.scenery);
  if (&l == &kCanyon) drawCanyonSky(c, s);
  else if (&l == &kCavern) drawCavernSky(c, s);
  else if (&l == &kForge) drawForgeSky(c, s);
  else drawHillsSky(c, s);
}

}  // namespace

void registerWorldPictures(platform::Pictures& pictures) {
  using platform::Pictures;
  // The drawing functions are local to this file, so these names are how other code reaches them.
  pictures.add(std::string(Pictures::kTerrain), drawTerrain);
  pictures.add(std::string(Pictures::kBackground), drawBackground);
}

}  // namespace art
