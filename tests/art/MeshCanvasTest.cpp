// SPDX-License-Identifier: MIT
// The drawing interface pictures use, as the SDL backend implements it: shapes land where the
// transform puts them, holes stay empty, glows and fades blend as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art/Offscreen.h"
#include "platform/backend/sdl/MeshCanvas.h"

using namespace platform;
using arttest::Offscreen;

namespace {

float triangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

bool covered(const std::vector<Vec2>& tris, Vec2 p) {
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const float whole = triangleArea(tris[i], tris[i + 1], tris[i + 2]);
    const float parts = triangleArea(p, tris[i + 1], tris[i + 2]) + triangleArea(tris[i], p, tris[i + 2]) + triangleArea(tris[i], tris[i + 1], p);
    if (std::fabs(parts - whole) < 1e-4f) return true;
  }
  return false;
}

std::vector<Vec2> square(float x0, float y0, float x1, float y1, bool clockwise = false) {
  std::vector<Vec2> s{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (clockwise) std::reverse(s.begin(), s.end());
  return s;
}

// A canvas over a 100×100 surface: picture units are pixels, y up, origin at the centre.
struct Drawing {
  Offscreen shot{100, 100, {0, 0, 0, 255}};
  sdl::MeshCanvas canvas;
  Drawing() { canvas.reset(Affine{1, 0, 0, -1, 50, 50}); }
  Color at(int x, int y) {
    canvas.flush(shot.renderer());
    return shot.at(x, y);
  }
};

}  // namespace

TEST(SlabTriangles, CoverExactlyTheInsideOfOutlinesHolesAndIslands) {
  struct Case {
    const char* what;
    std::vector<std::vector<Vec2>> rings;
    float area;
    std::vector<Vec2> inside, outside;
  } cases[] = {
      {"square", {square(0, 0, 4, 4)}, 16, {{2, 2}, {0.1f, 3.9f}}, {{-0.1f, 2}, {2, 4.1f}}},
      {"square with a hole", {square(0, 0, 10, 10), square(3, 3, 7, 7, true)}, 84, {{1, 5}, {5, 9}}, {{5, 5}, {4, 6}}},
      {"island in the hole", {square(0, 0, 10, 10), square(2, 2, 8, 8, true), square(4, 4, 6, 6)}, 68, {{1, 1}, {5, 5}}, {{3, 5}, {7, 7}}},
      {"corners touching", {square(0, 0, 2, 2), square(2, 2, 4, 4)}, 8, {{1, 1}, {3, 3}}, {{1, 3}, {3, 1}}},
      {"concave L", {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}}, 20, {{1, 5}, {5, 1}}, {{4, 4}, {3, 3}}},
      {"slope", {{{0, 0}, {8, 0}, {8, 1}, {4, 3}, {0, 3}}}, 20, {{6, 1.5f}, {1, 2.9f}}, {{7, 2.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vec2> tris = sdl::slabTriangles(c.rings);
    ASSERT_EQ(tris.size() % 3, 0u);
    float area = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) area += triangleArea(tris[i], tris[i + 1], tris[i + 2]);
    EXPECT_NEAR(area, c.area, 1e-3f) << "no gaps, no overlaps";
    for (Vec2 p : c.inside) EXPECT_TRUE(covered(tris, p)) << p.x << "," << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(covered(tris, p)) << p.x << "," << p.y;
  }
}

TEST(MeshCanvas, ConcaveFillsAndHolesLandWhereTheTransformPutsThem) {
  Drawing d;
  const Color red{250, 30, 30, 255}, blue{30, 30, 250, 255};
  // An L in the upper left quarter (y up): the notch at its inner corner stays empty.
  d.canvas.fill(std::vector<Vec2>{{-40, 0}, {-10, 0}, {-10, 10}, {-30, 10}, {-30, 40}, {-40, 40}}, red);
  // A frame with a hole in the lower right.
  d.canvas.push();
  d.canvas.translate({25, -25});
  const std::vector<std::vector<Vec2>> rings{square(-20, -20, 20, 20), square(-10, -10, 10, 10, true)};
  d.canvas.fillWithHoles(rings, {0, 20}, blue, {0, -20}, blue);
  d.canvas.pop();
  EXPECT_EQ(d.at(15, 55), (Color{0, 0, 0, 255})) << "below the L: y up";
  EXPECT_EQ(d.at(15, 45), red);
  EXPECT_EQ(d.at(15, 15), red);
  EXPECT_EQ(d.at(30, 30), (Color{0, 0, 0, 255})) << "the L's notch";
  EXPECT_EQ(d.at(75, 75), (Color{0, 0, 0, 255})) << "the hole";
  EXPECT_EQ(d.at(60, 75), blue);
  EXPECT_EQ(d.at(75, 90), blue);
}

TEST(MeshCanvas, GradientsGlowsAndFadesBlendAsAsked) {
  Drawing d;
  d.canvas.fillLinear(square(-50, 10, 50, 50), {0, 50}, {200, 200, 200, 255}, {0, 10}, {0, 0, 200, 255});
  const Color top = d.at(50, 2), bottom = d.at(50, 38);
  EXPECT_GT(top.r, 180);
  EXPECT_LT(bottom.r, 30);
  EXPECT_GT(bottom.b, 180);

  // A glow: strongest at its centre, falling off steadily, gone at its rim.
  d.canvas.glow({0, -25}, {20, 20}, {255, 255, 255, 255});
  int last = 256;
  for (int r : {0, 5, 10, 15}) {
    const int v = d.at(50 + r, 75).r;
    EXPECT_LT(v, last) << r;
    last = v;
  }
  EXPECT_GT(d.at(50, 75).r, 240);
  EXPECT_LT(d.at(50 + 20, 75).r, 6);

  // Half opacity until the pop: a white square over black comes out mid grey, the next one white.
  d.canvas.push();
  d.canvas.fade(0.5f);
  d.canvas.fill(square(-48, -48, -38, -38), {255, 255, 255, 255});
  d.canvas.pop();
  d.canvas.fill(square(38, -48, 48, -38), {255, 255, 255, 255});
  EXPECT_NEAR(d.at(7, 93).r, 128, 3);
  EXPECT_EQ(d.at(93, 93).r, 255);
}

TEST(MeshCanvas, StrokesHaveTheirWidthInPictureUnits) {
  Drawing d;
  d.canvas.push();
  d.canvas.scale({2, 2});  // 6 units wide: 12 pixels
  d.canvas.line({-20, 0}, {20, 0}, 6, {255, 255, 255, 255});
  d.canvas.pop();
  EXPECT_EQ(d.at(50, 50).r, 255);
  EXPECT_GT(d.at(50, 50 - 5).r, 200);
  EXPECT_LT(d.at(50, 50 - 8).r, 10);
  EXPECT_LT(d.at(50, 50 + 8).r, 10);
  EXPECT_LT(d.at(50 + 42, 50).r, 10) << "ends where it ends";
}
