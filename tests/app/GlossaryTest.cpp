// SPDX-License-Identifier: MIT
// The glossary in docs/architecture.md is the dictionary of the game's names: it must name every
// class registerGame registers and nothing else, point at the header that declares it, say what
// it is in the same words as that header's first line, and give the map types whose templates
// carry it. A new behaviour, a renamed file or a template moved to another class fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(EF_SOURCE_ASSETS).parent_path();

struct Entry {
  std::string what, file;
  std::set<std::string> mapTypes;  // "T" for prefabs/map/T.json, "Place X" for the level template's X
};

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rows of the glossary's class table: | `Name` (gloss) | what | map types | file |.
std::map<std::string, Entry> glossary() {
  const std::string doc = readText(kRoot / "docs/architecture.md");
  const std::size_t start = doc.find("## Glossary");
  EXPECT_NE(start, std::string::npos) << "docs/architecture.md has no glossary";
  std::istringstream lines(start == std::string::npos ? "" : doc.substr(start));
  static const std::regex row(R"(^\| `(\w+)`[^|]*\| ([^|]+) \| ([^|]+) \| (src/\S+) \|$)"), type(R"(`Place` `([^`]+)`|`(\w+)`)");
  std::map<std::string, Entry> out;
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_match(line, m, row)) continue;
    Entry e{m[2], m[4], {}};
    const std::string types = m[3];
    for (auto it = std::sregex_iterator(types.begin(), types.end(), type); it != std::sregex_iterator(); ++it)
      e.mapTypes.insert((*it)[1].matched ? "Place " + (*it)[1].str() : (*it)[2].str());
    EXPECT_TRUE(out.emplace(m[1], e).second) << m[1] << " has two rows";
  }
  return out;
}

// The classes the game adds to the engine's own.
std::set<std::string> gameClasses() {
  platform::EngineConfig config;
  config.assets = EF_SOURCE_ASSETS;
  platform::Engine plain(config);
  const auto game = test::makeEngine();
  std::set<std::string> out;
  for (const auto& [name, info] : game->types().all())
    if (!plain.types().find(name)) out.insert(name);
  return out;
}

nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(readText(p)); }

std::set<std::string> componentsOf(const nlohmann::json& object) {
  std::set<std::string> out;
  for (const auto& c : object.value("components", nlohmann::json::array())) out.insert(c.value("type", ""));
  if (object.contains("prefab")) out.merge(componentsOf(readJson(kRoot / "assets" / object["prefab"].get<std::string>())));
  return out;
}

// Which game class each map type's template carries on its root, and each object of the level
// template a map may place.
std::map<std::string, std::set<std::string>> mapTypesByClass(const std::set<std::string>& classes) {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& entry : fs::directory_iterator(kRoot / "assets/prefabs/map"))
    for (const std::string& c : componentsOf(readJson(entry.path())))
      if (classes.count(c)) out[c].insert(entry.path().stem().string());
  const nlohmann::json level = readJson(kRoot / "assets/prefabs/level.json");
  for (const auto& child : level["children"])
    for (const std::string& c : componentsOf(child))
      if (classes.count(c) && child.contains("name")) out[c].insert("Place " + child["name"].get<std::string>());
  return out;
}

}  // namespace

TEST(Glossary, NamesEveryRegisteredGameClassAndNothingElse) {
  const std::map<std::string, Entry> rows = glossary();
  const std::set<std::string> classes = gameClasses();
  ASSERT_GT(classes.size(), 30u);
  for (const std::string& c : classes) EXPECT_TRUE(rows.count(c)) << c << " is registered but not in the glossary";
  for (const auto& [name, e] : rows) EXPECT_TRUE(classes.count(name)) << name << " is in the glossary but not registered";
}

TEST(Glossary, EachHeaderDeclaresItsClassAndOpensWithTheGlossarysWords) {
  for (const auto& [name, e] : glossary()) {
    const std::string text = readText(kRoot / e.file);
    ASSERT_FALSE(text.empty()) << e.file << " (" << name << ") cannot be read";
    EXPECT_NE(text.find("EF_COMPONENT(" + name + ")"), std::string::npos) << e.file << " does not declare " << name;
    // The line after `#pragma once` (the licence line may stand above it).
    std::istringstream lines(text);
    std::string line, opening;
    while (std::getline(lines, line) && line != "#pragma once") {
    }
    std::getline(lines, opening);
    EXPECT_EQ(opening, "// " + name + ": " + e.what + ".") << e.file;
  }
}

// Every template of prefabs/map/ that carries a game class is listed with it, and every type and
// placed object listed carries it. (A placed object is given only where placing it is what a map
// does; any object of the level template may be placed.)
TEST(Glossary, MapTypesAreTheTemplatesThatCarryTheClass) {
  const std::map<std::string, Entry> rows = glossary();
  std::set<std::string> classes;
  for (const auto& [name, e] : rows) classes.insert(name);
  const auto carried = mapTypesByClass(classes);
  for (const auto& [name, e] : rows) {
    const std::set<std::string> has = carried.count(name) ? carried.at(name) : std::set<std::string>{};
    for (const std::string& t : e.mapTypes) EXPECT_TRUE(has.count(t)) << name << ": " << t << " does not carry it";
    for (const std::string& t : has) {
      if (t.rfind("Place ", 0) == 0) continue;
      EXPECT_TRUE(e.mapTypes.count(t)) << name << ": prefabs/map/" << t << ".json carries it, the glossary does not say";
    }
  }
}
