// SPDX-License-Identifier: MIT
// The version the build writes (packaging/Version.cmake): the CMake version, and where a git tree
// is since its release tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct VersionScript : ::testing::Test {
  test::TempDir dir{"version"};
  fs::path tree = dir / "tree";

  void SetUp() override {
    if (!fs::exists("/usr/bin/git") || !fs::exists("/usr/bin/cmake")) GTEST_SKIP() << "needs /usr/bin/git and /usr/bin/cmake";
    fs::create_directories(tree);
  }
  // A shell line in the scratch tree (git with a fixed author, no user config).
  void sh(const std::string& line) {
    const std::string env =
        "export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_SYSTEM=/dev/null GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t "
        "GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t; cd '" +
        tree.string() + "' && ";
    const test::ProcessResult r = test::runProcess({"/bin/sh", "-c", env + line}, (dir / "sh").string());
    ASSERT_EQ(r.exitCode, 0) << line << "\n" << r.err;
  }
  // The version the script writes for the tree, with the project's version given.
  std::string version(const std::string& projectVersion) {
    const fs::path out = dir / "Version.cpp";
    const std::string script = (fs::path(EF_SOURCE_ASSETS) / ".." / "packaging" / "Version.cmake").lexically_normal().string();
    const test::ProcessResult r =
        test::runProcess({"/usr/bin/cmake", "-DSOURCE_DIR=" + tree.string(), "-DVERSION=" + projectVersion, "-DOUT=" + out.string(), "-P", script},
                         (dir / "cmake").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("return \"([^\"]*)\";"))) return "(no version in " + text + ")";
    return m[1];
  }
  std::string head() {
    const test::ProcessResult r = test::runProcess({"/usr/bin/git", "-C", tree.string(), "rev-parse", "--short", "HEAD"}, (dir / "head").string());
    return r.out.substr(0, r.out.find('\n'));
  }
};

}  // namespace

TEST_F(VersionScript, FollowsTheTreeFromNoGitToATaggedReleaseAndPast) {
  EXPECT_EQ(version("0.3.0"), "0.3.0") << "a tarball: the CMake version alone";

  sh("git init -q . && echo a > f && git add f && git commit -qm one");
  EXPECT_EQ(version("0.3.0"), "0.3.0+g" + head()) << "no release tag yet";

  sh("git tag -a v0.3.0 -m 'release 0.3.0'");
  EXPECT_EQ(version("0.3.0"), "0.3.0") << "the release commit itself";

  sh("echo b > f && git commit -qam two && echo c > f && git commit -qam three");
  EXPECT_EQ(version("0.3.0"), "0.3.0+2.g" + head()) << "two commits past the tag";

  sh("echo d > f");
  EXPECT_EQ(version("0.3.0"), "0.3.0+2.g" + head() + ".dirty") << "changes not committed";

  sh("git commit -qam four");
  EXPECT_EQ(version("0.4.0"), "0.4.0+3.g" + head()) << "the next version set in CMake before its tag";
}

TEST_F(VersionScript, RewritesTheFileOnlyWhenTheVersionChanges) {
  version("1.0.0");
  const fs::path out = dir / "Version.cpp";
  const auto written = fs::last_write_time(out);
  fs::last_write_time(out, written - std::chrono::hours(1));
  const auto aged = fs::last_write_time(out);
  version("1.0.0");
  EXPECT_EQ(fs::last_write_time(out), aged) << "an unchanged version must not rebuild the program";
  version("1.0.1");
  EXPECT_NE(fs::last_write_time(out), aged);
}
