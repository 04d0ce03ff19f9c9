// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/sdl/MeshCanvas.h"

namespace platform::sdl {

/// Pictures rasterised once into shared textures (pages) and drawn from there as textured
/// quads: a software rasteriser pays for every triangle (a picture is hundreds to thousands),
/// while a quad costs two and its pixels. Each picture is stored by a hash of its triangles, so
/// every object showing the same picture shares it, and one stays as long as it is drawn; a
/// picture not drawn in the last two frames gives its room back. Pictures are laid out in rows
/// (shelves) on pages of kPageSize pixels a side; one larger than a page gets a texture of its own.
///
/// A page holds its pictures over transparent black, their colours premultiplied by their
/// coverage (what blending onto nothing leaves), and is drawn with the blend that undoes that,
/// so a picture lands as its triangles would, to within rounding. Pages drawn on whole pixels
/// sample nearest (exact); pages for turned or moving pictures sample linearly. Renderers without render
/// targets or that blend (SDL's software renderer) cannot hold an atlas: usable() says so.
class PictureAtlas {
 public:
  /// Pixels a side of a page.
  static constexpr int kPageSize = 512;

  /// Where a picture is: its texture and pixels there, and where those pixels sit in the frame
  /// the picture's triangles were made in (left, top).
  struct Slot {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int textureW = 0, textureH = 0;
    int left = 0, top = 0;
  };

  explicit PictureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  /// Whether this renderer can hold pictures (found out once).
  bool usable();
  /// The picture stored under `hash`, marked as drawn in `frame`; null when there is none.
  const Slot* find(std::uint64_t hash, long frame);
  /// Stores the canvas's triangles (their own pixel frame: they are drawn where they lie, moved
  /// by whole pixels) under `hash`, to be drawn into the page by rasterise(); null when there is
  /// no room. `smooth`: drawn turned, so sampled linearly.
  const Slot* add(std::uint64_t hash, const MeshCanvas& canvas, bool smooth, long frame);
  /// Draws the pictures added since the last call into their pages (one switch of render target
  /// per page), then makes the output the target again.
  void rasterise();
  /// Frees the pictures not drawn in this frame or the one before.
  void endFrame(long frame);
  /// Forgets every picture and page (the renderer lost its render targets, or the output's
  /// scale changed).
  void forget();
  /// Pictures held, pages (own textures included) and the bytes of their pixels.
  std::size_t pictures() const { return slots_.size(); }
  std::size_t pages() const { return pages_.size(); }
  std::size_t bytes() const;
  /// Triangles added since the last rasterise(), waiting to be drawn into their pages.
  long queuedTriangles() const { return queued_; }
  /// Triangles drawn into pages since the last call.
  long takeTrianglesRasterised() { return std::exchange(rasterised_, 0); }
  /// Draw calls made drawing into pages since the last call.
  long takeDrawCalls() { return std::exchange(calls_, 0); }

 private:
  struct Shelf {
    int y = 0, h = 0;
    /// Free stretches of the row (x, width), in order.
    std::vector<std::pair<int, int>> free;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool smooth = false, own = false;
    int used = 0, nextY = 0;
    /// The frame it was last found empty in (an empty page of its own waits a little for a picture of its size).
    long emptySince = -1;
    std::vector<Shelf> shelves;
    /// Triangles waiting to be drawn into it, in its pixels, and the rectangles to clear first.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clears;
  };
  struct Stored {
    Slot slot;
    Page* page = nullptr;
    int shelf = -1;
    long lastFrame = 0;
  };
  Page* newPage(int w, int h, bool smooth, bool own);
  bool place(Page& page, int w, int h, SDL_Rect& at, int& shelf);
  void release(Stored& s);

  SDL_Renderer* renderer_;
  enum class Support { Unknown, Yes, No } support_ = Support::Unknown;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::uint64_t, Stored> slots_;
  long rasterised_ = 0, calls_ = 0, queued_ = 0;
};

}  // namespace platform::sdl
