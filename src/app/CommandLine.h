// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// What the command line asks for (see docs/automation.md).
struct CommandLine {
  bool headless = false;
  bool window = false;  ///< --window: a window even for a scripted run
  bool demo = false;
  bool listScenes = false;
  bool listPictures = false;  ///< --list-pictures: the registered pictures with their gallery, a line each
  bool help = false;
  bool version = false;  ///< --version: print the version and stop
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
  /// One of kHosts; empty: desktop in a window, script headless.
  std::string host;
  std::string hostConfig;  ///< the desktop host's config; empty: assets/host/desktop.json
  std::uint64_t seed = 1;
  bool seedGiven = false;

  /// Parses argv; returns the error line for a bad command line.
  static std::optional<std::string> parse(int argc, char** argv, CommandLine& out);

  /// One option: --help and the manual page are written from this table, and parse() reads it.
  struct Option {
    std::string_view name;       ///< "--scene"
    std::string_view shortName;  ///< "-h", or empty
    std::string_view argument;   ///< the value's placeholder ("S"); empty for a switch
    std::string_view help;       ///< what it does, in sentences
    /// Stores the value (nullptr for a switch); returns false when the value is not one it takes.
    bool (*set)(CommandLine&, std::string_view value);
    /// The switch it turns on (switches only).
    bool CommandLine::*flag;
    std::string_view needs;  ///< the error's end when the value is missing or wrong: "needs a file"
  };
  /// A key the game answers in a window, for --help and the manual page.
  struct KeyHelp {
    std::string_view keys, action;
  };
  /// A file or folder the game reads or writes, and an environment variable it reads.
  struct FileHelp {
    std::string_view path, what;
  };
  /// A line of an input file (--input, --record), for --help and the manual page.
  struct LineHelp {
    std::string_view form, meaning;
  };
  /// The hosts --host takes.
  static std::span<const std::string_view> hosts();
  static std::span<const Option> options();
  static std::span<const KeyHelp> keys();
  static std::span<const FileHelp> files();
  static std::span<const FileHelp> environment();
  static std::span<const LineHelp> inputLines();
  /// The usage lines, for a bad command line.
  static std::string usage();
  /// The --help text: usage, every option, the keys, the files; lines of at most 80 columns.
  static std::string helpText();
  /// The manual page (roff, section 6) for the given version and date (YYYY-MM-DD).
  static std::string manualPage(std::string_view version, std::string_view date);
};
