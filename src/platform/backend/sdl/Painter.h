// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/backend/sdl/FrameFingerprint.h"
#include "platform/backend/sdl/GeometryBatch.h"
#include "platform/base/Math.h"
#include "platform/ui/UI.h"

namespace platform::sdl {

/// Twice the signed area of a polygon: positive when its points turn counter-clockwise in y-up
/// axes (clockwise on a y-down screen).
float doubleSignedArea(const std::vector<Vec2>& polygon);

/// Whether every corner of the polygon turns the same way (collinear points allowed).
bool isConvex(const std::vector<Vec2>& polygon);

/// Splits a simple polygon (either winding, concave allowed) into triangles by ear clipping.
/// Returns index triples into polygon; a degenerate or self-crossing rest is closed with a fan.
std::vector<int> triangulate(const std::vector<Vec2>& polygon);

/// Outline of a rectangle with round corners (radius clamped to half the shorter side).
std::vector<Vec2> roundedRectOutline(Rect rect, float radius);

/// Outline of an axis-aligned ellipse with the given number of points.
std::vector<Vec2> ellipseOutline(Vec2 centre, Vec2 radii, int segments);

/// SDL colour of an engine colour, with its alpha multiplied by `alpha`.
SDL_Color toSdl(Color c, float alpha = 1);

/// Multiplies the red, green and blue of a colour by `factor` (alpha kept), clamped to 0..255.
Color shade(Color c, float factor);

/// Fills shapes on an SDL_Renderer with SDL_RenderGeometry; coordinates are output pixels.
class Painter {
 public:
  /// Draws onto renderer (its blend mode is set to alpha blending).
  explicit Painter(SDL_Renderer* renderer);

  /// Fills a convex polygon, with a one-pixel soft edge so it does not look jagged.
  void fillConvex(const std::vector<Vec2>& points, Color color);
  /// Fills any simple polygon: convex ones as fillConvex, others through `triangles` (index
  /// triples, computed with triangulate() when null).
  void fillPolygon(const std::vector<Vec2>& points, Color color, const std::vector<int>* triangles = nullptr);
  /// Fills a polygon whose points carry their own colours, through index triples.
  void fillShaded(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& triangles);
  /// Fills a rectangle with round corners.
  void fillRoundedRect(Rect rect, float radius, Color color);
  /// Fills a rectangle whose colour fades from `top` to `bottom`.
  void fillVerticalGradient(Rect rect, Color top, Color bottom);
  /// A straight stroke of the given width between two points, with soft long edges.
  void thickLine(Vec2 a, Vec2 b, float width, Color color);

  SDL_Renderer* renderer() const { return renderer_; }
  /// Adds every shape painted from now on to `fingerprint` (null: to none).
  void setFingerprint(FrameFingerprint* fingerprint) { fingerprint_ = fingerprint; }
  /// Hands every shape to `batch` instead of the renderer (null: straight to the renderer).
  void setBatch(GeometryBatch* batch) { batch_ = batch; }
  /// Triangles handed to the renderer since the last call.
  long takeSubmitted() { return std::exchange(submitted_, 0); }

 private:
  void submit(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  FrameFingerprint* fingerprint_ = nullptr;
  GeometryBatch* batch_ = nullptr;
  long submitted_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Working space kept from shape to shape, so painting does not allocate.
  std::vector<Vec2> points_, normals_, line_;
};

}  // namespace platform::sdl
