// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The one way data files are read. Every failure is a DataError "FILE: PLACE: PROBLEM": the
/// library's own exceptions (syntax errors, numbers too large for a double, bytes that are not
/// UTF-8) never leave these functions.

/// Documents nested deeper than this are refused: nothing the game reads comes close, and copying
/// or printing a deeper one would recurse that deep.
constexpr int kMaxJsonDepth = 128;

/// The largest data file the game reads (scenes, templates, maps, tilesets, animator controllers,
/// sounds, the scene list, the strings, the settings): the largest the game ships is a few hundred
/// KB and a map of the largest size holds about 11 MB of tile ids.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

/// The world's sane bounds: a number that becomes a position, a size, an angle, a scale or a speed
/// outside them is refused where it is read (Box2D aborts on infinities and overflows, and the
/// JSON reader accepts any double). Positions, sizes, speeds and every other number a component
/// field holds, in world units:
constexpr double kMaxWorldNumber = 1e5;
/// An object's position after its parents' placement is added.
constexpr double kMaxWorldPosition = 1e6;
/// Rotations, in degrees (a hundred turns).
constexpr double kMaxDegrees = 36000;
/// An object's own scale on each axis, and the scale its parents' scales multiply to.
constexpr double kMaxScale = 100;
constexpr double kMaxWorldScale = 1000;

/// Why a data file could not be read (readDataFile): absent, or present but unusable.
struct FileReadFault {
  bool absent = false;  ///< the file does not exist
  bool opened = false;  ///< it was opened, then found unfit or failed to read
  std::string reason;   ///< "Permission denied", "not a regular file: a FIFO", "larger than N bytes"
  /// "cannot open the file (REASON)" or "cannot read the file (REASON)".
  std::string problem() const { return std::string(opened ? "cannot read" : "cannot open") + " the file (" + reason + ")"; }
};

/// Reads a whole data file. Only a regular file is read, opened without blocking (a FIFO or a
/// device in its place cannot hang the game or feed it without end) and only up to
/// kMaxDataFileBytes; anything else is a fault and the file is left as it is.
std::optional<std::string> readDataFile(const std::filesystem::path& file, FileReadFault& fault);

/// Parses `text` read from `file`; errors name "line L column C".
nlohmann::json parseJson(const std::string& text, const std::string& file);
/// Reads (readDataFile) and parses a whole file; a file that cannot be read is a DataError too.
nlohmann::json readJsonFile(const std::filesystem::path& file);
/// "line L column C" of the 1-based byte offset into text where a parser stopped.
std::string jsonErrorPlace(const std::string& text, std::size_t failedByte);

/// Places inside a document, in the style every data error uses: "states[2].events[0].time".
std::string memberPlace(const std::string& place, std::string_view key);
std::string elementPlace(const std::string& place, std::size_t index);
/// A number as a message shows it (shortest of %g).
std::string formatNumber(double v);
/// A JSON value or key shown in a message: one line, at most 40 characters, never throwing.
std::string previewJson(const nlohmann::json& v);
std::string quotedKey(const std::string& key);

/// Checks the values of one document, failing with DataError(file, place, problem).
class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  [[noreturn]] void fail(const std::string& place, const std::string& problem) const;
  /// `v` must be an object holding no key outside `allowed` (`unknown key "K"` otherwise).
  void requireObject(const nlohmann::json& v, const std::string& place, std::initializer_list<std::string_view> allowed) const;
  /// Only the key check of requireObject, for an object already known to be one.
  void rejectUnknownKeys(const nlohmann::json& v, const std::string& place, std::initializer_list<std::string_view> allowed) const;
  /// The member `key` of `obj`, failing "missing "KEY"" when it is absent.
  const nlohmann::json& required(const nlohmann::json& obj, const std::string& place, const char* key) const;
  /// A non-empty text.
  std::string text(const nlohmann::json& v, const std::string& place) const;
  /// A finite number.
  double number(const nlohmann::json& v, const std::string& place) const;
  /// A finite number in lo..hi.
  double number(const nlohmann::json& v, const std::string& place, double lo, double hi) const;
  /// A finite number within -limit..limit (the world's bounds above): "must be a number from -L to L".
  double bounded(const nlohmann::json& v, const std::string& place, const std::string& what, double limit) const;
  bool boolean(const nlohmann::json& v, const std::string& place) const;

 private:
  std::string file_;
};

}  // namespace platform
