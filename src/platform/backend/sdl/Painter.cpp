// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace platform::sdl {

namespace {

float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Inclusive of the edges, so an ear with another corner lying on its side is refused.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) { return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps; }

// Adds the points to `out` without consecutive repeats (nor a last point repeating the first).
void withoutRepeats(const std::vector<Vec2>& in, std::vector<Vec2>& out) {
  for (const Vec2& p : in)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  while (out.size() > 1 && out.back() == out.front()) out.pop_back();
}

// An outline in output pixels without points that add nothing: ones within a hundredth of a pixel
// of the previous one, and ones on the straight line through their neighbours. Fans over such
// points make needle triangles that the software rasteriser draws as stray lines.
void withoutNeedles(const std::vector<Vec2>& in, std::vector<Vec2>& pts) {
  pts.clear();
  for (const Vec2& p : in)
    if (pts.empty() || (p - pts.back()).length() > 0.01f) pts.push_back(p);
  while (pts.size() > 1 && (pts.back() - pts.front()).length() <= 0.01f) pts.pop_back();
  bool changed = true;
  while (changed && pts.size() > 3) {
    changed = false;
    for (std::size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
      const Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      const float len = (c - a).length();
      // Distance of b from the line a-c, under a thousandth of a pixel: b is on it.
      if (len > 0 && std::fabs(cross(a, b, c)) / len < 1e-3f) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
}

SDL_Vertex vertex(Vec2 p, SDL_Color c) { return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}}; }

}  // namespace

float doubleSignedArea(const std::vector<Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

bool isConvex(const std::vector<Vec2>& in) {
  // Asked of every shape drawn: the working copy keeps its room from call to call.
  thread_local std::vector<Vec2> poly;
  poly.clear();
  withoutRepeats(in, poly);
  const std::size_t n = poly.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}

std::vector<int> triangulate(const std::vector<Vec2>& poly) {
  std::vector<int> out;
  const int n = static_cast<int>(poly.size());
  if (n < 3) return out;

  // Remaining corners, made counter-clockwise (y-up sense) so ears have a positive turn.
  std::vector<int> idx;
  for (int i = 0; i < n; ++i)
    if (idx.empty() || !(poly[static_cast<std::size_t>(idx.back())] == poly[static_cast<std::size_t>(i)])) idx.push_back(i);
  while (idx.size() > 1 && poly[static_cast<std::size_t>(idx.back())] == poly[static_cast<std::size_t>(idx.front())]) idx.pop_back();
  if (doubleSignedArea(poly) < 0) std::reverse(idx.begin(), idx.end());

  float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
  for (const Vec2& p : poly) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const float eps = 1e-7f * ((maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY));
  auto at = [&](int i) { return poly[static_cast<std::size_t>(i)]; };

  std::size_t i = 0, misses = 0;
  while (idx.size() > 3) {
    const std::size_t m = idx.size();
    i %= m;
    const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
    bool ear = cross(at(a), at(b), at(c)) > eps;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const int q = idx[k];
      if (q == a || q == b || q == c) continue;
      const Vec2 p = at(q);
      if (p == at(a) || p == at(b) || p == at(c)) continue;
      if (inTriangle(p, at(a), at(b), at(c), eps)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
      continue;
    }
    if (++misses <= m) {
      ++i;
      continue;
    }
    // No ear in a whole round: drop a straight corner if there is one, else close with a fan.
    bool dropped = false;
    for (std::size_t k = 0; k < m && !dropped; ++k) {
      if (std::fabs(cross(at(idx[(k + m - 1) % m]), at(idx[k]), at(idx[(k + 1) % m]))) <= eps) {
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
        dropped = true;
      }
    }
    if (!dropped) {
      for (std::size_t k = 1; k + 1 < m; ++k) out.insert(out.end(), {idx[0], idx[k], idx[k + 1]});
      return out;
    }
    misses = 0;
  }
  if (idx.size() == 3 && cross(at(idx[0]), at(idx[1]), at(idx[2])) > eps) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

std::vector<Vec2> roundedRectOutline(Rect r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const int steps = std::clamp(static_cast<int>(radius / 2), 3, 12);
  const Vec2 centres[4] = {
      {r.x + radius, r.y + radius}, {r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius}, {r.x + radius, r.y + r.h - radius}};
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(4 * (steps + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    // Corners in screen order: top-left from 180°, then top-right, bottom-right, bottom-left.
    const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
    for (int s = 0; s <= steps; ++s) {
      const float a = start + 0.5f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(steps);
      out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return out;
}

std::vector<Vec2> ellipseOutline(Vec2 c, Vec2 radii, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
  }
  return out;
}

SDL_Color toSdl(Color c, float alpha) {
  const float a = std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f);
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

Color shade(Color c, float factor) {
  auto f = [&](unsigned char v) { return static_cast<unsigned char>(std::clamp(std::lround(static_cast<float>(v) * factor), 0L, 255L)); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) { SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND); }

void Painter::submit(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (fingerprint_) {
    fingerprint_->addBytes(vertices, static_cast<std::size_t>(vertexCount) * sizeof(SDL_Vertex));
    fingerprint_->addBytes(indices, static_cast<std::size_t>(indexCount) * sizeof(int));
  }
  if (batch_) {
    batch_->add(nullptr, vertices, vertexCount, indices, indexCount);
    return;
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices, vertexCount, indices, indexCount);
  submitted_ += indexCount / 3;
}

void Painter::fillConvex(const std::vector<Vec2>& in, Color color) {
  std::vector<Vec2>& pts = points_;
  withoutNeedles(in, pts);
  const std::size_t n = pts.size();
  if (n < 3 || color.a == 0) return;
  const float area = doubleSignedArea(pts);
  if (std::fabs(area) < 1e-4f) return;
  const float sign = area > 0 ? 1.0f : -1.0f;

  // Outward normal of each edge i (from point i to i + 1).
  std::vector<Vec2>& normals = normals_;
  normals.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = pts[(i + 1) % n] - pts[i];
    const float len = d.length();
    normals[i] = len > 0 ? Vec2{d.y, -d.x} * (sign / len) : Vec2{};
  }
  // The soft edge runs half a pixel inside to half a pixel outside the outline: the inner ring
  // has the full colour, the outer one is transparent.
  const SDL_Color solid = toSdl(color), clear = toSdl(color, 0);
  vertices_.clear();
  indices_.clear();
  vertices_.resize(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = normals[(i + n - 1) % n], b = normals[i];
    const float denom = std::max(1.0f + a.x * b.x + a.y * b.y, 0.25f);
    const Vec2 miter = (a + b) * (0.5f / denom);
    vertices_[i] = vertex(pts[i] - miter, solid);
    vertices_[n + i] = vertex(pts[i] + miter, clear);
  }
  // The inside is a fan around the centre (better shaped than one around a corner).
  Vec2 centre;
  for (const Vec2& p : pts) centre = centre + p;
  vertices_.push_back(vertex(centre * (1.0f / static_cast<float>(n)), solid));
  const int ni = static_cast<int>(n), mid = 2 * ni;
  for (int i = 0; i < ni; ++i) indices_.insert(indices_.end(), {mid, i, (i + 1) % ni});
  for (int i = 0; i < ni; ++i) {
    const int j = (i + 1) % ni;
    indices_.insert(indices_.end(), {i, j, ni + j, i, ni + j, ni + i});
  }
  submit(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::fillPolygon(const std::vector<Vec2>& points, Color color, const std::vector<int>* triangles) {
  if (points.size() < 3 || color.a == 0) return;
  if (isConvex(points)) {
    fillConvex(points, color);
    return;
  }
  std::vector<int> own;
  if (!triangles) {
    own = triangulate(points);
    triangles = &own;
  }
  const SDL_Color c = toSdl(color);
  vertices_.clear();
  for (const Vec2& p : points) vertices_.push_back(vertex(p, c));
  submit(vertices_.data(), static_cast<int>(vertices_.size()), triangles->data(), static_cast<int>(triangles->size()));
}

void Painter::fillShaded(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& triangles) {
  if (vertices.empty() || triangles.empty()) return;
  submit(vertices.data(), static_cast<int>(vertices.size()), triangles.data(), static_cast<int>(triangles.size()));
}

void Painter::fillRoundedRect(Rect r, float radius, Color color) {
  if (r.w <= 0 || r.h <= 0) return;
  fillConvex(roundedRectOutline(r, radius), color);
}

void Painter::fillVerticalGradient(Rect r, Color top, Color bottom) {
  if (r.w <= 0 || r.h <= 0) return;
  const SDL_Color t = toSdl(top), b = toSdl(bottom);
  const SDL_Vertex v[4] = {vertex({r.x, r.y}, t), vertex({r.x + r.w, r.y}, t), vertex({r.x + r.w, r.y + r.h}, b), vertex({r.x, r.y + r.h}, b)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  submit(v, 4, idx, 6);
}

void Painter::thickLine(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 d = b - a;
  const float len = d.length();
  if (len <= 0) return;
  const Vec2 n = Vec2{-d.y, d.x} * (std::max(width, 1.0f) / (2 * len));
  line_.assign({a + n, b + n, b - n, a - n});
  fillConvex(line_, color);
}

}  // namespace platform::sdl
