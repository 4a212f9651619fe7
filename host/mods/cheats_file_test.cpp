// The cheats file: reading (sections, disabled cheats, a byte-order mark, limits), the code-area
// drop, reloading while the game runs, the room pause and the per-frame store budget.
#include "host/mods/cheats.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/core/guest_memory.h"
#include "host/platform/file.h"
#ifndef _WIN32
#include "host/platform/link_swap_test_support.h"
#endif
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"

namespace {

constexpr u32 X = 0x08A00000;  // above the main executable's code

class CheatsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    cheats_reset();
    ASSERT_FALSE(dir_.path().empty());
    ASSERT_TRUE(platform::make_directories(dir_ / "root/cheats"));
  }
  void TearDown() override { cheats_reset(); }

  std::string root() const { return dir_ / "root"; }
  std::string path() const { return dir_ / "root/cheats/KVTE07342.ini"; }
  // Rewrites the file in place (same file, so only its times tell the versions apart).
  void write(const std::string& text) const {
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Loads and returns what it printed.
  std::string load() const {
    testing::internal::CaptureStdout();
    cheats_load(root().c_str());
    return testing::internal::GetCapturedStdout();
  }
  static std::string names() {
    std::string out;
    for (int k = 0; k < cheats_active_count(); ++k) out += std::string(cheats_table()[k].name) + "|";
    return out;
  }

  platform::scoped_temp_dir dir_;
};

TEST_F(CheatsFile, ReadsOnlyThisGamesEnabledCheats) {
  const std::string long_name(120, 'n');
  write("\xEF\xBB\xBF_C1 Max Money\n"                        // before any section: this game's
        "_L 0x20200000 0x0000270F\n"
        "_S ULJM-05500\n"                                   // another disc: nothing read
        "_C1 Foreign\n"
        "_L 0x20200004 0x1\n"
        "_S KVTE-07342\n"
        "_G The game's title\n"                             // other lines keep the current cheat
        "_C0 Switched off\n"
        "_L 0x20200008 0x1\n"
        "_C1 No lines\n"
        "_CA Not a digit\n"
        "_L 0x20200024 0x8\n"
        "  \t_C2 Indented, CRLF\r\n"
        "_L 0x2020000C 0x2\r\n"
        "; a remark\r\n"
        "_L not hex\r\n"
        "_L 0x20200010 0x3\r\n"
        "_C1 " + long_name + "\n"
        "_L 0x20200014 0x4\n"
        "_C1\n"
        "_L 0x20200018 0x5\n"
        "_SKVTE00000\n"
        "_C1 Other again\n"
        "_L 0x2020001C 0x6\n"
        "_S KVTE07342 without the dash\n"
        "_C1 Back\n"
        "_L 0x20200020 0x7\n");
  const std::string printed = load();
  EXPECT_EQ(names(), "Max Money|Indented, CRLF|" + long_name.substr(0, 95) + "||Back|");
  EXPECT_EQ(std::string(cheats_table()[4].name), "Back");
  ASSERT_EQ(cheats_table()[1].line_count, 2);
  const cheat_line* two = cheats_lines() + cheats_table()[1].first_line;
  EXPECT_EQ(two[0].first, 0x2020000Cu);
  EXPECT_EQ(two[1].second, 0x3u);
  EXPECT_NE(printed.find("cheats: on: Max Money\n"), std::string::npos);
  EXPECT_NE(printed.find("cheats: 5 on, 0 skipped (" + path() + ")\n"), std::string::npos);
  EXPECT_EQ(printed.find("Foreign"), std::string::npos);
  EXPECT_EQ(printed.find("No lines"), std::string::npos);
}

TEST_F(CheatsFile, LongLinesAreReadInPiecesAndTheTablesHaveLimits) {
  // A 511-byte piece, then the rest of the line read as a line of its own.
  std::string head = "_C1 Piece";
  head += std::string(511 - head.size(), ' ');
  std::string text = head + "_L 0x20200000 0x5\n";
  for (int k = 0; k < CHEAT_MAX; ++k) text += "_C1 c" + std::to_string(k) + "\n_L 0x20200004 0x1\n";
  write(text);
  load();
  EXPECT_EQ(cheats_active_count(), CHEAT_MAX);  // the 513th is ignored
  EXPECT_EQ(cheats_table()[0].line_count, 1);
  EXPECT_EQ(cheats_lines()[0].second, 5u);
  EXPECT_EQ(std::string(cheats_table()[CHEAT_MAX - 1].name), "c510");

  text = "_C1 Many\n";
  for (int k = 0; k < CHEAT_LINE_MAX + 10; ++k) text += "_L 0x20200000 0x" + std::to_string(k % 10) + "\n";
  text += "_C1 Late\n_L 0x20200000 0x1\n";
  write(text);
  load();
  EXPECT_EQ(names(), "Many|");  // every line went to the first: the second is left with none
  EXPECT_EQ(cheats_table()[0].line_count, CHEAT_LINE_MAX);

  // A short line after a long one is only itself: nothing of the long line's tail is read with
  // it (here a game id that would make the other disc's section this game's).
  write("; a remark long enough to reach past the next line: KVTE07342\n"
        "_S ULJM\n"
        "_C1 Foreign\n_L 0x20200004 0x1\n");
  load();
  EXPECT_EQ(cheats_active_count(), 0);
}

TEST_F(CheatsFile, CodesThatWriteTheMainExecutableAreDropped) {
  // A code's address part is an offset from 0x08800000: 0x4000 is the first code byte.
  write("_C1 Writes code\n_L 0x20004000 0x00000000\n"
        "_C1 Below the code\n_L 0x20000000 0x00000001\n"        // offset 0 lies below 0x4000
        "_C1 Last code byte\n_L 0x0010E6B7 0x00000001\n"
        "_C1 Just after\n_L 0x0010E6B8 0x00000001\n"
        "_C1 Camera site\n_L 0x200874F4 0x0A787D80\n"            // a built-in mod's site: code
        "_C1 Run into code\n_L 0x80004000 0x00010001\n_L 0x1 0x0\n"
        "_C1 Pointer\n_L 0x60004000 0x1\n_L 0x00000001 0x0\n"     // pointers are not followed
        "_C1 Second lines\n_L 0x40200000 0x00010001\n_L 0x20004000 0x0\n_L 0x30100001 0x00004000\n"
        "_C1 After a pair\n_L 0x30500000 0x00200000\n_L 0x1 0x0\n_L 0x10004000 0x1\n"
        "_C1 Overlay sites\n_L 0x212C79D4 0x0A78C178\n_L 0x21368954 0x0A78C1A9\n"
        "_C1 High offset\n_L 0x20804000 0x00000000\n");          // guest 0x09004000
  const std::string printed = load();
  EXPECT_EQ(names(), "Below the code|Just after|Pointer|Second lines|Overlay sites|High offset|");
  for (const char* name : {"Writes code", "Last code byte", "Camera site", "Run into code", "After a pair"}) {
    EXPECT_NE(printed.find(std::string("cheats: \"") + name + "\" writes the game's code, which is recompiled here: skipped\n"),
              std::string::npos)
        << name;
  }
  EXPECT_NE(printed.find("cheats: 6 on, 5 skipped ("), std::string::npos);

  // The overlays' patch sites lie outside the main executable: those codes stay and run.
  psp_store_u32(0x088874F4, 0x8E6401F4);
  testing::internal::CaptureStdout();
  cheats_frame(0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0x0A78C178u);
  EXPECT_EQ(psp_load_u32(0x09B68954), 0x0A78C1A9u);
  EXPECT_EQ(psp_load_u32(0x088874F4), 0x8E6401F4u);
}

TEST_F(CheatsFile, AChangedFileAppliesWithinThirtyReads) {
  const auto version = [](u32 value) {
    return "_C1 Value\n_L 0x20200000 0x" + std::to_string(value) + "\n";  // the same size each time
  };
  write(version(1));
  load();
  testing::internal::CaptureStdout();
  cheats_frame(0);
  EXPECT_EQ(psp_load_u32(X), 1u);
  // Frames a millisecond apart; each version is written just after a check, and the next one as
  // soon as the previous one is seen: two writes well within one second.
  const auto frames_until = [](u32 value) {
    for (int k = 1; k <= static_cast<int>(CHEAT_RELOAD_FRAMES); ++k) {
      platform::sleep_us(1000);
      cheats_frame(0);
      if (psp_load_u32(X) == value) return k;
    }
    return 0;
  };
  while (cheats_frame_counter() % CHEAT_RELOAD_FRAMES != 0) cheats_frame(0);
  const u64 start = platform::monotonic_us();
  write(version(2));
  const int first = frames_until(2);
  write(version(3));
  const int second = frames_until(3);
  const u64 took = platform::monotonic_us() - start;
  platform::remove_file(path());
  const int deleted = [] {
    for (int k = 1; k <= static_cast<int>(CHEAT_RELOAD_FRAMES); ++k) {
      cheats_frame(0);
      if (cheats_active_count() == 0) return k;
    }
    return 0;
  }();
  testing::internal::GetCapturedStdout();
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_LT(took, 1000000u);
  EXPECT_GT(deleted, 0);  // a deleted file empties the table, and the achievements see 0
  EXPECT_EQ(psp_load_u32(X), 3u);
}

TEST_F(CheatsFile, CheatsPauseInARoomAndSayEachChangeOnce) {
  static bool in_room = false;
  in_room = false;
  cheats_set_room_query([] { return in_room ? 1 : 0; });
  write("_C1 Count\n_L 0x30100001 0x00200000\n");  // adds one to the byte at X per frame
  load();
  testing::internal::CaptureStdout();
  for (int k = 0; k < 3; ++k) cheats_frame(0);
  in_room = true;
  for (int k = 0; k < 5; ++k) cheats_frame(0);
  const u32 during = psp_load_u8(X);
  in_room = false;
  for (int k = 0; k < 3; ++k) cheats_frame(0);
  in_room = true;
  cheats_frame(0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(during, 3u);
  EXPECT_EQ(psp_load_u8(X), 6u);
  EXPECT_EQ(printed, "cheats: paused while in a room\ncheats: on again\ncheats: paused while in a room\n");
  EXPECT_EQ(cheats_active_count(), 1);  // paused cheats are still on for the achievements
}

TEST_F(CheatsFile, CheatsRunInFileOrderEveryFrame) {
  write("_C1 First\n_L 0x20200000 0x1\n_C1 Second\n_L 0x20200000 0x2\n_C1 Third\n_L 0x30100001 0x00200004\n");
  load();
  for (int k = 0; k < 3; ++k) cheats_frame(0);
  EXPECT_EQ(psp_load_u32(X), 2u);      // the later cheat's write stands
  EXPECT_EQ(psp_load_u8(X + 4), 3u);   // once per frame
}

TEST_F(CheatsFile, WithoutCheatsNothingRunsOrPrints) {
  cheats_set_room_query([] { return 1; });
  load();  // no file
  testing::internal::CaptureStdout();
  for (int k = 0; k < 3; ++k) cheats_frame(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(cheats_active_count(), 0);
  EXPECT_EQ(cheats_frame_counter(), 3u);
}

TEST_F(CheatsFile, TheFrameBudgetCutsALongCheatAndTheNextFrameStartsAfterIt) {
  // "Flood" copies 16 MB, more than one frame's budget; the two after it run next frame.
  write("_C1 Flood\n_L 0x50000000 0x01000000\n_L 0x00000000 0x0\n"
        "_C1 One\n_L 0x21700000 0x1\n"
        "_C1 Two\n_L 0x21700004 0x2\n");
  load();
  testing::internal::CaptureStdout();
  const u64 start = platform::monotonic_us();
  cheats_frame(0);
  const u64 took = platform::monotonic_us() - start;
  EXPECT_EQ(psp_load_u32(0x09F00000), 0u);
  cheats_frame(0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(psp_load_u32(0x09F00000), 1u);
  EXPECT_EQ(psp_load_u32(0x09F00004), 2u);
  EXPECT_NE(printed.find("cheats: \"Flood\" reached the limit of"), std::string::npos);
  // Only catches a stall (sanitizer builds on a loaded machine take tens of ms); the cut itself is
  // shown by the stores above, the figure is the benchmark's.
  EXPECT_LT(took, 1000000u);

  // The second frame ran One and Two and then Flood, cut again: One is next in turn. A new read
  // starts over at the file's first cheat, so One does not run before Flood.
  psp_store_u32(0x09F00000, 0);
  testing::internal::CaptureStdout();
  cheats_read();
  cheats_frame(0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(psp_load_u32(0x09F00000), 0u);
}

// A cheats file that is there but cannot be read (a folder here, a FIFO or device alike) is said;
// a missing one, the usual case, is not.
TEST_F(CheatsFile, AFileThatCannotBeReadIsSaid) {
  EXPECT_EQ(load().find("cannot read"), std::string::npos);
  ASSERT_TRUE(platform::make_directories(path()));
  EXPECT_NE(load().find("cheats: cannot read " + path() + ": it is a directory; no cheats are applied\n"),
            std::string::npos);
  EXPECT_EQ(cheats_active_count(), 0);
}

#ifndef _WIN32  // POSIX files (FIFOs, links, sparse files, file-size limits): Linux only
// Nor is one past the bound read (a 32 GiB sparse file here: refused by its size, at once), nor
// a FIFO waited on; a file of exactly the bound is read.
TEST_F(CheatsFile, AFileTooLargeOrAFifoIsRefusedAtOnce) {
  const std::string bound = std::to_string(CHEATS_FILE_MAX_BYTES);
  write("_C1 Kept\n_L 0x20200000 0x1\n");
  ASSERT_EQ(truncate(path().c_str(), static_cast<off_t>(CHEATS_FILE_MAX_BYTES)), 0);
  EXPECT_EQ(load().find("cannot read"), std::string::npos);
  EXPECT_EQ(names(), "Kept|");
  ASSERT_EQ(truncate(path().c_str(), static_cast<off_t>(32) << 30), 0);
  const u64 start = platform::monotonic_us();
  EXPECT_NE(load().find("cheats: cannot read " + path() + ": it is larger than " + bound +
                        " bytes; no cheats are applied\n"),
            std::string::npos);
  EXPECT_LT(platform::monotonic_us() - start, 2000000u);
  EXPECT_EQ(cheats_active_count(), 0);
  ASSERT_TRUE(platform::remove_file(path()));
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  EXPECT_NE(load().find("cheats: cannot read " + path() + ": it is not a regular file; no cheats are applied\n"),
            std::string::npos);
}

// The cheats folder swapped between a folder of the root and one outside it while the file is
// read again and again (as a change makes it): a read takes the inside file or refuses with a
// line, never the outside one.
TEST_F(CheatsFile, ALinkSwappedWhileTheFileIsReadNeverLeadsOutside) {
  const std::string inside = dir_ / "root/cheats_inside", outside = dir_ / "outside";
  ASSERT_TRUE(platform::make_directories(inside));
  ASSERT_TRUE(platform::make_directories(outside));
  std::ofstream(inside + "/KVTE07342.ini") << "_C1 Inside\n_L 0x20200000 0x1\n";
  std::ofstream(outside + "/KVTE07342.ini") << "_C1 Outside\n_L 0x20200000 0x1\n";
  ASSERT_EQ(rmdir((dir_ / "root/cheats").c_str()), 0);
  int reads = 0, outside_reads = 0, inside_reads = 0;
  testing::internal::CaptureStdout();
  {
    platform::link_swapper swapper(dir_ / "root/cheats", inside, outside, 4000);
    cheats_load(root().c_str());
    for (; (reads < 50 || !swapper.done()) && reads < 20000; ++reads) {
      cheats_read();
      outside_reads += names() == "Outside|";
      inside_reads += names() == "Inside|";
    }
  }
  const std::string said = testing::internal::GetCapturedStdout();
  std::printf("%d reads: %d took the outside file, %d the inside one\n", reads, outside_reads, inside_reads);
  EXPECT_GT(reads, 10);
  EXPECT_EQ(outside_reads, 0);
  EXPECT_EQ(said.find("Outside"), std::string::npos);
}
#endif  // POSIX files

TEST_F(CheatsFile, ARootTooLongForAPathLeavesTheCheatsOff) {
  const std::string root(950, 'r');
  testing::internal::CaptureStdout();
  cheats_load(root.c_str());
  cheats_frame(0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("cheats: the root folder's path is too long (950 bytes): cheats off"), std::string::npos);
  EXPECT_EQ(cheats_frame_counter(), 0u);
  EXPECT_STREQ(cheats_root(), "");
}

}  // namespace
