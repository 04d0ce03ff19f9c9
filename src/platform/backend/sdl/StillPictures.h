#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/MeshCanvas.h"

namespace platform::sdl {

/// Pictures that come out the same frame after frame (a control at rest, a closed gate, a
/// portrait) kept as small textures of their own, so a still picture costs one copy instead of
/// its triangles, hundreds to thousands each, which a software rasteriser pays for one by one.
/// A picture is kept once its triangles have stayed the same for two frames (longer for one
/// that changed soon after it was last kept), and only where a copy of its box is cheaper than
/// its triangles; anything that moves or animates is drawn as usual. The texture holds the picture over transparent black with its colours
/// premultiplied by their coverage (what alpha blending onto nothing leaves), and is copied with the blend that undoes that, so it lands as the
/// triangles would, to within rounding. Renderers without that blend or without render targets (SDL's software renderer) always draw the triangles.
class StillPictures {
 public:
  explicit StillPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StillPictures();
  StillPictures(const StillPictures&) = delete;
  StillPictures& operator=(const StillPictures&) = delete;

  /// Draws what `canvas` holds for `owner` this frame, from the owner's texture when it can, and
  /// empties the canvas; returns the triangles handed to the renderer.
  long draw(const void* owner, MeshCanvas& canvas, long frame);
  /// Forgets the pictures of owners not drawn in this frame or the one before.
  void endFrame(long frame);
  /// Forgets every texture (the renderer lost its render targets).
  void forget();
  /// Pictures drawn from a texture in the last frames (for tests and measurements).
  std::size_t kept() const;

 private:
  struct Kept {
    std::uint64_t hash = 0, bakedHash = 0;
    /// Frames in a row its triangles were the same, and how many it takes to keep it (more for
    /// a picture that changed soon after it was kept).
    int stillFrames = 0, patience = 1;
    SDL_Texture* texture = nullptr;
    SDL_Rect box{};
    long lastFrame = 0;
  };
  /// Draws the canvas's triangles into the owner's texture; false when that cannot be done.
  bool bake(Kept& kept, const MeshCanvas& canvas, const SDL_Rect& box);

  SDL_Renderer* renderer_;
  std::unordered_map<const void*, Kept> kept_;
  std::vector<SDL_Vertex> shifted_;
  /// Whether the renderer takes the premultiplied blend (found out on the first try).
  enum class Support { Unknown, Yes, No } support_ = Support::Unknown;
};

}  // namespace platform::sdl
