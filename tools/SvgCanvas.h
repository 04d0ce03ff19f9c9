// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "platform/pictures/Pictures.h"

/// A picture canvas that writes SVG: each shape the art code draws becomes an SVG element (its
/// gradients as SVG gradients), so a picture drawn in code also exists as a scalable file. Used by
/// the icon tool for the scalable icon.
class SvgCanvas final : public platform::PictureCanvas {
 public:
  /// A canvas of `pixels` × `pixels` on which the picture box of side 1 fills the whole image.
  explicit SvgCanvas(int pixels);

  void fill(std::span<const platform::Vec2> outline, platform::Color color) override;
  void fillLinear(std::span<const platform::Vec2> outline, platform::Vec2 a, platform::Color colorA, platform::Vec2 b,
                  platform::Color colorB) override;
  void fillWithHoles(std::span<const std::vector<platform::Vec2>> rings, platform::Vec2 a, platform::Color colorA, platform::Vec2 b,
                     platform::Color colorB) override;
  void mesh(std::span<const platform::Vec2> points, std::span<const platform::Color> colors, std::span<const int> triangles) override;
  void ellipse(platform::Vec2 centre, platform::Vec2 radii, platform::Color inner, platform::Color outer) override;
  void glow(platform::Vec2 centre, platform::Vec2 radii, platform::Color color) override;
  void roundedRect(platform::Vec2 min, platform::Vec2 max, float radius, platform::Color top, platform::Color bottom) override;
  void stroke(std::span<const platform::Vec2> points, float width, platform::Color color, bool closed) override;

  /// The whole SVG document.
  std::string document() const;

 private:
  std::string transformAttribute() const;
  /// A linear gradient from a to b (constant beyond them) in the current user space; its id.
  std::string linearGradient(platform::Vec2 a, platform::Color colorA, platform::Vec2 b, platform::Color colorB);
  void element(const std::string& tag, const std::string& attributes);

  int pixels_;
  int nextId_ = 0;
  std::string defs_, body_;
};
