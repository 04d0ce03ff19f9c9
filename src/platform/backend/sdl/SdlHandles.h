// SPDX-License-Identifier: MIT
#pragma once
// Owning handles for SDL objects the window backend makes for a while: each is freed with its
// handle, however the code that made it returns.
#include <SDL.h>

#include <memory>

namespace platform::sdl {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
/// An SDL surface freed with its owner.
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

struct DestroyRenderer {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
/// A renderer destroyed with its owner.
using Renderer = std::unique_ptr<SDL_Renderer, DestroyRenderer>;

}  // namespace platform::sdl
