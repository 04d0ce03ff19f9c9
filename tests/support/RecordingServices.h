// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace test {

/// Services that open nothing and quit nothing: they record the pages asked for and the quits.
class RecordingServices : public platform::Services {
 public:
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void quit() override { ++quits; }
  std::vector<std::string> opened;
  int quits = 0;
};

}  // namespace test
