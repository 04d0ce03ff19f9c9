// SPDX-License-Identifier: MIT
#include "app/Preview.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Sprite.h"
#include "platform/tiled/TiledMap.h"
#include "platform/ui/UI.h"

namespace preview {

namespace {

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The extent of what the world draws: collider outlines and sprite boxes of active objects.
std::optional<Area> drawnExtent(platform::Engine& engine) {
  std::optional<Area> area;
  // The first finite point starts the area as a zero-sized box there, so the origin is not counted
  // unless something is drawn on it. NaN and infinite coordinates are skipped, as they would spoil
  // the extent.
  auto add = [&](platform::Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (!area) area = Area{p, p};
    area->low = {std::min(area->low.x, p.x), std::min(area->low.y, p.y)};
    area->high = {std::max(area->high.x, p.x), std::max(area->high.y, p.y)};
  };
  for (auto& object : engine.scene().objects()) {
    if (!object->activeInHierarchy() || object->getComponent<platform::UIRect>()) continue;
    for (auto& c : object->components()) {
      if (!c->enabled()) continue;
      if (auto* col = dynamic_cast<const platform::Collider*>(c.get())) {
        for (platform::Vec2 p : col->worldOutline()) add(p);
      } else if (auto* s = dynamic_cast<const platform::Sprite*>(c.get())) {
        // Taking all four corners to world space keeps a turned sprite whole: 2 by 2 units at 45
        // degrees spans about 2.83.
        const platform::Vec2 h = s->size * 0.5f;
        for (platform::Vec2 corner : {platform::Vec2{-h.x, -h.y}, platform::Vec2{h.x, -h.y}, platform::Vec2{h.x, h.y}, platform::Vec2{-h.x, h.y}}) {
          const platform::Vec3 w = s->transform().transformPoint(platform::Vec3{corner.x, corner.y, 0});
          add({w.x, w.y});
        }
      }
    }
  }
  // A box without width or height counts as nothing drawn; save divides by the width.
  if (area && (area->high.x - area->low.x <= 0 || area->high.y - area->low.y <= 0)) return std::nullopt;
  return area;
}

}  // namespace

std::optional<Area> areaOf(platform::Engine& engine) {
  const std::string& file = engine.scene().file();
  if (endsWith(file, ".tmj")) {
    const platform::tiled::Map map = platform::tiled::loadMap(engine.assets().root() / file, engine.assets().root());
    return Area{{0, 0}, {static_cast<float>(map.width), static_cast<float>(map.height)}};
  }
  return drawnExtent(engine);
}

std::optional<std::string> save(platform::Engine& engine, const std::filesystem::path& file, int width) {
  std::optional<Area> area;
  try {
    area = areaOf(engine);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (!area) return "the scene \"" + engine.scene().name() + "\" draws nothing to preview";
  const float w = area->high.x - area->low.x, h = area->high.y - area->low.y;
  const int pixelsWide = width > 0 ? width : static_cast<int>(std::lround(w * kPixelsPerUnit));
  // A 40 by 20 area at width 640 gives 640 · 20 / 40 = 320 rows; a very flat one still gets one
  // row.
  const int pixelsHigh = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelsWide) * h / w)));
  std::string error;
  if (!platform::sdl::saveAreaPicture(engine, area->low, area->high, pixelsWide, pixelsHigh, file, &error)) return "preview: " + error;
  return std::nullopt;
}

}  // namespace preview
