// SPDX-License-Identifier: MIT
// The log: every line kept is valid UTF-8, and memory holds only the last lines.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "support/TestNames.h"

using platform::Log;

namespace {
// Runs byte strings through the UTF-8 helpers and then through the log that relies on clean text.
// A table pairs each input with the exact output, cutting is checked at byte counts inside and
// between characters, and the log tests read back the kept lines, the dropped count and the echo
// on stderr.
struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
};
const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

// Each byte that is not part of a valid character becomes its own U+FFFD, so a three-byte
// character cut to two bytes gives two. The table uses kBad, which must stay defined above it. The
// NUL case passes a length because a plain literal would end at the NUL, and the stray bytes
// literal is split so that the b is not read as another hex digit.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "plain text", "plain text"},
    {"two three and four bytes", "\xC3\xA9 \xE7\x81\xAB \xF0\x9F\x94\xA5", "\xC3\xA9 \xE7\x81\xAB \xF0\x9F\x94\xA5"},
    {"stray bytes",
     "a\xFF\xFE"
     "b",
     "a" + kBad + kBad + "b"},
    {"character cut at the end", "fire \xE7\x81", "fire " + kBad + kBad},
    {"lone continuation", "\x80x", kBad + "x"},
    {"overlong slash", "\xC0\xAF", kBad + kBad},
    {"overlong three bytes", "\xE0\x80\xAF", kBad + kBad + kBad},
    {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
    {"above U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
    {"nul byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
};
class Utf8Cleaning : public ::testing::TestWithParam<Utf8Case> {};
}  // namespace

TEST_P(Utf8Cleaning, InvalidSequencesBecomeReplacementCharacters) { EXPECT_EQ(platform::validUtf8(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Table, Utf8Cleaning, ::testing::ValuesIn(kUtf8Cases), test::ByName());

TEST(Utf8, CutNeverSplitsACharacter) {
  const std::string fire = "\xE7\x81\xAB";  // three bytes
  const std::string text = "ab" + fire + fire;
  EXPECT_EQ(platform::cutUtf8(text, 100), text);
  // The text is 2 + 3 + 3 = 8 bytes. A limit of 5 ends just after the first three-byte character;
  // limits of 4 and 3 fall inside it and go back to 2.
  EXPECT_EQ(platform::cutUtf8(text, 5), "ab" + fire);
  EXPECT_EQ(platform::cutUtf8(text, 4), "ab");
  EXPECT_EQ(platform::cutUtf8(text, 3), "ab");
  EXPECT_EQ(platform::cutUtf8(text, 0), "");
  // A limit of 6 falls inside the second character and goes back to 5, so cleaning finds nothing
  // to replace.
  EXPECT_EQ(platform::validUtf8(platform::cutUtf8(text, 6)), "ab" + fire);
}

TEST(Log, LinesAreCleanedWhereTheyAreWritten) {
  Log log;
  log.write("host sent \xFF");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "host sent " + kBad);
}

TEST(Log, KeepsTheLastLinesAndCountsTheDroppedOnesWhileTheEchoGetsAll) {
  Log log;
  log.setEcho(true);
  ::testing::internal::CaptureStderr();
  const std::size_t extra = 25;
  for (std::size_t i = 0; i < Log::kKeptLines + extra; ++i) log.write("line " + std::to_string(i));
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.dropped(), extra);
  EXPECT_EQ(log.lines().front(), "line " + std::to_string(extra));
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(Log::kKeptLines + extra - 1));
  EXPECT_EQ(static_cast<std::size_t>(std::count(echoed.begin(), echoed.end(), '\n')), Log::kKeptLines + extra);
  // Searching backward from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(echoed.rfind("line 0\n", 0), 0u);
  log.clear();
  EXPECT_EQ(log.dropped(), 0u);
}
