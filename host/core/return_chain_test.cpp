#include "host/core/return_chain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_regs.h"

namespace {

std::vector<std::string> g_steps;
std::vector<u32> g_misses;
void record_miss(u32 address) { g_misses.push_back(address); }

// Hand-written translations of three guest functions: A (0x08900000) calls B at 0x08900010,
// B (0x08900100) calls C at 0x08900110, C (0x08900200) returns through whatever ra it holds.
u32 g_c_ra_override = 0;

void fn_c() {
  psp_func_enter(0x08900200);
  g_steps.push_back("C");
  if (g_c_ra_override != 0) guest_regs.r[R_RA] = g_c_ra_override;
  if (psp_return_check(guest_regs.r[R_RA])) {
    psp_dispatch(guest_regs.r[R_RA]);
    return;
  }
}

void fn_b() {
  psp_func_enter(0x08900100);
  g_steps.push_back("B");
  return_frame f;
  psp_call_begin(f, 0x08900118);
  fn_c();
  if (psp_call_end(f)) return;
  g_steps.push_back("B rest");
}

void fn_a() {
  psp_func_enter(0x08900000);
  g_steps.push_back("A");
  return_frame f;
  psp_call_begin(f, 0x08900018);
  fn_b();
  if (psp_call_end(f)) return;
  g_steps.push_back("A rest");
}

void continuation() { g_steps.push_back("resume"); }

struct ReturnChain : ::testing::Test {
  void SetUp() override {
    psp_function_table_reset();
    psp_regs_clear();
    g_steps.clear();
    g_misses.clear();
    g_c_ra_override = 0;
    psp_set_miss_handler(record_miss);
    psp_register_function(0x08900000, fn_a);
  }
  void TearDown() override { psp_function_table_reset(); }
};

TEST_F(ReturnChain, OrdinaryReturnsRunEveryRest) {
  psp_call_guest(0x08900000);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"A", "B", "C", "B rest", "A rest"}));
  EXPECT_EQ(guest_regs.chain_head, nullptr);
}

TEST_F(ReturnChain, ReturnToTheCallersCallerSkipsTheMiddleRest) {
  g_c_ra_override = 0x08900018;  // A's call site: C returns past B
  psp_call_guest(0x08900000);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"A", "B", "C", "A rest"}));
  EXPECT_EQ(guest_regs.unwind_target, 0u);
}

TEST_F(ReturnChain, UnmatchedReturnIsDispatchedToItsResumeEntry) {
  psp_register_function(0x08900500, continuation);
  g_c_ra_override = 0x08900500;
  psp_call_guest(0x08900000);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"A", "B", "C", "resume", "B rest", "A rest"}));

  g_steps.clear();
  g_c_ra_override = 0x08900600;  // nothing translated there: a miss
  psp_call_guest(0x08900000);
  EXPECT_EQ(g_misses, std::vector<u32>{0x08900600});
}

TEST_F(ReturnChain, OutermostReturnGoesToTheHostWhateverRaHolds) {
  psp_register_function(0x08900200, fn_c);
  g_c_ra_override = 0x08900018;
  psp_call_guest(0x08900200);
  EXPECT_EQ(g_steps, std::vector<std::string>{"C"});
  EXPECT_EQ(guest_regs.unwind_target, 0u);
  EXPECT_TRUE(g_misses.empty());
}

TEST_F(ReturnChain, UnwindNeverCrossesAHostBoundary) {
  // An outer segment expects 0x08900018, but behind a host boundary it is no match: C's return
  // inside the new segment matches nothing, so it is dispatched (here a miss) and B goes on.
  return_frame outer;
  psp_call_begin(outer, 0x08900018);
  EXPECT_EQ(psp_return_check(0x08900018), 0);  // innermost expects it: ordinary
  psp_register_function(0x08900100, fn_b);
  g_c_ra_override = 0x08900018;
  psp_call_guest(0x08900100);
  EXPECT_EQ(g_misses, std::vector<u32>{0x08900018});
  EXPECT_EQ(g_steps, (std::vector<std::string>{"B", "C", "B rest"}));
  EXPECT_EQ(guest_regs.chain_head, &outer);
  guest_regs.chain_head = outer.previous;
}

TEST(FunctionTrace, PrintsNewest4096OfMoreEntries) {
  psp_trace_reset();
  testing::internal::CaptureStderr();
  psp_print_function_trace();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "  (no function trace -- build the generated code with TARROW_TRACE to enable it)\n");
  for (u32 i = 0; i < 5000; ++i) psp_func_enter(0x08800000 + i * 4);
  EXPECT_EQ(psp_last_function(), 0x08800000u + 4999 * 4);
  testing::internal::CaptureStderr();
  psp_print_function_trace();
  const std::string out = testing::internal::GetCapturedStderr();
  std::size_t lines = 0;
  for (std::size_t p = out.find("    psp_func_"); p != std::string::npos; p = out.find("    psp_func_", p + 1)) ++lines;
  EXPECT_EQ(lines, 4096u);
  EXPECT_EQ(out.rfind("  last 4096 functions entered, newest first:\n    psp_func_08804E1C\n", 0), 0u);
  EXPECT_NE(out.find("    psp_func_08800E20\n  (5000 function entries total)\n"), std::string::npos);  // entry 5000 - 4096 = 904
}

TEST(FunctionTrace, AWithdrawnEntryIsNeverShown) {
  // 5000 entries, then a 5001st taken back: the trace is the first 5000's. Its slot is the one
  // entry 904 (5000 - 4096) had, so that entry is gone too, until the next entry takes the slot.
  const auto trace = [] {
    testing::internal::CaptureStderr();
    psp_print_function_trace();
    return testing::internal::GetCapturedStderr();
  };
  psp_trace_reset();
  psp_func_enter(0x08900000);
  psp_func_enter_withdraw();
  EXPECT_EQ(g_function_entry_count, 0u);
  psp_func_enter_withdraw();  // nothing to take back
  EXPECT_EQ(g_function_entry_count, 0u);
  for (u32 i = 0; i < 5000; ++i) psp_func_enter(0x08800000 + i * 4);
  psp_func_enter(0x08900000);
  psp_func_enter_withdraw();
  EXPECT_EQ(psp_last_function(), 0x08800000u + 4999 * 4);
  std::string out = trace();
  EXPECT_EQ(out.find("psp_func_08900000"), std::string::npos);
  EXPECT_EQ(out.rfind("  last 4095 functions entered, newest first:\n    psp_func_08804E1C\n", 0), 0u);
  EXPECT_NE(out.find("    psp_func_08800E24\n  (5000 function entries total)\n"), std::string::npos);  // entry 905
  psp_func_enter(0x08900004);
  out = trace();
  EXPECT_EQ(out.rfind("  last 4096 functions entered, newest first:\n    psp_func_08900004\n", 0), 0u);
  EXPECT_NE(out.find("    psp_func_08800E24\n  (5001 function entries total)\n"), std::string::npos);
}

// The count of distinct functions entered: a function counts once however often and by whichever
// entry it is entered; entries outside guest RAM and entries taken back are not counted.
TEST(FunctionsEntered, CountsEachFunctionOnce) {
  struct entry_case {
    const char* what;
    std::vector<u32> entries;
    u32 withdrawn_last;  // entries taken back, newest first, after all of them
    std::vector<u32> then;  // entered after that
    u64 expected;
  };
  // Each case starts from a reset, so a case also shows that the one before it left nothing.
  const entry_case CASES[] = {
      {"nothing", {}, 0, {}, 0},
      {"one entry", {0x08804000}, 0, {}, 1},
      {"nothing after one entry", {}, 0, {}, 0},
      {"one function again and again", {0x08804000, 0x08804000, 0x08804000}, 0, {}, 1},
      {"neighbouring words, across a word of bits", {0x0880407C, 0x08804080, 0x08804084, 0x0880407C}, 0, {}, 3},
      {"the first and the last word of guest RAM", {0x08000000, 0x09FFFFFC}, 0, {}, 2},
      {"outside guest RAM", {0x00010000, 0x07FFFFFC, 0x0A000000, 0x88804000}, 0, {}, 0},
      {"a placeholder taken back", {0x08804000, 0x08805000}, 1, {0x08804000}, 1},
      {"a placeholder taken back whose function ran before", {0x08805000, 0x08804000, 0x08805000}, 1, {}, 1},
      {"a placeholder outside guest RAM taken back", {0x08804000, 0x0A000000}, 1, {}, 1},
  };
  for (const entry_case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_trace_reset();
    for (const u32 e : c.entries) psp_func_enter(e);
    for (u32 i = 0; i < c.withdrawn_last; ++i) psp_func_enter_withdraw();
    for (const u32 e : c.then) psp_func_enter(e);
    EXPECT_EQ(psp_functions_entered(), c.expected);
  }
  psp_trace_reset();
  EXPECT_EQ(psp_functions_entered(), 0u);
}

// An overlay slot holds one module after another at the same addresses: each module's functions
// count apart, and a module switched out and in again is not counted twice.
TEST(FunctionsEntered, OverlayModulesAtOneAddressCountApart) {
  constexpr u32 SLOT = 0x09A5F200;
  constexpr u32 TASK = 0x1111, SUB = 0x2222;
  psp_trace_reset();
  psp_func_enter(0x08804000);  // the main executable's, outside the slot
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, 0, TASK);
  psp_func_enter(SLOT + 0x40);
  psp_func_enter(SLOT + 0x80);
  EXPECT_EQ(psp_functions_entered(), 3u);
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, TASK, SUB);
  EXPECT_EQ(psp_functions_entered(), 3u);
  psp_func_enter(SLOT + 0x40);  // another function at a task function's address
  EXPECT_EQ(psp_functions_entered(), 4u);
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, SUB, TASK);
  psp_func_enter(SLOT + 0x40);  // the task's again
  psp_func_enter(SLOT + 0xC0);
  EXPECT_EQ(psp_functions_entered(), 5u);
  psp_func_enter(SLOT + 0x1000);  // past the slot's end: stays when the slot changes
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, TASK, 0);  // emptied
  psp_func_enter(SLOT + 0x40);                                  // an unknown image has no module to keep it
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, 0, SUB);
  EXPECT_EQ(psp_functions_entered(), 6u);
  psp_func_enter(SLOT + 0x40);
  EXPECT_EQ(psp_functions_entered(), 6u);
  psp_trace_reset();
  EXPECT_EQ(psp_functions_entered(), 0u);
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, 0, TASK);  // nothing left aside after a reset
  EXPECT_EQ(psp_functions_entered(), 0u);

  // Bounds below guest RAM: the range starts at its first word, and a range wholly below it
  // holds nothing of it.
  psp_func_enter(0x08000000);
  psp_functions_entered_switch(0x00001000, 0x00002000, 0, SUB);
  EXPECT_EQ(psp_functions_entered(), 1u);
  psp_functions_entered_switch(0x07FFF000, 0x08000004, 0, SUB);
  EXPECT_EQ(psp_functions_entered(), 0u);
}

// The list of functions entered names each one's module: the main executable's and an emptied
// slot's as 0, a slot's by the module in it, one put aside by the module it left with.
TEST(FunctionsEntered, TheListNamesEachFunctionsModule) {
  constexpr u32 SLOT = 0x09A5F200, SUB_SLOT = 0x09C19000;
  constexpr u32 TASK = 0x1111, SUB = 0x2222, OTHER = 0x3333;
  psp_trace_reset();
  psp_func_enter(0x08804000);
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, 0, TASK);
  psp_functions_entered_switch(SUB_SLOT, SUB_SLOT + 0x800, 0, SUB);
  psp_func_enter(SLOT + 0x40);
  psp_func_enter(SUB_SLOT + 0x10);
  psp_func_enter(SLOT + 0x1000);  // past the slot's end: the main executable's
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, TASK, OTHER);
  psp_func_enter(SLOT + 0x40);
  psp_func_enter(SLOT + 0x44);
  const std::vector<entered_function> expected = {
      {0, 0x08804000},       {0, SLOT + 0x1000},   {TASK, SLOT + 0x40},
      {SUB, SUB_SLOT + 0x10}, {OTHER, SLOT + 0x40}, {OTHER, SLOT + 0x44},
  };
  EXPECT_EQ(psp_functions_entered_list(), expected);
  EXPECT_EQ(psp_functions_entered(), expected.size());
  psp_functions_entered_switch(SLOT, SLOT + 0x1000, OTHER, 0);  // emptied
  psp_func_enter(SLOT + 0x80);
  const std::vector<entered_function> after_empty = {
      {0, 0x08804000}, {0, SLOT + 0x80}, {0, SLOT + 0x1000}, {TASK, SLOT + 0x40},
      {SUB, SUB_SLOT + 0x10}, {OTHER, SLOT + 0x40}, {OTHER, SLOT + 0x44},
  };
  EXPECT_EQ(psp_functions_entered_list(), after_empty);
  psp_trace_reset();
  EXPECT_TRUE(psp_functions_entered_list().empty());
  psp_func_enter(SLOT + 0x40);  // no slot is known after a reset
  EXPECT_EQ(psp_functions_entered_list(), (std::vector<entered_function>{{0, SLOT + 0x40}}));
  psp_trace_reset();
}

// A body that jumps on into a routine with its frame open (module_start into the thread launch,
// a table set-up into its slot fill): the routine's return releases the opener's frame and is
// held against the opener's entry sp, not its own. Real imbalances are still reported.
TEST(StackChecks, RunOnTargetsAnswerForTheFrameTheyWereHanded) {
  constexpr u32 OPENER = 0x08906934, TARGET = 0x089069B4, NEXT = 0x08811D50, OTHER = 0x08900300;
  constexpr u32 E = 0x09FFF000, S = E - 32;
  struct Case {
    const char* name;
    void (*run)();
    const char* out;
    const char* handed;  // the bodies noted as entered with another's frame open, largest frame first
  } const CASES[] = {
      {"opener's frame released by the target", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_return(TARGET, S, E);
       }, "", "89069B4"},
      {"handed on by a balanced jump, released by the next", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(TARGET, NEXT, S, S);
         psp_check_sp_at_return(NEXT, S, E);
       }, "", "89069B4 8811D50"},
      {"a hand-over passed on leaves the one it passed", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(TARGET, NEXT, S, S);
         psp_check_sp_at_return(TARGET, S, E);
       }, "sp UNBALANCED in 0x089069B4: +32\n", "89069B4"},
      {"part released on the way, the rest by the next", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(TARGET, NEXT, S, E - 16);
         psp_check_sp_at_return(NEXT, E - 16, E);
       }, "", "89069B4 8811D50"},
      {"the whole frame released before a plain jump", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(TARGET, NEXT, S, E);
         psp_check_sp_at_return(NEXT, E, E);
       }, "", "89069B4"},
      {"the target releases more than was opened", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_return(TARGET, S, E + 16);
       }, "sp UNBALANCED in 0x089069B4: +16\n", "89069B4"},
      {"the target releases less", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_return(TARGET, S, E - 8);
       }, "sp UNBALANCED in 0x089069B4: -8   <-- leak\n", "89069B4"},
      {"released past the opener's entry on the way on", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(TARGET, NEXT, S, E + 16);
       }, "sp HANDED OVER HIGH in 0x089069B4: +16   <-- released a frame it never took\n", "89069B4"},
      {"a hand-over serves one return", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_return(TARGET, S, E);
         psp_check_sp_at_return(TARGET, S, E);
       }, "sp UNBALANCED in 0x089069B4: +32\n", "89069B4"},
      {"another routine on the same sp is no run-on target", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_return(OTHER, S, E);
       }, "sp UNBALANCED in 0x08900300: +32\n", ""},
      {"a jump to an import hands nothing on", [] {
         psp_check_sp_at_tail_jump(OPENER, 0, E, S);
         psp_check_sp_at_return(0, S, E);
       }, "sp UNBALANCED in 0x00000000: +32\n", ""},
      {"the oldest of too many open hand-overs is dropped", [] {
         for (u32 i = 0; i <= 32; ++i) psp_check_sp_at_tail_jump(OPENER, TARGET + 4 * i, E, S);
         psp_check_sp_at_return(TARGET + 4 * 32, S, E);
         psp_check_sp_at_return(TARGET + 4, S, E);
         psp_check_sp_at_return(TARGET, S, E);
       }, "sp UNBALANCED in 0x089069B4: +32\n", "8906A34 89069B8"},
      {"a newer hand-over of the same entry replaces the older", [] {
         psp_check_sp_at_tail_jump(OPENER, TARGET, E, S);
         psp_check_sp_at_tail_jump(OTHER, TARGET, S + 16, S);
         psp_check_sp_at_return(TARGET, S, S + 16);
         psp_check_sp_at_return(TARGET, S, E);
       }, "sp UNBALANCED in 0x089069B4: +32\n", "89069B4"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_trace_reset();
    testing::internal::CaptureStderr();
    c.run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.out);
    sp_stat_entry handed[4];
    std::string sites;
    for (std::size_t i = 0, n = sp_stats_top(sp_table::handed_on, handed, 4); i < n; ++i) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%s%X", i == 0 ? "" : " ", handed[i].site);
      sites += hex;
    }
    EXPECT_EQ(sites, c.handed);
  }
  psp_trace_reset();
  EXPECT_EQ(g_run_ons_open, 0u);
}

TEST(StackChecks, MessagesAreBoundedAndOffencesNoted) {
  psp_trace_reset();
  testing::internal::CaptureStderr();
  psp_check_sp_at_return(0x08900000, 0x09FFF000, 0x09FFEFF0);
  psp_check_sp_at_return(0x08900000, 0x09FFF000, 0x09FFF010);
  psp_check_sp_at_tail_jump(0x08900100, 0x08900500, 0x09FFF000, 0x09FFEF00);  // a frame handed on: no offence
  psp_check_sp_at_tail_jump(0x08900100, 0x08900500, 0x09FFF000, 0x09FFF020);
  psp_check_sp_after_call(0x08900200, 0x09FFF000, 0x09FFF008);
  psp_check_sp_at_return(0x08900300, 0x09FFF000, 0x09FFF000);  // balanced: nothing
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out,
            "sp UNBALANCED in 0x08900000: -16   <-- leak\n"
            "sp UNBALANCED in 0x08900000: +16\n"
            "sp HANDED OVER HIGH in 0x08900100: +32   <-- released a frame it never took\n"
            "sp NOT RESTORED by callee 0x08900200: +8\n");

  // The shared counter has printed 3 lines; 21 more print, then silence, but all are noted.
  testing::internal::CaptureStderr();
  for (u32 i = 0; i < 30; ++i) psp_check_sp_at_return(0x08A00000, 0x09FFF000, 0x09FFF000 + 4 * (i + 1));
  const std::string more = testing::internal::GetCapturedStderr();
  std::size_t lines = 0;
  for (char c : more) lines += c == '\n';
  EXPECT_EQ(lines, 21u);  // 24 - 3

  sp_stat_entry top[4];
  ASSERT_EQ(sp_stats_top(sp_table::at_return, top, 4), 4u);
  EXPECT_EQ(top[0].delta, 120);  // 4 * 30
  EXPECT_EQ(top[1].delta, 116);
  EXPECT_EQ(top[3].delta, 108);
  sp_stat_entry one[2];
  ASSERT_EQ(sp_stats_top(sp_table::after_call, one, 2), 1u);
  EXPECT_EQ(one[0].site, 0x08900200u);
  EXPECT_EQ(one[0].count, 1u);
}

TEST(StackChecks, FullTableReplacesOnlyTheSmallestOffence) {
  psp_trace_reset();
  testing::internal::CaptureStderr();
  for (u32 i = 0; i < 96; ++i) psp_check_sp_after_call(0x08B00000 + i * 4, 0x1000, 0x1000 + 8 + i);
  psp_check_sp_after_call(0x08C00000, 0x1000, 0x1000 + 4);    // smaller than all: dropped
  psp_check_sp_after_call(0x08C00004, 0x1000, 0x1000 + 500);  // replaces the +8 entry
  psp_check_sp_after_call(0x08B00004, 0x1000, 0x1000 + 9);    // same site and delta: counted
  testing::internal::GetCapturedStderr();
  sp_stat_entry all[96];
  ASSERT_EQ(sp_stats_top(sp_table::after_call, all, 200), 96u);
  EXPECT_EQ(all[0].site, 0x08C00004u);
  EXPECT_EQ(all[95].delta, 9);
  EXPECT_EQ(all[95].count, 2u);
}

TEST(Traps, PrintEightThenOnlyCount) {
  psp_trace_reset();
  testing::internal::CaptureStderr();
  for (u32 i = 0; i < 10; ++i) psp_syscall_trap(0x2000 + i);
  psp_unimplemented_instruction(0x08900000, nullptr);
  psp_unimplemented_instruction(0x08900004, "mfc0 $t0, $12");
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("tarrow: syscall 0x02007\n"), std::string::npos);
  EXPECT_EQ(out.find("tarrow: syscall 0x02008"), std::string::npos);
  EXPECT_NE(out.find("tarrow: unimplemented at 0x08900000: ?\n"), std::string::npos);
  EXPECT_NE(out.find("tarrow: unimplemented at 0x08900004: mfc0 $t0, $12\n"), std::string::npos);
}

}  // namespace
