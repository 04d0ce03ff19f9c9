// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <vector>

namespace platform::sdl {

/// Triangles on their way to the renderer, gathered so that consecutive ones with the same
/// texture (or none) go as one SDL_RenderGeometry call: a software rasteriser pays for every call
/// (its state set up, its vertices handed over) besides the triangles themselves. The order of
/// what is drawn is kept; a change of texture, or anything drawn past the batch, ends a run.
class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Adds triangles (index triples into `vertices`) drawn with `texture` (null: flat colours).
  void add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  /// Adds the rectangle `to` (output pixels, x right, y down, any four corners in order) showing
  /// the texture's pixels `from` (of a texture `textureW`×`textureH` pixels).
  void addQuad(SDL_Texture* texture, const SDL_FPoint (&to)[4], const SDL_Rect& from, int textureW, int textureH);
  /// Hands what was gathered to the renderer (before drawing anything past the batch).
  void flush();
  /// Draw calls handed to the renderer since the last call (counting those of others told by
  /// countCall()).
  long takeDrawCalls();
  /// Triangles handed to the renderer since the last call.
  long takeTriangles();
  /// Counts a draw call made past the batch (a copy of a texture).
  void countCall(long triangles = 2) { ++calls_, triangles_ += triangles; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long calls_ = 0, triangles_ = 0;
};

}  // namespace platform::sdl
