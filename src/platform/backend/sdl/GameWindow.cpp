// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/GameWindow.h"

namespace platform::sdl {

GameWindow::GameWindow() {
  window_ = SDL_CreateWindow("Ember & Frost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("the display refused the window (") + SDL_GetError() + ")";
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("the window has no renderer (") + SDL_GetError() + ")";
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
}

GameWindow::~GameWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::vsync() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void GameWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Back in a window, ask for the size it had (not every window manager restores it).
  if (full) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

}  // namespace platform::sdl
