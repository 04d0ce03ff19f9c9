// SPDX-License-Identifier: MIT
// Writes the game's manual page (section 6) from the option table --help is written from. The
// build runs it: emberfrost_manual OUT.6
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "app/Version.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.6\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << CommandLine::manualPage(gameVersion(), EF_RELEASE_DATE);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
