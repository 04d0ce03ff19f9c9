// SPDX-License-Identifier: MIT
// The source folders depend on each other only along the edges of one table (docs/architecture.md
// draws the same one), read from the includes of every file under src/: a new include that the
// table does not allow fails here, naming the file. Box2D is included by the physics module alone,
// SDL by the SDL backend alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders each folder may include besides its own. "engine modules" stands for every module of
// the engine that game code may use (all of src/platform but the backends). A target written
// "cpp:" may be included by the folder's .cpp files only, never by its headers: an engine module's
// implementation reaches the running engine's services (platform/engine) that way, while its header
// stays below the engine, so the modules' interfaces never go round in a circle.
const std::map<std::string, std::vector<std::string>>& allowedEdges() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"platform/base", {}},
      {"platform/host", {}},
      {"platform/data", {"platform/base"}},
      {"platform/core", {"platform/base", "cpp:platform/data", "cpp:platform/engine"}},
      {"platform/time", {"platform/core", "cpp:platform/engine"}},
      {"platform/physics", {"platform/base", "platform/core", "cpp:platform/engine", "cpp:<box2d>"}},
      {"platform/pictures", {"platform/base", "platform/core", "cpp:platform/data", "cpp:platform/ui", "cpp:platform/engine"}},
      {"platform/audio", {"platform/core", "cpp:platform/base", "cpp:platform/engine"}},
      {"platform/ui", {"platform/base", "platform/core", "cpp:platform/engine"}},
      {"platform/engine",
       {"platform/base", "platform/host", "platform/data", "platform/core", "platform/time", "platform/physics", "platform/pictures",
        "platform/audio", "platform/ui"}},
      {"platform/tiled", {"platform/base", "platform/data"}},
      {"platform/backend", {"platform/engine"}},
      {"platform/backend/headless", {"platform/backend", "platform/engine"}},
      {"platform/backend/sdl",
       {"platform/backend", "platform/engine", "platform/base", "platform/host", "platform/audio", "platform/pictures", "platform/ui",
        "platform/physics", "platform/time", "<SDL>"}},
      // The web build's seam: the browser's frame loop around the SDL backend's window loop.
      {"platform/backend/web", {"platform/backend", "platform/backend/sdl", "platform/engine", "platform/host", "platform/time"}},
      {"art", {"platform/pictures"}},
      {"characters", {"engine modules"}},
      {"mechanisms", {"characters", "engine modules"}},
      {"publisher", {"engine modules"}},
      {"publisher/hosts", {"publisher", "engine modules"}},
      {"publisher/android", {"publisher", "engine modules"}},
      {"menu", {"publisher", "engine modules"}},
      {"level", {"characters", "menu", "publisher", "platform/tiled", "engine modules"}},
      {"app",
       {"art", "characters", "level", "mechanisms", "menu", "publisher", "publisher/hosts", "platform/tiled", "platform/backend",
        "platform/backend/headless", "platform/backend/sdl", "engine modules"}},
      // The page's game (the web build's main).
      {"app/web", {"app", "publisher/hosts", "platform/backend", "platform/backend/sdl", "platform/backend/web", "engine modules"}},
  };
  return table;
}

bool isEngineModule(const std::string& folder) {
  return folder.rfind("platform/", 0) == 0 && folder != "platform/tiled" && folder.rfind("platform/backend", 0) != 0;
}

struct Include {
  std::string file, folder, target;  // target: the included folder, "<SDL>" or "<box2d>"
  bool fromHeader = false;
};

// Why the table refuses an include, or "" when it allows it.
std::string refusal(const Include& i) {
  if (i.target == i.folder) return "";
  const auto row = allowedEdges().find(i.folder);
  if (row == allowedEdges().end()) return i.file + " is in " + i.folder + ", a folder the table of allowed edges does not name";
  for (const std::string& allowed : row->second) {
    const bool sourceOnly = allowed.rfind("cpp:", 0) == 0;
    const std::string to = sourceOnly ? allowed.substr(4) : allowed;
    const bool matches = to == i.target || (to == "engine modules" && isEngineModule(i.target));
    if (matches && !(sourceOnly && i.fromHeader)) return "";
    if (matches) return i.file + " includes " + i.target + " from a header: only " + i.folder + "'s .cpp files may";
  }
  return i.file + " (" + i.folder + ") includes " + i.target + ", an edge the table does not allow";
}

// The includes of one file's text.
std::vector<Include> includesOf(const std::string& file, std::istream& text) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re"), sdl(R"re(^\s*#\s*include\s*<SDL)re"),
      box2d(R"re(^\s*#\s*include\s*<box2d/)re");
  const std::string folder = fs::path(file).parent_path().generic_string();
  const bool header = fs::path(file).extension() == ".h";
  std::vector<Include> out;
  std::smatch m;
  for (std::string line; std::getline(text, line);) {
    if (std::regex_search(line, m, quoted)) out.push_back({file, folder, fs::path(m[1].str()).parent_path().generic_string(), header});
    else if (std::regex_search(line, sdl)) out.push_back({file, folder, "<SDL>", header});
    else if (std::regex_search(line, box2d)) out.push_back({file, folder, "<box2d>", header});
  }
  return out;
}

std::vector<Include> includesUnder(const fs::path& src) {
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    for (Include& i : includesOf(fs::relative(entry.path(), src).generic_string(), in)) out.push_back(std::move(i));
  }
  return out;
}

std::string refusalOf(const std::string& file, const std::string& text) {
  std::istringstream in(text);
  std::string why;
  for (const Include& i : includesOf(file, in)) why += refusal(i);
  return why;
}

const fs::path kSource = fs::path(EF_SOURCE_ASSETS).parent_path() / "src";

}  // namespace

TEST(FolderDependencies, EveryIncludeFollowsAnEdgeOfTheTable) {
  const std::vector<Include> includes = includesUnder(kSource);
  ASSERT_GT(includes.size(), 100u) << "read the includes of " << kSource;
  for (const Include& i : includes) EXPECT_EQ(refusal(i), "");
}

// The checker itself: each include a planted file should not have is refused.
TEST(FolderDependencies, ForbiddenIncludesAreRefused) {
  struct Case {
    const char* file;
    const char* include;
  };
  const Case forbidden[] = {
      {"mechanisms/Planted.cpp", "#include \"level/LevelMap.h\""},          // a mechanism reaching level play
      {"mechanisms/Planted.cpp", "#include <box2d/box2d.h>"},               // Box2D outside physics
      {"characters/Planted.h", "#include <SDL2/SDL.h>"},                    // SDL outside the SDL backend
      {"platform/pictures/Planted.cpp", "#include <box2d/box2d.h>"},        // Box2D in another engine module
      {"platform/core/Planted.cpp", "#include \"menu/Menu.h\""},            // the engine reaching the game
      {"platform/ui/Planted.h", "#include \"platform/engine/Engine.h\""},   // a module's header above the engine
      {"platform/data/Planted.cpp", "#include \"platform/core/Scene.h\""},  // a module below core reaching up
      {"characters/Planted.cpp", "#include \"platform/backend/sdl/A.h\""},  // the game reaching a backend
      {"publisher/Planted.cpp", "#include \"menu/MainMenu.h\""},            // publisher below menu
      {"newfolder/Planted.cpp", "#include \"platform/core/Scene.h\""},      // a folder the table does not name
  };
  for (const Case& c : forbidden) EXPECT_NE(refusalOf(c.file, c.include), "") << c.file << ": " << c.include;
  EXPECT_EQ(refusalOf("mechanisms/Planted.cpp", "#include \"characters/FireController.h\"\n#include \"platform/engine/Engine.h\""), "");
  EXPECT_EQ(refusalOf("platform/physics/Planted.cpp", "#include <box2d/box2d.h>\n#include \"platform/engine/Engine.h\""), "");
}

// docs/architecture.md states the same table ("Which folder may include which"): each row is a
// folder, what it may include, and what its .cpp files alone may. In the engine's rows a module is
// named without "platform/".
TEST(FolderDependencies, TheArchitectureDocStatesTheSameTable) {
  std::ifstream in(fs::path(EF_SOURCE_ASSETS).parent_path() / "docs/architecture.md");
  std::stringstream doc;
  doc << in.rdbuf();
  const std::string text = doc.str();
  const std::size_t start = text.find("### Which folder may include which");
  ASSERT_NE(start, std::string::npos) << "docs/architecture.md has no table of allowed edges";
  std::istringstream lines(text.substr(start));
  static const std::regex row(R"(^\| ([a-z/]+) \|([^|]*)\|([^|]*)\|$)");
  const auto targets = [](const std::string& folder, const std::string& cell, const char* prefix) {
    std::vector<std::string> out;
    std::stringstream items(cell);
    for (std::string t; std::getline(items, t, ',');) {
      t = std::regex_replace(t, std::regex(R"(^\s+|\s+$|`)"), "");
      if (t.empty() || t == "—") continue;
      if (t.rfind("<box2d", 0) == 0) t = "<box2d>";
      else if (t.rfind("<SDL", 0) == 0) t = "<SDL>";
      else if (t != "engine modules" && folder.rfind("platform/", 0) == 0 && t.rfind("platform/", 0) != 0) t = "platform/" + t;
      out.push_back(prefix + t);
    }
    return out;
  };
  std::map<std::string, std::vector<std::string>> stated;
  std::smatch m;
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
    if (!std::regex_match(line, m, row) || m[1] == "Folder") continue;
    std::vector<std::string> all = targets(m[1], m[2], "");
    for (std::string& t : targets(m[1], m[3], "cpp:")) all.push_back(t);
    stated[m[1]] = all;
  }
  ASSERT_FALSE(stated.empty());
  for (const auto& [folder, edges] : allowedEdges()) {
    ASSERT_TRUE(stated.count(folder)) << folder << " has no row in docs/architecture.md";
    EXPECT_EQ(std::set<std::string>(stated[folder].begin(), stated[folder].end()), std::set<std::string>(edges.begin(), edges.end())) << folder;
  }
  for (const auto& [folder, edges] : stated) EXPECT_TRUE(allowedEdges().count(folder)) << folder << " is in the doc, not in the table";
}

// The table has no circle once the engine modules' implementation edges into the engine are set
// aside, and so neither has the code that follows it.
TEST(FolderDependencies, TheTableGoesOneWay) {
  std::map<std::string, std::vector<std::string>> edges;
  for (const auto& [folder, targets] : allowedEdges())
    for (const std::string& t : targets) {
      if (t == "cpp:platform/engine" || t.ends_with('>')) continue;  // the hub, and libraries
      const std::string to = t.rfind("cpp:", 0) == 0 ? t.substr(4) : t;
      if (to != "engine modules") {
        edges[folder].push_back(to);
        continue;
      }
      for (const auto& [module, unused] : allowedEdges())
        if (isEngineModule(module)) edges[folder].push_back(module);
    }
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : edges[folder]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " → ";
        ADD_FAILURE() << "cycle: " << cycle << next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, to] : allowedEdges())
    if (state[folder] == 0) visit(folder);
}
