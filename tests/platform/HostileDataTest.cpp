// SPDX-License-Identifier: MIT
// Data files written by a full disk, a bad editor or an attacker: every one is refused with one
// line naming the file and the place, never an abort, and nothing is built from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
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
    {"KeyGivenTwice", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"T\", \"size\": 1, \"size\": 2}]}]}", "objects[0].components[0]",
     "the key \"size\" is given twice"},
    {"TopKeyGivenTwice", "{\"a\": 1, \"a\": 1}", "", "the key \"a\" is given twice"},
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

namespace {
// Numbers no level needs, that reach the physics engine as infinities or overflows and abort it:
// each is refused at load with the file and the object, and a scene that loads still plays.
struct AbsurdNumber {
  const char* name;
  std::string object;  // the object "A"'s keys, besides its name
  const char* problem;
};

const std::string kBody = R"("components": [{"type": "RigidBody", "bodyType": "dynamic"}, )";
const AbsurdNumber kAbsurd[] = {
    {"HugePosition", R"("position": [1e308, 0])", "\"position\" must be a number from -100000 to 100000, not 1e+308"},
    {"PositionPastTheWorld", R"("position": [0, -200000])", "\"position\" must be a number from"},
    {"HugeRotation", R"("rotation": 1e308)", "\"rotation\" must be a number from -36000 to 36000"},
    {"HugeScale", R"("scale": [1, 1e308])", "\"scale\" must be a number from -100 to 100"},
    {"NegativeHugeScale", R"("scale": [-1e30, 1])", "\"scale\" must be a number from -100 to 100"},
    {"HugeBoxSize", kBody + R"({"type": "BoxCollider", "size": [1e308, 1]}])", "BoxCollider.size: 1e+308 is outside the world's bounds"},
    {"HugeRadius", kBody + R"({"type": "CircleCollider", "radius": 1e39}])", "CircleCollider.radius: 1e+39 is outside the world's bounds"},
    {"HugeNegativeSpeed", R"("components": [{"type": "RigidBody", "bodyType": "dynamic", "velocity": [-1e300, 0]}])", "RigidBody.velocity: -1e+300"},
    {"HugePolygonPoint", kBody + R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1e20]]}])", "PolygonCollider.points: 1e+20"},
    {"WholeNumberPast32Bits", R"("layer": 4294967296)", "\"layer\" must be a whole number from 0 to 31"},
};

void PrintTo(const AbsurdNumber& c, std::ostream* os) { *os << c.name; }
class AbsurdNumbers : public ::testing::TestWithParam<AbsurdNumber> {};
}  // namespace

TEST_P(AbsurdNumbers, AreRefusedAtLoadWithTheFileAndTheObject) {
  test::TempDir dir("absurd");
  write(dir / "s.json", R"({"objects": [{"name": "Keep"}, {"name": "A", )" + GetParam().object + "}]}");
  auto engine = test::makeEngine(dir.path.string());
  write(dir / "first.json", R"({"objects": [{"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1]}]},
    {"name": "Ball", "position": [0, 2], "components": [{"type": "RigidBody", "bodyType": "dynamic"}, {"type": "CircleCollider", "radius": 0.5}]}]})");
  ASSERT_EQ(engine->loadSceneNow((dir / "first.json").string()), std::nullopt);
  const auto err = engine->loadSceneNow((dir / "s.json").string());
  ASSERT_TRUE(err.has_value()) << "loaded";
  EXPECT_EQ(err->find('\n'), std::string::npos) << *err;
  EXPECT_EQ(err->rfind((dir / "s.json").string() + ": A: ", 0), 0u) << *err;
  EXPECT_NE(err->find(GetParam().problem), std::string::npos) << *err;
  test::frames(*engine, 3);  // the running scene plays on
  ASSERT_NE(engine->scene().findPath("Ball"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, AbsurdNumbers, ::testing::ValuesIn(kAbsurd), test::ByName());

// Each number at the edge of the bounds loads and plays: the bounds refuse only what no level
// needs, and what they let through the physics engine takes.
TEST(AbsurdNumbers, NumbersAtTheBoundsLoadAndPlay) {
  test::TempDir dir("absurd-edge");
  write(dir / "s.json", R"({"objects": [{"name": "Far", "position": [100000, -100000], "rotation": 36000, "scale": [100, -100],
    "children": [{"name": "Farther", "position": [100000, 100000], "scale": [10, 10], "components": [
      {"type": "RigidBody", "bodyType": "dynamic", "velocity": [100000, -100000]},
      {"type": "BoxCollider", "size": [100000, 0.0001]}]}]}]})");
  auto engine = test::makeEngine(dir.path.string());
  const auto err = engine->loadSceneNow((dir / "s.json").string());
  if (err) {
    // A shape too thin for the physics engine is its own refusal, never an abort.
    EXPECT_NE(err->find("Far/Farther"), std::string::npos) << *err;
  }
  test::frames(*engine, 3);
}

// Nesting multiplies scales and adds positions: the sum is held to the world's bounds too.
TEST(AbsurdNumbers, NestingCannotCarryAnObjectOutOfTheWorld) {
  test::TempDir dir("absurd-nesting");
  std::string nested = R"({"name": "L5", "scale": [100, 100]})";
  for (int i = 4; i >= 1; --i) nested = "{\"name\": \"L" + std::to_string(i) + "\", \"scale\": [100, 100], \"children\": [" + nested + "]}";
  write(dir / "s.json", "{\"objects\": [" + nested + "]}");
  auto engine = test::makeEngine(dir.path.string());
  const auto err = engine->loadSceneNow((dir / "s.json").string());
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find(": L1/L2: with its parents' scales the object is scaled more than 1000 times"), std::string::npos) << *err;
}

// Map objects: the same class of numbers in a map's objects is refused with the map and object.
TEST(AbsurdNumbers, MapObjectsOutsideTheWorldAreRefused) {
  const std::pair<std::string, const char*> cases[] = {
      {R"("x": 1e308, "y": 0)", "\"x\" is 1e+308, outside the world's bounds"},
      {R"("x": 0, "y": -1e300)", "\"y\" is -1e+300"},
      {R"("x": 0, "y": 0, "width": 1e308)", "\"width\" is 1e+308"},
      {R"("x": 0, "y": 0, "height": 1e200)", "\"height\" is 1e+200"},
      {R"("x": 0, "y": 0, "rotation": 1e308)", "\"rotation\" is 1e+308"},
      {R"("x": 0, "y": 0, "width": -5)", "the size must not be negative"},
      {R"("x": 0, "y": 0, "properties": [{"name": "speed", "type": "float", "value": 1e308}])", "property \"speed\": a float value must lie within"},
  };
  test::TempDir dir("absurd-map");
  for (const auto& [object, problem] : cases) {
    SCOPED_TRACE(object);
    write(dir / "m.tmj", R"({"type": "map", "width": 2, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": [
      {"type": "objectgroup", "name": "things", "id": 1, "objects": [{"id": 7, "name": "o", )" +
                             object + "}]}]}");
    try {
      platform::tiled::loadMap(dir / "m.tmj");
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind((dir / "m.tmj").string() + ": object 7: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
    }
  }
}

// Templates using templates many times over would build without end: one load builds at most
// kMaxObjectsPerLoad objects and says why it stopped, at once.
TEST(HostileTemplates, FanOutIsBoundedWithAClearError) {
  test::TempDir dir("fan-out");
  for (int level = 0; level < 9; ++level) {
    std::string children;
    for (int k = 0; k < 10; ++k) children += std::string(k ? ", " : "") + "{\"prefab\": \"t" + std::to_string(level + 1) + ".json\"}";
    write(dir / ("t" + std::to_string(level) + ".json"), "{\"name\": \"T\", \"children\": [" + children + "]}");
  }
  write(dir / "t9.json", "{\"name\": \"Leaf\"}");
  write(dir / "s.json", R"({"objects": [{"prefab": "t0.json"}]})");
  auto engine = test::makeEngine(dir.path.string());
  const auto start = std::chrono::steady_clock::now();
  const auto err = engine->loadSceneNow((dir / "s.json").string());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("the load would build more than 20000 objects"), std::string::npos) << *err;
  EXPECT_EQ(err->find('\n'), std::string::npos);
}

// A data file that is not a regular file, or too large, is refused at once with its name.
TEST(HostileDataFiles, OnlyRegularFilesOfASaneSizeAreRead) {
  test::TempDir dir("data-files");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.json");
  write(dir / "huge.json", "{}");
  fs::resize_file(dir / "huge.json", platform::kMaxDataFileBytes + 1);
  const std::pair<const char*, const char*> cases[] = {
      {"fifo.json", "cannot read the file (not a regular file: a FIFO)"},
      {"zero.json", "cannot read the file (not a regular file: a character device)"},
      {"huge.json", "cannot read the file (larger than 16777216 bytes)"},
  };
  for (const auto& [file, problem] : cases) {
    SCOPED_TRACE(file);
    try {
      platform::readJsonFile(dir / file);
      ADD_FAILURE() << "read";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), (dir / file).string() + ": (top): " + problem);
    }
  }
}
