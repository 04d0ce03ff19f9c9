// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/TypeInfo.h"

namespace platform {

/// Something drawn in the world at its object's transform: a named picture that the game's art
/// code draws, or a plain shape.
class Sprite : public Component {
  EF_COMPONENT(Sprite)
 public:
  /// Name of the picture ("" draws the plain shape below).
  std::string picture;
  enum class Shape { Box, Circle, Polygon };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};
  std::vector<Vec2> points;
  Color color{255, 255, 255, 255};
  /// Drawing order: higher on top.
  int order = 0;
  /// Mirrors the picture left-right.
  bool flipX = false;
  /// Drawn unturned, whatever the rotation of its object and its parents (the fixed base of a
  /// turning part).
  bool keepUpright = false;
};

/// A line between points (laser beams), drawn with a width and a colour.
class LineRenderer : public Component {
  EF_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions{{0, 0, 0}, {1, 0, 0}};
  float width = 0.1f;
  Color color{255, 60, 60, 255};
  bool useWorldSpace = true;
  int order = 5;
  void setPosition(int index, Vec3 p);
};

}  // namespace platform
