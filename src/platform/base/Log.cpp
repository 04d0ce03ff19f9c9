// SPDX-License-Identifier: MIT
#include "platform/base/Log.h"

#include <cstdio>

#include "platform/base/Utf8.h"

namespace platform {

void Log::write(const std::string& line) {
  std::string clean = validUtf8(line);
  if (echo_) std::fprintf(stderr, "%s\n", clean.c_str());
  lines_.push_back(std::move(clean));
  if (lines_.size() > kKeptLines) {
    lines_.pop_front();
    ++dropped_;
  }
}

}  // namespace platform
