// SPDX-License-Identifier: MIT
// What the web toolchain's libraries lack (see WebCompat.h).
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The number at the start of [first, last) as from_chars reads it, through strtod/strtof on a
// copy that ends in a NUL (the range need not).
template <typename T, typename Parse>
std::from_chars_result parseNumber(const char* first, const char* last, T& value, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // from_chars takes no leading space, no '+' and, in the general format, no "0x".
  if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p)) || (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const T v = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, std::errc::result_out_of_range};
  value = v;
  return {ptr, std::errc()};
}

// The shortest %g text that reads back as `value`.
template <typename T, typename Parse>
std::to_chars_result shortestText(char* first, char* last, T value, int maxDigits, Parse parse) {
  char text[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (parse(text, nullptr) == value || std::isnan(value)) break;
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc()};
}

}  // namespace

namespace std {

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return parseNumber(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return parseNumber(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
to_chars_result to_chars(char* first, char* last, float value) {
  return shortestText(first, last, value, 9, [](const char* s, char** e) { return std::strtof(s, e); });
}
to_chars_result to_chars(char* first, char* last, double value) {
  return shortestText(first, last, value, 17, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace std

extern "C" {

// One thread runs here, so looking before renaming cannot race with another writer.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  struct stat st;
  if ((flags & RENAME_NOREPLACE) && fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(fromDir, from, toDir, to);
}

struct mallinfo2 mallinfo2(void) {
  const struct mallinfo m = mallinfo();
  struct mallinfo2 out {};
  out.arena = static_cast<size_t>(m.arena);
  out.uordblks = static_cast<size_t>(m.uordblks);
  out.fordblks = static_cast<size_t>(m.fordblks);
  out.hblkhd = static_cast<size_t>(m.hblkhd);
  return out;
}

// A page starts no programs (the font is at its known place in the page's file system).
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[], char* const[]) { return ENOSYS; }

}  // extern "C"
