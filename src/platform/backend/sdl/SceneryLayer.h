// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

/// What does not move (the background and the terrain drawn over it) kept in one texture of the
/// picture's size, so a still view costs one copy a frame instead of the terrain's triangles
/// (thousands a level) on top of the background's copy. The caller gives each frame a key of
/// what the layer shows (sizes, colours, the terrain and where it is drawn); the layer is drawn
/// into its texture once the key has stayed the same for two frames, so a moving camera, which
/// changes the key every frame, keeps drawing straight onto the output without the extra copy.
class SceneryLayer {
 public:
  enum class Use {
    /// Draw the scenery onto the output as usual.
    Direct,
    /// Draw it into the texture (begin() … end()), then copy().
    Bake,
    /// The texture holds it: copy() only.
    Copy,
  };

  explicit SceneryLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SceneryLayer();
  SceneryLayer(const SceneryLayer&) = delete;
  SceneryLayer& operator=(const SceneryLayer&) = delete;

  /// How this frame's scenery, `key`, is to be drawn.
  Use choose(std::uint64_t key, int width, int height);
  /// Makes the texture the render target (false: it cannot be made; draw directly).
  bool begin(int width, int height);
  /// The output is the render target again.
  void end();
  /// Copies the texture onto the output at `picture` (its own size).
  bool copy(const SDL_Rect& picture);
  /// Forgets the texture's contents (the renderer lost its render targets).
  void forget() { baked_ = false; }
  /// The bytes of its texture's pixels (0 while there is none).
  std::size_t bytes() const { return texture_ ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4 : 0; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* outputTarget_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint64_t previousKey_ = 0, bakedKey_ = 0;
  bool baked_ = false;
};

}  // namespace platform::sdl
