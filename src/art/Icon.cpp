// SPDX-License-Identifier: MIT
// The application icon: the fire and the ice character side by side on a night-blue tile, each
// lit by its own colour. Drawn in a 1×1 box; the icon tool renders it at the usual icon sizes.
#include <algorithm>

#include "art/Art.h"
#include "art/Draw.h"

namespace art {

namespace {

void drawAppIcon(PictureCanvas& c, const PictureFrame& f) {
  const float s = std::min(f.size.x, f.size.y);
  c.push();
  c.scale({s, s});
  // The tile fills nearly the whole box: small icons need every pixel.
  const float half = 0.47f, radius = 0.11f;
  c.roundedRect({-half, -half}, {half, half}, radius, Color{0x34, 0x42, 0x86, 255}, palette::navy);
  // Each character's light on its own half.
  c.glow({-0.2f, -0.02f}, {0.34f, 0.4f}, withAlpha(palette::fire, 0.55f));
  c.glow({0.2f, -0.02f}, {0.34f, 0.4f}, withAlpha(palette::ice, 0.5f));
  // The ground they stand on.
  c.roundedRect({-half, -half}, {half, -0.3f}, radius, palette::stoneTop, palette::stoneBottom);
  c.fill({{-half, -0.3f}, {half, -0.3f}, {half, -0.27f}, {-half, -0.27f}}, palette::moss);

  PictureFrame body;
  body.size = {0.8f, 1.0f};
  const float scale = 0.54f;
  for (const bool fire : {true, false}) {
    c.push();
    c.translate({fire ? -0.205f : 0.205f, -0.28f + scale / 2});
    c.scale({scale, scale});
    if (fire) drawFire(c, body);
    else drawIce(c, body);
    c.pop();
  }
  const std::vector<Vec2> rim = roundedRectPoints({-half, -half}, {half, half}, radius);
  c.stroke(rim, 0.018f, withAlpha(palette::gold, 0.9f), true);
  c.pop();
}

}  // namespace

void registerIconPicture(platform::Pictures& pictures) { pictures.add("appIcon", drawAppIcon); }

}  // namespace art
