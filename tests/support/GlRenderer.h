// SPDX-License-Identifier: MIT
#pragma once
// SDL's OpenGL renderer on a hidden window of SDL's offscreen video driver (the caller sets
// SDL_VIDEODRIVER=offscreen), for tests of what the renderer draws where it can hold textures.
#include <SDL.h>

#include <cstring>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test {

// The GL libraries keep allocations past SDL_Quit, some made while drawing: not the game's to
// report. Held while the GL renderer lives, as the window tests hold it while the window runs.
#if defined(__SANITIZE_ADDRESS__)
using GlLibrariesKeepMemory = __lsan::ScopedDisabler;
#else
struct GlLibrariesKeepMemory {
  GlLibrariesKeepMemory() {}
};
#endif

class GlRenderer {
 public:
  GlRenderer(int width, int height) : width_(width), height_(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    for (int i = 0; window_ && !renderer_ && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      SDL_GetRenderDriverInfo(i, &info);
      if (std::strcmp(info.name, "opengl") == 0) renderer_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_ACCELERATED);
    }
  }
  ~GlRenderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  SDL_Renderer* get() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// What the output holds now, RGBA32, rows packed.
  std::vector<Uint8> pixels() const {
    std::vector<Uint8> p(static_cast<std::size_t>(4 * width_ * height_));
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), 4 * width_);
    return p;
  }

 private:
  int width_, height_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace test
