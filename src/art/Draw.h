// SPDX-License-Identifier: MIT
#pragma once
// Shared pieces of the game's pictures: the palette, colour arithmetic, steady pseudo-random
// numbers and curve helpers. Pictures take no random numbers: everything that varies is a function
// of time and the object's seed, so the same frame draws the same picture.
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "platform/pictures/Pictures.h"

namespace art {

using platform::Color;
using platform::PictureCanvas;
using platform::PictureFrame;
using platform::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

/// The palette every picture is drawn in.
namespace palette {
constexpr Color navy{0x1b, 0x21, 0x40, 255};
constexpr Color panel{0x1d, 0x25, 0x47, 255};
constexpr Color gold{0xff, 0xd2, 0x5a, 255};
constexpr Color fire{0xff, 0x6a, 0x2b, 255};
constexpr Color fireDeep{0xe0, 0x3c, 0x1c, 255};
constexpr Color fireLight{0xff, 0xb8, 0x47, 255};
constexpr Color fireCore{0xff, 0xe8, 0x8a, 255};
constexpr Color ice{0x5c, 0xc8, 0xff, 255};
constexpr Color iceDeep{0x2a, 0x7c, 0xd6, 255};
constexpr Color iceLight{0xc8, 0xf2, 0xff, 255};
constexpr Color white{255, 255, 255, 255};
constexpr Color black{0, 0, 0, 255};
constexpr Color ink{0x16, 0x12, 0x2a, 255};
constexpr Color stoneTop{0x44, 0x4d, 0x7c, 255};
constexpr Color stoneBottom{0x2a, 0x30, 0x55, 255};
constexpr Color moss{0x5c, 0xc2, 0x7a, 255};
constexpr Color mossDeep{0x2f, 0x86, 0x5e, 255};
constexpr Color mossLight{0xa6, 0xf0, 0x9a, 255};
constexpr Color water{0x3d, 0x9c, 0xf0, 255};
constexpr Color waterDeep{0x1c, 0x46, 0xa6, 255};
constexpr Color lava{0xff, 0x8a, 0x1e, 255};
constexpr Color lavaDeep{0xb8, 0x26, 0x0e, 255};
// Black goo: near black, a cold grey sheen on it (no hue, so it reads black on every world).
constexpr Color goo{0x1e, 0x1d, 0x22, 255};
constexpr Color gooDeep{0x05, 0x05, 0x07, 255};
constexpr Color gooSheen{0xd8, 0xd8, 0xe2, 255};
}  // namespace palette

// ---- Colours ----
/// From a to b by t (0..1), alpha included.
Color mix(Color a, Color b, float t);
/// The colour with its alpha multiplied by f.
Color faded(Color c, float f);
/// The colour with alpha a (0..1).
Color withAlpha(Color c, float a);

// ---- Numbers ----
float clamp01(float v);
float smoothstep(float e0, float e1, float x);
/// 1 - (1 - t)²: fast start, soft landing.
float easeOut(float t);
/// A steady pseudo-random number in 0..1 for an integer key and a seed.
float hash01(std::uint32_t key, std::uint32_t seed = 0);
/// Smooth noise in -1..1 along x (steady for the same x and seed).
float noise1(float x, std::uint32_t seed = 0);
/// sin(2π·(t / period + phase)).
float wave(float t, float period, float phase = 0);

// ---- Shapes ----
/// A closed Catmull-Rom curve through the points, `steps` points per span.
std::vector<Vec2> smoothClosed(std::span<const Vec2> points, int steps);
/// Points on an ellipse (counter-clockwise, y up), starting at angle `start`.
std::vector<Vec2> ellipsePoints(Vec2 centre, Vec2 radii, int count, float start = 0);
/// Rounded rectangle outline (counter-clockwise, y up).
std::vector<Vec2> roundedRectPoints(Vec2 min, Vec2 max, float radius, int steps = 6);
/// A star of `points` spikes between radii inner and outer, turned by `angle`.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int points, float angle = 0);
/// The part of a polygon inside a convex polygon (both counter-clockwise, y up).
std::vector<Vec2> clipConvex(std::span<const Vec2> subject, std::span<const Vec2> convex);
/// A four-pointed twinkle: a soft glow and two crossed thin spikes.
void twinkle(PictureCanvas& c, Vec2 centre, float size, Color color);

// ---- Characters (also drawn inside the UI portraits) ----
void drawFire(PictureCanvas& c, const PictureFrame& f);
void drawIce(PictureCanvas& c, const PictureFrame& f);

// ---- Registration of each group of pictures ----
void registerCharacterPictures(platform::Pictures& pictures);
void registerPropPictures(platform::Pictures& pictures);
void registerWorldPictures(platform::Pictures& pictures);
void registerInterfacePictures(platform::Pictures& pictures);
/// The help: the tutorial signs and the hint's light bulb.
void registerHintPictures(platform::Pictures& pictures);
/// The level mechanisms: buttons, gates, levers, lasers and their beams, bubbles, vanishing crates,
/// snow throwers, lift zones.
void registerMechanismPictures(platform::Pictures& pictures);
/// The splash page and the menus: backdrop, title plate, icon buttons, level tiles and locks,
/// rating stars, mode cards, promoted apps' icons, loading bar.
void registerMenuPictures(platform::Pictures& pictures);

}  // namespace art
