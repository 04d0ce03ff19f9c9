// SPDX-License-Identifier: MIT
// Level previews: the whole map in one picture at a fixed scale, whatever the camera sees, with
// the terrain, pools and sky where the map has them and none of the UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Preview.h"
#include "support/Picture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// Writes a small map whose cells are known, has it drawn as a preview, and compares the picture's
// size and the mean colour of chosen cells with the map. The first and last tests run the game's
// executable, while the middle one calls preview::save on an engine inside the test. All three
// start from writeMap, so moving a tile there means changing the cells the tests look at.
constexpr int kWidth = 30, kHeight = 8;

// A map wider than the camera's 21.3 units: sky above a floor on row 5 (two water cells at columns
// 10 and 11), a pillar at column 27 (rows 3 and 4), a red sky (the background property) so sky and
// stone tell apart by colour. Tiles: 1 ground, 4 water (terrain.tsj ids 0 and 3).
void writeMap(const fs::path& dir) {
  for (const char* f : {"terrain.tsj", "terrain.png"}) fs::copy_file(fs::path(EF_SOURCE_ASSETS) / "levels" / f, dir / f);
  std::vector<int> data(kWidth * kHeight, 0);
  for (int row = 5; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col) data[row * kWidth + col] = 1;
  data[5 * kWidth + 10] = data[5 * kWidth + 11] = 4;
  data[3 * kWidth + 27] = data[4 * kWidth + 27] = 1;
  auto place = [](int id, const char* name, double x, double y) {
    return nlohmann::json{{"id", id},      {"name", name}, {"type", "Place"}, {"x", x},        {"y", y},
                          {"point", true}, {"width", 0},   {"height", 0},     {"rotation", 0}, {"visible", true}};
  };
  const nlohmann::json map{{"type", "map"},
                           {"version", "1.8"},
                           {"orientation", "orthogonal"},
                           {"renderorder", "right-down"},
                           {"infinite", false},
                           {"width", kWidth},
                           {"height", kHeight},
                           {"tilewidth", 32},
                           {"tileheight", 32},
                           {"nextlayerid", 3},
                           {"nextobjectid", 4},
                           {"properties", {{{"name", "background"}, {"type", "color"}, {"value", "#ffff0000"}}}},
                           {"tilesets", {{{"firstgid", 1}, {"source", "terrain.tsj"}}}},
                           {"layers",
                            {{{"id", 1},
                              {"name", "Terrain"},
                              {"type", "tilelayer"},
                              {"width", kWidth},
                              {"height", kHeight},
                              {"x", 0},
                              {"y", 0},
                              {"opacity", 1},
                              {"visible", true},
                              {"data", data}},
                             {{"id", 2},
                              {"name", "Objects"},
                              {"type", "objectgroup"},
                              {"draworder", "topdown"},
                              {"x", 0},
                              {"y", 0},
                              {"opacity", 1},
                              {"visible", true},
                              {"objects", {place(1, "Fire", 48, 160), place(2, "Ice", 112, 160), place(3, "Door", 560, 160)}}}}}};
  std::ofstream(dir / "wide.tmj") << map.dump(1);
}

struct Mean {
  int r = 0, g = 0, b = 0;
};
// The mean colour of the middle of a map cell, 12×12 pixels at 32 pixels a cell (stars and pebbles
// averaged out).
Mean cellColour(const test::Picture& pic, int col, int row, int pixelsPerCell) {
  long r = 0, g = 0, b = 0, n = 0;
  // For column 27 at 32 pixels a cell, x runs from 874 to 885. The window stays 12 pixels wide at
  // any scale, so a cell needs at least 12 pixels or its neighbours' colours get mixed in.
  for (int y = row * pixelsPerCell + pixelsPerCell / 2 - 6; y < row * pixelsPerCell + pixelsPerCell / 2 + 6; ++y)
    for (int x = col * pixelsPerCell + pixelsPerCell / 2 - 6; x < col * pixelsPerCell + pixelsPerCell / 2 + 6; ++x, ++n) {
      const platform::Color c = pic.at(x, y);
      r += c.r, g += c.g, b += c.b;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

}  // namespace

TEST(Preview, ShowsTheWholeMapAtThirtyTwoPixelsATileWithTerrainPoolAndSkyInTheirCells) {
  test::TempDir dir{"preview"};
  writeMap(dir.path);
  const std::string png = (dir / "wide.png").string();
  // Through the command line, as the level tools run it.
  const auto r = test::runProcess({EF_EMBERFROST_EXE, "--scene", (dir / "wide.tmj").string(), "--preview", png}, (dir / "run").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  test::Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), kWidth * 32);
  EXPECT_EQ(pic.height(), kHeight * 32);

  struct Cell {
    int col, row;
    enum { Sky, Stone, Water } is;
  } cells[] = {
      {20, 1, Cell::Sky},   {5, 3, Cell::Sky},    {28, 4, Cell::Sky},   {26, 3, Cell::Sky},   {0, 7, Cell::Stone},  {29, 6, Cell::Stone},
      {27, 4, Cell::Stone}, {27, 3, Cell::Stone}, {15, 6, Cell::Stone}, {10, 5, Cell::Water}, {11, 5, Cell::Water},
  };
  for (const Cell& c : cells) {
    const Mean m = cellColour(pic, c.col, c.row, 32);
    const std::string at = "cell (" + std::to_string(c.col) + ", " + std::to_string(c.row) + "): " + std::to_string(m.r) + "," + std::to_string(m.g) +
                           "," + std::to_string(m.b);
    switch (c.is) {
      case Cell::Sky: EXPECT_GT(m.r, m.b + 40) << at << " is the red sky"; break;
      case Cell::Stone: EXPECT_GT(m.b, m.r + 15) << at << " is the blue-grey stone"; break;
      case Cell::Water: EXPECT_GT(m.b, 150) << at << " is water"; break;
    }
  }
}

TEST(Preview, AskedWidthSetsTheScaleAndTheHeightFollowsTheMap) {
  test::TempDir dir{"preview-width"};
  writeMap(dir.path);
  auto engine = test::makeEngine();
  // Loading and saving both return an optional problem, so nullopt is success.
  ASSERT_EQ(engine->loadSceneNow((dir / "wide.tmj").string()), std::nullopt);
  test::frames(*engine);
  const fs::path png = dir / "small.png";
  // 480 pixels over 30 columns is 16 pixels a tile, which makes the 8 rows 128 pixels high.
  ASSERT_EQ(preview::save(*engine, png, 480), std::nullopt);
  test::Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), 480);
  EXPECT_EQ(pic.height(), 128) << "30 × 8 tiles at 16 pixels a tile";
  EXPECT_GT(cellColour(pic, 27, 4, 16).b, cellColour(pic, 27, 4, 16).r + 15) << "the pillar at the far right, outside the camera's view";
}

TEST(Preview, RefusesWhatItCannotDraw) {
  test::TempDir dir{"preview-refused"};
  writeMap(dir.path);
  // The first and last cases are wrong combinations of options. The second asks for a width of
  // 20000, which gives a height of 20000 * 8 / 30 = 5333 and breaks the 16384 limit; the third
  // writes into a folder that does not exist.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--preview", (dir / "p.png").string()}, "--preview needs --scene S"},
      {{"--scene", (dir / "wide.tmj").string(), "--preview", (dir / "p.png").string(), "--preview-width", "20000"},
       "emberfrost: preview: a picture of 20000x5333 pixels is out of reach (1 to 16384 pixels a side)"},
      {{"--scene", (dir / "wide.tmj").string(), "--preview", (dir / "no-folder" / "p.png").string()}, "emberfrost: preview: cannot write"},
      {{"--scene", "1", "--preview-width", "100"}, "--preview-width goes with --preview FILE"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args{EF_EMBERFROST_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = test::runProcess(args, (dir / "run").string());
    EXPECT_EQ(r.exitCode, 2) << c.message;
    // Looks for the message anywhere in the error output, so a case may give only its beginning,
    // as "cannot write" does.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}
