// SPDX-License-Identifier: MIT
// Web pages are opened by exec with an argument vector, only for http(s) addresses, and the result
// says whether the opener really started.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/host/UrlOpener.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyPlainHttpAddressesAreOpenable) {
  EXPECT_TRUE(platform::isOpenableUrl("https://example.org/privacy"));
  EXPECT_TRUE(platform::isOpenableUrl("http://example.org/?a=1&b=2"));
  // Besides other schemes, the list holds a missing colon, white space and control characters, and
  // texts starting with a dash, which an opener could read as an option.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "HTTPS//x", "", "https://a b", "https://a\nb", "https://a\tb",
                          "--help", "-https://x"})
    EXPECT_FALSE(platform::isOpenableUrl(bad)) << bad;
}

TEST(UrlOpener, StorePagesOnlyForPackageNames) {
  for (const char* good : {"com.example.game", "a.b", "org.fire_ice.Level2"}) EXPECT_TRUE(platform::isPackageName(good)) << good;
  for (const char* bad : {"", "game", "com.", ".com.x", "com..x", "com.1x", "com.x y", "com.x&id=y", "com.x/../y", "-com.x", "com.\xc3\xa9t\xc3\xa9"})
    EXPECT_FALSE(platform::isPackageName(bad)) << bad;
}

TEST(UrlOpener, AMissingOpenerIsAFailure) { EXPECT_FALSE(platform::openUrlWith("emberfrost-no-such-opener", "https://example.org")); }

TEST(UrlOpener, TheOpenerGetsTheAddressAsItsOneArgumentWithNoShell) {
  test::TempDir dir("url-opener");
  const fs::path script = dir / "opener.sh", out = dir / "args.txt";
  // The script prints its argument count and each argument followed by a bar. It writes to a .part
  // file and renames it, so args.txt is complete as soon as it exists.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << out.string() << ".part && mv " << out.string() << ".part " << out.string()
                        << "\n";
  fs::permissions(script, fs::perms::owner_all);
  // A shell would run the parts in $( ) and backticks and create the file "pwned". ${IFS} stands
  // in for a space, which isOpenableUrl refuses.
  const std::string url = "https://example.org/?q=$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`";
  ASSERT_TRUE(platform::openUrlWith(script.c_str(), url));
  // openUrlWith may return before the script is done, so this waits up to 200 × 10 ms, 2 seconds.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1|" + url + "|");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  // The address is checked here too, even though the opener itself exists and runs.
  EXPECT_FALSE(platform::openUrlWith(script.c_str(), "file:///etc/passwd"));
}
