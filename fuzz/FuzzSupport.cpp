// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/GameSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace fuzz {

namespace {
struct WorkDir {
  std::filesystem::path path;
  WorkDir() : path(std::filesystem::temp_directory_path() / ("ef-fuzz-" + std::to_string(::getpid()))) { std::filesystem::create_directories(path); }
  ~WorkDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

const std::filesystem::path& workDir() {
  static WorkDir dir;
  return dir.path;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::pair<std::string, std::string> splitAt(std::string_view input, std::string_view marker) {
  std::string line = "\n";  // appended: GCC 12 at -O3 warns falsely on "..." + std::string
  line += marker;
  line += '\n';
  const auto at = input.find(line);
  if (at == std::string_view::npos) return {std::string(input), ""};
  return {std::string(input.substr(0, at)), std::string(input.substr(at + line.size()))};
}

const std::filesystem::path& assetsWithOwnFiles() {
  static const std::filesystem::path dir = [] {
    const auto d = workDir() / "assets";
    std::filesystem::create_directories(d);
    // These are links to the source assets, so writing to a linked name would change the game's
    // own file; a target's file needs a name that no asset has.
    for (const auto& entry : std::filesystem::directory_iterator(EF_SOURCE_ASSETS))
      std::filesystem::create_symlink(entry.path(), d / entry.path().filename());
    return d;
  }();
  return dir;
}

std::unique_ptr<platform::Engine> makeEngine(const std::filesystem::path& assets) {
  platform::EngineConfig config;
  config.assets = assets;
  auto engine = std::make_unique<platform::Engine>(config);
  registerGame(*engine);
  return engine;
}

void frames(platform::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame(platform::headless::kFrameTime);
}

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
