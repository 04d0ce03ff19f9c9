// SPDX-License-Identifier: MIT
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace platform {

/// A 2-D affine map: p ↦ (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The map that applies `inner` first, then this one.
  Affine operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  /// The inverse map (the identity for a map that flattens the plane).
  Affine inverse() const {
    const float det = determinant();
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

/// Where a named picture draws. Coordinates are the picture's own units (world units for world
/// pictures, reference pixels for UI pictures), y up, with the picture's box centred on the origin;
/// the current transform maps them to the output. Every shape is blended over what is there.
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;

  // ---- Transform and opacity (a stack: push, change, draw, pop) ----
  /// Starts over with one state: the given transform, full opacity.
  void reset(const Affine& t) { states_.assign(1, State{t, 1}); }
  const Affine& transform() const { return states_.back().transform; }
  void push() { states_.push_back(states_.back()); }
  void pop() {
    if (states_.size() > 1) states_.pop_back();
  }
  void translate(Vec2 t) { apply(Affine::translation(t)); }
  void rotate(float radians) { apply(Affine::rotation(radians)); }
  void scale(Vec2 s) { apply(Affine::scaling(s)); }
  void apply(const Affine& inner) { states_.back().transform = states_.back().transform * inner; }
  /// Output pixels per picture unit under the current transform (for level of detail).
  float pixelsPerUnit() const { return std::sqrt(std::fabs(transform().determinant())); }
  /// Multiplies the alpha of everything drawn until the matching pop (fades).
  void fade(float factor) { states_.back().opacity *= factor < 0 ? 0 : factor > 1 ? 1 : factor; }
  float opacity() const { return states_.back().opacity; }

  // ---- Shapes (soft-edged outlines unless said otherwise) ----
  /// A simple polygon (either winding, concave allowed) in one colour.
  virtual void fill(std::span<const Vec2> outline, Color color) = 0;
  /// A simple polygon shaded linearly from `colorA` at point a to `colorB` at point b (constant
  /// beyond them).
  virtual void fillLinear(std::span<const Vec2> outline, Vec2 a, Color colorA, Vec2 b, Color colorB) = 0;
  /// A region with holes: the first ring is the outline, the others holes in it (any winding),
  /// shaded like fillLinear.
  virtual void fillWithHoles(std::span<const std::vector<Vec2>> rings, Vec2 a, Color colorA, Vec2 b, Color colorB) = 0;
  /// Triangles (index triples into points) with a colour per point, without soft edges: for
  /// pieces inside a shape.
  virtual void mesh(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles) = 0;
  /// An ellipse shaded from `inner` at its centre to `outer` at its rim.
  virtual void ellipse(Vec2 centre, Vec2 radii, Color inner, Color outer) = 0;
  /// A soft light: `color` at the centre fading smoothly to nothing at the radii.
  virtual void glow(Vec2 centre, Vec2 radii, Color color) = 0;
  /// A rectangle from min to max with round corners, shaded from `top` (at max.y) to `bottom`.
  virtual void roundedRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom) = 0;
  /// A line of the given width (picture units) through the points; closed joins the last to the
  /// first.
  virtual void stroke(std::span<const Vec2> points, float width, Color color, bool closed = false) = 0;

  // Convenience forms.
  void fill(std::initializer_list<Vec2> outline, Color color) { fill(std::span<const Vec2>(outline.begin(), outline.size()), color); }
  void circle(Vec2 centre, float radius, Color color) { ellipse(centre, {radius, radius}, color, color); }
  void line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 pts[2] = {a, b};
    stroke(pts, width, color);
  }

 private:
  struct State {
    Affine transform;
    float opacity = 1;
  };
  std::vector<State> states_{State{}};
};

/// What a picture is drawn for: its box, colour and the state it may animate by.
struct PictureFrame {
  /// The picture's box, centred on the origin (picture units).
  Vec2 size{1, 1};
  /// The colour the object names (Sprite.color, Image.color, the camera's background).
  Color color{255, 255, 255, 255};
  /// The current state of the Animator on the object or its nearest ancestor ("" without one),
  /// and the seconds spent in it.
  std::string_view state;
  float stateTime = 0;
  /// Seconds since the object was first drawn after being created or hidden.
  float age = 0;
  /// Seconds since the start: a clock shared by every picture. World pictures count scaled time
  /// (they stop while the game is paused), UI pictures real time.
  float time = 0;
  /// A number that stays the same for the object (to set similar objects out of step).
  std::uint32_t seed = 0;
  /// UI: the button is held; the corner rounding the Image asks for.
  bool pressed = false;
  float cornerRadius = 0;
  /// How full a meter on the object is (0..1): its Slider's value between minimum and maximum.
  float amount = 0;
  /// The reserved pictures kTerrain and kLine only, which draw in world units (not centred): the
  /// solid regions of the object's colliders (an outline wound counter-clockwise, y up, and its
  /// holes wound clockwise) and its open chains (ground on their left, going from point to point;
  /// for kLine, the line's points).
  struct Region {
    std::vector<Vec2> outline;
    std::vector<std::vector<Vec2>> holes;
  };
  std::span<const Region> regions;
  /// The reserved pictures kBackground and kTerrain only: the main camera's Camera.scenery, the
  /// look to draw them in ("" for the plain one).
  std::string_view scenery;
  std::span<const std::vector<Vec2>> chains;
};

/// Draws one picture.
using PictureDrawer = std::function<void(PictureCanvas&, const PictureFrame&)>;

/// The named pictures the renderer draws Sprites (by Sprite.picture) and Images (by Image.sprite)
/// with. Names that are not here draw as plain shapes. Each engine owns one (Engine::pictures()),
/// empty when the engine is made; the game fills it in registerGame.
class Pictures {
 public:
  /// Drawn behind the world over the whole view, in reference pixels (1280×720 box), with the
  /// camera's background colour; drawn once per view size and colour and kept, so it does not
  /// animate.
  static constexpr std::string_view kBackground = "background";
  /// Drawn for every object's solid colliders that have no Sprite (see PictureFrame::regions),
  /// once, and kept while the shapes and the zoom stay the same (so it does not animate). While it
  /// is registered, trigger colliders without a Sprite are not drawn.
  static constexpr std::string_view kTerrain = "terrain";
  /// Drawn for every LineRenderer when registered (else lines are plain strokes): the points in
  /// world units arrive as the frame's one chain and the line's width as its size.
  static constexpr std::string_view kLine = "line";

  /// Frames a second a picture's animation is drawn at unless set otherwise: the clock, the
  /// ages and the animator's state times it is given move in steps of this rate, so a renderer
  /// can draw each step once and show it for as many frames as it lasts.
  static constexpr float kFramesPerSecond = 30;

  /// Adds (or replaces) the picture of that name.
  void add(std::string name, PictureDrawer drawer) { table_[std::move(name)] = Entry{std::move(drawer), kFramesPerSecond}; }
  /// The picture of that name, or nullptr.
  const PictureDrawer* find(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second.drawer;
  }
  /// Sets the frames a second of a registered picture's animation (ignored for other names).
  void setFramesPerSecond(std::string_view name, float fps) {
    if (auto it = table_.find(name); it != table_.end() && fps > 0) it->second.fps = fps;
  }
  /// The frames a second of the picture's animation (kFramesPerSecond for names not registered).
  float framesPerSecond(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? kFramesPerSecond : it->second.fps;
  }
  void clear() { table_.clear(); }
  std::size_t size() const { return table_.size(); }
  /// Every registered name, in name order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    out.reserve(table_.size());
    for (const auto& [name, drawer] : table_) out.push_back(name);
    return out;
  }

 private:
  struct Entry {
    PictureDrawer drawer;
    float fps;
  };
  std::map<std::string, Entry, std::less<>> table_;
};

}  // namespace platform
