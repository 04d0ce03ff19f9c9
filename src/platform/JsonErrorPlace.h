#pragma once
#include <algorithm>
#include <cstddef>
#include <string>

namespace platform {

/// "line L column C" of the character where a JSON parser failed, from its 1-based byte offset
/// into text: what an editor jumps to.
inline std::string jsonErrorPlace(const std::string& text, std::size_t failedByte) {
  const std::size_t at = std::min<std::size_t>(failedByte == 0 ? 0 : failedByte - 1, text.size());
  int line = 1, col = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(col);
}

}  // namespace platform
