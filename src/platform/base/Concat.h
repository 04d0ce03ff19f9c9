// SPDX-License-Identifier: MIT
#pragma once
// Strings joined by appending: GCC 12 at -O3 warns falsely on "..." + a temporary string, and
// appending builds the result once.
#include <string>

namespace platform {

/// Appends every part to `out`.
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
  ((out += parts), ...);
}

/// The parts joined into one string.
template <class... Parts>
std::string concat(const Parts&... parts) {
  std::string out;
  append(out, parts...);
  return out;
}

}  // namespace platform
