// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/PictureFiles.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "platform/backend/sdl/GameWindow.h"
#include "platform/backend/sdl/MeshCanvas.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/pictures/Pictures.h"

namespace platform::sdl {

namespace {

Surface rgbaSurface(int width, int height) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)); }

/// Changes every pixel of an RGBA32 surface (alpha is the 4th byte).
template <class F>
void eachPixel(SDL_Surface* surface, F&& change) {
  if (SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) change(row + 4 * x);
  }
  SDL_UnlockSurface(surface);
}

/// Saves a surface as PNG; unless keepAlpha, every pixel is made opaque (read-back alpha is not
/// meaningful).
bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error, bool keepAlpha = false) {
  if (!keepAlpha) eachPixel(surface, [](Uint8* p) { p[3] = 255; });
  if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

/// Draws with the software renderer (no display needed) onto a width×height picture and saves it.
template <class Draw>
bool saveSoftwareDrawing(int width, int height, const std::filesystem::path& file, std::string* error, Draw&& draw) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Surface surface = rgbaSurface(width, height);
  if (!surface) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return false;
  }
  {
    // The scene renderer's textures must go before the renderer does.
    SceneRenderer scene(renderer.get());
    draw(scene);
    SDL_RenderFlush(renderer.get());
  }
  renderer.reset();
  return savePng(surface.get(), file, error);
}

}  // namespace

bool saveRendererPixels(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  Surface surface = rgbaSurface(w, h);
  if (!surface) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!read && error) *error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  return read && savePng(surface.get(), file, error);
}

bool saveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error) {
  return saveSoftwareDrawing(kWindowWidth, kWindowHeight, file, error,
                             [&](SceneRenderer& scene) { scene.draw(engine, kWindowWidth, kWindowHeight); });
}

bool saveAreaPicture(Engine& engine, Vec2 low, Vec2 high, int width, int height, const std::filesystem::path& file, std::string* error) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
    if (error)
      *error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is out of reach (1 to " +
               std::to_string(kMaxPictureSide) + " pixels a side)";
    return false;
  }
  return saveSoftwareDrawing(width, height, file, error, [&](SceneRenderer& scene) { scene.drawArea(engine, low, high, width, height); });
}

bool savePicture(const Pictures& pictures, std::string_view name, int pixels, const std::filesystem::path& file, std::string* error) {
  const PictureDrawer* drawer = pictures.find(name);
  if (!drawer) {
    if (error) *error = "no picture named \"" + std::string(name) + "\"";
    return false;
  }
  Surface surface = rgbaSurface(pixels, pixels);
  Renderer renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!renderer) {
    if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
  SDL_RenderClear(renderer.get());
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  MeshCanvas canvas;
  const float half = static_cast<float>(pixels) / 2;
  canvas.reset(Affine{static_cast<float>(pixels), 0, 0, -static_cast<float>(pixels), half, half});
  PictureFrame frame;
  (*drawer)(canvas, frame);
  canvas.flush(renderer.get());
  SDL_RenderFlush(renderer.get());
  renderer.reset();
  // Blending onto a transparent ground leaves colours multiplied by their coverage: divide it out.
  eachPixel(surface.get(), [](Uint8* p) {
    if (p[3] == 0 || p[3] == 255) return;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
  });
  return savePng(surface.get(), file, error, true);
}

}  // namespace platform::sdl
