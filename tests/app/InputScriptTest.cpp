// SPDX-License-Identifier: MIT
// The input file is checked whole before the run, then read as the frames come.
#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>

#include "app/InputScript.h"
#include "support/TempDir.h"

using platform::PlatformEvent;

// Feeds small scripts to InputScript and checks what comes out. Text or a file goes in through
// fromText or fromFile, which count the events and throw on a bad line; pointers(frame) then hands
// out events while moving forward through the script, so the order of those calls matters in a
// test. The last test needs no script: it sends single events through formatLine and parseLine,
// which must undo each other.
TEST(InputScript, DeliversEachFramesEventsInFileOrderAndDropsSkippedFrames) {
  InputScript s =
      InputScript::fromText("# start\n1 pointer down 10 20\n\n3 pointer move 5 6\n3 pointer up 7 8\n5 pointer down 1 1\n7 pointer down 2 2 3\n", "t");
  // The comment and the blank line do not count: the events are those of frames 1, 3, 3, 5 and 7.
  // The count is known before any frame is asked for.
  EXPECT_EQ(s.size(), 5u);
  ASSERT_EQ(s.pointers(1).size(), 1u);
  // A frame without lines gives an empty list and must leave the lines of frame 3 unread for the
  // next call.
  EXPECT_TRUE(s.pointers(2).empty());
  const auto third = s.pointers(3);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0].kind, PlatformEvent::Kind::PointerMove);
  EXPECT_EQ(third[1].position.x, 7);
  // Frame 5 is never asked for: its event is passed over on the way to frame 7.
  const auto seventh = s.pointers(7);
  // One event, not two: frame 5's event must not turn up late among those of frame 7.
  ASSERT_EQ(seventh.size(), 1u);
  EXPECT_EQ(seventh[0].finger, 3);
  EXPECT_TRUE(s.pointers(8).empty());
}

TEST(InputScript, PointersAndOtherEventsOfOneFrameComeFromOneRead) {
  InputScript s = InputScript::fromText("2 key down 9\n2 pointer down 1 2 1\n2 pointer up 1 2 1\n4 key up 9\n", "t");
  // The key line of frame 2 stands before its pointer lines, so it has to be stepped over without
  // ending the read or showing up in the result.
  const auto p = s.pointers(2);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].kind, PlatformEvent::Kind::PointerDown);
  EXPECT_EQ(p[0].finger, 1);
  EXPECT_EQ(p[1].kind, PlatformEvent::Kind::PointerUp);
}

TEST(InputScript, RefusesFramesThatGoDownAndPositionsThatAreNotNumbers) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"5 key down 1\n2 key up 1\n", "t:2: frame 2 comes after frame 5 (frames must not go down)"},
      {"1 pointer down nan 3\n", "t:1: pointer position must be two numbers"},
      {"1 pointer down 1e99 3\n", "t:1: pointer position must be two numbers"},
      {"1 key down 99999999999\n", "t:1: key code must be a whole number"},
  };
  for (const auto& c : cases) {
    try {
      // The throw must come from here, with no frame asked for yet. 1e99 is refused because a
      // float ends near 3.4e38, and 99999999999 because it is above 2147483647, the largest 32-bit
      // int.
      InputScript::fromText(c.text, "t");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A soak's input file runs to millions of lines: reading it must not keep its events.
TEST(InputScript, ALongFileIsNotHeldInMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps no malloc statistics";
#else
  test::TempDir dir("input-stream");
  const auto file = dir / "long.txt";
  {
    std::ofstream out(file);
    const std::string arg(100, 'x');
    for (int i = 1; i <= 200000; ++i) out << i << " host Nobody setPolicy " << arg << "\n";
  }
  // Taken once the stream above is closed, so its buffer is not in the baseline and the whole file
  // is on disk.
  const auto before = ::mallinfo2().uordblks;
  InputScript s = InputScript::fromFile(file.string());
  EXPECT_EQ(s.size(), 200000u);
  const auto held = ::mallinfo2().uordblks - before;
  // 1 MiB over 200000 events is about 5 bytes each, too little to keep even the frame numbers and
  // arguments.
  EXPECT_LT(held, 1u << 20) << "the script holds " << held << " bytes after reading a 25 MB file";
#endif
}

// What a recording writes reads back as the same events; what the format cannot carry is not
// written at all (a recording never holds a line that replays as something else).
TEST(InputScript, FormattedLinesReadBackAsTheSameEvent) {
  using K = PlatformEvent::Kind;
  const PlatformEvent cases[] = {
      PlatformEvent::key(275, true),
      PlatformEvent::key(9, false),
      PlatformEvent::pointer(K::PointerDown, {310.25f, 600}, 1),
      PlatformEvent::pointer(K::PointerMove, {0.1f, 719.999f}, 0),
      PlatformEvent::pointer(K::PointerUp, {1279.3333f, 1e-7f}, 2),
      PlatformEvent::control(K::Click, "Canvas/Main/BtnPlay"),
      PlatformEvent::control(K::Press, "Level/Canvas/Btn"),
      PlatformEvent::control(K::Release, "Level/Canvas/Btn"),
      PlatformEvent::of(K::Pause),
      PlatformEvent::of(K::Resume),
      PlatformEvent::host("ADManager", "RewardCallBack", std::nullopt),
      PlatformEvent::host("Menu", "SetEmail", "a b c"),
  };
  for (const PlatformEvent& e : cases) {
    const std::optional<std::string> line = InputScript::formatLine(42, e);
    ASSERT_TRUE(line) << static_cast<int>(e.kind);
    const auto back = InputScript::parseLine(*line, "t", 1);
    ASSERT_TRUE(back) << *line;
    EXPECT_EQ(back->first, 42) << *line;
    const PlatformEvent& b = back->second;
    EXPECT_EQ(b.kind, e.kind) << *line;
    EXPECT_EQ(b.code, e.code) << *line;
    EXPECT_EQ(b.finger, e.finger) << *line;
    EXPECT_EQ(b.position.x, e.position.x) << *line << ": the exact float";
    EXPECT_EQ(b.position.y, e.position.y) << *line << ": the exact float";
    EXPECT_EQ(b.path, e.path) << *line;
    EXPECT_EQ(b.object, e.object) << *line;
    EXPECT_EQ(b.operation, e.operation) << *line;
    EXPECT_EQ(b.argument, e.argument) << *line;
  }
  for (const PlatformEvent& e : {PlatformEvent::host("M", "Op", "#ff0000"), PlatformEvent::host("M", "Op", ""),
                                 PlatformEvent::host("M", "Op", "two  spaces"), PlatformEvent::host("M", "Op", "line\nbreak"),
                                 PlatformEvent::host("M", "Op", " lead"), PlatformEvent::control(K::Click, "Canvas/With Space")})
    EXPECT_FALSE(InputScript::formatLine(1, e)) << "written as " << InputScript::formatLine(1, e).value_or("");
}
