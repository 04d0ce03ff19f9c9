// SPDX-License-Identifier: MIT
#include "SvgCanvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Concat.h"

using platform::Color;
using platform::Vec2;

namespace {

using platform::append;
using platform::concat;

// Numbers short enough to keep the file small, exact enough for any size it is shown at.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5g", static_cast<double>(v));
  return buf;
}

std::string hex(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string path(std::span<const Vec2> points, bool close) {
  std::string d;
  for (std::size_t i = 0; i < points.size(); ++i) append(d, (i == 0 ? "M" : " L"), num(points[i].x), " ", num(points[i].y));
  if (close && !points.empty()) d += " Z";
  return d;
}

std::string stop(float offset, Color c, float alpha) {
  return concat("<stop offset=\"", num(offset), "\" stop-color=\"", hex(c), "\" stop-opacity=\"", num(c.a / 255.0f * alpha), "\"/>");
}

}  // namespace

SvgCanvas::SvgCanvas(int pixels) : pixels_(pixels) {
  // The picture's box (side 1, centred, y up) onto the image (y down).
  const float s = static_cast<float>(pixels);
  reset(platform::Affine{s, 0, 0, -s, s / 2, s / 2});
}

std::string SvgCanvas::transformAttribute() const {
  const platform::Affine& t = transform();
  return concat("transform=\"matrix(", num(t.a), " ", num(t.b), " ", num(t.c), " ", num(t.d), " ", num(t.tx), " ", num(t.ty), ")\"");
}

void SvgCanvas::element(const std::string& tag, const std::string& attributes) {
  append(body_, "<", tag, " ", transformAttribute(), " ", attributes, "/>\n");
}

std::string SvgCanvas::linearGradient(Vec2 a, Color colorA, Vec2 b, Color colorB) {
  const std::string id = concat("g", std::to_string(nextId_++));
  const float o = opacity();
  append(defs_, "<linearGradient id=\"", id, "\" gradientUnits=\"userSpaceOnUse\" x1=\"", num(a.x), "\" y1=\"", num(a.y), "\" x2=\"", num(b.x),
         "\" y2=\"", num(b.y), "\">", stop(0, colorA, o), stop(1, colorB, o), "</linearGradient>\n");
  return id;
}

void SvgCanvas::fill(std::span<const Vec2> outline, Color color) {
  if (outline.size() < 3) return;
  element("path", concat("d=\"", path(outline, true), "\" fill=\"", hex(color), "\" fill-opacity=\"", num(color.a / 255.0f * opacity()), "\""));
}

void SvgCanvas::fillLinear(std::span<const Vec2> outline, Vec2 a, Color colorA, Vec2 b, Color colorB) {
  if (outline.size() < 3) return;
  const std::string id = linearGradient(a, colorA, b, colorB);
  element("path", concat("d=\"", path(outline, true), "\" fill=\"url(#", id, ")\""));
}

void SvgCanvas::fillWithHoles(std::span<const std::vector<Vec2>> rings, Vec2 a, Color colorA, Vec2 b, Color colorB) {
  std::string d;
  for (const std::vector<Vec2>& ring : rings)
    if (ring.size() >= 3) append(d, (d.empty() ? "" : " "), path(ring, true));
  if (d.empty()) return;
  const std::string id = linearGradient(a, colorA, b, colorB);
  element("path", concat("d=\"", d, "\" fill-rule=\"evenodd\" fill=\"url(#", id, ")\""));
}

void SvgCanvas::mesh(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles) {
  if (points.empty() || colors.empty()) return;
  const int n = static_cast<int>(points.size());
  auto colorOf = [&](int i) { return colors[std::min(static_cast<std::size_t>(i), colors.size() - 1)]; };
  // SVG has no colour per corner: each triangle takes the mean of its corners.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int k[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
    if (std::any_of(k, k + 3, [&](int v) { return v < 0 || v >= n; })) continue;
    int sum[4] = {0, 0, 0, 0};
    for (int v : k) {
      const Color c = colorOf(v);
      sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
    }
    const Color mean{static_cast<unsigned char>(sum[0] / 3), static_cast<unsigned char>(sum[1] / 3), static_cast<unsigned char>(sum[2] / 3),
                     static_cast<unsigned char>(sum[3] / 3)};
    const Vec2 tri[3] = {points[static_cast<std::size_t>(k[0])], points[static_cast<std::size_t>(k[1])], points[static_cast<std::size_t>(k[2])]};
    fill(tri, mean);
  }
}

void SvgCanvas::ellipse(Vec2 centre, Vec2 radii, Color inner, Color outer) {
  const std::string id = concat("g", std::to_string(nextId_++));
  const float o = opacity();
  append(defs_, "<radialGradient id=\"", id, "\">", stop(0, inner, o), stop(1, outer, o), "</radialGradient>\n");
  element("ellipse", concat("cx=\"", num(centre.x), "\" cy=\"", num(centre.y), "\" rx=\"", num(std::abs(radii.x)), "\" ry=\"", num(std::abs(radii.y)),
                            "\" fill=\"url(#", id, ")\""));
}

void SvgCanvas::glow(Vec2 centre, Vec2 radii, Color color) {
  if (color.a == 0) return;
  const std::string id = concat("g", std::to_string(nextId_++));
  const float o = opacity();
  // The same fall-off as the game's renderer: 1 - smoothstep from the centre to the rim.
  std::string stops;
  constexpr int kRings = 8;
  for (int k = 0; k <= kRings; ++k) {
    const float t = static_cast<float>(k) / kRings;
    stops += stop(t, color, o * (1 - t * t * (3 - 2 * t)));
  }
  append(defs_, "<radialGradient id=\"", id, "\">", stops, "</radialGradient>\n");
  element("ellipse", concat("cx=\"", num(centre.x), "\" cy=\"", num(centre.y), "\" rx=\"", num(std::abs(radii.x)), "\" ry=\"", num(std::abs(radii.y)),
                            "\" fill=\"url(#", id, ")\""));
}

void SvgCanvas::roundedRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom) {
  const float w = max.x - min.x, h = max.y - min.y;
  if (w <= 0 || h <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const std::string id = linearGradient({min.x, max.y}, top, {min.x, min.y}, bottom);
  element("rect", concat("x=\"", num(min.x), "\" y=\"", num(min.y), "\" width=\"", num(w), "\" height=\"", num(h), "\" rx=\"", num(radius),
                         "\" fill=\"url(#", id, ")\""));
}

void SvgCanvas::stroke(std::span<const Vec2> points, float width, Color color, bool closed) {
  if (points.size() < 2 || color.a == 0) return;
  element("path", concat("d=\"", path(points, closed), "\" fill=\"none\" stroke=\"", hex(color), "\" stroke-opacity=\"",
                         num(color.a / 255.0f * opacity()), "\" stroke-width=\"", num(width), "\" stroke-linejoin=\"miter\""));
}

std::string SvgCanvas::document() const {
  const std::string size = std::to_string(pixels_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n<defs>\n" + defs_ + "</defs>\n" + body_ + "</svg>\n";
}
