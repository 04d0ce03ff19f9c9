// Data files written by a full disk, a bad editor or an attacker: every one is refused with one
// line naming the file and the place, never an abort, and nothing is built from it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/audio/Synth.h"
#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"
#include "platform/pictures/AnimatorController.h"
#include "platform/tiled/TiledMap.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestNames.h"

namespace fs = std::filesystem;
using platform::DataError;

namespace {

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Texts that the JSON library used to throw its own exceptions for, or that nest deep enough to
// recurse in every later copy of the document.
struct HostileText {
  const char* name;
  std::string text;
  const char* place;    // expected at the start of the error's place
  const char* problem;  // expected in the problem
};

const HostileText kTexts[] = {
    {"NumberTooLargeForADouble", "{\"objects\": [],\n \"comment\": 1e309}", "line 2 column", "number overflow"},
    {"NegativeNumberTooLarge", "{\"a\": -1e400}", "line 1 column", "number overflow"},
    {"RawBytesInAText", "{\"a\": \"\xff\xfe\"}", "line 1 column", "not valid JSON"},
    {"CutCharacter", "{\"a\": \"\xe4\xb8\"}", "line 1 column", "not valid JSON"},
    {"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']'), "", "nested more than"},
};

void PrintTo(const HostileText& c, std::ostream* os) { *os << c.name; }
class HostileJson : public ::testing::TestWithParam<HostileText> {};

}  // namespace

TEST_P(HostileJson, ParsesToADataErrorWithThePlace) {
  try {
    platform::parseJson(GetParam().text, "f.json");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "f.json");
    EXPECT_EQ(e.place().rfind(GetParam().place, 0), 0u) << e.what();
    EXPECT_NE(e.problem().find(GetParam().problem), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileJson, ::testing::ValuesIn(kTexts), test::ByName());

TEST(HostileJson, DepthUpToTheLimitIsRead) {
  const int depth = platform::kMaxJsonDepth;
  const auto j = platform::parseJson(std::string(depth, '[') + std::string(depth, ']'), "f.json");
  EXPECT_TRUE(j.is_array());
}

namespace {
// One data file of each kind, each read the way the game reads it, holding a number too large for
// a double: the loaders must all turn it into their file's data error.
struct Loader {
  const char* name;
  const char* file;  // the file that holds the bad number
  std::function<void(const fs::path& dir)> load;
};

const std::string kHuge = "1e309";

const Loader kLoaders[] = {
    {"Scene", "s.json",
     [](const fs::path& dir) {
       write(dir / "s.json", "{\"objects\": [{\"name\": \"A\", \"position\": [" + kHuge + ", 0]}]}");
       auto engine = test::makeEngine(dir.string());
       if (auto err = engine->loadSceneNow((dir / "s.json").string())) throw std::runtime_error(*err);
     }},
    {"Template", "prefabs/p.json",
     [](const fs::path& dir) {
       write(dir / "prefabs/p.json", "{\"name\": \"P\", \"rotation\": " + kHuge + "}");
       write(dir / "s.json", R"({"objects": [{"prefab": "prefabs/p.json"}]})");
       auto engine = test::makeEngine(dir.string());
       if (auto err = engine->loadSceneNow((dir / "s.json").string())) throw std::runtime_error(*err);
     }},
    {"Map", "m.tmj",
     [](const fs::path& dir) {
       write(dir / "m.tmj", "{\"type\": \"map\", \"width\": " + kHuge + ", \"height\": 1, \"layers\": []}");
       platform::tiled::loadMap(dir / "m.tmj");
     }},
    {"Tileset", "t.tsj",
     [](const fs::path& dir) {
       write(dir / "t.tsj", "{\"tilewidth\": 32, \"tileheight\": " + kHuge + ", \"tilecount\": 1}");
       write(dir / "m.tmj", R"({"type": "map", "width": 1, "height": 1, "tilewidth": 32, "tileheight": 32,
                               "tilesets": [{"firstgid": 1, "source": "t.tsj"}], "layers": []})");
       platform::tiled::loadMap(dir / "m.tmj");
     }},
    {"Animator", "a.json",
     [](const fs::path& dir) {
       write(dir / "a.json", "{\"states\": [{\"name\": \"Idle\", \"length\": " + kHuge + "}]}");
       platform::AnimatorController::fromFile((dir / "a.json").string());
     }},
    {"Sounds", "sounds.json",
     [](const fs::path& dir) {
       write(dir / "sounds.json", "{\"beep\": {\"voices\": [{\"duration\": " + kHuge + ", \"freq\": 440}]}}");
       const auto bank = platform::synth::loadBank(dir / "sounds.json");
       if (!bank.errors.empty()) throw std::runtime_error(bank.errors[0]);
     }},
};

void PrintTo(const Loader& c, std::ostream* os) { *os << c.name; }
class HostileFiles : public ::testing::TestWithParam<Loader> {};
}  // namespace

TEST_P(HostileFiles, ANumberTooLargeIsADataErrorOfThatFile) {
  test::TempDir dir("hostile-files");
  try {
    GetParam().load(dir.path);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find((dir / GetParam().file).string() + ": line 1 column"), std::string::npos) << line;
    EXPECT_NE(line.find("number overflow"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(kLoaders), test::ByName());
