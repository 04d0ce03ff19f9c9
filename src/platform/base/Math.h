// SPDX-License-Identifier: MIT
#pragma once
#include <cmath>

namespace platform {

/// A 2D vector in world units (or reference pixels for the UI).
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; the game lives in the xy plane, z only orders drawing.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Moves `from` along the straight line toward `to` by at most `maxDistance`, landing exactly on
/// `to` when it is closer; never overshoots.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float dist = d.length();
  if (dist <= maxDistance || dist == 0.0f) return to;
  return from + d * (maxDistance / dist);
}

/// Sign as the game's rules use it: -1 for negative values, +1 otherwise (zero included).
inline float signOf(float v) { return v < 0 ? -1.0f : 1.0f; }

/// An RGBA colour, components 0..255.
struct Color {
  unsigned char r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace platform
