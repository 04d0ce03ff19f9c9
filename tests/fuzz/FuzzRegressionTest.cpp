// SPDX-License-Identifier: MIT
// Every input that once broke a fuzz target, replayed through it in every build: each must now be
// refused cleanly (a crash or a sanitizer report fails the run).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTargets.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

namespace fs = std::filesystem;

namespace {
struct Target {
  const char* name;
  int (*run)(const std::uint8_t*, std::size_t);
};
const Target kTargets[] = {{"sceneFile", fuzz::sceneFile},
                           {"tiledMap", fuzz::tiledMap},
                           {"settingsFile", fuzz::settingsFile},
                           {"inputFile", fuzz::inputFile},
                           {"hostCallbacks", fuzz::hostCallbacks}};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
class FuzzRegressions : public ::testing::TestWithParam<Target> {};
}  // namespace

TEST_P(FuzzRegressions, EveryKeptInputIsHandled) {
  const fs::path dir = test::fixture("fuzz/" + std::string(GetParam().name));
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no kept inputs in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(kTargets), test::ByName());
