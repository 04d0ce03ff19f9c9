// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/GeometryBatch.h"

#include <utility>

namespace platform::sdl {

void GeometryBatch::add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (indexCount <= 0) return;
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::addQuad(SDL_Texture* texture, const SDL_FPoint (&to)[4], const SDL_Rect& from, int textureW, int textureH) {
  const float w = static_cast<float>(textureW), h = static_cast<float>(textureH);
  const float u0 = static_cast<float>(from.x) / w, v0 = static_cast<float>(from.y) / h;
  const float u1 = static_cast<float>(from.x + from.w) / w, v1 = static_cast<float>(from.y + from.h) / h;
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex v[4] = {{to[0], white, {u0, v0}}, {to[1], white, {u1, v0}}, {to[2], white, {u1, v1}}, {to[3], white, {u0, v1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  add(texture, v, 4, idx, 6);
}

void GeometryBatch::flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
  ++calls_;
  triangles_ += static_cast<long>(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
}

long GeometryBatch::takeDrawCalls() { return std::exchange(calls_, 0); }

long GeometryBatch::takeTriangles() { return std::exchange(triangles_, 0); }

}  // namespace platform::sdl
