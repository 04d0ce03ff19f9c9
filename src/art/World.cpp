// The ground (stone with pebbles, moss and grass on top, shadow under overhangs) and the sky behind
// the level.
#include <algorithm>
#include <cmath>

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

// The fraction runs from 0 at top to 1 at bottom; a flat range uses 0 instead of dividing by zero.
Color stoneAt(float y, float top, float bottom) {
  return mix(palette::stoneTop, palette::stoneBottom, top > bottom ? (top - y) / (top - bottom) : 0);
}

// Pebbles set in the stone on a fixed grid (the same every time), away from the edges.
template <class Inside>
void drawPebbles(PictureCanvas& c, Vec2 lo, Vec2 hi, float top, float bottom, const std::vector<Edge>& edges, Inside&& inside) {
  constexpr float kCell = 0.62f;
  const int i0 = static_cast<int>(std::floor(lo.x / kCell)), i1 = static_cast<int>(std::ceil(hi.x / kCell));
  const int j0 = static_cast<int>(std::floor(lo.y / kCell)), j1 = static_cast<int>(std::ceil(hi.y / kCell));
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      // The cell's indices alone make the key, so a pebble keeps its place and shape on every
      // draw. The unsigned casts let negative indices wrap in a defined way.
      const auto key = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
      if (hash01(key, 1) < 0.5f) continue;
      const Vec2 p{(static_cast<float>(i) + 0.2f + 0.6f * hash01(key, 2)) * kCell, (static_cast<float>(j) + 0.2f + 0.6f * hash01(key, 3)) * kCell};
      const float r = kCell * (0.2f + 0.16f * hash01(key, 4));
      // The distance test below is the same on both sides of an edge, so it can't replace this
      // one.
      if (!inside(p)) continue;
      bool clear = true;
      // With hashes from 0 to 1, a corner lies at most 1.25 * 1.08 * r = 1.35r from the centre.
      // For the largest r, about 0.223, that is 0.30 against a required clearance of 0.38, so
      // pebbles stay off the edges.
      for (const Edge& e : edges)
        if (distanceToSegment(p, e.a, e.b) < r + 0.16f) {
          clear = false;
          break;
        }
      if (!clear) continue;
      std::vector<Vec2> pebble;
      for (int k = 0; k < 7; ++k) {
        // The turn is shared by all seven corners, which keeps them in order around the centre;
        // only the radius varies by corner.
        const float a = 2 * kPi * static_cast<float>(k) / 7 + hash01(key, 5);
        const float rr = r * (0.78f + 0.3f * hash01(key + static_cast<std::uint32_t>(k), 6));
        pebble.push_back({p.x + 1.25f * rr * std::cos(a), p.y + 0.85f * rr * std::sin(a)});
      }
      // Set into the stone: a dark rim below, a face a little lighter than the stone around.
      std::vector<Vec2> shadow;
      for (Vec2 q : pebble) shadow.push_back({q.x + 0.015f, q.y - 0.03f});
      c.fill(shadow, withAlpha(palette::black, 0.2f));
      const Color base = stoneAt(p.y, top, bottom);
      const Color face = mix(base, palette::white, 0.03f + 0.06f * hash01(key, 7));
      c.fillLinear(pebble, {p.x, p.y + r}, mix(face, palette::white, 0.06f), {p.x, p.y - r}, mix(face, palette::black, 0.06f));
    }
}

// Moss along a surface that faces up: a scalloped green band hanging into the stone, a light lip
// and tufts of grass.
void drawMoss(PictureCanvas& c, const Edge& e, std::uint32_t seed) {
  const Vec2 d = (e.b - e.a) * (1.0f / e.length), in = -e.normal;
  const int steps = std::max(2, static_cast<int>(e.length / 0.11f));
  std::vector<Vec2> band;
  // The outline goes out along the raised surface and comes back along the scalloped underside,
  // making one closed ring.
  for (int s = 0; s <= steps; ++s) band.push_back(e.a + (e.b - e.a) * (static_cast<float>(s) / static_cast<float>(steps)) + e.normal * 0.012f);
  for (int s = steps; s >= 0; --s) {
    const Vec2 p = e.a + (e.b - e.a) * (static_cast<float>(s) / static_cast<float>(steps));
    // Depth depends on position, not on the step number, so two edges meeting at a corner have the
    // same depth there.
    const float depth = 0.1f + 0.07f * (0.5f + 0.5f * noise1((p.x + p.y) * 6.5f, seed));
    band.push_back(p + in * depth);
  }
  c.fillLinear(band, e.a, palette::moss, e.a + in * 0.17f, palette::mossDeep);
  c.line(e.a + e.normal * 0.01f, e.b + e.normal * 0.01f, 0.035f, palette::mossLight);
  // An edge of length 0.5 has room for 5 blades, centred from 0.0425 to 0.3825 along it; one
  // shorter than 0.085 gets none.
  const int blades = static_cast<int>(e.length / 0.085f);
  for (int k = 0; k < blades; ++k) {
    const Vec2 p = e.a + d * ((static_cast<float>(k) + 0.5f) * 0.085f);
    const auto key = static_cast<std::uint32_t>(std::lround(p.x * 97 + p.y * 131));
    if (hash01(key, seed) < 0.45f) continue;
    const float tall = 0.05f + 0.08f * hash01(key, seed + 1), lean = (hash01(key, seed + 2) - 0.5f) * 0.06f;
    c.fill({p - d * 0.028f, p + d * 0.028f, p + e.normal * tall + d * lean}, hash01(key, seed + 3) < 0.5f ? palette::mossLight : palette::moss);
  }
}

// A soft dark band inside the stone along an edge (under an overhang, or a wall in shade).
void drawShade(PictureCanvas& c, const Edge& e, float depth, float alpha) {
  // The two far corners are fully transparent, so the shade fades out at this depth.
  const Vec2 in = -e.normal * depth;
  const Vec2 pts[4] = {e.a, e.b, e.b + in, e.a + in};
  const Color cols[4] = {withAlpha(palette::black, alpha), withAlpha(palette::black, alpha), withAlpha(palette::black, 0),
                         withAlpha(palette::black, 0)};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  c.mesh(pts, cols, tris);
}

// Runs in two passes so that moss lies over the shade and lines of neighbouring walls at shared
// corners.
void drawEdges(PictureCanvas& c, const std::vector<Edge>& edges, std::uint32_t seed) {
  for (const Edge& e : edges) {
    // A slope of 45 degrees has normal.y of about 0.71 and gets moss; one of 60 degrees has 0.5
    // and is drawn as a wall.
    if (e.normal.y > 0.55f) continue;
    if (e.normal.y < -0.55f) {
      drawShade(c, e, 0.32f, 0.4f);
      c.line(e.a, e.b, 0.03f, withAlpha(palette::ink, 0.6f));
    } else {
      // Walls: the side facing the light (left) lighter, the other in shade.
      drawShade(c, e, 0.2f, e.normal.x < 0 ? 0.08f : 0.22f);
      c.line(e.a, e.b, 0.03f, e.normal.x < 0 ? Color{0x6e, 0x7a, 0xb0, 200} : Color{0x1e, 0x22, 0x3e, 200});
    }
  }
  for (const Edge& e : edges)
    if (e.normal.y > 0.55f) drawMoss(c, e, seed);
}

void drawTerrain(PictureCanvas& c, const PictureFrame& f) {
  for (const Region& r : f.regions) {
    if (r.outline.size() < 3) continue;
    std::vector<std::vector<Vec2>> rings{r.outline};
    rings.insert(rings.end(), r.holes.begin(), r.holes.end());
    Vec2 lo = r.outline[0], hi = lo;
    for (Vec2 p : r.outline) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Uses the same colours and height range as stoneAt, so pebble colours follow the stone around
    // them.
    c.fillWithHoles(rings, {0, hi.y}, palette::stoneTop, {0, lo.y}, palette::stoneBottom);
    std::vector<Edge> edges;
    // Holes must run the opposite way round to the outline, or their normals would point into the
    // stone.
    for (const auto& ring : rings) ringEdges(ring, true, edges);
    drawPebbles(c, lo, hi, hi.y, lo.y, edges, [&](Vec2 p) { return insideRings(p, r); });
    drawEdges(c, edges, f.seed);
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
      // Only edges facing upwards carry a column of ground; vertical steps and overhangs add none.
      if (e.normal.y <= 0) continue;
      // Index of this column's first corner; the triangles below count from it.
      const int k = static_cast<int>(pts.size());
      pts.insert(pts.end(), {e.a, e.b, {e.b.x, floor}, {e.a.x, floor}});
      // Colour falls over 12 units from the chain's highest point: a surface 3 units below it
      // starts a quarter of the way to stoneBottom.
      cols.insert(cols.end(), {stoneAt(e.a.y, top, top - 12), stoneAt(e.b.y, top, top - 12), palette::stoneBottom, palette::stoneBottom});
      tris.insert(tris.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    c.mesh(pts, cols, tris);
    // Accepts points up to 8 units under an upward-facing edge, which matches the low - 8 limit
    // passed to drawPebbles.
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
    drawPebbles(c, {left, low - 8}, {right, top}, top, top - 12, edges, below);
    drawEdges(c, edges, f.seed);
  }
}

// The sky: a soft vertical gradient, faint stars, a pale moon and two rows of far hills. Drawn in
// reference pixels over the whole view, once (it does not move).
void drawBackground(PictureCanvas& c, const PictureFrame& f) {
  // Half sizes, with the origin in the middle of the view and y upwards. A 1920 by 1080 view gives
  // w = 960 and h = 540, and a moon of radius 40.5.
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color base{f.color.r, f.color.g, f.color.b, 255};
  const Color top = mix(base, Color{0x35, 0x45, 0x86, 255}, 0.5f), bottom = mix(base, Color{0x0c, 0x10, 0x24, 255}, 0.55f);
  c.fillLinear(std::vector<Vec2>{{-w, -h}, {w, -h}, {w, h}, {-w, h}}, {0, h}, top, {0, -h}, bottom);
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
    // Stars may start a little below the middle; the hills are drawn later and cover those behind
    // them.
    const Vec2 p{-w + 2 * w * hash01(k, 31), -0.1f * h + 1.1f * h * hash01(k, 32)};
    const float tw = 0.6f + 0.4f * hash01(k, 34);
    c.circle(p, 1.0f + 1.3f * hash01(k, 35), withAlpha(palette::white, (0.18f + 0.35f * hash01(k, 36)) * tw));
  }
  struct Hills {
    float height, swing, scale;
    Color color;
    std::uint32_t seed;
  } rows[2] = {{0.5f * h, 0.16f * h, 260, mix(base, Color{0x2e, 0x3c, 0x74, 255}, 0.55f), 51},
               {0.22f * h, 0.12f * h, 170, mix(base, Color{0x10, 0x14, 0x2e, 255}, 0.45f), 52}};
  // The taller far row comes first so that the lower near row overlaps it.
  for (const Hills& row : rows) {
    std::vector<Vec2> hill{{w, -h}};
    // The extra 1 in the limit keeps a last sample that rounding puts just past the left edge.
    for (float x = w; x >= -w - 1; x -= 32) hill.push_back({x, -h + row.height + row.swing * noise1(x / row.scale + 3, row.seed)});
    hill.push_back({-w, -h});
    std::reverse(hill.begin(), hill.end());
    c.fillLinear(hill, {0, -h + row.height}, row.color, {0, -h}, mix(row.color, bottom, 0.5f));
  }
}

}  // namespace

void registerWorldPictures(platform::Pictures& pictures) {
  using platform::Pictures;
  // The drawing functions are local to this file, so these names are how other code reaches them.
  pictures.add(std::string(Pictures::kTerrain), drawTerrain);
  pictures.add(std::string(Pictures::kBackground), drawBackground);
}

}  // namespace art
