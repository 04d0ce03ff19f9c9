// SPDX-License-Identifier: MIT
// The painter's triangulation of polygons.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/Painter.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TEST(SdlTriangulate, ConcavePolygonsAreCoveredExactlyByInsideTriangles) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {4, 0}, {4, 3}, {0, 3}},                                          // box
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},                          // L
      {{0, 0}, {5, 0}, {5, 4}, {4, 4}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},          // U
      {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}},    // star
      {{0, 0}, {6, 0}, {6, 3}, {5, 1}, {4, 3}, {3, 1}, {2, 3}, {1, 1}, {0, 3}},  // comb
      {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}},                          // a straight corner
  };
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    for (bool reversed : {false, true}) {
      std::vector<Vec2> poly = shapes[s];
      if (reversed) std::reverse(poly.begin(), poly.end());
      const std::vector<int> tris = sdl::triangulate(poly);
      ASSERT_EQ(tris.size() % 3, 0u);
      float covered = 0;
      for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec2 a = poly[static_cast<std::size_t>(tris[i])], b = poly[static_cast<std::size_t>(tris[i + 1])],
                   c = poly[static_cast<std::size_t>(tris[i + 2])];
        covered += std::fabs(sdl::doubleSignedArea({a, b, c})) / 2;
        const Vec2 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        EXPECT_TRUE(insidePolygon(centroid, poly)) << "shape " << s << " triangle " << i / 3;
      }
      EXPECT_NEAR(covered, std::fabs(sdl::doubleSignedArea(poly)) / 2, 1e-4) << "shape " << s << (reversed ? " reversed" : "");
    }
  }
  EXPECT_TRUE(sdl::triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
