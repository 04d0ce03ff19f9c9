// SPDX-License-Identifier: MIT
// A headless run stopped by SIGTERM (a driver's timeout, a CI job cancelled) writes its dump and
// saves, then exits with 128 + SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(Terminate, AHeadlessRunStoppedBySigtermWritesItsDumpThenExits) {
  test::TempDir dir("terminate");
  const fs::path dump = dir / "dump.json", settings = dir / "settings.json";
  const std::vector<std::string> args = {EF_EMBERFROST_EXE, "--headless", "--scene",     "easy-01",    "--frames",
                                         "100000000",       "--dump",     dump.string(), "--settings", settings.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  // The level's first frame saves the defaults: the frames are running once the file is there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(settings) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(settings)) << "the run never started";
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal, status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  ASSERT_TRUE(fs::exists(dump)) << "no dump";
  const auto j = nlohmann::json::parse(test::readFile(dump.string()));
  EXPECT_TRUE(j.is_object());
}
