#include "host/core/run_report.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/core/call_marks.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"
#include "host/core/overlay_switch.h"
#include "host/core/return_chain.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"

namespace {

struct RunReport : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_function_table_reset();
    run_report_set_sources({});
    run_report_set_save_manager({});
    run_report_set_root("/nonexistent/root");
    run_report_rearm();  // every case prints its own report
  }
};

TEST_F(RunReport, SectionsInOrderWithNothingRun) {
  setenv("SKQL_PEEK", "8800000", 1);  // address only: 8 words
  psp_store_u32(0x08800000, 0xDEAD0001);
  testing::internal::CaptureStdout();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout();
  unsetenv("SKQL_PEEK");
  const char* const IN_ORDER[] = {
      "\n=== report ===\n",
      "dispatch calls     0\n",
      "dispatch misses    0\n",
      "functions entered  0\n",
      "last function      0x00000000\n",
      "unimplemented fw   0 calls\n",
      "GE commands        0  vertices 0\n",
      "peek 0x08800000: DEAD0001 00000000 00000000 00000000 00000000 00000000 00000000 00000000\n",
      "thread switches    0\n",
      "\nmost-called firmware:\n",
      "\nlast firmware calls:\n",
      "  (no firmware call returned zero)\n",
      "\nno framebuffer set yet\n",
  };
  std::size_t at = 0;
  for (const char* line : IN_ORDER) {
    SCOPED_TRACE(line);
    const std::size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos);
    at = found;
  }
  // Sections with nothing to show are left out.
  EXPECT_EQ(out.find("recent function entries"), std::string::npos);
  EXPECT_EQ(out.find("VFPU"), std::string::npos);
}

// Several entries, a pointer chain to a heap object's field, and chains through a null or stray
// pointer: said as such, and never counted as a bad access of the game's.
TEST_F(RunReport, PeekEntriesFollowPointers) {
  psp_store_u32(0x08800000, 0x08800100);  // a pointer word
  psp_store_u32(0x0880011C, 0x0000000A);  // the field 0x1c into the object it points to
  psp_store_u32(0x08800010, 0x00000000);  // a null pointer
  psp_store_u32(0x08800014, 0xFFFFFF00);  // a stray one
  const u64 bad_before = psp_bad_access_count();
  setenv("SKQL_PEEK", "8800000,1  8800000>1c,2 8800010>1c,1 8800014>4>0 8800014,1 9fffffc,2 8800100,12", 1);
  testing::internal::CaptureStdout();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout();
  unsetenv("SKQL_PEEK");
  const char* const IN_ORDER[] = {
      "peek 0x08800000: 08800100\n",
      "peek 8800000>1c = 0x0880011C: 0000000A 00000000\n",
      "peek 8800010>1c = 0x0000001C: --------\n",
      "peek 8800014>4>0: 0xFFFFFF04 is no guest address\n",
      "peek 0x08800014: FFFFFF00\n",
      "peek 0x09FFFFFC: 00000000 --------\n",
      "peek 0x08800100: 00000000 00000000 00000000 00000000 00000000 00000000 00000000 0000000A 00000000 00000000 "
      "00000000 00000000\n",  // a count of two digits, in decimal
  };
  std::size_t at = 0;
  for (const char* line : IN_ORDER) {
    SCOPED_TRACE(line);
    const std::size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << out;
    at = found;
  }
  EXPECT_EQ(psp_bad_access_count(), bad_before);
}

TEST_F(RunReport, FunctionEntriesWhenTheTraceHasSome) {
  psp_func_enter(0x08804000);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("\nrecent function entries:\n"), std::string::npos);
  EXPECT_NE(err.find("    psp_func_08804000\n"), std::string::npos);
  EXPECT_NE(out.find("functions entered  1\n"), std::string::npos);
}

// The calls of NIDs without a handler are listed by NID under their total, so a check can tell
// those a road is known to make from any other.
TEST_F(RunReport, UnimplementedCallsAreListedByNidUnderTheirTotal) {
  psp_hle_reset();
  testing::internal::CaptureStderr();
  psp_hle_call(0xE2F91F9B);
  psp_hle_call(0x17943399);
  psp_hle_call(0xE2F91F9B);
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStdout();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout();
  psp_hle_reset();
  EXPECT_NE(out.find("unimplemented fw   3 calls\n  unimplemented 0xE2F91F9B  2 calls\n"
                     "  unimplemented 0x17943399  1 calls\nGE commands"),
            std::string::npos)
      << out;
}

// SKQL_ENTERED_LIST gets the functions entered, a line each; a file that cannot be written is said.
TEST_F(RunReport, TheFunctionsEnteredGoToTheNamedFile) {
  const platform::scoped_temp_dir temp("skql_entered_list");
  const std::string& dir = temp.path();
  const std::string path = dir + "/entered.txt";
  psp_func_enter(0x08804000);
  psp_func_enter(0x08804010);
  psp_func_enter(0x08804000);
  setenv("SKQL_ENTERED_LIST", path.c_str(), 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run_report();
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  const auto bytes = platform::read_file(path);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "00000000 08804000\n00000000 08804010\n");

  setenv("SKQL_ENTERED_LIST", (dir + "/no such folder/entered.txt").c_str(), 1);
  run_report_rearm();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  unsetenv("SKQL_ENTERED_LIST");
  EXPECT_NE(out.find("functions entered: not written to " + dir + "/no such folder/entered.txt: "), std::string::npos)
      << out;
}

int g_saved = 0;
int g_save_result = 0;
int fake_save(const char*) {
  ++g_saved;
  return g_save_result;
}

TEST_F(RunReport, FrameIsSavedUnderTheRoot) {
  struct Case {
    int result;
    const char* line;
  };
  const Case CASES[] = {{0, "\nframebuffer saved to /nonexistent/root/frame.ppm\n"},
                        {-1, "\nno framebuffer set yet\n"},
                        {-2, "\nframebuffer not saved: cannot write /nonexistent/root/frame.ppm\n"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    g_saved = 0;
    g_save_result = c.result;
    run_report_sources src{};
    src.display_save_ppm = fake_save;
    run_report_set_sources(src);
    run_report_rearm();  // one report per stop: each case is a stop of its own
    testing::internal::CaptureStdout();
    run_report();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
    EXPECT_EQ(g_saved, 1);
  }
}

// A body that a jump entered with the jumper's frame still open, and that jumps on balanced, is
// a piece of the jumper's routine: the report names it on a line of its own, with the frame's size.
TEST_F(RunReport, APieceHeldAsAFunctionIsNamedWithItsOpenFrame) {
  psp_trace_reset();
  psp_sp_at_tail_jump_moved(0x09A7BFB0, 0x09A7C1D4, 0x09FF0000, 0x09FEFC10);  // 1008 bytes handed on
  psp_run_on_pass(0x09A7C1D4, 0x09A7D164, 0x09FEFC10);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run_report();
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  psp_trace_reset();
  EXPECT_NE(out.find("piece of a routine held as a function: 0x09A7C1D4, entered with 1008 bytes of its opener's "
                     "frame open, 1 time(s)\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("held as a function: 0x09A7BFB0"), std::string::npos) << out;
}

// The save manager line reads the manager where start-up says the game keeps it: no line while
// start-up has named none, or while the game's pointer to it is 0.
TEST_F(RunReport, SaveManagerLineReadsWhereStartUpNamesIt) {
  constexpr u32 POINTER = 0x08810000;
  constexpr u32 MANAGER = 0x08820000;
  const run_report_save_manager where = {POINTER, 8, 20, 0x31, 0x40};
  psp_store_u32(MANAGER + 8, 7);
  psp_store_u32(MANAGER + 20, 0x80110301);
  psp_store_u8(MANAGER + 0x31, 1);
  for (u32 w = 0; w < 16; ++w) psp_store_u32(MANAGER + 0x40 + 4 * w, 0xA0000000 + w);
  const std::string line =
      "save manager       0x08820000  state 7  result 0x80110301  +0x31 1  +0x40: A0000000 A0000001 A0000002 "
      "A0000003 A0000004 A0000005 A0000006 A0000007 A0000008 A0000009 A000000A A000000B A000000C A000000D A000000E "
      "A000000F\n";
  struct Case {
    const char* name;
    run_report_save_manager where;
    u32 manager;
    bool shown;
  };
  const Case CASES[] = {
      {"not named", {}, MANAGER, false}, {"no manager", where, 0, false}, {"named", where, MANAGER, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u32(POINTER, c.manager);
    run_report_set_save_manager(c.where);
    run_report_rearm();
    testing::internal::CaptureStdout();
    run_report();
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.shown) {
      const std::size_t at = out.find(line);
      ASSERT_NE(at, std::string::npos) << out;
      // Between the stack lines and the firmware lists.
      EXPECT_LT(out.find("thread switches"), at);
      EXPECT_GT(out.find("\nmost-called firmware:\n"), at);
    } else {
      EXPECT_EQ(out.find("save manager"), std::string::npos) << out;
    }
  }
}

TEST_F(RunReport, DispatchMissMessage) {
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, 0x09C19000);
  psp_store_u32(OVERLAY_SLOT_TABLE + 12, 0x09D1A180);
  guest_regs.r[R_SP] = 0x09FF0000;
  psp_store_u32(0x09FF0000 + 16, 0x09C19040);
  return_frame f;
  psp_call_begin(f, 0x08804018);
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the diagnosis is on standard output
        dispatch_miss_report(0x09C19040);
      },
      testing::ExitedWithCode(1),
      "dispatch miss: 0x09C19040 is in overlay slot 2, where no overlay image has been switched in\n"
      "  ra 0x08804018, words at the target: 00000000(.|\n)*"
      "call stack \\(expected returns\\): 08804018\n  stack slots holding the target \\(sp-256..sp\\+256\\): "
      "0x09FF0010\\(sp\\+16\\)\n(.|\n)*=== report ===");
  guest_regs.chain_head = f.previous;
}

// A miss in an overlay slot says what the slot's last switch found: a translated module (whose
// entry is missing), or an image of none, and whether and where that image was saved.
void register_nothing() {}
TEST_F(RunReport, AMissInAnOverlaySlotSaysWhatTheSlotHoldsAndWhetherItWasSaved) {
  constexpr u32 SLOT = 0x09C19000;
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, SLOT);
  psp_store_u32(OVERLAY_SLOT_TABLE + 12, SLOT + 0x400);
  const u32 header[] = {OVERLAY_MAGIC, 0, 0, 0x40, 0};
  ASSERT_EQ(psp_mem_write(SLOT, header, sizeof header), 0);
  ASSERT_EQ(psp_mem_write(SLOT + 32, "demo_sub", 9), 0);
  const u32 hash = fnv1a32(psp_mem_translate(SLOT, OVERLAY_HEADER_SIZE + 0x40), OVERLAY_HEADER_SIZE + 0x40);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", hash);
  platform::scoped_temp_dir temp{"skql_report"};
  ASSERT_FALSE(temp.path().empty());
  const std::string folder = temp / "overlays";
  const std::string saved = folder + "/slot2_" + hex + ".bin";
  ASSERT_TRUE(platform::write_file_atomic((temp / "a_file").c_str(), "x", 1));
  const std::string unwritable = temp / "a_file/overlays";

  const overlay_table_entry known[] = {{hash, SLOT, "demo_sub.ovl", register_nothing}};
  struct miss_case {
    const char* what;
    const overlay_table_entry* table;
    std::string folder;
    std::string says;
    std::string switch_says = "";  // a line the switch itself prints
  };
  const std::string holds = std::string("dispatch miss: 0x09C19040 is in overlay slot 2, which holds demo_sub \\(") + hex;
  const miss_case CASES[] = {
      {"a recognised module", known, folder, holds + "\\), recompiled and switched in: nothing recompiled at that address\n"},
      {"an image saved now", nullptr, folder,
       holds + "\\), code loaded at run time and not recompiled yet \\(saved as " + saved + "\\)\n"},
      {"an image saved before", nullptr, folder,
       holds + "\\), code loaded at run time and not recompiled yet \\(already saved as " + saved + "\\)\n"},
      {"no folder", nullptr, "",
       holds + "\\), code loaded at run time and not recompiled yet \\(not saved: no overlay folder is set\\)\n"},
      {"a folder that cannot be made", nullptr, unwritable,
       holds + "\\), code loaded at run time and not recompiled yet \\(not saved: " + unwritable + "/slot2_" + hex +
           ".bin could not be written\\)\n",
       "skql: cannot write " + unwritable + "/slot2_" + hex + ".bin: " + temp.path() +
           "/a_file is a file, not a folder\n"},
  };
  overlay_set_unpatch_hook(nullptr);  // the image hashed as it lies, as `hash` was
  for (const miss_case& c : CASES) {
    SCOPED_TRACE(c.what);
    overlay_reset();
    overlay_set_table(c.table, c.table ? 1 : 0);
    overlay_set_folder(c.folder.c_str());
    testing::internal::CaptureStderr();
    overlay_switch();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.switch_says), std::string::npos);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          dispatch_miss_report(SLOT + 0x40);
        },
        testing::ExitedWithCode(1), c.says);
  }
  EXPECT_TRUE(platform::file_exists(saved.c_str()));
  overlay_set_table(nullptr, 0);
  overlay_set_folder("");
  overlay_reset();
}

// The words at an unmapped target are shown as such, without a guest load: no bad-access dump
// breaks into the message, and nothing is blamed on the last guest function.
TEST_F(RunReport, DispatchMissAtAnUnmappedTargetReadsNoGuestWord) {
  psp_func_enter(0x08804000);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);  // both streams in the order written
        dispatch_miss_report(0);
      },
      testing::ExitedWithCode(1),
      "^\ndispatch miss: nothing recompiled at 0x00000000\n  ra 0x00000000, words at the target:"
      "( --------){8}\n  registers:");
  // The words of a mapped target next to an unmapped one: the span is checked word by word.
  psp_store_u32(RAM_BASE + RAM_SIZE - 4, 0x1234ABCD);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        dispatch_miss_report(RAM_BASE + RAM_SIZE - 4);
      },
      testing::ExitedWithCode(1), "words at the target: 1234ABCD( --------){7}\n  registers:");
}

// A miss at 0 on a stack of zeros lists no slot (every zero would "hold" it); the odd return
// marks of calls without a site, as ra and in the call stack, are named as the calls they mark:
// the nearest translated entry at or below the mark, and the call's number.
TEST_F(RunReport, DispatchMissAtZeroListsNoSlotAndNamesTheCallsOfMarks) {
  psp_register_function(0x08804400, [] {});
  psp_register_function(0x08804420, [] {});
  guest_regs.r[R_SP] = 0x09FF0000;
  return_frame outer, inner;
  psp_call_begin(outer, 0x08804008);
  psp_call_begin(inner, 0x08804420 + 4 * 2 + 1);
  guest_regs.r[R_RA] = 0x08804400 + 4 * 3 + 1;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        dispatch_miss_report(0);
      },
      testing::ExitedWithCode(1),
      "^\ndispatch miss: nothing recompiled at 0x00000000\n  ra call 3 of 0x08804400, words at the target:"
      "(.|\n)*call stack \\(expected returns\\): \\(call 2 of 0x08804420\\) 08804008\n\n=== report ===");
  // A body's inner entries run the body itself: a mark above one of them names the call by the
  // body's own entry, not by the label (here the function at 0x08804400 with a label at +0x10;
  // the entry below it runs another body and is not taken for it).
  psp_function_table_reset();
  static void (*const body)() = [] {};
  psp_register_function(0x088043F0, [] { guest_regs.r[R_V0] = 1; });
  psp_register_function(0x08804400, body);
  psp_register_function(0x08804410, body);
  guest_regs.r[R_RA] = 0x08804400 + 4 * 26 + 1;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        dispatch_miss_report(0);
      },
      testing::ExitedWithCode(1), "\n  ra call 26 of 0x08804400, words at the target:");
  // Calls numbered 1,024 and past (the game numbers some in blocks: 1001, ..., 230001, ...) are
  // named by their function however far the mark lies from it, past the body's inner entries and
  // the gaps between them.
  static void (*const big)() = [] {};
  struct far_call {
    u32 number;
    u32 inner;  // an inner entry of the body this many words above its head (0: none)
  };
  for (const far_call c : {far_call{1024, 0}, far_call{1500, 0}, far_call{1500, 1200}, far_call{240001, 239000}}) {
    psp_function_table_reset();
    psp_register_function(0x08900000, [] { guest_regs.r[R_V0] = 2; });  // the function below it
    psp_register_function(0x08900100, big);
    if (c.inner != 0) psp_register_function(0x08900100 + 4 * c.inner, big);
    guest_regs.r[R_RA] = 0x08900100 + 4 * c.number + 1;
    char expected[64];
    std::snprintf(expected, sizeof expected, "\n  ra call %u of 0x08900100, words at the target:", c.number);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          std::setvbuf(stdout, nullptr, _IONBF, 0);
          dispatch_miss_report(0);
        },
        testing::ExitedWithCode(1), expected)
        << "call " << c.number;
  }
  // A call numbered 0 marks the entry itself + 1, and the walk reaches down to address 0.
  for (const u32 head : {0x08900100u, 0u}) {
    psp_function_table_reset();
    psp_register_function(head, big);
    for (const u32 number : {0u, 16u}) {
      guest_regs.r[R_RA] = head + 4 * number + 1;
      char expected[64];
      std::snprintf(expected, sizeof expected, "\n  ra call %u of 0x%08X, words at the target:", number, head);
      EXPECT_EXIT(
          {
            dup2(2, 1);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            dispatch_miss_report(0);
          },
          testing::ExitedWithCode(1), expected)
          << "call " << number << " of " << head;
    }
  }
  guest_regs.r[R_RA] = 0x08804400 + 4 * 3 + 1;
  // A mark with no translated entry below it within reach (2^18 calls) is said to be one.
  psp_function_table_reset();
  psp_register_function(0x0880440C - 4 * (1u << 18), [] {});
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        dispatch_miss_report(0x08A00000);
      },
      testing::ExitedWithCode(1),
      "ra the mark 0x0880440D of a call without a site, words at the target:(.|\n)*"
      "stack slots holding the target \\(sp-256..sp\\+256\\):\n");
}

// Three bodies, the middle one inside the first's call range and the last at the start of a
// block of its own: each mark is named by the body whose call it is (the program's rows of calls
// without a site), not by the nearest body below it; a mark the calls of two bodies leave names
// both, and of more, two and "another". A body that is not registered (an overlay whose slot
// holds another module) names nothing, and a row the program holds twice (a body the compiler
// copied) names its call once.
constexpr u32 FIRST_BODY = 0x08A00100, MIDDLE_BODY = 0x08A00400, LAST_BODY = 0x08A01000, FOURTH_BODY = 0x08A00800;
void first_body() {
  CALL_MARK_ROW(FIRST_BODY, 1);
  CALL_MARK_ROW(FIRST_BODY, 300);   // past the middle body's head
  CALL_MARK_ROW(FIRST_BODY, 1500);  // the mark of the last body's call 540 too
  CALL_MARK_ROW(FIRST_BODY, 2000);  // past the last body's head
}
void middle_body() {
  CALL_MARK_ROW(MIDDLE_BODY, 2);
  CALL_MARK_ROW(FIRST_BODY, 1);  // a copy of the first body's row
}
void last_body() { CALL_MARK_ROW(LAST_BODY, 540); }
void fourth_body() { CALL_MARK_ROW(FOURTH_BODY, 1052); }  // the mark of the first body's call 1500

TEST_F(RunReport, AMarkIsNamedByTheBodyWhoseCallItIs) {
  struct Case {
    u32 mark;
    bool last_registered, fourth_registered;
    const char* named;
  } const CASES[] = {
      {FIRST_BODY + 4 * 1 + 1, true, false, "call 1 of 0x08A00100"},
      {FIRST_BODY + 4 * 300 + 1, true, false, "call 300 of 0x08A00100"},
      {MIDDLE_BODY + 4 * 2 + 1, true, false, "call 2 of 0x08A00400"},
      {FIRST_BODY + 4 * 2000 + 1, true, false, "call 2000 of 0x08A00100"},
      {FIRST_BODY + 4 * 1500 + 1, true, false, "call 1500 of 0x08A00100 or call 540 of 0x08A01000"},
      {FIRST_BODY + 4 * 1500 + 1, false, false, "call 1500 of 0x08A00100"},
      {FIRST_BODY + 4 * 1500 + 1, true, true,
       "call 1500 of 0x08A00100 or call 1052 of 0x08A00800 or another"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.named);
    psp_function_table_reset();
    psp_register_function(FIRST_BODY, first_body);
    psp_register_function(MIDDLE_BODY, middle_body);
    if (c.last_registered) psp_register_function(LAST_BODY, last_body);
    if (c.fourth_registered) psp_register_function(FOURTH_BODY, fourth_body);
    guest_regs.r[R_RA] = c.mark;
    const std::string expected = std::string("\n  ra ") + c.named + ", words at the target:";
    EXPECT_EXIT(
        {
          dup2(2, 1);
          std::setvbuf(stdout, nullptr, _IONBF, 0);
          dispatch_miss_report(0);
        },
        testing::ExitedWithCode(1), expected);
  }
}

// The look-up counts every call a mark stands for and writes no more of them than it is given
// room for.
TEST_F(RunReport, AMarkLookUpWritesNoMoreCallsThanItHasRoomFor) {
  psp_function_table_reset();
  psp_register_function(FIRST_BODY, first_body);
  psp_register_function(LAST_BODY, last_body);
  psp_register_function(FOURTH_BODY, fourth_body);
  call_mark_row out[3] = {{0, 0}, {0, 0}, {7, 7}};
  EXPECT_EQ(call_marks_find(FIRST_BODY + 4 * 1500 + 1, out, 2), 3u);
  EXPECT_EQ(out[0].function, FIRST_BODY);
  EXPECT_EQ(out[1].function, FOURTH_BODY);
  EXPECT_EQ(out[2].function, 7u);
}

// A stop first stops the guest, prints the report, and joins or detaches the host threads only
// when the guest did stop (a guest still running may still use them).
bool g_guest_stops = false;
bool fake_guest_stop(u64 timeout_us) {
  std::fprintf(stderr, "guest stop asked (%llu us)\n", static_cast<unsigned long long>(timeout_us));
  return g_guest_stops;
}
void fake_release() { std::fprintf(stderr, "threads released\n"); }

TEST_F(RunReport, AStopStopsTheGuestFirstAndReleasesItsThreadsOnlyWhenItStopped) {
  struct Case {
    bool stops;
    const char* pattern;
  } const CASES[] = {
      {true, "^guest stop asked \\(2000000 us\\)\n\ncall budget exhausted\n\n=== report ===(.|\n)*threads released\n$"},
      {false, "^guest stop asked \\(2000000 us\\)\n\ncall budget exhausted\n\n=== report ===(.|\n)*no framebuffer set yet\n$"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stops);
    g_guest_stops = c.stops;
    run_report_sources src{};
    src.guest_stop = fake_guest_stop;
    src.guest_threads_release = fake_release;
    run_report_set_sources(src);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          budget_exhausted();
        },
        testing::ExitedWithCode(0), c.pattern);
  }
}

// The watchdog's own exit code, after a line naming the token's holder and where it is (read
// before the stop, which may take the token), or saying that none holds it.
bool fake_holder(char* out, std::size_t size) {
  std::snprintf(out, size, "thread 262150 \"spinner\"");
  return true;
}
bool no_holder(char*, std::size_t) { return false; }
// The holder, with ra the mark of the fifth call without a site of the function at 0x08804000.
bool fake_holder_at_a_mark(char* out, std::size_t size) {
  guest_regs.r[R_RA] = 0x08804000 + 4 * 5 + 1;
  return fake_holder(out, size);
}

TEST_F(RunReport, TheWatchdogNamesTheHolderAndEndsWithItsOwnCode) {
  struct Case {
    bool (*holder)(char*, std::size_t);
    const char* pattern;
  } const CASES[] = {
      {fake_holder,
       "^guest stop asked \\(2000000 us\\)\n\nwatchdog: 6 s wall-clock limit reached, the run ends at 7\\.0[0-9] s\n"
       "watchdog: guest thread 262150 \"spinner\" holds the CPU \\(last guest "
       "function 0x08804010, ra 0x08804444\\)\n\n=== report ==="},
      {fake_holder_at_a_mark,
       "watchdog: guest thread 262150 \"spinner\" holds the CPU \\(last guest "
       "function 0x08804010, ra call 5 of 0x08804000\\)\n\n=== report ==="},
      {no_holder,
       "^guest stop asked \\(2000000 us\\)\n\nwatchdog: 6 s wall-clock limit reached, the run ends at 7\\.0[0-9] s\n"
       "watchdog: no guest thread holds the CPU \\(last guest function "
       "0x08804010\\)\n\n=== report ==="},
  };
  psp_func_enter(0x08804010);
  psp_register_function(0x08804000, [] {});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pattern);
    guest_regs.r[R_RA] = 0x08804444;
    g_guest_stops = false;
    run_report_sources src{};
    src.cpu_holder_name = c.holder;
    src.guest_stop = fake_guest_stop;
    run_report_set_sources(src);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          std::setvbuf(stdout, nullptr, _IONBF, 0);
          // A run that started 7 s ago (the stop took 2 s more than the limit).
          watchdog_fire(1, platform::monotonic_us() - 7'000'000);
        },
        testing::ExitedWithCode(WATCHDOG_EXIT_CODE), c.pattern);
  }
  EXPECT_NE(WATCHDOG_EXIT_CODE, 0);
  EXPECT_NE(WATCHDOG_EXIT_CODE, 1);
  EXPECT_NE(WATCHDOG_EXIT_CODE, 2);
}

// Reads a page that allows no access: a real fault with a fault address.
int faulting_save(const char*) {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return *static_cast<volatile int*>(page);
}

TEST_F(RunReport, FaultInsideTheReportEndsTheProcessWithoutASecondReport) {
  run_report_sources src{};
  src.display_save_ppm = faulting_save;
  run_report_set_sources(src);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        host_crash_install();
        run_report();
      },
      testing::KilledBySignal(SIGSEGV),
      "=== report ===(.|\n)*host crash: SIGSEGV \\(signal 11\\)(.|\n)*, reading 0x[0-9A-F]+\n  guest: last function");
}

}  // namespace
