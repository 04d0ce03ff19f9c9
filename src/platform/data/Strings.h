// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

/// The UI's words in every language the game speaks, by key: one table, Chinese first, English
/// second. Labels name a key instead of holding text, and show it in the player's language.
class Strings {
 public:
  enum Language { Chinese = 0, English = 1 };
  static constexpr int kLanguageCount = 2;
  /// The settings key that holds the player's choice (0 Chinese, 1 English).
  static constexpr const char* kLanguageKey = "language";

  /// Reads {"key": ["中文", "English"], …}; throws DataError (file, key, problem).
  void load(const nlohmann::json& table, const std::string& file);
  /// The text of key in language (the first language's when that one is empty); the key itself
  /// when the table lacks it, so a missing entry shows on screen instead of a blank.
  const std::string& text(const std::string& key, int language) const;
  bool has(const std::string& key) const { return table_.count(key) > 0; }

  /// The language of the system locale (LC_ALL, LC_MESSAGES, LANG): Chinese for "zh…", English
  /// for any other and for none (a "C" or "POSIX" locale says nothing of the player's language).
  static int systemLanguage();
  /// The same rule for one locale name.
  static int languageOfLocale(const std::string& locale);

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> table_;
};

}  // namespace platform
