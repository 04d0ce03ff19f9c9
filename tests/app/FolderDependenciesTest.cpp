// The source folders depend on each other one way: app → the game's folders → platform, and the
// backends → platform. Read from the includes of every file under src/, so a new include that
// turns a dependency round (or lets the game reach a backend or SDL) fails here, naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { App, Game, Backend, Platform };

Layer layerOf(const std::string& folder) {
  if (folder == "app") return Layer::App;
  if (folder.rfind("platform/backend", 0) == 0) return Layer::Backend;
  if (folder.rfind("platform", 0) == 0) return Layer::Platform;
  return Layer::Game;
}

const char* nameOf(Layer l) {
  switch (l) {
    case Layer::App: return "app";
    case Layer::Game: return "a game folder";
    case Layer::Backend: return "a backend";
    case Layer::Platform: return "the engine";
  }
  return "?";
}

// What each layer may include besides its own folder.
bool allowed(Layer from, Layer to) {
  switch (from) {
    case Layer::App: return true;
    case Layer::Game: return to == Layer::Game || to == Layer::Platform;
    case Layer::Backend: return to == Layer::Backend || to == Layer::Platform;
    case Layer::Platform: return to == Layer::Platform;
  }
  return false;
}

struct Include {
  std::string file, folder, target;  // target: the included folder, or "<SDL>"
};

std::vector<Include> includesUnder(const fs::path& src) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re"), sdl(R"re(^\s*#\s*include\s*<SDL)re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string folder = fs::path(file).parent_path().generic_string();
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      if (std::regex_search(line, m, quoted)) out.push_back({file, folder, fs::path(m[1].str()).parent_path().generic_string()});
      else if (std::regex_search(line, sdl)) out.push_back({file, folder, "<SDL>"});
    }
  }
  return out;
}

const fs::path kSource = fs::path(EF_SOURCE_ASSETS).parent_path() / "src";

}  // namespace

TEST(FolderDependencies, EachLayerIncludesOnlyTheLayersBelowIt) {
  const std::vector<Include> includes = includesUnder(kSource);
  ASSERT_GT(includes.size(), 100u) << "read the includes of " << kSource;
  for (const Include& i : includes) {
    if (i.target == "<SDL>") {
      EXPECT_EQ(i.folder, "platform/backend/sdl") << i.file << " includes SDL: only the SDL backend may";
    } else if (i.target != i.folder) {
      EXPECT_TRUE(allowed(layerOf(i.folder), layerOf(i.target)))
          << i.file << " (" << nameOf(layerOf(i.folder)) << ") includes " << i.target << " (" << nameOf(layerOf(i.target)) << ")";
    }
  }
}

TEST(FolderDependencies, NoFolderDependsOnItselfThroughOthers) {
  std::map<std::string, std::map<std::string, std::string>> edges;  // folder → folder → a file that includes it
  for (const Include& i : includesUnder(kSource))
    if (i.target != "<SDL>" && i.target != i.folder) edges[i.folder].try_emplace(i.target, i.file);
  // Depth-first search; a folder met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const auto& [next, file] : edges[folder]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " → ";
        ADD_FAILURE() << "cycle: " << cycle << next << " (closed by " << file << ")";
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, to] : edges)
    if (state[folder] == 0) visit(folder);
}
