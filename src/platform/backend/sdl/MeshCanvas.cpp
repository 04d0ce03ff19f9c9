// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/MeshCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backend/sdl/Painter.h"

namespace platform::sdl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](unsigned char x, unsigned char y) {
    return static_cast<unsigned char>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The colour of a linear gradient at p.
Color gradientAt(Vec2 p, Vec2 a, Color ca, Vec2 b, Color cb) {
  const Vec2 d = b - a;
  const float len2 = dot(d, d);
  // The share of the way from a to b at which p projects; when both ends coincide the colour is
  // ca, which avoids a division by zero.
  return len2 > 0 ? mix(ca, cb, dot(p - a, d) / len2) : ca;
}

// Twice the area, positive for a ring that runs counter-clockwise with y up: the unit square
// (0,0), (1,0), (1,1), (0,1) gives 2. Callers read the winding from the sign.
float signedArea2(std::span<const Vec2> pts) {
  float s = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) s += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
  return s;
}

// Outward offset at corner i of a closed ring for edges with outward unit normals n1 (before) and
// n2 (after), at most a few times as long as a plain normal at sharp corners.
Vec2 miter(Vec2 n1, Vec2 n2) { return (n1 + n2) * (1.0f / std::max(1.0f + dot(n1, n2), 0.3f)); }

}  // namespace

// Cuts the rings into horizontal slabs at every vertex height and fills between pairs of edges in
// each, so holes come out by the even-odd rule whatever the winding. A square from 0 to 4 with a
// hole from 1 to 3 has edges at x = 0, 1, 3, 4 in its middle slab, which fills 0 to 1 and 3 to 4.
// Edges must not cross each other, as a crossing is not a slab boundary.
std::vector<Vec2> slabTriangles(std::span<const std::vector<Vec2>> rings) {
  struct Edge {
    Vec2 lo, hi;  // lo.y < hi.y
  };
  std::vector<Edge> edges;
  std::vector<float> ys;
  for (const auto& ring : rings) {
    const std::size_t n = ring.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = ring[i], b = ring[(i + 1) % n];
      ys.push_back(a.y);
      // A level edge only bounds a slab; kept as an edge it would divide by zero in xAt().
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
    }
  }
  std::vector<Vec2> out;
  if (edges.empty()) return out;
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  struct Cross {
    float x0, x1, xm;
  };
  std::vector<Cross> crossings;
  for (std::size_t s = 0; s + 1 < ys.size(); ++s) {
    const float y0 = ys[s], y1 = ys[s + 1], ym = 0.5f * (y0 + y1);
    crossings.clear();
    for (const Edge& e : edges) {
      // Heights are copies of the vertices' own, so exact comparison works: an edge spans the
      // whole slab or lies outside it.
      if (e.lo.y > y0 || e.hi.y < y1) continue;
      auto xAt = [&](float y) { return e.lo.x + (e.hi.x - e.lo.x) * (y - e.lo.y) / (e.hi.y - e.lo.y); };
      crossings.push_back({xAt(y0), xAt(y1), xAt(ym)});
    }
    // Sorted at mid-height because two edges may meet at the slab's top or bottom and tie there.
    std::sort(crossings.begin(), crossings.end(), [](const Cross& a, const Cross& b) { return a.xm < b.xm; });
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const Cross l = crossings[k], r = crossings[k + 1];
      if (r.x0 > l.x0) out.insert(out.end(), {{l.x0, y0}, {r.x0, y0}, {r.x1, y1}});
      if (r.x1 > l.x1) out.insert(out.end(), {{l.x0, y0}, {r.x1, y1}, {l.x1, y1}});
    }
  }
  return out;
}

int MeshCanvas::addVertex(Vec2 p, Color c, float alpha) {
  const Vec2 o = transform().apply(p);
  vertices_.push_back(SDL_Vertex{SDL_FPoint{o.x, o.y}, toSdl(c, alpha * opacity()), SDL_FPoint{0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

void MeshCanvas::addTriangle(int a, int b, int c) {
  // Triangles with next to no area are drawn as stray lines by the software rasteriser.
  const SDL_FPoint p = vertices_[static_cast<std::size_t>(a)].position, q = vertices_[static_cast<std::size_t>(b)].position,
                   r = vertices_[static_cast<std::size_t>(c)].position;
  // This is twice the area after the transform. Skipping leaves the vertices in place, so indices
  // worked out by the caller stay right.
  if (std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) < 1e-3f) return;
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Adds the ring again as pairs, a solid vertex and a clear one a pixel outward, and joins
// neighbouring pairs with two triangles. At least one colour is needed; the last one serves the
// points beyond the list's end.
void MeshCanvas::feather(std::span<const Vec2> ring, std::span<const Color> colors, bool solidOnLeft) {
  const std::size_t n = ring.size();
  const float ppu = pixelsPerUnit();
  if (n < 3 || ppu <= 0) return;
  const float px = 1.0f / ppu;
  std::vector<Vec2>& normals = featherNormals_;
  normals.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = ring[(i + 1) % n] - ring[i];
    const float len = d.length();
    // For an edge along (1, 0) with the solid on its left, the outward normal is (0, -1). An edge
    // of no length gets a zero normal.
    normals[i] = len > 0 ? (solidOnLeft ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}) * (1.0f / len) : Vec2{};
  }
  const int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Color c = colors[std::min(i, colors.size() - 1)];
    addVertex(ring[i], c);
    // At a square corner with normals (1, 0) and (0, 1) the miter is (1, 1), which moves both
    // edges out by exactly one pixel.
    addVertex(ring[i] + miter(normals[(i + n - 1) % n], normals[i]) * px, c, 0);
  }
  const int ni = static_cast<int>(n);
  for (int i = 0; i < ni; ++i) {
    const int j = (i + 1) % ni;
    const int a = first + 2 * i, oa = a + 1, b = first + 2 * j, ob = b + 1;
    addTriangle(a, b, ob);
    addTriangle(a, ob, oa);
  }
}

void MeshCanvas::polygon(std::span<const Vec2> in, std::span<const Color> inColors) {
  const float ppu = pixelsPerUnit();
  if (in.size() < 3 || ppu <= 0) return;
  // Points closer than a hundredth of a pixel to the previous one add nothing.
  const float close = 0.01f / ppu;
  std::vector<Vec2>& pts = polygonPoints_;
  std::vector<Color>& colors = polygonColors_;
  pts.clear();
  colors.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (!pts.empty() && (in[i] - pts.back()).length() <= close) continue;
    pts.push_back(in[i]);
    colors.push_back(inColors[std::min(i, inColors.size() - 1)]);
  }
  while (pts.size() > 1 && (pts.back() - pts.front()).length() <= close) pts.pop_back(), colors.pop_back();
  if (pts.size() < 3) return;
  const float area = signedArea2(pts);
  if (std::fabs(area) * ppu * ppu < 0.1f) return;

  const int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < pts.size(); ++i) addVertex(pts[i], colors[i]);
  const int n = static_cast<int>(pts.size());
  // A fan could spill outside a concave outline, so that goes through triangulate().
  if (isConvex(pts)) {
    // A fan around the mean point is better shaped than one around a corner.
    Vec2 centre;
    float r = 0, g = 0, b = 0, a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      centre = centre + pts[i];
      r += colors[i].r, g += colors[i].g, b += colors[i].b, a += colors[i].a;
    }
    const float k = 1.0f / static_cast<float>(n);
    auto ch = [k](float v) { return static_cast<unsigned char>(std::lround(v * k)); };
    const int mid = addVertex(centre * k, Color{ch(r), ch(g), ch(b), ch(a)});
    for (int i = 0; i < n; ++i) addTriangle(mid, first + i, first + (i + 1) % n);
  } else {
    const std::vector<int> tris = triangulate(pts);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) addTriangle(first + tris[i], first + tris[i + 1], first + tris[i + 2]);
  }
  // A positive area means counter-clockwise, with the inside on the left.
  feather(pts, colors, area > 0);
}

void MeshCanvas::fill(std::span<const Vec2> outline, Color color) {
  const Color one[1] = {color};
  polygon(outline, one);
}

// The gradient is sampled at the outline's points and blended between them, so a or b lying
// between two points leaves no bend in the colour there.
void MeshCanvas::fillLinear(std::span<const Vec2> outline, Vec2 a, Color colorA, Vec2 b, Color colorB) {
  std::vector<Color>& colors = linearColors_;
  colors.clear();
  for (Vec2 p : outline) colors.push_back(gradientAt(p, a, colorA, b, colorB));
  polygon(outline, colors);
}

// The first ring is the outline and the others are holes, in either winding. For a
// counter-clockwise hole the feather call below gets false, so its rim fades into the hole and not
// over the fill.
void MeshCanvas::fillWithHoles(std::span<const std::vector<Vec2>> rings, Vec2 a, Color colorA, Vec2 b, Color colorB) {
  if (rings.empty()) return;
  const std::vector<Vec2> tris = slabTriangles(rings);
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int v0 = addVertex(tris[i], gradientAt(tris[i], a, colorA, b, colorB));
    const int v1 = addVertex(tris[i + 1], gradientAt(tris[i + 1], a, colorA, b, colorB));
    const int v2 = addVertex(tris[i + 2], gradientAt(tris[i + 2], a, colorA, b, colorB));
    addTriangle(v0, v1, v2);
  }
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const auto& ring = rings[k];
    if (ring.size() < 3) continue;
    std::vector<Color>& colors = linearColors_;
    colors.clear();
    for (Vec2 p : ring) colors.push_back(gradientAt(p, a, colorA, b, colorB));
    // The outline is filled inside, a hole outside.
    feather(ring, colors, (signedArea2(ring) > 0) == (k == 0));
  }
}

void MeshCanvas::mesh(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles) {
  if (points.empty() || colors.empty()) return;
  const int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) addVertex(points[i], colors[std::min(i, colors.size() - 1)]);
  const int n = static_cast<int>(points.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // addTriangle() reads the vertices without a range check, so a triangle with a bad index is
    // dropped here.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    addTriangle(first + a, first + b, first + c);
  }
}

void MeshCanvas::ellipse(Vec2 c, Vec2 radii, Color inner, Color outer) {
  const float rpx = std::max(std::fabs(radii.x), std::fabs(radii.y)) * pixelsPerUnit();
  if (rpx < 0.3f) return;
  // About one segment for each pixel of radius: 50 pixels give 50, and 100 are held to 80.
  const int segments = std::clamp(static_cast<int>(rpx), 16, 80);
  std::vector<Vec2>& rim = rim_;
  rim.resize(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    rim[static_cast<std::size_t>(i)] = {c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)};
  }
  const int mid = addVertex(c, inner);
  const int first = static_cast<int>(vertices_.size());
  for (Vec2 p : rim) addVertex(p, outer);
  for (int i = 0; i < segments; ++i) addTriangle(mid, first + i, first + (i + 1) % segments);
  const Color one[1] = {outer};
  feather(rim, one, true);
}

void MeshCanvas::glow(Vec2 c, Vec2 radii, Color color) {
  const float rpx = std::max(std::fabs(radii.x), std::fabs(radii.y)) * pixelsPerUnit();
  if (rpx < 0.5f || color.a == 0) return;
  // Coarser than ellipse(), as the rim is invisible: a radius of 110 pixels gives 38 segments.
  const int segments = std::clamp(static_cast<int>(rpx * 0.35f), 16, 48);
  constexpr int kRings = 8;
  const int mid = addVertex(c, color);
  const int first = static_cast<int>(vertices_.size());
  for (int k = 1; k <= kRings; ++k) {
    // Halfway out the alpha is 0.5 and at the rim it is 0, so no feather is needed.
    const float t = static_cast<float>(k) / kRings;
    // Falls off smoothly to nothing at the rim (1 - smoothstep): no visible edge.
    const float alpha = 1 - t * t * (3 - 2 * t);
    for (int i = 0; i < segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      addVertex({c.x + radii.x * t * std::cos(a), c.y + radii.y * t * std::sin(a)}, color, alpha);
    }
  }
  for (int i = 0; i < segments; ++i) addTriangle(mid, first + i, first + (i + 1) % segments);
  for (int k = 0; k + 1 < kRings; ++k)
    for (int i = 0; i < segments; ++i) {
      const int j = (i + 1) % segments;
      const int a = first + k * segments + i, b = first + k * segments + j, oa = a + segments, ob = b + segments;
      addTriangle(a, b, ob);
      addTriangle(a, ob, oa);
    }
}

void MeshCanvas::roundedRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom) {
  const float w = max.x - min.x, h = max.y - min.y;
  if (w <= 0 || h <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const int steps = std::clamp(static_cast<int>(radius * pixelsPerUnit() / 3), 2, 12);
  std::vector<Vec2>& outline = roundedOutline_;
  outline.clear();
  if (radius * pixelsPerUnit() < 0.5f) {
    outline.insert(outline.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
  } else {
    const Vec2 centres[4] = {
        {max.x - radius, min.y + radius}, {max.x - radius, max.y - radius}, {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
    // When the radius is half a side, neighbouring arcs share a point; polygon() drops the repeat.
    for (int corner = 0; corner < 4; ++corner) {
      // Counter-clockwise from the bottom-right corner (y up).
      const float start = kPi * (-0.5f + 0.5f * static_cast<float>(corner));
      for (int s = 0; s <= steps; ++s) {
        const float a = start + 0.5f * kPi * static_cast<float>(s) / static_cast<float>(steps);
        outline.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
      }
    }
  }
  fillLinear(outline, {min.x, max.y}, top, {min.x, min.y}, bottom);
}

// Each point becomes a row of four vertices across the line: clear, solid, solid, clear.
void MeshCanvas::stroke(std::span<const Vec2> in, float width, Color color, bool closed) {
  const float ppu = pixelsPerUnit();
  if (in.size() < 2 || ppu <= 0 || color.a == 0) return;
  std::vector<Vec2>& pts = strokePoints_;
  pts.clear();
  for (Vec2 p : in)
    if (pts.empty() || (p - pts.back()).length() * ppu > 0.01f) pts.push_back(p);
  if (closed)
    while (pts.size() > 2 && (pts.back() - pts.front()).length() * ppu <= 0.01f) pts.pop_back();
  if (pts.size() < 2) return;
  // Two points cannot enclose anything; closing them would lay the same line down twice.
  if (pts.size() < 3) closed = false;
  const std::size_t n = pts.size();
  const float px = 1.0f / ppu;
  // Thinner than a pixel: drawn one pixel wide and fainter.
  const float widthPx = width * ppu;
  const float alpha = std::clamp(widthPx, 0.0f, 1.0f);
  // The fade is one pixel wide and centred on the true edge: at one pixel per unit, width 4 gives
  // core 1.5 and edge 2.5. Width 0.5 gives core 0, edge 1 and alpha 0.5.
  const float core = std::max(width / 2 - 0.5f * px, 0.0f), edge = std::max(width / 2, 0.5f * px) + 0.5f * px;

  const std::size_t segs = closed ? n : n - 1;
  std::vector<Vec2>& normals = strokeNormals_;
  normals.resize(segs);
  for (std::size_t i = 0; i < segs; ++i) {
    const Vec2 d = pts[(i + 1) % n] - pts[i];
    const float len = d.length();
    normals[i] = len > 0 ? Vec2{-d.y, d.x} * (1.0f / len) : Vec2{};
  }
  const int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Open ends use their one segment's normal, so they are cut square.
    Vec2 m;
    if (closed) m = miter(normals[(i + segs - 1) % segs], normals[i]);
    else if (i == 0) m = normals[0];
    else if (i == n - 1) m = normals[segs - 1];
    else m = miter(normals[i - 1], normals[i]);
    addVertex(pts[i] + m * edge, color, 0);
    addVertex(pts[i] + m * core, color, alpha);
    addVertex(pts[i] - m * core, color, alpha);
    addVertex(pts[i] - m * edge, color, 0);
  }
  for (std::size_t i = 0; i < segs; ++i) {
    // Three strips join the rows: fade, core, fade. A closed line wraps its last segment round to
    // point 0.
    const int a = first + 4 * static_cast<int>(i), b = first + 4 * static_cast<int>((i + 1) % n);
    for (int k = 0; k < 3; ++k) {
      addTriangle(a + k, b + k, b + k + 1);
      addTriangle(a + k, b + k + 1, a + k + 1);
    }
  }
}

long MeshCanvas::flush(SDL_Renderer* renderer) {
  const long triangles = static_cast<long>(indices_.size() / 3);
  if (!indices_.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
  clear();
  return triangles;
}

// Both lists go together, since the indices point into the vertices.
void MeshCanvas::clear() {
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform::sdl
