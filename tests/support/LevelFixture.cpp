// SPDX-License-Identifier: MIT
#include "support/LevelFixture.h"

namespace test {

// Out of line: g++ 12 misreads the inlined concatenation as an out-of-bounds copy at -O2.
std::string inCanvas(const std::string& rest) {
  std::string path = "Level/CanvasController/";
  path += rest;
  return path;
}

}  // namespace test
