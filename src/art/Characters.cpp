// SPDX-License-Identifier: MIT
// The two characters (a flame and an ice block with faces), their glows, the marker above the
// steered one, and their round UI portraits.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/Draw.h"

namespace art {

namespace {

// How the animator state bends, moves and fades a character, about its feet (y = -h/2).
struct Pose {
  float sx = 1, sy = 1;  // squash and stretch
  float shear = 0;       // x moves by shear · height above the feet
  float tilt = 0;        // turn about the feet, radians (negative leans forward)
  float lift = 0;        // up, picture units
  float shrink = 1;      // uniform scale about (0, shrinkAt)
  float shrinkAt = 0;
  float alpha = 1;
  float dying = -1;    // progress 0..1 of the death, or -1
  float winning = -1;  // progress 0..1 of the exit through the door, or -1
  bool jumping = false, falling = false;
};

bool endsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

Pose poseFor(const PictureFrame& f, float h, bool fire) {
  Pose p;
  const float st = f.stateTime, t = f.time;
  const std::string_view s = f.state;
  if (endsWith(s, "Run")) {
    const float hop = std::fabs(std::sin(2 * kPi * st / 0.5f));
    p.lift = 0.05f * h * hop;
    p.sy = 1 - 0.04f * (1 - hop);
    p.sx = 1 + 0.03f * (1 - hop);
    if (fire) p.shear = -0.16f;  // the flame trails behind
    else p.tilt = -0.09f;        // the block leans into the run
  } else if (endsWith(s, "Jump")) {
    const float k = easeOut(st / 0.3f);
    p.sx = 0.86f + 0.1f * k;
    p.sy = 1.14f - 0.1f * k;
    p.jumping = true;
  } else if (endsWith(s, "Fall")) {
    const float k = easeOut(st / 0.25f);
    p.sx = 1 + 0.07f * k;
    p.sy = 1 - 0.06f * k;
    p.falling = true;
  } else if (endsWith(s, "Die")) {
    p.dying = clamp01(st / 0.8f);
  } else if (endsWith(s, "Vic")) {
    p.winning = clamp01(st / 0.9f);
  } else {
    // Idle (and no animator): breathing.
    const float b = wave(t, fire ? 1.2f : 1.6f);
    p.sy = 1 + 0.025f * b;
    p.sx = 1 - 0.015f * b;
  }
  if (p.dying >= 0) {
    const float d = p.dying;
    if (fire) {
      p.shrink = 1 - 0.85f * d * d;
      p.shrinkAt = -h / 2;
    } else {
      // Melts down into a puddle.
      p.sy = 1 - 0.8f * d * d;
      p.sx = 1 + 0.35f * d;
    }
    p.alpha = 1 - smoothstep(0.45f, 1.0f, d);
  }
  if (p.winning >= 0) {
    const float w = p.winning;
    p.shrink = 1 - 0.8f * w * w;
    p.alpha = 1 - smoothstep(0.35f, 1.0f, w);
    p.lift = 0.08f * h * w;
  }
  return p;
}

void applyPose(PictureCanvas& c, const Pose& p, float h) {
  const float feet = -h / 2;
  c.translate({0, p.lift});
  c.translate({0, feet});
  c.rotate(p.tilt);
  c.apply(platform::Affine{1, 0, p.shear, 1, 0, 0});
  c.scale({p.sx, p.sy});
  c.translate({0, -feet});
  c.translate({0, p.shrinkAt});
  c.scale({p.shrink, p.shrink});
  c.translate({0, -p.shrinkAt});
  c.fade(p.alpha);
}

// Eyes (dark, with a light glint), looking forward (+x), blinking now and then; a small mouth.
void drawFace(PictureCanvas& c, Vec2 centre, float w, float h, const PictureFrame& f, const Pose& p, Color eye, Color cheek) {
  const float rx = 0.12f * w, ry = 0.17f * h * (p.jumping ? 1.12f : 1.0f);
  const float look = 0.07f * w;
  const float blinkPhase = std::fmod(f.time + 3.4f * hash01(f.seed, 11), 3.4f);
  const bool closed = p.dying >= 0 || blinkPhase < 0.13f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 e{centre.x + side * 0.3f * w + look, centre.y};
    c.glow({e.x - side * 0.1f * w, centre.y - 0.2f * h}, {0.13f * w, 0.08f * h}, cheek);
    if (closed) {
      const Vec2 lid[3] = {{e.x - rx, e.y}, {e.x, e.y - 0.35f * ry}, {e.x + rx, e.y}};
      c.stroke(lid, 0.045f * w, eye);
    } else {
      c.ellipse(e, {rx, ry}, eye, eye);
      c.circle({e.x + 0.35f * rx, e.y + 0.4f * ry}, 0.38f * rx, withAlpha(palette::white, 0.95f));
    }
  }
  const Vec2 m{centre.x + look, centre.y - 0.26f * h};
  if (p.falling) {
    c.ellipse(m, {0.06f * w, 0.06f * h}, eye, eye);
  } else if (p.dying < 0) {
    const Vec2 smile[4] = {{m.x - 0.11f * w, m.y + 0.03f * h},
                           {m.x - 0.04f * w, m.y - 0.02f * h},
                           {m.x + 0.04f * w, m.y - 0.02f * h},
                           {m.x + 0.11f * w, m.y + 0.03f * h}};
    c.stroke(smile, 0.05f * w, eye);
  }
}

// Round soft puffs rising from `from` as progress goes 0..1 (smoke, steam).
void drawPuffs(PictureCanvas& c, float progress, Vec2 from, float w, float h, Color color, std::uint32_t seed) {
  for (int k = 0; k < 3; ++k) {
    const float q = (progress - 0.12f * static_cast<float>(k)) / 0.75f;
    if (q <= 0 || q >= 1) continue;
    const float x = from.x + (hash01(static_cast<std::uint32_t>(k), seed) - 0.5f) * 0.7f * w + 0.15f * w * std::sin(5 * q + static_cast<float>(k));
    const float y = from.y + q * (h * 0.9f - from.y) * 0.9f;
    const float r = (0.18f + 0.3f * q) * w;
    c.ellipse({x, y}, {r, r * 0.9f}, faded(color, 0.7f * (1 - q)), faded(color, 0.25f * (1 - q)));
  }
}

// Gold twinkles circling the character while it goes through the door.
void drawExitTwinkles(PictureCanvas& c, float progress, float w, float h, float time) {
  const float size = 0.22f * w * std::sin(kPi * progress);
  for (int k = 0; k < 3; ++k) {
    const float a = time * 3 + 2 * kPi * static_cast<float>(k) / 3;
    twinkle(c, {0.75f * w * std::cos(a), 0.15f * h + 0.55f * h * std::sin(a) * 0.6f}, size, palette::gold);
  }
}

// The flame's outline (counter-clockwise, y up) for a box of half-width w and half-height h,
// its three tips flickering with time.
std::vector<Vec2> flameOutline(float w, float h, float t, std::uint32_t seed, float tipLift) {
  auto n = [&](float rate, int k) { return noise1(t * rate + 17.3f * static_cast<float>(k), seed); };
  const Vec2 ctrl[12] = {
      {0, -h},
      {0.72f * w, -0.86f * h},
      {0.98f * w, -0.42f * h},
      {0.9f * w, 0.02f * h},
      {0.74f * w + 0.08f * w * n(5.3f, 2), 0.42f * h + 0.08f * h * n(6.1f, 3) + tipLift},
      {0.42f * w, 0.16f * h + 0.04f * h * n(4.2f, 6)},
      {0.08f * w + 0.16f * w * n(3.7f, 0), std::min(0.9f * h + 0.05f * h * n(7.9f, 1) + tipLift, 0.94f * h)},
      {-0.2f * w, 0.32f * h + 0.04f * h * n(4.6f, 7)},
      {-0.6f * w + 0.08f * w * n(5.9f, 4), 0.62f * h + 0.08f * h * n(6.7f, 5) + tipLift},
      {-0.88f * w, 0.06f * h},
      {-0.98f * w, -0.42f * h},
      {-0.72f * w, -0.86f * h},
  };
  return smoothClosed(ctrl, 5);
}

}  // namespace

void drawFire(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Pose p = poseFor(f, f.size.y, true);
  const float t = f.time + 10 * hash01(f.seed, 3);
  const Color ash{0x6a, 0x66, 0x80, 255};
  const float ashen = p.dying >= 0 ? smoothstep(0.0f, 0.7f, p.dying) : 0;

  c.push();
  c.fade(static_cast<float>(f.color.a) / 255.0f);
  if (p.winning >= 0) drawExitTwinkles(c, p.winning, w, h, f.time);
  c.push();
  applyPose(c, p, f.size.y);
  const float tipLift = p.falling ? 0.06f * h : p.jumping ? -0.04f * h : 0;
  const std::vector<Vec2> outer = flameOutline(w, h, t, f.seed, tipLift);
  c.fillLinear(outer, {0, -h}, mix(mix(palette::fireDeep, palette::fire, 0.25f), ash, ashen), {0, h}, mix(palette::fireLight, ash, ashen));
  // The hot core: a smaller flame low in the body.
  c.push();
  c.translate({0, -h});
  c.scale({0.66f, 0.62f});
  c.translate({0, h + 0.06f * h});
  const std::vector<Vec2> inner = flameOutline(w, h, t * 1.3f + 5, f.seed + 1, 0);
  c.fillLinear(inner, {0, -h}, mix(palette::fireCore, ash, ashen), {0, h}, mix(faded(palette::fireLight, 0.9f), ash, ashen));
  c.pop();
  // A soft light on the upper left.
  c.glow({-0.35f * w, 0.05f * h}, {0.25f * w, 0.3f * h}, withAlpha(palette::white, 0.28f * (1 - ashen)));
  drawFace(c, {0, -0.28f * h}, w, h, f, p, mix(Color{0x5a, 0x16, 0x0c, 255}, palette::ink, 0.3f), withAlpha(Color{0xff, 0x3d, 0x5e, 255}, 0.45f));
  c.pop();
  // Smoke rising from the dying flame, over it.
  if (p.dying >= 0) drawPuffs(c, p.dying, {0, 0.1f * h}, w, h, Color{0x9a, 0xa0, 0xb8, 255}, f.seed);
  c.pop();
}

void drawIce(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Pose p = poseFor(f, f.size.y, false);
  const float t = f.time + 10 * hash01(f.seed, 5);
  const float top = 0.52f * h, bottom = -h, side = 0.9f * w;

  c.push();
  c.fade(static_cast<float>(f.color.a) / 255.0f);
  if (p.dying >= 0) {
    // The meltwater puddle and rising steam.
    const float d = p.dying;
    c.ellipse({0, -h + 0.06f * h}, {w * (0.5f + 0.55f * d), 0.07f * h + 0.04f * h * d}, faded(palette::ice, 0.85f * (1 - smoothstep(0.75f, 1.0f, d))),
              faded(palette::iceDeep, 0.5f * (1 - smoothstep(0.75f, 1.0f, d))));
  }
  if (p.winning >= 0) drawExitTwinkles(c, p.winning, w, h, f.time);
  c.push();
  applyPose(c, p, f.size.y);

  // Crystal shards growing out of the top, behind the block.
  struct Shard {
    float x, width, height, turn;
  } shards[3] = {{-0.5f * w, 0.17f * w, 0.26f * h, 0.38f}, {0.5f * w, 0.16f * w, 0.22f * h, -0.34f}, {0.04f * w, 0.22f * w, 0.44f * h, -0.04f}};
  for (const Shard& s : shards) {
    c.push();
    c.translate({s.x, top - 0.08f * h});
    c.rotate(s.turn);
    const float hw = s.width, tip = s.height + 0.08f * h, shoulder = 0.55f * tip;
    c.fill({{-hw, 0}, {0, 0}, {0, tip}, {-hw, shoulder}}, palette::iceLight);
    c.fill({{0, 0}, {hw, 0}, {hw, shoulder}, {0, tip}}, mix(palette::ice, palette::iceDeep, 0.25f));
    const Vec2 rim[5] = {{-hw, 0}, {-hw, shoulder}, {0, tip}, {hw, shoulder}, {hw, 0}};
    c.stroke(rim, 0.035f * w, withAlpha(palette::iceDeep, 0.8f));
    c.pop();
  }

  // The block: a chamfered outer outline and a bevelled front face, lit from the upper left.
  const float ch = 0.24f * w;
  const Vec2 outer[8] = {{-side + ch, bottom}, {side - ch, bottom}, {side, bottom + ch}, {side, top - ch},
                         {side - ch, top},     {-side + ch, top},   {-side, top - ch},   {-side, bottom + ch}};
  const float bevel = 0.17f * w, ich = ch * 0.6f, is = side - bevel, ib = bottom + bevel, it = top - bevel;
  const Vec2 inner[8] = {{-is + ich, ib}, {is - ich, ib},  {is, ib + ich},  {is, it - ich},
                         {is - ich, it},  {-is + ich, it}, {-is, it - ich}, {-is, ib + ich}};
  const Vec2 light{-0.45f, 0.89f};
  for (int i = 0; i < 8; ++i) {
    const int j = (i + 1) % 8;
    const Vec2 d = outer[j] - outer[i];
    const float len = d.length();
    const Vec2 normal{d.y / len, -d.x / len};
    const float lit = 0.5f + 0.5f * (normal.x * light.x + normal.y * light.y);
    c.fill({outer[i], outer[j], inner[j], inner[i]}, mix(palette::iceDeep, palette::iceLight, lit));
  }
  c.fillLinear(inner, {-is, it}, Color{0xb4, 0xec, 0xff, 255}, {is, ib}, palette::ice);
  // A glint sweeping across the face now and then.
  const float sweep = std::fmod(t, 2.8f) / 0.9f;
  if (sweep < 1) {
    const float x = -1.6f * w + 3.2f * w * sweep, k = 0.35f * w;
    const Vec2 band[4] = {{x - k, ib}, {x, ib}, {x + 0.6f * w, it}, {x + 0.6f * w - k, it}};
    c.fill(clipConvex(band, inner), withAlpha(palette::white, 0.35f));
  }
  c.stroke(outer, 0.035f * w, withAlpha(Color{0x1e, 0x5c, 0xb0, 255}, 0.9f), true);
  drawFace(c, {0, -0.3f * h}, w, h, f, p, palette::navy, withAlpha(Color{0xff, 0x7a, 0xb8, 255}, 0.4f));
  // A twinkle on the tallest shard now and then.
  const float tw = std::fmod(t + 1.3f, 3.1f);
  if (tw < 0.4f && p.dying < 0) twinkle(c, {0.04f * w, top + 0.42f * h}, 0.16f * w * std::sin(kPi * tw / 0.4f), palette::white);
  c.pop();
  // Steam rising from the melting block, over it.
  if (p.dying >= 0) drawPuffs(c, p.dying, {0, -0.2f * h}, w, h, Color{0xd8, 0xf0, 0xff, 255}, f.seed);
  c.pop();
}

namespace {

// A soft light behind the steered character; fades with its death or exit.
void drawGlow(PictureCanvas& c, const PictureFrame& f, Color base) {
  const Pose p = poseFor(f, 1, true);
  const float pulse = 0.93f + 0.07f * wave(f.time, 1.6f);
  const float a = std::min(1.0f, static_cast<float>(f.color.a) / 255.0f * 3.0f) * p.alpha;
  Color tint{f.color.r, f.color.g, f.color.b, 255};
  if (f.color.a == 255 && f.color.r == 255 && f.color.g == 255 && f.color.b == 255) tint = base;
  c.glow({0, 0}, f.size * (0.5f * pulse), withAlpha(tint, 0.85f * a));
  c.glow({0, 0}, f.size * (0.34f * pulse), withAlpha(mix(tint, palette::white, 0.3f), 0.25f * a));
}

// A rounded marker pointing down, bobbing gently, in the character's colour.
void drawArrow(PictureCanvas& c, const PictureFrame& f) {
  const float w = f.size.x / 2, h = f.size.y / 2;
  const Color col{f.color.r, f.color.g, f.color.b, 255};
  c.push();
  c.fade(static_cast<float>(f.color.a) / 255.0f);
  c.translate({0, 0.3f * h * wave(f.time, 0.9f)});
  const Vec2 tri[3] = {{-0.8f * w, 0.5f * h}, {0.8f * w, 0.5f * h}, {0, -0.72f * h}};
  c.glow({0, 0}, {1.1f * w, 1.1f * h}, withAlpha(col, 0.35f));
  const std::vector<Vec2> body =
      smoothClosed(std::vector<Vec2>{tri[0], {0, 0.56f * h}, tri[1], {0.42f * w, -0.1f * h}, tri[2], {-0.42f * w, -0.1f * h}}, 4);
  c.fillLinear(body, {0, 0.5f * h}, mix(col, palette::white, 0.35f), {0, -0.7f * h}, mix(col, palette::black, 0.15f));
  c.stroke(body, 0.1f * w, withAlpha(palette::white, 0.9f), true);
  c.pop();
}

// A round portrait: a ring in the character's colour around a dark disc with the character in it.
void drawPortrait(PictureCanvas& c, const PictureFrame& f, bool fire) {
  const float r = std::min(f.size.x, f.size.y) / 2;
  const Color ring = f.color.a > 0 ? Color{f.color.r, f.color.g, f.color.b, 255} : (fire ? palette::fire : palette::ice);
  c.glow({0, -0.06f * r}, {1.0f * r, 1.0f * r}, withAlpha(palette::black, 0.35f));
  c.ellipse({0, 0}, {0.96f * r, 0.96f * r}, mix(ring, palette::white, 0.25f), mix(ring, palette::black, 0.2f));
  c.ellipse({0, 0}, {0.82f * r, 0.82f * r}, Color{0x2e, 0x3a, 0x74, 255}, Color{0x14, 0x19, 0x36, 255});
  c.glow({0, -0.1f * r}, {0.7f * r, 0.7f * r}, withAlpha(ring, 0.45f));
  PictureFrame body = f;
  body.size = {0.8f, 1.0f};
  body.color = palette::white;
  body.state = {};
  c.push();
  c.translate({0, -0.04f * r});
  c.scale({1.08f * r, 1.08f * r});
  if (fire) drawFire(c, body);
  else drawIce(c, body);
  c.pop();
  // Glass: a highlight over the top of the ring.
  c.ellipse({0, 0.5f * r}, {0.55f * r, 0.26f * r}, withAlpha(palette::white, 0.16f), withAlpha(palette::white, 0.02f));
  const std::vector<Vec2> rim = ellipsePoints({0, 0}, {0.96f * r, 0.96f * r}, 48);
  c.stroke(rim, 0.05f * r, withAlpha(palette::white, 0.55f), true);
}

}  // namespace

void registerCharacterPictures(platform::Pictures& pictures) {
  pictures.add("fire", drawFire);
  pictures.add("ice", drawIce);
  pictures.add("fireGlow", [](PictureCanvas& c, const PictureFrame& f) { drawGlow(c, f, palette::fire); });
  pictures.add("iceGlow", [](PictureCanvas& c, const PictureFrame& f) { drawGlow(c, f, palette::ice); });
  pictures.add("arrow", drawArrow);
  pictures.add("portraitFire", [](PictureCanvas& c, const PictureFrame& f) { drawPortrait(c, f, true); });
  pictures.add("portraitIce", [](PictureCanvas& c, const PictureFrame& f) { drawPortrait(c, f, false); });
}

}  // namespace art
