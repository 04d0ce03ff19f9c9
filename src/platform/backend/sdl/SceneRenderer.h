// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/FrameFingerprint.h"
#include "platform/backend/sdl/GeometryBatch.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/MeshCanvas.h"
#include "platform/backend/sdl/Painter.h"
#include "platform/backend/sdl/PictureAtlas.h"
#include "platform/backend/sdl/SceneryLayer.h"
#include "platform/backend/sdl/TerrainLayer.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Pictures.h"

namespace platform {
class Camera;
class Collider;
class LineRenderer;
class Sprite;
}  // namespace platform

namespace platform::sdl {

/// Draws an engine's current scene onto an SDL_Renderer: the world as the main camera sees it,
/// then the UI, both fitted into the output with the 16:9 reference aspect (bars elsewhere).
/// Drawing goes by component data only: sprites and lines by order, colliders without a sprite
/// as solid shapes or terrain, then UI images, sliders and text in the UI's drawing order.
/// Sprites and Images whose picture name is registered in Pictures are drawn by it (with their
/// animator's state and their age); so are the background (Pictures::kBackground) and the solid
/// colliders without a sprite (Pictures::kTerrain, drawn once per object and kept while its
/// shape and the zoom stay the same; the background is drawn once per size and colour and
/// kept). Other names draw the plain shapes.
///
/// Where the renderer can hold them (PictureAtlas), the pictures of sprites and images are
/// rasterised into atlas pages once, at the output's scale, and each frame draws them as textured
/// quads: first every picture of the frame is made ready (its art run only when its inputs
/// changed, new ones drawn into their pages in one go), then the frame is drawn, consecutive
/// shapes of one page or of flat colour going to the renderer as one call (GeometryBatch). A
/// picture's clock moves in steps of its animation's frames a second
/// (Pictures::framesPerSecond), so an animated picture is drawn once a step, not once a frame.
///
/// While the engine makes another scene ready (Engine::prepareScene), each frame also draws a
/// few of that scene's UI pictures into the atlas and its labels into the text cache, as its
/// first frame will draw them, and keeps them; that scene's first frame is then drawn from the
/// atlas like any other, instead of from its triangles.
class SceneRenderer {
 public:
  /// Colour behind the world when the scene has no camera.
  static constexpr Color kNoCameraBackground{12, 14, 22, 255};
  /// Colour of the bars around the 16:9 picture.
  static constexpr Color kBarColor{0, 0, 0, 255};
  /// Fill of solid colliders that have no sprite (terrain included).
  static constexpr Color kGroundColor{58, 66, 96, 255};
  /// The lighter top edge of that ground.
  static constexpr Color kGroundEdgeColor{122, 136, 178, 255};
  /// Fill of trigger colliders that have no sprite (faint: they are areas, not things).
  static constexpr Color kTriggerColor{255, 255, 255, 26};
  /// Background of a slider without an Image of its own.
  static constexpr Color kSliderBackground{0, 0, 0, 120};

  /// Draws onto renderer; text textures are made for it.
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws the current scene over the whole output of width×height pixels.
  void draw(Engine& engine, int width, int height);
  /// Draws the world between the corners `low` and `high` (world units, any aspect) over the
  /// whole output of width×height pixels, on the main camera's background and without the UI:
  /// a picture of a whole level.
  void drawArea(Engine& engine, Vec2 low, Vec2 high, int width, int height);
  /// Whether text can be drawn (a font was found).
  bool hasFont() const { return text_.hasFont(); }
  /// Rendered text textures held now.
  std::size_t cachedTextCount() const { return text_.size(); }
  /// What the last draw() put where (FrameFingerprint): the same when the next frame would show
  /// the same things, pictures' own animation by the clock aside.
  std::uint64_t fingerprint() const { return fingerprint_.value(); }
  /// Forgets what the renderer's target textures held (the renderer lost them, as a phone's
  /// renderer can when the app goes to the background): they are drawn again when next needed.
  void forgetRenderTargets();
  /// Triangles the last draw handed to the renderer (what a software rasteriser pays for),
  /// those drawn into the atlas included.
  long trianglesDrawn() const { return trianglesDrawn_; }
  /// Draw calls the last draw made (geometry and copies, the atlas's included).
  long drawCalls() const { return drawCalls_; }
  /// Whether pictures are drawn from the atlas when the renderer can hold one (on unless turned
  /// off: a measurement or a comparison of the two ways).
  void setAtlasEnabled(bool on) { atlasEnabled_ = on; }
  /// Pictures the atlas holds, and the bytes of its pages.
  std::size_t atlasPictures() const { return atlas_.pictures(); }
  std::size_t atlasBytes() const { return atlas_.bytes(); }
  /// The bytes of every texture the renderer keeps: the atlas's pages, the terrain's and the
  /// scenery's layers, the background (not the texts').
  /// The prepared scene's pictures and labels made ready ahead so far (Engine::prepareScene),
  /// and whether all of them are.
  std::size_t warmedPictures() const { return warm_.pictures.size(); }
  std::size_t warmedTexts() const { return warm_.texts.size(); }
  bool warmedAll() const { return warm_.done; }
  /// Triangles the last draw drew into the atlas's pages (pictures new to it).
  long trianglesRasterised() const { return trianglesRasterised_; }
  std::size_t keptTextureBytes() const { return atlas_.bytes() + terrainLayer_.bytes() + scenery_.bytes() + backgroundBytes(); }

 private:
  struct View;
  struct CachedTerrain;
  std::size_t backgroundBytes() const {
    return background_ ? static_cast<std::size_t>(backgroundW_) * static_cast<std::size_t>(backgroundH_) * 4 : 0;
  }
  struct TerrainGroup;
  /// Draws the background picture over the picture rectangle (whole output pixels); false when
  /// there is none.
  bool drawBackground(Color color, const SDL_Rect& picture);
  /// The text, triangle and picture caches forget what this frame did not draw.
  void endFrame();
  /// The world's drawable components in drawing order (items_, with their terrain groups).
  void collectWorld(Engine& engine);
  /// Readies the terrain that comes first in the drawing order, before anything else of the
  /// world (sceneryTerrain_), and returns how many items it is.
  std::size_t prepareScenery(const View& view);
  /// The background and that terrain: from the scenery layer's texture while they stay the same.
  void drawScenery(Color bg, const SDL_Rect& picture, bool backgroundPicture);
  /// Draws the collected items from the index `from` on.
  void drawItems(std::size_t from, const View& view);
  std::span<const Collider* const> terrainGroup(const TerrainGroup& group) const;
  /// An object's terrain picture for this view (drawn again when its shape or the zoom changed)
  /// and the mapping to place it with; null when there is nothing to draw.
  const CachedTerrain* terrainFor(const GameObject& object, std::span<const Collider* const> colliders, const View& view, Affine& toOutput);
  /// Draws a terrain picture placed by toOutput, moved by `shift` output pixels.
  void replayTerrain(const CachedTerrain& cache, const Affine& toOutput, Vec2 shift);
  void drawSprite(const Sprite& sprite, const View& view);
  /// Draws a registered picture; false when the name is not registered. While preparing_, makes
  /// it ready in the atlas instead.
  bool drawPicture(std::string_view name, PictureFrame frame, const Affine& toOutput, const Component& owner, float time);
  struct Seen;
  struct Placement;
  static Placement placementOf(const Affine& toOutput, bool moving);
  /// The canvas's picture, made at `at`, stored in the atlas (or found there) under the key of
  /// its triangles; key 0 and null when it stays triangles (or the atlas has no room).
  const PictureAtlas::Slot* storePicture(const PictureDrawer& drawer, const PictureFrame& frame, const Placement& at, std::uint64_t& key);
  /// Makes the prepared scene's UI pictures and labels ready, a few a frame (see the class).
  void warmPrepared(Engine& engine, const Letterbox& box);
  /// Makes a picture ready to be drawn from the atlas this frame (or marks it as triangles).
  void preparePicture(Seen& seen, const PictureDrawer& drawer, std::string_view name, const PictureFrame& frame, const Affine& toOutput);
  /// Runs the prepare pass: every picture of this frame's world items from `from` on and of the UI.
  void preparePictures(Engine& engine, std::size_t from, const View* view, const Letterbox& box);
  /// Hands the canvas's triangles to the batch and empties it.
  void submitCanvas();
  void drawLine(const LineRenderer& line, const View& view);
  void drawCollider(const Collider& collider, const View& view);
  void drawChainTerrain(const std::vector<Vec2>& points, const View& view);
  void drawGroundEdge(const std::vector<Vec2>& points, bool closed, const View& view);
  void drawUI(Engine& engine, const Letterbox& box);
  /// Triangles of a polygon kept from earlier frames while the polygon stays the same.
  const std::vector<int>& trianglesFor(const void* owner, const std::vector<Vec2>& polygon);

  SDL_Renderer* renderer_;
  /// The pictures of the engine being drawn.
  const Pictures* pictures_ = nullptr;
  Painter painter_;
  TextCache text_;
  struct CachedTriangles {
    std::vector<Vec2> polygon;
    std::vector<int> triangles;
    long lastUsed = 0;
  };
  std::map<const void*, CachedTriangles> triangles_;
  /// When each drawn component was first seen (its pictures' age), and a number for it.
  struct Seen {
    double since = 0;
    long lastFrame = -2;
    std::uint32_t seed = 0;
    /// The inputs its picture was last made ready for, and what came of it: the atlas's key of
    /// its triangles (0: drawn as triangles) and, when made ready this frame, its slot.
    std::uint64_t inputs = 0, content = 0;
    long preparedFrame = -1;
    const PictureAtlas::Slot* slot = nullptr;
    /// Where it was placed last frame (output pixels), and whether it moved since.
    Vec2 at;
    bool moving = false;
  };
  std::unordered_map<const void*, Seen> seen_;
  /// Terrain pictures, per object: what they were drawn for and their triangles in output pixels
  /// under the mapping they were drawn with.
  struct CachedTerrain {
    std::vector<std::vector<Vec2>> outlines;
    Affine drawnWith;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    long lastUsed = 0;
    std::string scenery;
    /// When it was last drawn (terrainRedraws_ then: unique over the run, so a layer's key tells
    /// a redrawn picture from the old one; and the frame), and the last frame it was drawn again
    /// on its own (a lever's beam turning), not with the rest.
    long version = 0, drawnFrame = -1;
    mutable long movedFrame = -kStillFrames - 1;
  };
  /// Frames a terrain object that moved on its own must stay still before it joins the layers
  /// again: one that moves now and then (a lever) would otherwise have them drawn again each time.
  static constexpr long kStillFrames = 30;
  std::unordered_map<const GameObject*, CachedTerrain> terrain_;
  /// This frame's terrain under everything else of the world, and where it goes.
  struct PlacedTerrain {
    const CachedTerrain* cache;
    Affine toOutput;
  };
  std::vector<PlacedTerrain> sceneryTerrain_;
  /// This frame's terrain after the first that moved on its own: drawn as triangles over the
  /// layers, in its order, so the layers keep the still terrain under it.
  std::vector<PlacedTerrain> movingTerrain_;
  std::vector<SDL_Vertex> replay_;
  /// One frame's world, in drawing order, and its terrain: kept from frame to frame for their room.
  struct DrawItem {
    int order;
    int tier;
    std::size_t sequence;
    const Component* component;
    int terrain;  // index into terrainGroups_, or -1
  };
  struct TerrainGroup {
    const GameObject* object;
    std::size_t first, count;  // its colliders in terrainColliders_
  };
  std::vector<DrawItem> items_;
  std::vector<TerrainGroup> terrainGroups_;
  std::vector<const Collider*> terrainColliders_;
  std::vector<std::vector<Vec2>> outlines_, lineChain_;
  /// The background picture, drawn once per size and colour (nullptr: not drawn yet, or drawn
  /// straight onto the output where the renderer has no render targets).
  SDL_Texture* background_ = nullptr;
  int backgroundW_ = 0, backgroundH_ = 0;
  Color backgroundColor_;
  std::string backgroundScenery_;
  /// The main camera's scenery this frame (Camera::scenery), for the background and terrain.
  std::string sceneryName_;
  SceneryLayer scenery_;
  TerrainLayer terrainLayer_;
  PictureAtlas atlas_;
  GeometryBatch batch_;
  MeshCanvas canvas_;
  bool atlasEnabled_ = true, atlasOn_ = false, preparing_ = false;
  int atlasW_ = 0, atlasH_ = 0;
  long drawCalls_ = 0, sceneLoadsSeen_ = -1;
  FrameFingerprint fingerprint_;
  /// Terrain pictures drawn again (their shape or the zoom changed), for the fingerprint.
  long terrainRedraws_ = 0;
  long trianglesNow_ = 0, trianglesDrawn_ = 0, trianglesRasterised_ = 0;
  /// What the prepared scene's first frame will draw, made ready ahead: the objects to go
  /// through (its active UI in drawing order), how far it got, and what it made (kept from frame
  /// to frame until that scene is shown).
  struct WarmText {
    std::string text;
    int px, wrap;
    Color color;
    Text::Align align;
  };
  struct Warm {
    const GameObject* root = nullptr;  // the prepared scene's first root: which preparation
    int scene = -1;
    std::vector<const GameObject*> objects;
    std::size_t next = 0;
    bool done = false;
    std::vector<std::uint64_t> pictures;
    std::vector<WarmText> texts;
  } warm_;
  double worldTime_ = 0, uiTime_ = 0;
  long frame_ = 0;
  int outputHeight_ = 0;
};

}  // namespace platform::sdl
