// SPDX-License-Identifier: MIT
#include "art/Draw.h"

#include <algorithm>
#include <cmath>

#include "art/Art.h"

namespace art {

Color mix(Color a, Color b, float t) {
  // Outside 0..1 the blended channel could leave 0..255 and wrap when narrowed to a byte.
  t = clamp01(t);
  auto m = [t](unsigned char x, unsigned char y) {
    return static_cast<unsigned char>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color faded(Color c, float f) {
  c.a = static_cast<unsigned char>(std::lround(static_cast<float>(c.a) * clamp01(f)));
  return c;
}

Color withAlpha(Color c, float a) {
  c.a = static_cast<unsigned char>(std::lround(255.0f * clamp01(a)));
  return c;
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

float smoothstep(float e0, float e1, float x) {
  // The edges must differ. With e0 above e1 the ramp runs the other way, from 1 at e1 down to 0 at
  // e0.
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

float easeOut(float t) {
  t = clamp01(t);
  return 1 - (1 - t) * (1 - t);
}

float hash01(std::uint32_t key, std::uint32_t seed) {
  std::uint32_t h = key * 0x9e3779b9u ^ (seed + 0x7f4a7c15u + (key << 6) + (key >> 2));
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float noise1(float x, std::uint32_t seed) {
  const float cell = std::floor(x);
  const float t = x - cell;
  // Going through a signed integer keeps negative cells defined: cell -1 becomes 0xffffffff, and k
  // + 1 wraps to 0, the key cell 0 uses, so the noise stays continuous across zero.
  const auto k = static_cast<std::uint32_t>(static_cast<std::int32_t>(cell));
  const float a = hash01(k, seed) * 2 - 1, b = hash01(k + 1, seed) * 2 - 1;
  const float s = t * t * (3 - 2 * t);
  return a + (b - a) * s;
}

float wave(float t, float period, float phase) { return std::sin(2 * kPi * (t / period + phase)); }

std::vector<Vec2> smoothClosed(std::span<const Vec2> p, int steps) {
  std::vector<Vec2> out;
  const std::size_t n = p.size();
  if (n < 3) return {p.begin(), p.end()};
  steps = std::max(steps, 1);
  out.reserve(n * static_cast<std::size_t>(steps));
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping: i = 0 with n = 5 gives
    // 4.
    const Vec2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    // Stops short of t = 1, because that point is the next span's t = 0. At t = 0 the formula
    // reduces to p1, so the curve passes through every input point.
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps), t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f);
    }
  }
  return out;
}

std::vector<Vec2> ellipsePoints(Vec2 c, Vec2 r, int count, float start) {
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float a = start + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> roundedRectPoints(Vec2 min, Vec2 max, float radius, int steps) {
  // Limits the radius to half the shorter side: a 10 by 4 box asked for 5 gets 2. Needs min no
  // greater than max on both axes.
  radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
  const Vec2 centres[4] = {
      {max.x - radius, min.y + radius}, {max.x - radius, max.y - radius}, {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
  std::vector<Vec2> out;
  out.reserve(4 * static_cast<std::size_t>(steps + 1));
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi * (-0.5f + 0.5f * static_cast<float>(corner));
    // Both ends of each quarter arc are included, so the straight sides appear by joining
    // neighbouring corners. The default 6 steps give 28 points; steps must be at least 1.
    for (int s = 0; s <= steps; ++s) {
      const float a = start + 0.5f * kPi * static_cast<float>(s) / static_cast<float>(steps);
      out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return out;
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float angle) {
  std::vector<Vec2> out;
  for (int i = 0; i < 2 * points; ++i) {
    // Vertices sit half a spike apart, starting straight up: 4 points give 8 vertices at 45°
    // intervals.
    const float a = angle + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> clipConvex(std::span<const Vec2> subject, std::span<const Vec2> convex) {
  // Each side cuts what the last left: two lists take turns, so their room is kept.
  std::vector<Vec2> out, in;
  out.reserve(subject.size() + convex.size());
  in.reserve(subject.size() + convex.size());
  out.assign(subject.begin(), subject.end());
  const std::size_t n = convex.size();
  for (std::size_t i = 0; i < n && !out.empty(); ++i) {
    const Vec2 a = convex[i], b = convex[(i + 1) % n];
    // Positive to the left of the edge a to b, which is the inside of a counter-clockwise polygon;
    // a clockwise one would keep the wrong side.
    auto side = [&](Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    std::swap(in, out);
    out.clear();
    for (std::size_t k = 0; k < in.size(); ++k) {
      const Vec2 p = in[k], q = in[(k + 1) % in.size()];
      const float sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      // The signs differ here, so the divisor can't be zero. With sp = 3 and sq = -1 the cut lies
      // 3/4 of the way from p to q.
      if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
  }
  return out;
}

void twinkle(PictureCanvas& c, Vec2 centre, float size, Color color) {
  if (size <= 0) return;
  c.glow(centre, {size * 0.9f, size * 0.9f}, faded(color, 0.55f));
  c.fill(starPoints(centre, size, size * 0.16f, 4), color);
}

void registerPictures(platform::Pictures& pictures) {
  registerCharacterPictures(pictures);
  registerPropPictures(pictures);
  registerWorldPictures(pictures);
  registerInterfacePictures(pictures);
  registerHintPictures(pictures);
  registerMenuPictures(pictures);
  registerMechanismPictures(pictures);
  setAnimationRates(pictures);
}

std::vector<std::pair<std::string, std::string>> pictureGalleries() {
  platform::Pictures all, menu;
  registerPictures(all);
  registerMenuPictures(menu);
  const auto reserved = [](const std::string& n) {
    return n == platform::Pictures::kTerrain || n == platform::Pictures::kBackground || n == platform::Pictures::kLine;
  };
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& name : all.names()) out.emplace_back(reserved(name) ? "reserved" : menu.find(name) ? "menu" : "world", name);
  return out;
}

}  // namespace art
