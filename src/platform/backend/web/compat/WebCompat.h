// SPDX-License-Identifier: MIT
// Included first in every file of the web build (cmake/Web.cmake): what the web toolchain's C and
// C++ libraries lack and the game uses, declared here and defined in WebLibc.cpp.
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cstddef>

namespace std {
/// Floating-point from_chars (libc++ 13 has the integer ones only): the general format, no
/// leading space or '+', the C locale.
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format = chars_format::general);
/// The shortest text that reads back as the same number.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
}  // namespace std

extern "C" {
#endif

#include <malloc.h>
#include <stddef.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
/// rename that refuses (EEXIST) to replace an existing `to` when flags hold RENAME_NOREPLACE.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags);
#endif

/// The heap figures as glibc's mallinfo2 gives them, from musl's mallinfo.
struct mallinfo2 {
  size_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
};
struct mallinfo2 mallinfo2(void);

#ifdef __cplusplus
}
#endif
