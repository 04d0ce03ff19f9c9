// SPDX-License-Identifier: MIT
// Renders the game's icon (the picture "appIcon", drawn by src/art) as PNG files in the usual
// icon sizes, laid out like an icon theme: OUT/NxN/apps/emberfrost.png, and the same drawing as
// a scalable SVG, OUT/scalable/apps/emberfrost.svg. The build runs it.
//
//   emberfrost_icon OUT [SIZE...]     (sizes default to 16 24 32 48 64 128 256 512)
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SvgCanvas.h"
#include "art/Art.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/pictures/Pictures.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT-FOLDER [SIZE...]\n", argv[0]);
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    int n = 0;
    const auto r = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    if (r.ec != std::errc() || r.ptr != arg.data() + arg.size() || n < 1 || n > 4096) {
      std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], arg.c_str());
      return 2;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {16, 24, 32, 48, 64, 128, 256, 512};

  platform::Pictures pictures;
  art::registerIconPicture(pictures);
  for (const int n : sizes) {
    const std::string box = std::to_string(n) + "x" + std::to_string(n);
    const fs::path dir = fs::path(argv[1]) / box / "apps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string error;
    if (ec || !platform::sdl::savePicture(pictures, "appIcon", n, dir / "emberfrost.png", &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[0], ec ? ("cannot make " + dir.string() + ": " + ec.message()).c_str() : error.c_str());
      return 1;
    }
  }
  // The scalable icon: the same drawing calls, written as SVG shapes.
  SvgCanvas svg(256);
  (*pictures.find("appIcon"))(svg, platform::PictureFrame{});
  const fs::path svgDir = fs::path(argv[1]) / "scalable" / "apps";
  std::error_code ec;
  fs::create_directories(svgDir, ec);
  std::ofstream out(svgDir / "emberfrost.svg", std::ios::binary);
  out << svg.document();
  out.close();
  if (ec || !out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (svgDir / "emberfrost.svg").c_str());
    return 1;
  }
  return 0;
}
