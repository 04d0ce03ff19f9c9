#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// What the command line asks for (see docs/automation.md).
struct CommandLine {
  bool headless = false;
  bool window = false;  ///< --window: a window even for a scripted run
  bool demo = false;
  bool listScenes = false;
  bool listPictures = false;  ///< --list-pictures: the registered pictures with their gallery, a line each
  bool help = false;
  bool verbose = false;  ///< --verbose: the game's log lines are also printed to the terminal
  bool timing = false;   ///< --timing: where start-up, scene loads and memory go, on stderr (docs/performance.md)
  bool monkey = false;   ///< --monkey: random input each frame, with the soak's checks (docs/reliability.md)
  std::string scene;     ///< index, name or file; empty: the default start scene
  long frames = -1;
  std::string input, dump, settings, screenshot, assets;
  /// --record FILE: the play in a window is written to FILE as an input file as it goes.
  std::string record;
  /// --preview FILE: a PNG of the whole level (headless); --preview-width W its width (0: 32 px a tile).
  std::string preview;
  int previewWidth = 0;
  /// "script" or "desktop"; empty: desktop in a window, script headless.
  std::string host;
  std::string hostConfig;  ///< the desktop host's config; empty: assets/host/desktop.json
  std::uint64_t seed = 1;
  bool seedGiven = false;

  /// Parses argv; returns the error line for a bad command line.
  static std::optional<std::string> parse(int argc, char** argv, CommandLine& out);
  static const char* usage();
};
