// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/pictures/Pictures.h"

namespace platform::sdl {

/// Triangles covering the region inside an odd number of the rings (outlines and holes, any
/// winding): the region is cut into horizontal slabs at every corner's height and each slab into
/// trapezoids, so holes, islands in holes and touching corners need no special care. Returns
/// corner triples.
std::vector<Vec2> slabTriangles(std::span<const std::vector<Vec2>> rings);

/// A PictureCanvas that turns every shape into output-pixel triangles with per-point colours,
/// kept until flushed (one SDL_RenderGeometry call per flush). Soft edges are a one-pixel ring
/// fading outward from each outline.
class MeshCanvas : public PictureCanvas {
 public:
  void fill(std::span<const Vec2> outline, Color color) override;
  void fillLinear(std::span<const Vec2> outline, Vec2 a, Color colorA, Vec2 b, Color colorB) override;
  void fillWithHoles(std::span<const std::vector<Vec2>> rings, Vec2 a, Color colorA, Vec2 b, Color colorB) override;
  void mesh(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles) override;
  void ellipse(Vec2 centre, Vec2 radii, Color inner, Color outer) override;
  void glow(Vec2 centre, Vec2 radii, Color color) override;
  void roundedRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom) override;
  void stroke(std::span<const Vec2> points, float width, Color color, bool closed = false) override;

  /// Draws what was added since the last flush, then forgets it; returns how many triangles.
  long flush(SDL_Renderer* renderer);
  /// Forgets what was added.
  void clear();
  bool empty() const { return indices_.empty(); }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  // All helpers take picture units and place points through the current transform.
  int addVertex(Vec2 p, Color c, float alpha = 1);
  void addTriangle(int a, int b, int c);
  /// A one-pixel ring fading outward along a closed outline; solidOnLeft: the filled side is on
  /// the left of each edge (y up).
  void feather(std::span<const Vec2> ring, std::span<const Color> colors, bool solidOnLeft);
  void polygon(std::span<const Vec2> outline, std::span<const Color> colors);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Working space kept from shape to shape, one per step that needs it (a step's input may be
  // an earlier step's space), so drawing a frame does not allocate.
  std::vector<Vec2> polygonPoints_, featherNormals_, strokePoints_, strokeNormals_, rim_, roundedOutline_;
  std::vector<Color> polygonColors_, linearColors_;
};

}  // namespace platform::sdl
