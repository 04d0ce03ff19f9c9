// SPDX-License-Identifier: MIT
#include "support/TestEngine.h"

namespace test {

// Out of line: g++ 12 misreads the inlined concatenation as an out-of-bounds copy at -O2.
std::string fixture(const std::string& name) {
  std::string path = EF_TEST_FIXTURES;
  path += "/";
  path += name;
  return path;
}

}  // namespace test
