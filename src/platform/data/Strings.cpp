// SPDX-License-Identifier: MIT
#include "platform/data/Strings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/base/DataError.h"

namespace platform {

void Strings::load(const nlohmann::json& table, const std::string& file) {
  if (!table.is_object()) throw DataError(file, "", "expected {\"key\": [\"中文\", \"English\"], …}");
  std::map<std::string, std::vector<std::string>, std::less<>> read;
  for (auto& [key, texts] : table.items()) {
    if (key == "comment") continue;
    if (!texts.is_array() || texts.empty() || texts.size() > kLanguageCount)
      throw DataError(file, key, "expected a list of 1 to " + std::to_string(kLanguageCount) + " texts: Chinese, English");
    std::vector<std::string> row;
    for (auto& t : texts) {
      if (!t.is_string()) throw DataError(file, key, "every entry must be a text");
      row.push_back(t.get<std::string>());
    }
    if (row[0].empty()) throw DataError(file, key, "the Chinese text must not be empty");
    read.emplace(key, std::move(row));
  }
  table_ = std::move(read);
}

const std::string& Strings::text(const std::string& key, int language) const {
  auto it = table_.find(key);
  if (it == table_.end()) return key;
  const std::vector<std::string>& row = it->second;
  if (language > 0 && static_cast<std::size_t>(language) < row.size() && !row[static_cast<std::size_t>(language)].empty())
    return row[static_cast<std::size_t>(language)];
  return row[0];
}

int Strings::languageOfLocale(const std::string& locale) { return locale.rfind("zh", 0) == 0 ? Chinese : English; }

int Strings::systemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return languageOfLocale(v);
  return English;
}

}  // namespace platform
