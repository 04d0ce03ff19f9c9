// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/PictureAtlas.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Rows are made in steps of this many pixels, so pictures of near heights share them.
constexpr int kRowStep = 8;
// Frames an empty texture of a large picture's own is kept for the next picture of its size.
constexpr long kOwnTextureWait = 8;
// Frames an empty shared page is kept beyond the first of its sampling: pictures come and go,
// and pages freed and made again and again leave the C library's heap holding more than they.
constexpr long kEmptyPageWait = 600;
// Vertices a page's list of pictures waiting to be drawn keeps room for.
constexpr std::size_t kKeptVertices = 8192;

}  // namespace

PictureAtlas::~PictureAtlas() { forget(); }

bool PictureAtlas::usable() {
  if (support_ == Support::Unknown) {
    support_ = Support::No;
    if (SDL_RenderTargetSupported(renderer_)) {
      if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        if (SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0) support_ = Support::Yes;
        SDL_DestroyTexture(probe);
      }
    }
  }
  return support_ == Support::Yes;
}

const PictureAtlas::Slot* PictureAtlas::find(std::uint64_t hash, long frame) {
  auto it = slots_.find(hash);
  if (it == slots_.end()) return nullptr;
  it->second.lastFrame = frame;
  return &it->second.slot;
}

PictureAtlas::Page* PictureAtlas::newPage(int w, int h, bool smooth, bool own) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  if (SDL_SetTextureBlendMode(t, premultipliedBlend()) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  auto page = std::make_unique<Page>();
  page->texture = t;
  page->w = w, page->h = h, page->smooth = smooth, page->own = own;
  pages_.push_back(std::move(page));
  return pages_.back().get();
}

bool PictureAtlas::place(Page& page, int w, int h, SDL_Rect& at, int& shelf) {
  const int rowH = (h + kRowStep - 1) / kRowStep * kRowStep;
  const auto take = [&](int i) {
    Shelf& s = page.shelves[static_cast<std::size_t>(i)];
    for (auto f = s.free.begin(); f != s.free.end(); ++f) {
      if (f->second < w) continue;
      at = {f->first, s.y, w, h};
      f->first += w, f->second -= w;
      if (f->second == 0) s.free.erase(f);
      shelf = i;
      return true;
    }
    return false;
  };
  for (int i = 0; i < static_cast<int>(page.shelves.size()); ++i) {
    const Shelf& s = page.shelves[static_cast<std::size_t>(i)];
    if (s.h >= rowH && s.h <= rowH + rowH / 4 + kRowStep && take(i)) return true;
  }
  if (page.nextY + rowH > page.h) return false;
  page.shelves.push_back({page.nextY, rowH, {{0, page.w}}});
  page.nextY += rowH;
  return take(static_cast<int>(page.shelves.size()) - 1);
}

const PictureAtlas::Slot* PictureAtlas::add(std::uint64_t hash, const MeshCanvas& canvas, bool smooth, long frame) {
  if (canvas.empty() || !usable()) return nullptr;
  const std::vector<SDL_Vertex>& vs = canvas.vertices();
  float x0 = vs[0].position.x, y0 = vs[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vs) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return nullptr;
  // A pixel to spare on each side: the soft edges' last pixel, and clear texels for linear sampling.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  const int w = static_cast<int>(std::ceil(x1)) + 1 - left, h = static_cast<int>(std::ceil(y1)) + 1 - top;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  if (w <= 0 || h <= 0 || (info.max_texture_width > 0 && w > info.max_texture_width) || (info.max_texture_height > 0 && h > info.max_texture_height))
    return nullptr;

  Page* page = nullptr;
  SDL_Rect at{};
  int shelf = -1;
  if (w + 2 > kPageSize || h + 2 > kPageSize) {
    // Its own texture, one of the same size left free by a picture gone if there is one.
    for (auto& p : pages_)
      if (p->own && p->used == 0 && p->w == w && p->h == h && p->smooth == smooth) page = p.get();
    if (!page) page = newPage(w, h, smooth, true);
    if (!page) return nullptr;
    at = {0, 0, w, h};
  } else {
    // A clear texel between neighbours, so sampling at a picture's edge never takes in the next.
    for (auto& p : pages_)
      if (!p->own && p->smooth == smooth && place(*p, w + 2, h + 2, at, shelf)) {
        page = p.get();
        break;
      }
    if (!page) {
      page = newPage(kPageSize, kPageSize, smooth, false);
      if (!page || !place(*page, w + 2, h + 2, at, shelf)) return nullptr;
    }
    page->clears.push_back(at);
    at = {at.x + 1, at.y + 1, w, h};
  }
  ++page->used;
  if (page->own) page->clears.push_back(at);
  const int base = static_cast<int>(page->vertices.size());
  const float dx = static_cast<float>(at.x - left), dy = static_cast<float>(at.y - top);
  for (SDL_Vertex v : vs) {
    v.position.x += dx, v.position.y += dy;
    page->vertices.push_back(v);
  }
  for (int i : canvas.indices()) page->indices.push_back(base + i);
  queued_ += static_cast<long>(canvas.indices().size() / 3);

  Stored& s = slots_[hash];
  if (s.page) release(s);
  s.slot = {page->texture, at, page->w, page->h, left, top};
  s.page = page;
  s.shelf = shelf;
  s.lastFrame = frame;
  return &s.slot;
}

void PictureAtlas::rasterise() {
  queued_ = 0;
  SDL_Texture* output = nullptr;
  bool switched = false;
  for (auto& p : pages_) {
    if (p->indices.empty()) continue;
    if (!switched) output = SDL_GetRenderTarget(renderer_), switched = true;
    if (SDL_SetRenderTarget(renderer_, p->texture) != 0) continue;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRects(renderer_, p->clears.data(), static_cast<int>(p->clears.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, p->vertices.data(), static_cast<int>(p->vertices.size()), p->indices.data(),
                       static_cast<int>(p->indices.size()));
    rasterised_ += static_cast<long>(p->indices.size() / 3);
    calls_ += 2;
    // A page keeps room for a frame's usual few new pictures; the room a whole scene's first
    // frame took goes back.
    if (p->vertices.capacity() > kKeptVertices) std::vector<SDL_Vertex>().swap(p->vertices), std::vector<int>().swap(p->indices);
    p->vertices.clear();
    p->indices.clear();
    p->clears.clear();
  }
  if (switched) SDL_SetRenderTarget(renderer_, output);
}

void PictureAtlas::release(Stored& s) {
  Page& page = *s.page;
  --page.used;
  s.page = nullptr;
  if (page.own || s.shelf < 0) return;
  Shelf& shelf = page.shelves[static_cast<std::size_t>(s.shelf)];
  const int x = s.slot.rect.x - 1, w = s.slot.rect.w + 2;
  auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), std::make_pair(x, 0));
  at = shelf.free.insert(at, {x, w});
  // Joined with the free stretches on either side.
  if (auto next = std::next(at); next != shelf.free.end() && at->first + at->second == next->first) {
    at->second += next->second;
    shelf.free.erase(next);
  }
  if (at != shelf.free.begin()) {
    auto before = std::prev(at);
    if (before->first + before->second == at->first) {
      before->second += at->second;
      shelf.free.erase(at);
    }
  }
  // Empty rows at the bottom of the page are given back for rows of other heights.
  while (!page.shelves.empty() && page.shelves.back().free.size() == 1 && page.shelves.back().free[0].second == page.w) {
    page.nextY = page.shelves.back().y;
    page.shelves.pop_back();
  }
}

void PictureAtlas::endFrame(long frame) {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (frame - it->second.lastFrame > 1) {
      release(it->second);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  // Empty pages go, but for one shared page of each sampling (pictures come and go all the time),
  // and a picture's own texture waits a few frames for the next of its size (a large picture
  // animating gets a new one every frame of its animation).
  bool keptSharp = false, keptSmooth = false;
  for (auto it = pages_.begin(); it != pages_.end();) {
    Page& p = **it;
    bool& kept = p.smooth ? keptSmooth : keptSharp;
    if (p.used != 0) p.emptySince = -1;
    else if (p.emptySince < 0) p.emptySince = frame;
    if (p.used == 0 && p.indices.empty() && (p.own ? frame - p.emptySince > kOwnTextureWait : kept && frame - p.emptySince > kEmptyPageWait)) {
      SDL_DestroyTexture(p.texture);
      it = pages_.erase(it);
    } else {
      if (!p.own && p.used == 0) kept = true;
      ++it;
    }
  }
}

void PictureAtlas::forget() {
  slots_.clear();
  queued_ = 0;
  for (auto& p : pages_) SDL_DestroyTexture(p->texture);
  pages_.clear();
}

std::size_t PictureAtlas::bytes() const {
  std::size_t n = 0;
  for (const auto& p : pages_) n += static_cast<std::size_t>(p->w) * static_cast<std::size_t>(p->h) * 4;
  return n;
}

}  // namespace platform::sdl
