// SPDX-License-Identifier: MIT
// Where the game finds its assets: installed next to its prefix, or in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameSetup.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(AssetSearch, InstalledAssetsComeBeforeTheFolderNextToTheProgram) {
  test::TempDir root("assets");
  const fs::path exe = root / "prefix/bin/emberfrost";
  const std::vector<fs::path> candidates = assetCandidates(exe);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], root / "prefix/share/emberfrost/assets") << "relative to the program, so the prefix can move";
  EXPECT_EQ(candidates[1], root / "prefix/bin/assets");
}

TEST(AssetSearch, TheBuiltProgramFindsTheAssetsItsBuildFolderLinks) {
  // The tests run beside the game in its build folder, where assets/ links to the source tree's.
  if (std::getenv("EMBERFROST_ASSETS")) GTEST_SKIP() << "EMBERFROST_ASSETS chooses the assets here";
  std::vector<fs::path> tried;
  const std::optional<fs::path> found = findAssets(nullptr, &tried);
  ASSERT_TRUE(found) << "looked in " << (tried.empty() ? "nothing" : tried.front().string());
  EXPECT_TRUE(fs::exists(*found / "scenes.json"));
  EXPECT_EQ(fs::canonical(*found), fs::canonical(EF_SOURCE_ASSETS));
}
