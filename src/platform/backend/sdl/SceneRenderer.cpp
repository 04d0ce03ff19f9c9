// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/physics/Physics.h"
#include "platform/pictures/Animator.h"
#include "platform/pictures/Camera.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"

namespace platform::sdl {

namespace {

Rect toOutput(const Letterbox& box, Rect r) {
  return {box.offsetX + r.x * box.scale, box.offsetY + r.y * box.scale, r.w * box.scale, r.h * box.scale};
}

Rect scaledAboutCentre(Rect r, float f) {
  const Vec2 c = r.center();
  return {c.x - r.w * f / 2, c.y - r.h * f / 2, r.w * f, r.h * f};
}

SDL_Vertex vertexAt(Vec2 p, Color c, float alpha = 1) { return SDL_Vertex{SDL_FPoint{p.x, p.y}, toSdl(c, alpha), SDL_FPoint{0, 0}}; }

// A number for an object that stays the same from frame to frame: a hash of its name and its
// ancestors' names.
std::uint32_t seedOf(const GameObject& object) {
  std::uint32_t h = 2166136261u;
  for (const GameObject* o = &object; o; o = o->transform().parent()) {
    for (char ch : o->name()) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    h = (h ^ 0x2fu) * 16777619u;
  }
  return h;
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  for (std::size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) in = !in;
  }
  return in;
}

// Whether most corners of `inner` lie inside `outer` (corners on a shared side count either way).
bool mostlyInside(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer) {
  std::size_t in = 0;
  for (Vec2 p : inner) in += insidePolygon(p, outer);
  return 2 * in > inner.size();
}

// Closed outlines sorted into solid regions by nesting: a loop inside an even number of others is
// an outline (made counter-clockwise), one inside an odd number a hole (made clockwise) of the
// loop just around it.
std::vector<PictureFrame::Region> regionsOf(const std::vector<std::vector<Vec2>>& loops) {
  const std::size_t n = loops.size();
  std::vector<std::vector<bool>> inside(n, std::vector<bool>(n, false));
  std::vector<int> depth(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && mostlyInside(loops[i], loops[j])) inside[i][j] = true, ++depth[i];
  std::vector<PictureFrame::Region> regions;
  std::vector<int> regionOf(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    if (depth[i] % 2 != 0) continue;
    std::vector<Vec2> outline = loops[i];
    if (doubleSignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    regionOf[i] = static_cast<int>(regions.size());
    regions.push_back({std::move(outline), {}});
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (depth[i] % 2 == 0) continue;
    for (std::size_t j = 0; j < n; ++j) {
      if (!inside[i][j] || depth[j] != depth[i] - 1 || regionOf[j] < 0) continue;
      std::vector<Vec2> hole = loops[i];
      if (doubleSignedArea(hole) > 0) std::reverse(hole.begin(), hole.end());
      regions[static_cast<std::size_t>(regionOf[j])].holes.push_back(std::move(hole));
      break;
    }
  }
  return regions;
}

// The mapping from world units to output pixels of a view (affine: an orthographic camera).
template <class ToOutput>
Affine affineOf(ToOutput&& toOutput) {
  const Vec2 o = toOutput(Vec2{0, 0}), ex = toOutput(Vec2{1, 0}) - o, ey = toOutput(Vec2{0, 1}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

// On a software rasteriser (Mesa's llvmpipe) a triangle costs about as much as a hundred
// copied pixels: a picture whose box is larger than that stays triangles.
constexpr float kPixelsPerTriangle = 100;

// A number kept to a grid of 1/256, so near-equal scales give the same pictures.
float onGrid(float v) { return std::round(v * 256) / 256; }

}  // namespace

/// Where a picture drawn from the atlas goes: the frame its triangles are made in (the output's
/// scale, on whole pixels but for a quarter-pixel step, not turned) and the mapping from that
/// frame to the output (a move by whole pixels, or a turn and a move for a turned picture).
struct SceneRenderer::Placement {
  Affine local;
  Affine toOutput;
  /// Drawn off the output's pixel grid (turned, or moving), so sampled linearly.
  bool turned = false;
};

SceneRenderer::Placement SceneRenderer::placementOf(const Affine& m, bool moving) {
  Placement p;
  const float size = std::fabs(m.a) + std::fabs(m.d) + std::fabs(m.b) + std::fabs(m.c);
  const bool upright = std::fabs(m.b) <= 1e-4f * size && std::fabs(m.c) <= 1e-4f * size;
  if (upright && moving) {
    // Moving: made once on whole pixels and drawn where it is, sampled linearly, rather than
    // made again for every fraction of a pixel it passes through.
    p.local = {onGrid(m.a), 0, 0, onGrid(m.d), 0, 0};
    p.toOutput = Affine::translation({m.tx, m.ty});
    p.turned = true;
    return p;
  }
  if (upright) {
    // Not turned (flips allowed): drawn on the output's own pixels, nearest sampled.
    const float wx = std::floor(m.tx), wy = std::floor(m.ty);
    float fx = std::round((m.tx - wx) * 4) / 4, fy = std::round((m.ty - wy) * 4) / 4;
    p.local = {onGrid(m.a), 0, 0, onGrid(m.d), fx, fy};
    p.toOutput = Affine::translation({wx, wy});
    return p;
  }
  // Turned: made upright (the turn taken off the first axis) and turned back when drawn.
  const float angle = std::atan2(m.b, m.a), cs = std::cos(angle), sn = std::sin(angle);
  const Affine straight = Affine{cs, -sn, sn, cs, 0, 0} * Affine{m.a, m.b, m.c, m.d, 0, 0};
  p.local = {onGrid(straight.a), 0, onGrid(straight.c), onGrid(straight.d), 0, 0};
  p.toOutput = Affine{cs, sn, -sn, cs, m.tx, m.ty};
  p.turned = true;
  return p;
}

/// The world-to-output mapping of one frame.
struct SceneRenderer::View {
  /// The camera through whose letterboxed screen the world is seen; null for a fixed mapping.
  const Camera* camera;
  Letterbox box;
  /// World (x, y) to output pixels when there is no camera.
  Affine fixed;
  /// Output pixels per world unit.
  float pixelsPerUnit;
  Vec2 toOutput(Vec3 world) const { return camera ? box.toOutput(camera->worldToScreen(world)) : fixed.apply({world.x, world.y}); }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), painter_(renderer), text_(renderer), scenery_(renderer), terrainLayer_(renderer), atlas_(renderer), batch_(renderer) {
  painter_.setFingerprint(&fingerprint_);
  painter_.setBatch(&batch_);
}

SceneRenderer::~SceneRenderer() {
  if (background_) SDL_DestroyTexture(background_);
}

void SceneRenderer::draw(Engine& engine, int width, int height) {
  if (width <= 0 || height <= 0) return;
  pictures_ = &engine.pictures();
  outputHeight_ = height;
  fingerprint_.reset();
  fingerprint_.add(width);
  fingerprint_.add(height);
  const Letterbox box = Letterbox::fit(width, height);
  const bool usable = atlasEnabled_ && atlas_.usable();
  // The atlas holds pictures at the output's scale: a new scale draws them all anew.
  if (width != atlasW_ || height != atlasH_ || !usable) {
    atlas_.forget();
    warm_ = {};
    atlasW_ = width, atlasH_ = height;
  }
  // A scene's first frame (the game's first, a level just clicked) is drawn straight from its
  // triangles, as soon as it can be; its pictures go into the atlas from the next frame on. A
  // scene whose pictures were made ready ahead (warmPrepared) is drawn from the atlas at once.
  const bool sceneStart = engine.sceneLoads() != sceneLoadsSeen_;
  sceneLoadsSeen_ = engine.sceneLoads();
  const bool warmed = sceneStart && engine.scenePrepared() && warm_.done && warm_.scene == engine.scene().index();
  if (sceneStart) warm_ = {};
  atlasOn_ = usable && (!sceneStart || warmed);

  // The 16:9 picture, on whole pixels so the bars have clean edges.
  const int x0 = static_cast<int>(std::lround(box.offsetX)), y0 = static_cast<int>(std::lround(box.offsetY));
  const SDL_Rect picture{x0, y0, static_cast<int>(std::lround(box.offsetX + box.width())) - x0,
                         static_cast<int>(std::lround(box.offsetY + box.height())) - y0};
  const Camera* camera = engine.mainCamera();
  const Color bg = camera ? camera->background : kNoCameraBackground;
  worldTime_ = engine.time().time();
  uiTime_ = engine.time().unscaledTime();
  sceneryName_ = camera ? camera->scenery : std::string();
  fingerprint_.add(camera != nullptr);
  fingerprint_.add(bg);
  fingerprint_.add(std::string_view(sceneryName_));

  const bool world = camera && camera->orthographicSize > 0;
  const View view{camera, box, {}, world ? box.scale * kReferenceHeight / (2 * camera->orthographicSize) : 1};
  std::size_t scenery = 0;
  if (world) {
    collectWorld(engine);
    scenery = prepareScenery(view);
  }
  // Every picture made ready (and new ones drawn into the atlas) before the output is touched,
  // so the frame switches render targets at most once a page.
  if (atlasOn_) preparePictures(engine, scenery, world ? &view : nullptr, box);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &picture);
  if (world) {
    drawScenery(bg, picture, true);
    for (const auto& [cache, toOutput] : movingTerrain_) replayTerrain(*cache, toOutput, Vec2{});
    drawItems(scenery, view);
  } else {
    drawScenery(bg, picture, camera != nullptr);
  }
  drawUI(engine, box);
  batch_.flush();

  SDL_RenderSetClipRect(renderer_, nullptr);
  endFrame();
}

void SceneRenderer::preparePictures(Engine& engine, std::size_t from, const View* view, const Letterbox& box) {
  preparing_ = true;
  if (view)
    for (const DrawItem& item : std::span(items_).subspan(from))
      if (auto* s = dynamic_cast<const Sprite*>(item.component); s && pictures_->find(s->picture)) drawSprite(*s, *view);
  drawUI(engine, box);
  preparing_ = false;
  warmPrepared(engine, box);
  atlas_.rasterise();
}

void SceneRenderer::warmPrepared(Engine& engine, const Letterbox& box) {
  const PreparedScene* prepared = engine.preparedScene();
  if (!prepared || !prepared->ready()) {
    if (!warm_.pictures.empty() || !warm_.texts.empty()) warm_ = {};
    return;
  }
  if (warm_.root != prepared->built.roots.front() || warm_.scene != prepared->entry.index) {
    // A new preparation: its canvases' objects in the UI's drawing order (UISystem::drawOrder).
    warm_ = {};
    warm_.root = prepared->built.roots.front();
    warm_.scene = prepared->entry.index;
    // Not in the scene yet: its canvases are found under its roots, active as far as they go.
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* root : prepared->built.roots) {
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (const auto* c = o->getComponent<Canvas>(); c && c->enabled()) canvases.push_back({c->sortOrder, o});
        for (GameObject* child : o->transform().children()) stack.push_back(child);
      }
    }
    for (GameObject* o : UISystem::drawOrderOf(std::move(canvases))) warm_.objects.push_back(o);
  }
  // What was made ready stays: drawn in no frame, the atlas and the text cache would free it.
  for (std::uint64_t key : warm_.pictures) atlas_.find(key, frame_);
  for (const WarmText& t : warm_.texts) text_.get(t.text, t.px, t.color, t.wrap, t.align);
  if (warm_.done) return;
  // A little a frame, so the frames of the scene shown keep their pace: about 2 ms of art and
  // text, and no more triangles than a busy frame draws.
  constexpr double kBudgetMs = 2;
  constexpr long kBudgetTriangles = 6000;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  const long trianglesBefore = atlas_.queuedTriangles();
  const float s = box.scale;
  const double uiTime = engine.time().unscaledTime();
  while (warm_.next < warm_.objects.size()) {
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) > kBudgetMs * ticksPerMs ||
        atlas_.queuedTriangles() - trianglesBefore > kBudgetTriangles)
      return;
    const GameObject& o = *warm_.objects[warm_.next++];
    const auto* rect = o.getComponent<UIRect>();
    if (!rect) continue;
    const Rect r = toOutput(box, rect->screenRect());
    // Its picture as the first frame draws it (drawUI, drawPicture): age 0, no button held.
    const auto* image = o.getComponent<Image>();
    const PictureDrawer* drawer = image && image->enabled() ? pictures_->find(image->sprite) : nullptr;
    if (drawer) {
      PictureFrame frame;
      frame.size = {r.w / s, r.h / s};
      frame.color = image->color;
      frame.cornerRadius = image->cornerRadius;
      const double step = 1.0 / static_cast<double>(pictures_->framesPerSecond(image->sprite));
      frame.time = static_cast<float>(std::floor(uiTime / step + 1e-6) * step);
      frame.seed = seedOf(o);
      const Vec2 centre = r.center();
      std::uint64_t key = 0;
      if (storePicture(*drawer, frame, placementOf(Affine{s, 0, 0, -s, centre.x, centre.y}, false), key) && key != 0) warm_.pictures.push_back(key);
    }
    const auto* text = o.getComponent<Text>();
    if (text && text->enabled() && text->color.a > 0) {
      WarmText t{text->key.empty() ? text->text : engine.word(text->key), static_cast<int>(std::lround(text->fontSize * s)), 0, text->color,
                 text->align};
      t.wrap = r.w >= static_cast<float>(t.px) ? static_cast<int>(std::lround(r.w)) : 0;
      if (!t.text.empty() && t.px >= 1 && text_.get(t.text, t.px, t.color, t.wrap, t.align)) warm_.texts.push_back(std::move(t));
    }
  }
  warm_.done = true;
}

std::size_t SceneRenderer::prepareScenery(const View& view) {
  sceneryTerrain_.clear();
  movingTerrain_.clear();
  std::size_t n = 0;
  std::vector<PlacedTerrain>& placed = movingTerrain_;  // all of it first, split below
  for (; n < items_.size() && items_[n].terrain >= 0; ++n) {
    const TerrainGroup& g = terrainGroups_[static_cast<std::size_t>(items_[n].terrain)];
    Affine toOutput;
    if (const CachedTerrain* cache = terrainFor(*g.object, terrainGroup(g), view, toOutput)) placed.push_back({cache, toOutput});
  }
  if (placed.empty()) return n;
  // Which pieces were drawn again this frame (their outline changed: they moved or turned; the
  // mapping is the camera's, the same for all). When all were (a new zoom, a new scenery) the
  // layers are drawn again once anyway; when some were, those are moving.
  std::size_t changed = 0;
  for (const PlacedTerrain& p : placed) changed += p.cache->drawnFrame == frame_;
  if (changed < placed.size())
    for (const PlacedTerrain& p : placed)
      if (p.cache->drawnFrame == frame_) p.cache->movedFrame = frame_;
  // The layers hold the terrain up to the first piece moving lately; the rest goes over them.
  std::size_t still = 0;
  while (still < placed.size() && frame_ - placed[still].cache->movedFrame > kStillFrames) ++still;
  sceneryTerrain_.assign(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(still));
  placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(still));
  return n;
}

void SceneRenderer::drawScenery(Color bg, const SDL_Rect& picture, bool backgroundPicture) {
  const auto background = [&](const SDL_Rect& at) {
    if (!backgroundPicture || !drawBackground(bg, at)) {
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderFillRect(renderer_, &at);
    }
  };
  // The terrain under the world, onto a target whose (0, 0) is at output pixel `at`: from the
  // terrain layer when it holds it, else as triangles.
  bool layered = false;
  Vec2 origin;
  const auto terrain = [&](const SDL_Rect& at) {
    batch_.flush();
    if (layered && terrainLayer_.copy(batch_, SDL_Rect{picture.x - at.x, picture.y - at.y, picture.w, picture.h}, origin)) {
      batch_.flush();
      return;
    }
    const Vec2 shift{static_cast<float>(at.x), static_cast<float>(at.y)};
    for (const auto& [cache, toOutput] : sceneryTerrain_) replayTerrain(*cache, toOutput, Vec2{} - shift);
    batch_.flush();
  };
  if (sceneryTerrain_.empty()) {
    // The background alone is already one copy of its own texture.
    terrainLayer_.unused();
    background(picture);
    batch_.flush();
    return;
  }
  // A still view: the background and the terrain from one texture once they have stayed the same.
  FrameFingerprint key;
  key.add(picture);
  key.add(bg);
  key.add(std::string_view(sceneryName_));
  for (const auto& [cache, toOutput] : sceneryTerrain_) key.add(cache), key.add(cache->version), key.add(toOutput);
  const SceneryLayer::Use use = scenery_.choose(key.value(), picture.w, picture.h);
  if (use == SceneryLayer::Use::Copy && scenery_.copy(picture)) {
    batch_.countCall();
    terrainLayer_.unused();
    return;
  }
  // The terrain wherever the camera is: drawn into its layer once, its tiles copied at the
  // camera's offset.
  const Affine& first = sceneryTerrain_.front().toOutput;
  FrameFingerprint terrainKey;
  terrainKey.add(picture.w), terrainKey.add(picture.h);
  terrainKey.add(std::string_view(sceneryName_));
  // The scale on a grid: a moving camera's mapping changes in its last bits from frame to frame.
  terrainKey.add(Vec2{onGrid(first.a), onGrid(first.b)}), terrainKey.add(Vec2{onGrid(first.c), onGrid(first.d)});
  for (const auto& [cache, toOutput] : sceneryTerrain_)
    terrainKey.add(cache), terrainKey.add(cache->version), terrainKey.add(Vec2{onGrid(toOutput.tx - first.tx), onGrid(toOutput.ty - first.ty)});
  origin = {first.tx, first.ty};
  const TerrainLayer::Use layer = terrainLayer_.choose(terrainKey.value(), origin, picture.w, picture.h);
  if (layer == TerrainLayer::Use::Draw && terrainLayer_.begin()) {
    const Vec2 shift = TerrainLayer::shift(picture);
    for (const auto& [cache, toOutput] : sceneryTerrain_) {
      replayTerrain(*cache, toOutput, shift);
      terrainLayer_.mark(replay_, cache->indices);
    }
    batch_.flush();
    terrainLayer_.end();
  }
  layered = layer != TerrainLayer::Use::Direct;
  if (use == SceneryLayer::Use::Bake && scenery_.begin(picture.w, picture.h)) {
    background(SDL_Rect{0, 0, picture.w, picture.h});
    terrain(picture);
    scenery_.end();
    if (scenery_.copy(picture)) {
      batch_.countCall();
      return;
    }
  }
  background(picture);
  terrain(SDL_Rect{0, 0, 0, 0});
}

void SceneRenderer::forgetRenderTargets() {
  if (background_) SDL_DestroyTexture(background_);
  background_ = nullptr;
  scenery_.forget();
  terrainLayer_.forget();
  atlas_.forget();
}

void SceneRenderer::drawArea(Engine& engine, Vec2 low, Vec2 high, int width, int height) {
  if (width <= 0 || height <= 0 || !(high.x > low.x) || !(high.y > low.y)) return;
  pictures_ = &engine.pictures();
  outputHeight_ = height;
  atlasOn_ = false;  // one picture at a size of its own: nothing to keep
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Camera* camera = engine.mainCamera();
  const Color bg = camera ? camera->background : kNoCameraBackground;
  sceneryName_ = camera ? camera->scenery : std::string();
  worldTime_ = engine.time().time();
  uiTime_ = engine.time().unscaledTime();
  const SDL_Rect picture{0, 0, width, height};
  if (!drawBackground(bg, picture)) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &picture);
  }
  const float sx = static_cast<float>(width) / (high.x - low.x), sy = static_cast<float>(height) / (high.y - low.y);
  collectWorld(engine);
  drawItems(0, View{nullptr, {}, Affine{sx, 0, 0, -sy, -low.x * sx, high.y * sy}, std::min(sx, sy)});
  batch_.flush();
  endFrame();
}

void SceneRenderer::endFrame() {
  trianglesRasterised_ = atlas_.takeTrianglesRasterised();
  trianglesDrawn_ = trianglesNow_ + painter_.takeSubmitted() + batch_.takeTriangles() + trianglesRasterised_;
  drawCalls_ = batch_.takeDrawCalls() + atlas_.takeDrawCalls();
  trianglesNow_ = 0;
  text_.endFrame();
  atlas_.endFrame(frame_);
  ++frame_;
  for (auto it = triangles_.begin(); it != triangles_.end();) it = frame_ - it->second.lastUsed > 1 ? triangles_.erase(it) : std::next(it);
  for (auto it = seen_.begin(); it != seen_.end();) it = frame_ - it->second.lastFrame > 1 ? seen_.erase(it) : std::next(it);
  for (auto it = terrain_.begin(); it != terrain_.end();) it = frame_ - it->second.lastUsed > 1 ? terrain_.erase(it) : std::next(it);
}

bool SceneRenderer::drawPicture(std::string_view name, PictureFrame frame, const Affine& toOutput, const Component& owner, float time) {
  const PictureDrawer* drawer = pictures_->find(name);
  if (!drawer) return false;
  auto [it, fresh] = seen_.try_emplace(&owner);
  Seen& seen = it->second;
  if (fresh) seen.seed = seedOf(owner.gameObject());
  // Hidden last frame (or new): its age starts again.
  const bool shownBefore = !fresh && seen.lastFrame == frame_ - 1;
  if (fresh || seen.lastFrame < frame_ - 1) seen.since = time;
  seen.lastFrame = frame_;
  // The clock in steps of the picture's animation rate; its age and state time move with it.
  const double step = 1.0 / static_cast<double>(pictures_->framesPerSecond(name));
  const double stepped = std::floor(static_cast<double>(time) / step + 1e-6) * step;
  const float behind = static_cast<float>(static_cast<double>(time) - stepped);
  frame.time = static_cast<float>(stepped);
  frame.age = std::max(0.0f, static_cast<float>(time - seen.since) - behind);
  frame.stateTime = std::max(0.0f, frame.stateTime - behind);
  frame.seed = seen.seed;
  if (preparing_ || !atlasOn_) {
    // The picture's own inputs, not its triangles: what it does with the clock and its animator
    // (time, age, the state and its time) is its animation, not a change of the scene.
    fingerprint_.add(name);
    fingerprint_.add(toOutput);
    fingerprint_.add(frame.size);
    fingerprint_.add(frame.color);
    fingerprint_.add(frame.seed);
    fingerprint_.add(frame.pressed);
    fingerprint_.add(frame.cornerRadius);
    fingerprint_.add(frame.amount);
    for (const auto& chain : frame.chains) fingerprint_.addBytes(chain.data(), chain.size() * sizeof(Vec2));
  }
  if (preparing_ || !atlasOn_) {
    // Once a frame: whether it moved since the last.
    const Vec2 at{toOutput.tx, toOutput.ty};
    seen.moving = shownBefore && (std::fabs(at.x - seen.at.x) > 1e-3f || std::fabs(at.y - seen.at.y) > 1e-3f);
    seen.at = at;
  }
  if (preparing_) {
    preparePicture(seen, *drawer, name, frame, toOutput);
    return true;
  }
  if (atlasOn_ && seen.preparedFrame == frame_ && seen.slot) {
    const PictureAtlas::Slot& slot = *seen.slot;
    const Placement at = placementOf(toOutput, seen.moving);
    const float l = static_cast<float>(slot.left), t = static_cast<float>(slot.top);
    const float r = l + static_cast<float>(slot.rect.w), b = t + static_cast<float>(slot.rect.h);
    const Vec2 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    SDL_FPoint to[4];
    for (int k = 0; k < 4; ++k) {
      const Vec2 p = at.toOutput.apply(corners[k]);
      to[k] = {p.x, p.y};
    }
    batch_.addQuad(slot.texture, to, slot.rect, slot.textureW, slot.textureH);
    return true;
  }
  canvas_.reset(toOutput);
  (*drawer)(canvas_, frame);
  submitCanvas();
  return true;
}

void SceneRenderer::preparePicture(Seen& seen, const PictureDrawer& drawer, std::string_view name, const PictureFrame& frame,
                                   const Affine& toOutput) {
  const Placement at = placementOf(toOutput, seen.moving);
  FrameFingerprint inputs;
  inputs.add(name);
  inputs.add(frame.size);
  inputs.add(frame.color);
  inputs.add(std::string_view(frame.state));
  inputs.add(frame.stateTime);
  inputs.add(frame.age);
  inputs.add(frame.time);
  inputs.add(frame.seed);
  inputs.add(frame.pressed);
  inputs.add(frame.cornerRadius);
  inputs.add(frame.amount);
  inputs.add(at.local);
  inputs.add(at.turned);
  seen.preparedFrame = frame_;
  seen.slot = nullptr;
  // The same inputs as last frame: the same triangles, so the art need not run again.
  if (seen.inputs == inputs.value()) {
    if (seen.content == 0) return;
    if ((seen.slot = atlas_.find(seen.content, frame_))) return;
  }
  seen.inputs = inputs.value();
  seen.slot = storePicture(drawer, frame, at, seen.content);
}

const PictureAtlas::Slot* SceneRenderer::storePicture(const PictureDrawer& drawer, const PictureFrame& frame, const Placement& at,
                                                      std::uint64_t& key) {
  key = 0;
  canvas_.reset(at.local);
  drawer(canvas_, frame);
  if (canvas_.empty()) return nullptr;
  // Where a quad of the picture's box costs more than its triangles (a large faint panel of a few
  // triangles), it stays triangles: on a software rasteriser a triangle costs about as much as a
  // hundred copied pixels.
  float x0 = canvas_.vertices()[0].position.x, y0 = canvas_.vertices()[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : canvas_.vertices()) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  const long triangles = static_cast<long>(canvas_.indices().size() / 3);
  const PictureAtlas::Slot* slot = nullptr;
  if ((x1 - x0 + 2) * (y1 - y0 + 2) <= static_cast<float>(triangles) * kPixelsPerTriangle) {
    FrameFingerprint content;
    content.addBytes(canvas_.vertices().data(), canvas_.vertices().size() * sizeof(SDL_Vertex));
    content.addBytes(canvas_.indices().data(), canvas_.indices().size() * sizeof(int));
    content.add(at.turned);
    const std::uint64_t hash = content.value() | 1;  // never 0, which means "triangles"
    slot = atlas_.find(hash, frame_);
    if (!slot) slot = atlas_.add(hash, canvas_, at.turned, frame_);
    if (slot) key = hash;
  }
  canvas_.clear();
  return slot;
}

void SceneRenderer::submitCanvas() {
  batch_.add(nullptr, canvas_.vertices().data(), static_cast<int>(canvas_.vertices().size()), canvas_.indices().data(),
             static_cast<int>(canvas_.indices().size()));
  canvas_.clear();
}

bool SceneRenderer::drawBackground(Color color, const SDL_Rect& picture) {
  const PictureDrawer* drawer = pictures_->find(Pictures::kBackground);
  if (!drawer || picture.w <= 0 || picture.h <= 0) return false;
  PictureFrame frame;
  // The reference screen's 720 pixels high, as wide as the picture's aspect asks (1280 for 16:9).
  const float aspect = static_cast<float>(picture.w) / static_cast<float>(picture.h);
  frame.size = {std::fabs(aspect - kReferenceWidth / kReferenceHeight) < 0.01f ? kReferenceWidth : kReferenceHeight * aspect, kReferenceHeight};
  frame.color = color;
  frame.scenery = sceneryName_;
  // Reference pixels (y up, about the centre) to pixels of the picture rectangle.
  const float sx = static_cast<float>(picture.w) / frame.size.x, sy = static_cast<float>(picture.h) / frame.size.y;
  const Affine toPicture{sx, 0, 0, -sy, static_cast<float>(picture.w) / 2, static_cast<float>(picture.h) / 2};
  if (!SDL_RenderTargetSupported(renderer_)) {
    SDL_SetRenderDrawColor(renderer_, frame.color.r, frame.color.g, frame.color.b, 255);
    SDL_RenderFillRect(renderer_, &picture);
    canvas_.reset(Affine::translation({static_cast<float>(picture.x), static_cast<float>(picture.y)}) * toPicture);
    (*drawer)(canvas_, frame);
    submitCanvas();
    return true;
  }
  if (!background_ || backgroundW_ != picture.w || backgroundH_ != picture.h || !(backgroundColor_ == frame.color) ||
      backgroundScenery_ != sceneryName_) {
    if (background_) SDL_DestroyTexture(background_);
    background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.w, picture.h);
    if (!background_) return false;
    backgroundW_ = picture.w, backgroundH_ = picture.h, backgroundColor_ = frame.color, backgroundScenery_ = sceneryName_;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, background_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, frame.color.r, frame.color.g, frame.color.b, 255);
    SDL_RenderClear(renderer_);
    canvas_.reset(toPicture);
    (*drawer)(canvas_, frame);
    trianglesNow_ += canvas_.flush(renderer_);
    batch_.countCall(0);
    SDL_SetRenderTarget(renderer_, before);
    // Copied whole and opaque at its own size: nearest sampling is exact and cheaper.
    SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(background_, SDL_ScaleModeNearest);
  }
  batch_.flush();
  batch_.countCall();
  return SDL_RenderCopy(renderer_, background_, nullptr, &picture) == 0;
}

const std::vector<int>& SceneRenderer::trianglesFor(const void* owner, const std::vector<Vec2>& polygon) {
  CachedTriangles& c = triangles_[owner];
  if (c.polygon != polygon || (c.triangles.empty() && polygon.size() >= 3)) {
    c.polygon = polygon;
    c.triangles = triangulate(polygon);
  }
  c.lastUsed = frame_;
  return c.triangles;
}

void SceneRenderer::collectWorld(Engine& engine) {
  // Colliders draw below sprites and lines of the same order; ties keep the scene's order. With a
  // terrain picture, an object's solid colliders without a sprite are one item, and triggers
  // without a sprite (areas, not things) are not drawn.
  const bool terrainPicture = pictures_->find(Pictures::kTerrain) != nullptr;
  std::vector<DrawItem>& items = items_;
  std::vector<TerrainGroup>& groups = terrainGroups_;
  items.clear();
  groups.clear();
  terrainColliders_.clear();
  std::size_t seq = 0;
  for (auto& object : engine.scene().objects()) {
    if (!object->activeInHierarchy()) continue;
    const bool hasSprite = object->getComponent<Sprite>() != nullptr;
    int group = -1;
    for (auto& c : object->components()) {
      if (!c->enabled()) continue;
      if (auto* s = dynamic_cast<const Sprite*>(c.get())) items.push_back({s->order, 1, seq++, s, -1});
      else if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) items.push_back({l->order, 1, seq++, l, -1});
      else if (auto* col = dynamic_cast<const Collider*>(c.get()); col && !hasSprite) {
        if (!terrainPicture) {
          items.push_back({0, 0, seq++, col, -1});
        } else if (!col->isTrigger) {
          // An object's colliders are consecutive in terrainColliders_.
          if (group < 0) {
            group = static_cast<int>(groups.size());
            groups.push_back({object.get(), terrainColliders_.size(), 0});
            items.push_back({0, 0, seq++, col, group});
          }
          terrainColliders_.push_back(col);
          ++groups[static_cast<std::size_t>(group)].count;
        }
      }
    }
  }
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.tier != b.tier) return a.tier < b.tier;
    return a.sequence < b.sequence;
  });
}

std::span<const Collider* const> SceneRenderer::terrainGroup(const TerrainGroup& group) const {
  return std::span<const Collider* const>(terrainColliders_).subspan(group.first, group.count);
}

void SceneRenderer::drawItems(std::size_t from, const View& view) {
  for (const DrawItem& item : std::span(items_).subspan(from)) {
    if (item.terrain >= 0) {
      const TerrainGroup& g = terrainGroups_[static_cast<std::size_t>(item.terrain)];
      Affine toOutput;
      if (const CachedTerrain* cache = terrainFor(*g.object, terrainGroup(g), view, toOutput)) replayTerrain(*cache, toOutput, {0, 0});
    } else if (auto* s = dynamic_cast<const Sprite*>(item.component)) {
      drawSprite(*s, view);
    } else if (auto* l = dynamic_cast<const LineRenderer*>(item.component)) {
      drawLine(*l, view);
    } else {
      drawCollider(static_cast<const Collider&>(*item.component), view);
    }
  }
}

const SceneRenderer::CachedTerrain* SceneRenderer::terrainFor(const GameObject& object, std::span<const Collider* const> colliders, const View& view,
                                                              Affine& toOutput) {
  // Open chains are kept with a marker point after them, so the cache key tells them from loops.
  // The outlines are made in place of the last frame's, so their room is kept.
  std::vector<std::vector<Vec2>>& outlines = outlines_;
  std::size_t kept = 0;
  for (const Collider* c : colliders) {
    if (kept == outlines.size()) outlines.emplace_back();
    std::vector<Vec2>& world = outlines[kept];
    c->worldOutlineInto(world);
    if (world.size() < 2) continue;
    const auto* edge = dynamic_cast<const EdgeCollider*>(c);
    if (edge && !edge->loop) world.push_back({std::numeric_limits<float>::infinity(), 0});
    else if (world.size() < 3) continue;
    ++kept;
  }
  const auto sameOutlines = [&](const std::vector<std::vector<Vec2>>& cached) {
    return cached.size() == kept && std::equal(cached.begin(), cached.end(), outlines.begin());
  };
  toOutput = affineOf([&](Vec2 p) { return view.toOutput(Vec3{p.x, p.y, 0}); });
  CachedTerrain& cache = terrain_[&object];
  cache.lastUsed = frame_;
  const float scaleNow = std::fabs(toOutput.determinant()), scaleThen = std::fabs(cache.drawnWith.determinant());
  if (!sameOutlines(cache.outlines) || cache.indices.empty() || std::fabs(scaleNow - scaleThen) > 0.02f * scaleNow || cache.scenery != sceneryName_) {
    std::vector<std::vector<Vec2>> loops, chains;
    for (const auto& o : std::span(outlines).first(kept)) {
      if (std::isinf(o.back().x)) chains.emplace_back(o.begin(), o.end() - 1);
      else loops.push_back(o);
    }
    const std::vector<PictureFrame::Region> regions = regionsOf(loops);
    PictureFrame frame;
    frame.color = kGroundColor;
    frame.regions = regions;
    frame.chains = chains;
    frame.scenery = sceneryName_;
    frame.seed = seedOf(object);
    frame.time = static_cast<float>(worldTime_);
    canvas_.reset(toOutput);
    (*pictures_->find(Pictures::kTerrain))(canvas_, frame);
    cache.outlines.assign(outlines.begin(), outlines.begin() + static_cast<std::ptrdiff_t>(kept));
    cache.drawnWith = toOutput;
    cache.scenery = sceneryName_;
    cache.vertices = canvas_.vertices();
    cache.indices = canvas_.indices();
    canvas_.clear();
    cache.version = ++terrainRedraws_;
    cache.drawnFrame = frame_;
    if (cache.indices.empty()) return nullptr;
  }
  fingerprint_.add(&object);
  fingerprint_.add(toOutput);
  fingerprint_.add(terrainRedraws_);
  return &cache;
}

void SceneRenderer::replayTerrain(const CachedTerrain& cache, const Affine& toOutput, Vec2 shift) {
  // The triangles were placed for the view they were drawn in: move them to this one (and by
  // `shift`, for a target that starts elsewhere than the output).
  const Affine move = Affine::translation(shift) * toOutput * cache.drawnWith.inverse();
  replay_ = cache.vertices;
  for (SDL_Vertex& v : replay_) {
    const Vec2 p = move.apply({v.position.x, v.position.y});
    v.position = {p.x, p.y};
  }
  batch_.add(nullptr, replay_.data(), static_cast<int>(replay_.size()), cache.indices.data(), static_cast<int>(cache.indices.size()));
}

void SceneRenderer::drawSprite(const Sprite& sprite, const View& view) {
  const Transform& t = sprite.transform();
  const float flip = sprite.flipX ? -1.0f : 1.0f;
  if (pictures_->find(sprite.picture)) {
    // The picture's box: the size about the pivot, or the bounds of a polygon's points.
    Vec2 centre, size = sprite.size;
    if (sprite.shape == Sprite::Shape::Polygon && sprite.points.size() >= 3) {
      Vec2 lo = sprite.points[0], hi = lo;
      for (Vec2 p : sprite.points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      centre = (lo + hi) * 0.5f;
      size = hi - lo;
    }
    const Vec3 at = t.position(), scale = t.lossyScale();
    auto place = [&](Vec2 p) {
      return sprite.keepUpright ? view.toOutput(Vec3{at.x + p.x * scale.x, at.y + p.y * scale.y, at.z})
                                : view.toOutput(t.transformPoint(Vec3{p.x, p.y, 0}));
    };
    const Affine toOutput = affineOf(place) * Affine::scaling({flip, 1}) * Affine::translation(centre);
    PictureFrame frame;
    frame.size = size;
    frame.color = sprite.color;
    if (const auto* animator = sprite.gameObject().getComponentInParent<Animator>(); animator && animator->enabled()) {
      frame.state = animator->currentState();
      frame.stateTime = animator->stateTime();
    }
    if (const auto* slider = sprite.gameObject().getComponent<Slider>()) frame.amount = slider->fraction();
    drawPicture(sprite.picture, frame, toOutput, sprite, static_cast<float>(worldTime_));
    return;
  }
  auto place = [&](Vec2 local) { return view.toOutput(t.transformPoint(Vec3{local.x * flip, local.y, 0})); };
  std::vector<Vec2> out;
  switch (sprite.shape) {
    case Sprite::Shape::Box: {
      const Vec2 h = sprite.size * 0.5f;
      out = {place({-h.x, -h.y}), place({h.x, -h.y}), place({h.x, h.y}), place({-h.x, h.y})};
      painter_.fillConvex(out, sprite.color);
      break;
    }
    case Sprite::Shape::Circle: {
      const Vec3 s = t.lossyScale();
      const float radiusPx = 0.5f * std::max(std::fabs(sprite.size.x * s.x), std::fabs(sprite.size.y * s.y)) * view.pixelsPerUnit;
      const int segments = std::clamp(static_cast<int>(radiusPx * 0.7f), 16, 128);
      for (Vec2 p : ellipseOutline({0, 0}, sprite.size * 0.5f, segments)) out.push_back(place(p));
      painter_.fillConvex(out, sprite.color);
      break;
    }
    case Sprite::Shape::Polygon: {
      if (sprite.points.size() < 3) return;
      for (Vec2 p : sprite.points) out.push_back(place(p));
      // Triangles of the local outline stay valid after the (affine) placement.
      painter_.fillPolygon(out, sprite.color, &trianglesFor(&sprite, sprite.points));
      break;
    }
  }
}

void SceneRenderer::drawLine(const LineRenderer& line, const View& view) {
  if (line.positions.size() < 2 || line.color.a == 0) return;
  // With a picture named "line" registered, lines are drawn by it: in world units, the points as
  // the frame's one chain and the width as its size.
  if (pictures_->find(Pictures::kLine)) {
    std::vector<std::vector<Vec2>>& chain = lineChain_;
    chain.resize(1);
    chain[0].clear();
    for (const Vec3& p : line.positions) {
      const Vec3 w = line.useWorldSpace ? p : line.transform().transformPoint(p);
      chain[0].push_back({w.x, w.y});
    }
    PictureFrame frame;
    frame.size = {line.width, line.width};
    frame.color = line.color;
    frame.chains = chain;
    const Affine toOutput = affineOf([&](Vec2 p) { return view.toOutput(Vec3{p.x, p.y, 0}); });
    drawPicture(Pictures::kLine, frame, toOutput, line, static_cast<float>(worldTime_));
    return;
  }
  std::vector<Vec2> pts;
  for (const Vec3& p : line.positions) pts.push_back(view.toOutput(line.useWorldSpace ? p : line.transform().transformPoint(p)));
  const float width = std::max(line.width * view.pixelsPerUnit, 1.0f);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) painter_.thickLine(pts[i], pts[i + 1], width, line.color);
  // Round joints close the gaps at bends (skipped when see-through, where they would show darker).
  if (line.color.a == 255 && width > 2)
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) painter_.fillConvex(ellipseOutline(pts[i], {width / 2, width / 2}, 16), line.color);
}

void SceneRenderer::drawCollider(const Collider& collider, const View& view) {
  const std::vector<Vec2> world = collider.worldOutline();
  if (world.size() < 2) return;
  std::vector<Vec2> out;
  out.reserve(world.size());
  for (Vec2 p : world) out.push_back(view.toOutput(p));

  const auto* edge = dynamic_cast<const EdgeCollider*>(&collider);
  const bool open = edge && !edge->loop;
  if (collider.isTrigger) {
    if (open) {
      for (std::size_t i = 0; i + 1 < out.size(); ++i) painter_.thickLine(out[i], out[i + 1], 2, kTriggerColor);
    } else if (out.size() >= 3) {
      painter_.fillPolygon(out, kTriggerColor, &trianglesFor(&collider, world));
    }
    return;
  }
  if (open) {
    drawChainTerrain(out, view);
    return;
  }
  if (out.size() < 3) return;
  painter_.fillPolygon(out, kGroundColor, &trianglesFor(&collider, world));
  drawGroundEdge(out, true, view);
}

void SceneRenderer::drawChainTerrain(const std::vector<Vec2>& pts, const View& view) {
  // Each edge fills the band straight below it down to a line well under the screen; the colour
  // darkens with depth linearly in y, so neighbouring bands match along their shared sides.
  float top = pts[0].y, lowest = pts[0].y;
  for (Vec2 p : pts) top = std::min(top, p.y), lowest = std::max(lowest, p.y);
  const float floor = std::max(static_cast<float>(outputHeight_) + 200.0f, lowest + 50.0f);
  auto colourAt = [&](float y) { return shade(kGroundColor, 1.0f - 0.35f * (y - top) / (floor - top)); };

  std::vector<SDL_Vertex> vertices;
  std::vector<int> triangles;
  vertices.reserve(pts.size() * 2);
  for (Vec2 p : pts) {
    vertices.push_back(vertexAt(p, colourAt(p.y)));
    vertices.push_back(vertexAt({p.x, floor}, colourAt(floor)));
  }
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
    const int t0 = 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
    triangles.insert(triangles.end(), {t0, t1, b1, t0, b1, b0});
  }
  painter_.fillShaded(vertices, triangles);
  drawGroundEdge(pts, false, view);
}

void SceneRenderer::drawGroundEdge(const std::vector<Vec2>& pts, bool closed, const View& view) {
  // A soft light band under each upward-facing edge, then a crisp light line along it.
  const float band = std::max(4.0f, 0.25f * view.pixelsPerUnit);
  const float lineWidth = std::max(2.0f, 0.06f * view.pixelsPerUnit);
  const std::size_t n = pts.size();
  const float sign = doubleSignedArea(pts) < 0 ? -1.0f : 1.0f;
  const std::size_t edges = closed ? n : n - 1;
  std::vector<bool> lit(edges, false);
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    const Vec2 d = b - a;
    const float len = d.length();
    if (len <= 0) continue;
    // Closed shapes: only edges whose outward normal (d.y, -d.x) * sign points up the screen.
    // Chains: every edge is a surface.
    lit[i] = !closed || -d.x * sign / len < -0.35f;
    if (!lit[i]) continue;
    std::vector<SDL_Vertex> quad = {vertexAt(a, kGroundEdgeColor, 0.55f), vertexAt(b, kGroundEdgeColor, 0.55f),
                                    vertexAt({b.x, b.y + band}, kGroundEdgeColor, 0), vertexAt({a.x, a.y + band}, kGroundEdgeColor, 0)};
    painter_.fillShaded(quad, {0, 1, 2, 0, 2, 3});
    painter_.thickLine(a, b, lineWidth, kGroundEdgeColor);
  }
  // Round joints where two lit edges meet, so bends have no notches.
  for (std::size_t i = 0; i < n; ++i) {
    const bool before = closed ? lit[(i + edges - 1) % edges] : (i > 0 && lit[i - 1]);
    const bool after = i < edges && lit[i];
    if (before && after) painter_.fillConvex(ellipseOutline(pts[i], {lineWidth / 2, lineWidth / 2}, 12), kGroundEdgeColor);
  }
}

void SceneRenderer::drawUI(Engine& engine, const Letterbox& box) {
  const float s = box.scale;
  for (GameObject* o : engine.ui().drawOrder()) {
    const auto* rect = o->getComponent<UIRect>();
    if (!rect) continue;
    Rect r = toOutput(box, rect->screenRect());
    float radius = 0;

    const auto* image = o->getComponent<Image>();
    if (image && image->enabled()) {
      Color c = image->color;
      radius = image->cornerRadius * s;
      const auto* button = o->getComponent<Button>();
      const bool pressed = button && button->enabled() && button->pressCount() > 0;
      // A picture gets reference pixels, y up, about the rectangle's centre.
      PictureFrame frame;
      frame.size = {r.w / s, r.h / s};
      frame.color = c;
      frame.pressed = pressed;
      frame.cornerRadius = image->cornerRadius;
      if (const auto* animator = o->getComponentInParent<Animator>(); animator && animator->enabled()) {
        frame.state = animator->currentState();
        frame.stateTime = animator->stateTime();
      }
      const Vec2 centre = r.center();
      if (!drawPicture(image->sprite, frame, Affine{s, 0, 0, -s, centre.x, centre.y}, *image, static_cast<float>(uiTime_)) && !preparing_) {
        // A held button looks pressed: a little smaller and darker.
        if (pressed) {
          r = scaledAboutCentre(r, 0.94f);
          radius *= 0.94f;
          c = shade(c, 0.78f);
        }
        painter_.fillRoundedRect(r, radius, c);
      }
    }

    if (preparing_) continue;
    if (const auto* slider = o->getComponent<Slider>(); slider && slider->enabled()) {
      Rect bar = r;
      if (image && image->enabled()) {
        // The Image is the slider's background: the fill sits just inside it.
        const float inset = std::min(3 * s, bar.h / 6);
        bar = {bar.x + inset, bar.y + inset, bar.w - 2 * inset, bar.h - 2 * inset};
        radius = std::max(radius - inset, 0.0f);
      } else {
        radius = std::min(bar.h / 2, 12 * s);
        painter_.fillRoundedRect(bar, radius, kSliderBackground);
      }
      const float fraction = slider->fraction();
      const Rect fill{bar.x, bar.y, bar.w * fraction, bar.h};
      painter_.fillRoundedRect(fill, std::min(radius, fill.w / 2), slider->fillColor);
      // A gloss along the top of the fill, so a bar (a countdown, a volume) reads as lit.
      if (fill.w > 4 * s && bar.h > 8 * s) {
        const float inset = std::min(radius, bar.h / 4);
        const Rect gloss{fill.x + inset, fill.y + 0.12f * bar.h, fill.w - 2 * inset, 0.22f * bar.h};
        if (gloss.w > 0) painter_.fillRoundedRect(gloss, gloss.h / 2, Color{255, 255, 255, 70});
      }
    }

    if (const auto* text = o->getComponent<Text>(); text && text->enabled() && !text->text.empty() && text->color.a > 0) {
      const int px = static_cast<int>(std::lround(text->fontSize * s));
      if (px < 1) continue;
      const int wrap = r.w >= static_cast<float>(px) ? static_cast<int>(std::lround(r.w)) : 0;
      const TextCache::Entry* e = text_.get(text->text, px, text->color, wrap, text->align);
      if (!e) continue;
      const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
      const float x = text->align == Text::Align::Left ? r.x : text->align == Text::Align::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
      const SDL_FRect dst{std::round(x), std::round(r.y + (r.h - h) / 2), w, h};
      fingerprint_.add(std::string_view(text->text));
      fingerprint_.add(e->texture);
      fingerprint_.add(dst);
      fingerprint_.add(text->color);
      batch_.flush();
      batch_.countCall();
      SDL_SetTextureAlphaMod(e->texture, text->color.a);
      SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    }
  }
}

}  // namespace platform::sdl
