// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/GeometryBatch.h"
#include "platform/base/Math.h"

namespace platform::sdl {

/// The terrain under the world while the camera moves, drawn once into a texture a margin larger
/// than the picture and copied at the camera's offset rounded to whole pixels: it is drawn again
/// only when the camera has gone further than the margin, the zoom changed or the terrain did.
/// Only the tiles of the texture the terrain's triangles touch are copied (a software rasteriser
/// pays for every copied pixel, and most of a view is sky), as quads of one draw call. A still view is the scenery
/// layer's (SceneryLayer), which holds the background too.
class TerrainLayer {
 public:
  /// Output pixels of terrain drawn beyond each side of the picture.
  static constexpr int kMargin = 96;
  /// Pixels a side of the tiles copied.
  static constexpr int kTile = 64;
  /// Frames the layer is kept while it is not drawn from (the view stood still, or has no
  /// terrain): long, as the scenery layer's.
  static constexpr int kKeptUnused = 600;

  enum class Use {
    /// Draw the terrain onto the output as usual (the renderer cannot hold the layer).
    Direct,
    /// Draw it into the layer (begin() … end()), moved by shift(), then copy().
    Draw,
    /// The layer holds it: copy() only.
    Copy,
  };

  explicit TerrainLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TerrainLayer();
  TerrainLayer(const TerrainLayer&) = delete;
  TerrainLayer& operator=(const TerrainLayer&) = delete;

  /// How this frame's terrain, `key` (what it is and its scale, not where), placed with its
  /// world origin at output pixel `origin`, is to be drawn over a picture of width×height.
  Use choose(std::uint64_t key, Vec2 origin, int width, int height);
  /// Makes the layer the render target, cleared (false: it cannot be made; draw directly).
  bool begin();
  /// The move from output pixels to the layer's pixels for a picture at `picture`.
  static Vec2 shift(const SDL_Rect& picture) { return {static_cast<float>(kMargin - picture.x), static_cast<float>(kMargin - picture.y)}; }
  /// Notes the tiles that triangles drawn into the layer (its pixels) touch.
  void mark(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  /// The output is the render target again.
  void end();
  /// Adds the layer's touched tiles to `batch`, placed for this frame's origin over a picture at
  /// `picture` of a target whose (0, 0) is output pixel `at`; false when it holds nothing.
  bool copy(GeometryBatch& batch, const SDL_Rect& picture, Vec2 origin);
  /// Forgets what the layer holds (the renderer lost its render targets); free() lets go of it.
  void forget() { drawn_ = false; }
  void free();
  /// A frame that did not draw from the layer: after kKeptUnused of them it lets go of its texture.
  void unused() {
    if (texture_ && ++unused_ > kKeptUnused) free();
  }
  /// The bytes of the layer's pixels (0 while there is none).
  std::size_t bytes() const { return texture_ ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4 : 0; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* outputTarget_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint64_t key_ = 0, previousKey_ = 0;
  Vec2 drawnAt_;
  bool drawn_ = false, unsupported_ = false;
  int unused_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<bool> touched_;
};

}  // namespace platform::sdl
