#pragma once
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

/// The one way data files are read. Every failure is a DataError "FILE: PLACE: PROBLEM": the
/// library's own exceptions (syntax errors, numbers too large for a double, bytes that are not
/// UTF-8) never leave these functions.

/// Documents nested deeper than this are refused: nothing the game reads comes close, and copying
/// or printing a deeper one would recurse that deep.
constexpr int kMaxJsonDepth = 128;

/// Parses `text` read from `file`; errors name "line L column C".
nlohmann::json parseJson(const std::string& text, const std::string& file);
/// Reads and parses a whole file.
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
  bool boolean(const nlohmann::json& v, const std::string& place) const;

 private:
  std::string file_;
};

}  // namespace platform
