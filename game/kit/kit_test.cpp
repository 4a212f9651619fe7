// The kit's protocols on the functions of kit_test_module.cpp, and the GuestTest fixture itself.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game/kit/test_hooks.h"
#include "game/kit/untranslatable.h"
#include "host/core/call_marks.h"
#include "host/core/hle/hle.h"
#include "kit_test_gen/eboot.h"
#include "kit_test_gen/imports.h"
#include "kit_test_gen/ovl_a.h"
#include "kit_test_gen/ovl_b.h"

namespace {

constexpr u32 MARKS = 0x08900000;
constexpr u32 NEIGHBOUR = 0x08804200;

u32 mark(int n) { return psp_load_u32(MARKS + 4 * static_cast<u32>(n)); }

class KitTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::ovl_a::kit_register_module);
  }
  const char* symbol_table() const override { return KIT_TEST_SYMBOLS_TSV; }
};

TEST_F(KitTest, DirectAndCrossModuleCallsRunAndReturn) {
  fake_fn(NEIGHBOUR, [] {});
  psp_set_call_budget(1000, nullptr);
  call(0x08804000);
  EXPECT_EQ(mark(0), 1u);     // after middle
  EXPECT_EQ(mark(1), 0xFAu);  // ovl_a's far, reached by dispatch
  EXPECT_EQ(mark(2), 1u);     // middle after the neighbour
  EXPECT_EQ(calls(NEIGHBOUR), 1u);
  // Counted transfers: the host's call, then far (across modules); middle and the neighbour's
  // placeholder are direct.
  EXPECT_EQ(psp_dispatch_count(), 2u);
  EXPECT_EQ(guest_regs.chain_head, nullptr);
}

TEST_F(KitTest, ReturnToCallersCallerUnwindsTheFunctionsBetween) {
  // The neighbour returns straight to caller's resume point: middle must not run its rest.
  allow_unbalanced_stack();  // middle's call site sees its callee come back with middle's frame gone
  fake_fn(NEIGHBOUR, [] {
    guest_regs.r[R_RA] = 0x08804018;
    guest_regs.r[R_SP] += 16;  // middle's frame goes with it
  });
  call(0x08804000);
  EXPECT_EQ(mark(2), 0u);  // middle's rest skipped
  EXPECT_EQ(mark(0), 1u);  // caller went on after its call of middle
  EXPECT_EQ(mark(1), 0xFAu);
  EXPECT_EQ(guest_regs.unwind_target, 0u);
}

TEST_F(KitTest, DispatchToAResumeAddressContinuesAfterTheCall) {
  // Entered at 0x08804018 with caller's frame open: only the steps after middle run.
  guest_regs.r[R_SP] = STACK_TOP - 16;
  psp_store_u32(STACK_TOP - 16 + 12, 0);
  psp_store_u32(STACK_TOP - 16 + 8, 0x5EED0010);
  guest_regs.r[R_RA] = 0;
  psp_call_guest(0x08804018);
  EXPECT_EQ(mark(0), 1u);
  EXPECT_EQ(mark(1), 0xFAu);
  EXPECT_EQ(mark(2), 0u);
  EXPECT_EQ(guest_regs.r[R_SP], STACK_TOP);
  EXPECT_EQ(calls(NEIGHBOUR), 0u);
}

TEST_F(KitTest, AFakeReachedThroughAReturnNoFrameExpectsFailsTheRun) {
  // The neighbour returns to 0x08804800, which no frame expects: the return becomes a jump
  // there (the runtime's own tests cover what follows), and a fake reached that way names both
  // its ra and the one its call site set.
  fake_fn(NEIGHBOUR, [] { guest_regs.r[R_RA] = 0x08804800; });
  fake_fn(0x08804800, [] { guest_regs.r[R_RA] = 0x08804118; });
  EXPECT_NONFATAL_FAILURE(call(0x08804000), "fake 0x8804800 reached with ra 0x8804800, where its call site set ra 0x8804118");
  EXPECT_EQ(calls(0x08804800), 1u);
  EXPECT_EQ(mark(2), 0u);  // the run ends there
}

TEST_F(KitTest, JumpTableCasesAndSharedTail) {
  psp_store_u32(0x08900100, 0x08804420);
  psp_store_u32(0x08900104, 0x08804430);
  struct Case {
    u32 a0;
    u32 v0;
  };
  const Case CASES[] = {{0, 110}, {1, 120}, {2, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a0);
    guest_regs.r[R_A0] = c.a0;
    call(0x08804400);
    EXPECT_EQ(guest_regs.r[R_V0], c.v0);
  }
}

TEST_F(KitTest, ImportsThroughStubAndWithoutOne) {
  fake_hle(0xDEAD1001, [] { guest_regs.r[R_V0] = 5; });
  fake_hle(0xDEAD1002, [] { guest_regs.r[R_V0] = 7; });
  call(0x08804500);
  EXPECT_EQ(guest_regs.r[R_V0], 12u);
  EXPECT_EQ(hle_calls(0xDEAD1001), 1u);
  EXPECT_EQ(hle_calls(0xDEAD1002), 1u);
  // The stub is a registered guest function of its own.
  EXPECT_NE(psp_lookup(0x08805000), nullptr);
}

// Each call without a site (of a function, to a computed target, of an import) leaves a row of
// its body and number in the program, by which a report names the call its mark stands for.
TEST(KitCallMarks, EachCallWithoutASiteLeavesARowOfItsBody) {
#if defined(__ELF__)
  const std::span<const call_mark_row> rows = call_mark_rows();
  struct Row {
    u32 function, number;
  } const EXPECTED[] = {{0x08804600, 1}, {0x08804f00, 1}, {0x08804f00, 2}, {0x08804f00, 3}};
  for (const Row& r : EXPECTED) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const call_mark_row& m) { return m.function == r.function && m.number == r.number; }))
        << "no row of call " << r.number << " of 0x" << std::hex << r.function;
  }
#else
  GTEST_SKIP() << "this program format keeps no call mark rows";
#endif
}

TEST_F(KitTest, CallWithoutSiteAndTailCall) {
  guest_regs.r[R_A0] = 41;
  call(0x08804600);
  EXPECT_EQ(guest_regs.r[R_V0], 42u);
  guest_regs.r[R_A0] = 41;
  call(0x08804700);
  EXPECT_EQ(guest_regs.r[R_V0], 43u);
  // A tail call into another module goes by dispatch.
  psp_set_call_budget(1000, nullptr);
  call(0x08804900);
  EXPECT_EQ(guest_regs.r[R_V0], 0xFAu);
  EXPECT_EQ(psp_dispatch_count(), 2u);  // the host's call and the jump
}

TEST_F(KitTest, InnerEntryNeverReplacesAPrimary) {
  // ovl_b's inner entry 0x09a5f200 shares its address with ovl_a's function far.
  const guest_fn far = psp_lookup(0x09a5f200);
  ASSERT_NE(far, nullptr);
  register_module(game::ovl_b::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09a5f200), far);
  // Cleared (as an overlay switch does), the inner entry fills it.
  psp_unregister_range(0x09a5f200, 0x09a5f204);
  register_module(game::ovl_b::kit_register_module);
  EXPECT_NE(psp_lookup(0x09a5f200), nullptr);
  EXPECT_NE(psp_lookup(0x09a5f200), far);
}

TEST_F(KitTest, UntranslatedFunctionReportsLikeADispatchMiss) {
  // No fake for the neighbour: its placeholder reports and the fixture fails the run.
  EXPECT_NONFATAL_FAILURE(call(0x08804000), "0x8804200");
  EXPECT_EQ(mark(2), 0u);
  const u64 before = kit::placeholder_count_reached();
  EXPECT_NONFATAL_FAILURE(call(0x09a5f300), "0x9a5f300");
  EXPECT_EQ(kit::placeholder_count_reached(), before + 1);
}

// What the function-entry ring holds after a run, oldest first.
std::vector<u32> ring_entries() {
  std::vector<u32> out;
  for (u64 i = 0; i < g_function_entry_count; ++i) out.push_back(g_function_ring[i & (FUNCTION_RING_SIZE - 1)]);
  return out;
}

TEST_F(KitTest, EntryRingNotesEachFunctionEnteredOnceInOrder) {
  // Each function once per entry, by its own address whatever entry it was entered at, however
  // it was entered: by the host, a direct call, dispatch, a jump table, a tail call or an import
  // stub. Fakes and a call through no stub enter no translated function.
  fake_fn(NEIGHBOUR, [] {});
  fake_hle(0xDEAD1001, [] { guest_regs.r[R_V0] = 5; });
  fake_hle(0xDEAD1002, [] { guest_regs.r[R_V0] = 7; });
  psp_store_u32(0x08900100, 0x08804420);
  struct Case {
    u32 start;
    u32 a0;
    std::vector<u32> entries;
  };
  const Case CASES[] = {
      {0x08804000, 0, {0x08804000, 0x08804100, 0x09a5f200}},  // caller, middle (neighbour faked), far
      {0x08804400, 0, {0x08804400, 0x08804400, 0x08804400}},  // switcher, its case 0x08804420, its tail
      {0x08804500, 0, {0x08804500, 0x08805000}},              // calls_import, sceKnown's stub
      {0x08804600, 0, {0x08804600, 0x08804300}},              // noaddr_caller, leaf
      {0x08804700, 0, {0x08804700, 0x08804300}},              // tail_caller, leaf
      {0x08804900, 0, {0x08804900, 0x09a5f200}},              // tail_far, far by dispatch
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.start);
    psp_trace_reset();
    guest_regs.r[R_A0] = c.a0;
    call(c.start);
    EXPECT_EQ(ring_entries(), c.entries);
  }
  // Entered at the resume point after its first call: caller once, then far.
  psp_trace_reset();
  guest_regs.r[R_SP] = STACK_TOP - 16;
  psp_store_u32(STACK_TOP - 16 + 12, 0);
  psp_store_u32(STACK_TOP - 16 + 8, 0x5EED0010);
  guest_regs.r[R_RA] = 0;
  psp_call_guest(0x08804018);
  EXPECT_EQ(ring_entries(), (std::vector<u32>{0x08804000, 0x09a5f200}));
}

TEST_F(KitTest, PointerFormsCallTheBodyAndNoteItsEntry) {
  psp_trace_reset();
  guest_regs.r[R_A0] = 41;
  EXPECT_FALSE(kit::call_direct(0x08804618, 0x08804300, &game::eboot::leaf::body));
  EXPECT_EQ(guest_regs.r[R_V0], 42u);
  EXPECT_EQ(guest_regs.chain_head, nullptr);
  guest_regs.r[R_A0] = 1;
  kit::tail_direct(0x08804700, 0, 0x08804300, &game::eboot::leaf::body);
  EXPECT_EQ(guest_regs.r[R_V0], 2u);
  EXPECT_EQ(ring_entries(), (std::vector<u32>{0x08804300, 0x08804300}));
}

TEST_F(KitTest, UntranslatedFunctionIsNoEntryOfTheRing) {
  // Like a dispatch miss, the placeholder's function was never entered: the newest entry is
  // its caller, by a direct call and by dispatch alike.
  psp_trace_reset();
  EXPECT_NONFATAL_FAILURE(call(0x08804000), "last function 0x8804100");
  EXPECT_EQ(ring_entries(), (std::vector<u32>{0x08804000, 0x08804100}));
  psp_trace_reset();
  EXPECT_NONFATAL_FAILURE(call(0x09a5f300), "0x9a5f300");
  EXPECT_EQ(ring_entries(), std::vector<u32>{});
}

TEST_F(KitTest, AnUntranslatedFunctionReachedIsNamedForTheFirstEightOnly) {
  // Each reach is a miss at the function's address; its line names the function, in whichever
  // module it lies, until eight lines have been printed.
  struct Case {
    u32 at;
    const char* miss;
    const char* message;
  };
  const Case CASES[] = {
      {NEIGHBOUR, "reached 0x8804200", "skql: nothing recompiled at 0x08804200: neighbour is not translated yet\n"},
      {0x09a5f300, "reached 0x9a5f300", "skql: nothing recompiled at 0x09A5F300: far_neighbour is not translated yet\n"},
  };
  kit::reset_fault_messages();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.at);
    testing::internal::CaptureStderr();
    EXPECT_NONFATAL_FAILURE(call(c.at), c.miss);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
  }
  testing::internal::CaptureStderr();
  for (int n = 0; n < 7; ++n) EXPECT_NONFATAL_FAILURE(call(NEIGHBOUR), "reached 0x8804200");  // lines 3 to 9
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 6) << err;  // 8 - 2
  kit::reset_fault_messages();
}

TEST_F(KitTest, ABodyEnteredWhereItHasNoEntryIsAMissThere) {
  // caller's entries are 0x08804000 and its two resume points; 0x08804004 is none of them.
  kit::reset_fault_messages();
  testing::internal::CaptureStderr();
  // Entered from a fake, inside a guest call: the miss ends that call.
  fake_fn(NEIGHBOUR, [] { kit::call_direct(0x08804210, 0x08804004, &game::eboot::caller::body); });
  EXPECT_NONFATAL_FAILURE(call(NEIGHBOUR), "reached 0x8804004");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "skql: psp_func_08804000 entered at 0x08804004, where its body has no entry\n");
  EXPECT_EQ(mark(0), 0u);  // nothing of the body ran
  // Eight lines in all, then only the misses.
  testing::internal::CaptureStderr();
  for (int n = 0; n < 8; ++n) EXPECT_NONFATAL_FAILURE(call(NEIGHBOUR), "reached 0x8804004");  // entries 2 to 9
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 7) << err;  // 8 - 1
  kit::reset_fault_messages();
}

TEST_F(KitTest, ABodyThatRunsOffItsEndIsNamedForTheFirstEightAndSurvived) {
  kit::reset_fault_messages();
  guest_regs.r[R_A0] = 1;  // the path with its return: nothing to say
  testing::internal::CaptureStderr();
  call(0x08804e00);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  for (int n = 0; n < 9; ++n) {
    guest_regs.r[R_A0] = 0;
    call(0x08804e00);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string line = "skql: psp_func_08804E00 ran off the end of its body without a return or jump\n";
  std::string eight;
  for (int n = 0; n < 8; ++n) eight += line;
  EXPECT_EQ(err, eight);
  EXPECT_EQ(mark(3), 9u);  // each run went on to its end
  kit::reset_fault_messages();
}

TEST_F(KitTest, AnInnerEntryWithNoFunctionBelowItIsAMissThere) {
  // ovl_a's table places 0x09a5f1f0 before its first function: no body answers it.
  kit::reset_fault_messages();
  testing::internal::CaptureStderr();
  EXPECT_NONFATAL_FAILURE(call(0x09a5f1f0), "reached 0x9a5f1f0");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "skql: 0x09A5F1F0 is an inner entry with no function below it in the symbol table\n");
  // It shares the no-entry lines' bound: eight in all, then only the misses.
  testing::internal::CaptureStderr();
  for (int n = 0; n < 8; ++n) EXPECT_NONFATAL_FAILURE(call(0x09a5f1f0), "reached 0x9a5f1f0");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 7) << err;  // 8 - 1
  kit::reset_fault_messages();
}

TEST_F(KitTest, UntranslatableFunctionStopsTheRunNamingItselfAndWhy) {
  // Entered at its own address and at its inner entry: each ends the run like a miss at the
  // address entered, and says which function it is and why it has no body.
  struct Case {
    u32 at;
    const char* miss;
    const char* message;
  };
  const Case CASES[] = {
      {0x08804b00, "reached 0x8804b00",
       "skql: unknown_fn at 0x08804B00: cannot be translated: nothing describes what it does\n"},
      {0x08804b18, "reached 0x8804b18",
       "skql: unknown_fn at 0x08804B00 (entered at 0x08804B18): cannot be translated: nothing describes what it "
       "does\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.at);
    const u64 before = kit::placeholder_count_reached();
    psp_trace_reset();
    testing::internal::CaptureStderr();
    EXPECT_NONFATAL_FAILURE(call(c.at), c.miss);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(kit::placeholder_count_reached(), before + 1);
    EXPECT_EQ(ring_entries(), std::vector<u32>{});  // like a miss, no function was entered
  }
}

TEST_F(KitTest, UntranslatableFunctionIsAnsweredByItsFake) {
  // Callers' tests fake it as they fake any neighbour.
  fake_fn(0x08804b00, [] { guest_regs.r[R_V0] = 9; });
  const u64 before = kit::placeholder_count_reached();
  call(0x08804b00);
  EXPECT_EQ(guest_regs.r[R_V0], 9u);
  EXPECT_EQ(calls(0x08804b00), 1u);
  EXPECT_EQ(kit::placeholder_count_reached(), before);
}

TEST_F(KitTest, APartNotGivenIsSaidOncePerFunctionAndKeyAndCountedAlways) {
  // Calls as a body makes them: the same list on every pass, and another key of the same body.
  struct Call {
    u32 function, key;
    const char* said;  // "" when nothing more is printed
  };
  const Call CALLS[] = {
      {0x08804b00, 7, "skql: unknown_fn (0x08804B00): the list of 7 is not given; left out\n"},
      {0x08804b00, 7, ""},
      {0x08804b00, 8, "skql: unknown_fn (0x08804B00): the list of 8 is not given; left out\n"},
      {0x08804c00, 7, "skql: unknown_fn (0x08804C00): the list of 7 is not given; left out\n"},
      {0x08804b00, 8, ""},
  };
  const u64 stops_before = kit::placeholder_count_reached();
  u64 count = 0;
  for (const Call& c : CALLS) {
    SCOPED_TRACE(c.key);
    testing::internal::CaptureStderr();
    const std::string what = "the list of " + std::to_string(c.key) + " is not given";
    kit::not_given(c.function, c.key, "unknown_fn", what.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(kit::not_given_count(), ++count);
  }
  // Past the table's size a new key is only counted: the output stays bounded however many
  // lists a run leaves out.
  testing::internal::CaptureStderr();
  for (u32 k = 0; k < kit::NOT_GIVEN_KEYS + 10; ++k) kit::not_given(0x08804d00, k, "unknown_fn", "a list");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(static_cast<u32>(std::count(err.begin(), err.end(), '\n')), kit::NOT_GIVEN_KEYS - 3);
  EXPECT_EQ(kit::not_given_count(), count + kit::NOT_GIVEN_KEYS + 10);
  EXPECT_EQ(kit::placeholder_count_reached(), stops_before);  // nothing stopped the run
}

// A request into unmapped memory names its requester as the reports name a return address: a
// call without a site by the call its mark stands for (the rows of the body that makes it, else
// the nearest body below), a call from a site by its return address.
TEST_F(KitTest, AnUnmappedRequestNamesItsRequestingCall) {
  struct Case {
    u32 requester;
    const char* named;
  };
  const Case CASES[] = {
      {0x08804F00 + 4 * 2 + 1, "call 2 of 0x08804F00"},  // a row of the body's own
      {0x08804600 + 4 * 1 + 1, "call 1 of 0x08804600"},
      {0x08804F00 + 4 * 9 + 1, "call 9 of 0x08804F00"},  // no row: the body below
      {0x0C0FFEE8, "0x0C0FFEE8"},
      // 2^18 calls back from it hold no body
      {0x09F00001, "the mark 0x09F00001 of a call without a site"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.named);
    kit::reset_fault_messages();
    testing::internal::CaptureStderr();
    kit::unmapped_destination("loader_request_read", c.requester, 0, 0x100, "member", 5544);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("skql: loader_request_read from ") + c.named +
                  ": member 5544 (256 bytes) into 0x00000000, which is not mapped\n");
  }
  kit::reset_fault_messages();
}

// One layout opens and closes the frame; the arguments of a call are read before any is set.
TEST_F(KitTest, FrameLayoutSavesAtItsSlotsAndCallsTakeTheirArguments) {
  constexpr u32 FRAMED_WITH = 0x08804d00;
  struct Seen {
    u32 a0, a1, a2, ra_slot, s0_slot, s1_slot;
    f32 f20_slot, f31_slot, f20, f31;
    u32 a3;
  };
  std::vector<Seen> seen;
  fake_fn(NEIGHBOUR, [&seen] {
    const u32 sp = guest_regs.r[R_SP];
    seen.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], psp_load_u32(sp + 28),
                    psp_load_u32(sp + 24), psp_load_u32(sp + 0), psp_load_float(sp + 4), psp_load_float(sp + 8),
                    guest_regs.f[20], guest_regs.f[31], guest_regs.r[R_A3]});
    guest_regs.r[R_V0] = 0x600 + static_cast<u32>(seen.size());
  }, {regs(R_V0)});
  const u32 s0 = guest_regs.r[R_S0];
  const u32 s1 = guest_regs.r[R_S1];
  guest_regs.f[20] = 1.5f;
  guest_regs.f[31] = 7.0f;
  guest_regs.r[R_A0] = 0x11;
  guest_regs.r[R_A1] = 0x22;
  guest_regs.r[R_A2] = NEIGHBOUR;
  guest_regs.r[R_A3] = 0x33;
  call(FRAMED_WITH);  // the fixture checks ra, s0, s1, f20, f31 and sp came back
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].a0, 0x22u);  // a0 = the old a1
  EXPECT_EQ(seen[0].a1, 0x11u);  // a1 = the old a0, not the a0 just set
  EXPECT_EQ(seen[0].a2, 7u);
  EXPECT_EQ(seen[0].a3, 0x33u);  // a register past the arguments given is left as it was
  EXPECT_EQ(seen[1].a0, 0x11u);  // the target was read from a0 before a0 was set
  for (const Seen& c : seen) {
    EXPECT_EQ(c.ra_slot, RETURN_POINT);
    EXPECT_EQ(c.s0_slot, s0);
    EXPECT_EQ(c.s1_slot, s1);
    EXPECT_EQ(c.f20_slot, 1.5f);  // the caller's floats are kept in the frame ...
    EXPECT_EQ(c.f31_slot, 7.0f);
    EXPECT_EQ(c.f20, 0.25f);  // ... while the body's own are live
    EXPECT_EQ(c.f31, -3.0f);
  }
  EXPECT_EQ(guest_regs.f[20], 1.5f);
  EXPECT_EQ(guest_regs.f[31], 7.0f);
  EXPECT_EQ(guest_regs.r[R_V0], 0x602u);
}

// The words past the eight register arguments go to the stack's first words; every value, the
// stacked ones too, is read before anything is set, and each call form without a site takes them.
TEST_F(KitTest, StackedArgumentsGoToTheStacksFirstWordsForEveryCallForm) {
  struct Seen {
    u32 regs[8], stack0, stack4;
  };
  std::vector<Seen> seen;
  const auto look = [&seen] {
    Seen s{};
    for (int i = 0; i < 8; ++i) s.regs[i] = guest_regs.r[kit::ARGUMENT_REGISTERS[i]];
    s.stack0 = psp_load_u32(guest_regs.r[R_SP]);
    s.stack4 = psp_load_u32(guest_regs.r[R_SP] + 4);
    seen.push_back(s);
  };
  fake_fn(NEIGHBOUR, look);
  fake_hle(0xDEAD1001, [&look] {
    look();
    guest_regs.r[R_V0] = 0x77;
  }, {regs(R_V0)});
  guest_regs.r[R_A0] = 0xA0A0;
  call(0x08804f00);  // the fixture checks ra and sp came back
  ASSERT_EQ(seen.size(), 3u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(seen[0].regs[i], i + 1) << "argument register " << i;
  EXPECT_EQ(seen[0].stack0, 0xA0A0u);  // the a0 before the call's a0 was set
  EXPECT_EQ(seen[0].stack4, 10u);
  EXPECT_EQ(seen[1].regs[0], 0x21u);
  EXPECT_EQ(seen[1].regs[7], 0x22u);
  EXPECT_EQ(seen[1].stack0, 11u);
  EXPECT_EQ(seen[1].stack4, 10u);  // a later call stores only its own words
  EXPECT_EQ(seen[2].regs[0], 12u);
  EXPECT_EQ(seen[2].regs[7], 13u);
  EXPECT_EQ(seen[2].stack0, 14u);
  EXPECT_EQ(guest_regs.r[R_V0], 0x77u);
}

// A split close's parts restore from the slots the body's open saved: ra at one point, the rest and
// sp at a later one.
TEST_F(KitTest, SplitCloseWithoutALayoutRestoresWhatTheOpenSaved) {
  u32 ra_slot = 0, s0_slot = 0;
  fake_fn(NEIGHBOUR, [&] {
    ra_slot = psp_load_u32(guest_regs.r[R_SP] + 12);
    s0_slot = psp_load_u32(guest_regs.r[R_SP] + 8);
    guest_regs.r[R_V0] = 0x100;
  }, {regs(R_V0)});
  const u32 s0 = guest_regs.r[R_S0];
  guest_regs.r[R_A0] = 0x23;
  call(0x08804f80);  // the fixture checks ra, s0 and sp came back
  EXPECT_EQ(ra_slot, RETURN_POINT);
  EXPECT_EQ(s0_slot, s0);
  EXPECT_EQ(guest_regs.r[R_V0], 0x123u);
}

// The one line writer of the call-line fixtures: the registers named, in their order, each word in
// the form asked for.
class KitLinesTest : public CallLinesOf<KitTest> {
 protected:
  static std::string written(std::vector<int> args, word_form form, const guest_call& c) {
    return args_line(std::move(args), form)(c);
  }
};

TEST_F(KitLinesTest, OneWriterShowsEachWordSignedUnsignedOrNamed) {
  guest_call c;
  c.name = "sound";
  for (u32 i = 0; i < 8; ++i) c.a[i] = 0x100 + i;
  c.a[1] = 0xFFFFFFFEu;
  const struct {
    std::vector<int> args;
    word_form form;
    std::string line;
  } cases[] = {
      {{R_A1, R_T3, R_A0}, word_form::signed_number, "sound -2 263 256"},
      {{R_A1, R_T3, R_A0}, word_form::unsigned_number, "sound 4294967294 263 256"},
      {{R_A1, R_T0}, word_form::named_register, "sound a1=4294967294 t0=260"},
      {{}, word_form::signed_number, "sound"},
  };
  for (const auto& k : cases) EXPECT_EQ(written(k.args, k.form, c), k.line);
  EXPECT_NONFATAL_FAILURE(written({R_V0}, word_form::signed_number, c), "is no argument");
}

// The fakes' lines read the call log in order, each as its own writer says.
TEST_F(KitLinesTest, LoggedFakesReadTheirCallsAsTheirLines) {
  logged_args(NEIGHBOUR, "neighbour", {R_A0, R_T3});
  logged_hle_line(0xDEAD1001, "sceKnown", args_line({R_A0}, word_form::named_register), [] { guest_regs.r[R_V0] = 1; },
                  {regs(R_V0)});
  guest_regs.r[R_A0] = 0;
  call(0x08804f00);
  EXPECT_EQ(lines(), (Lines{"neighbour 1 8", "neighbour 33 34", "sceKnown a0=12"}));
}

// The fixture itself: poisoning, the callee-saved check and unfaked calls.

TEST_F(KitTest, FakesPoisonCallerSavedRegistersUnlessKept) {
  fake_fn(NEIGHBOUR, [] { guest_regs.r[R_A1] = 480; });
  guest_regs.r[R_A0] = 3;
  psp_call_guest(NEIGHBOUR);
  EXPECT_EQ(guest_regs.r[R_A1], POISON + R_A1);
  EXPECT_EQ(guest_regs.r[R_A0], POISON + R_A0);
  EXPECT_EQ(guest_regs.hi, POISON + 0x20);
  fake_fn(NEIGHBOUR, [] { guest_regs.r[R_A1] = 480; }, {regs(R_V0, R_A1)});
  psp_call_guest(NEIGHBOUR);
  EXPECT_EQ(guest_regs.r[R_A1], 480u);
  EXPECT_EQ(guest_regs.r[R_T9], POISON + R_T9);
  EXPECT_EQ(guest_regs.r[R_S0], 0x5EED0000u + R_S0);
}

TEST_F(KitTest, LoggingFakeRecordsEachCallAsItCameBeforeItsBody) {
  std::vector<size_t> logged_when_body_ran;
  fake_logged(NEIGHBOUR, "neighbour", [&] { logged_when_body_ran.push_back(call_log.size()); });
  for (int i = 0; i < 8; ++i) reg(R_A0 + i) = 0x100u + static_cast<u32>(i);
  guest_regs.f[12] = 1.5f;
  guest_regs.f[15] = -2.0f;
  call(NEIGHBOUR);
  reg(R_A0) = 7;
  call(NEIGHBOUR);
  ASSERT_EQ(call_log.size(), 2u);
  EXPECT_EQ(call_log[0].fn, NEIGHBOUR);
  EXPECT_EQ(call_log[0].name, "neighbour");
  EXPECT_EQ(call_log[0].ra, RETURN_POINT);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(call_log[0].arg(i), 0x100u + static_cast<u32>(i)) << "argument " << i;
  EXPECT_EQ(call_log[0].f[0], 1.5f);
  EXPECT_EQ(call_log[0].f[3], -2.0f);
  // The second call sees what the first left: a0 set again, a1 poisoned by the fake.
  EXPECT_EQ(call_log[1].arg(0), 7u);
  EXPECT_EQ(call_log[1].arg(1), POISON + R_A1);
  EXPECT_EQ(logged_when_body_ran, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(logged_fns(), (std::vector<u32>{NEIGHBOUR, NEIGHBOUR}));
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"neighbour", "neighbour"}));
  EXPECT_EQ(calls(NEIGHBOUR), 2u);
}

TEST_F(KitTest, FirmwareLoggingFakeSharesTheOneLogInCallOrder) {
  fake_hle_logged(0xDEAD1001, "sceKnown", [] { guest_regs.r[R_V0] = 5; });
  fake_hle_logged(0xDEAD1002, "sceUnknown", [] { guest_regs.r[R_V0] = 7; });
  reg(R_A0) = 0x44;
  call(0x08804500);
  EXPECT_EQ(guest_regs.r[R_V0], 12u);
  ASSERT_EQ(call_log.size(), 2u);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{0xDEAD1001, 0xDEAD1002}));
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"sceKnown", "sceUnknown"}));
  EXPECT_TRUE(call_log[0].firmware);
  EXPECT_TRUE(call_log[1].firmware);
  EXPECT_EQ(call_log[0].arg(0), 0x44u);
  EXPECT_EQ(call_log[0].ra, 0x08804518u);
  EXPECT_EQ(call_log[1].ra, 0x08804528u);
  // A guest fake reached from the firmware's body lands between, in the order the calls came.
  fake_logged(NEIGHBOUR, "neighbour");
  fake_hle_logged(0xDEAD1001, "sceKnown", [] { psp_call_guest(NEIGHBOUR); });
  call_log.clear();
  call(0x08804500);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"sceKnown", "neighbour", "sceUnknown"}));
  EXPECT_FALSE(call_log[1].firmware);
}

TEST_F(KitTest, LoggingFakeGivesTheReturnAddressOfAGuestCaller) {
  fake_logged(NEIGHBOUR, "neighbour");
  psp_set_call_budget(1000, nullptr);
  call(0x08804000);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].ra, 0x08804118u);  // the middle's call at 0x08804110 and its delay slot
  EXPECT_EQ(mark(2), 1u);  // the caller went on after the logged call
}

TEST_F(KitTest, CallReportsAClobberedCalleeSavedRegister) {
  fake_fn(NEIGHBOUR, [] { guest_regs.r[R_S3] = 1; });
  EXPECT_NONFATAL_FAILURE(call(NEIGHBOUR), "callee-saved register s3");
  fake_fn(NEIGHBOUR, [] { guest_regs.f[25] = -1.0f; });
  EXPECT_NONFATAL_FAILURE(call(NEIGHBOUR), "callee-saved register f25");
}

// The frame checks: a body entered as the game enters it, with one seeded fault each.
TEST_F(KitTest, CallChecksTheFrameABodyGivesBack) {
  constexpr u32 FRAMED = 0x08804a00;
  constexpr u32 FAULT = MARKS + 0x40;
  fake_fn(NEIGHBOUR, [] {});
  call(FRAMED);  // no fault
  EXPECT_EQ(calls(NEIGHBOUR), 1u);
  allow_unbalanced_stack();  // the frame closed short
  struct Case {
    u32 fault;
    const char* report;
  };
  const Case CASES[] = {
      {1, "0x8804a00 returned to 0x5eed0010, where its caller expects 0xc0ffee8"},  // s0's seed
      {2, "callee-saved register sp not restored by 0x8804a00"},
      {3, "callee-saved register s0 not restored by 0x8804a00"},
      {4, "callee-saved register f20 not restored by 0x8804a00"},
      {5, "0x8804a00 returned to 0x8804a18, where its caller expects 0xc0ffee8"},  // its own resume
      {6, "fake 0x8804200 reached with ra 0x5eed0010, where its call site set ra 0xc0ffee8"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fault);
    psp_store_u32(FAULT, c.fault);
    EXPECT_NONFATAL_FAILURE(call(FRAMED), c.report);
    guest_regs.r[R_SP] = STACK_TOP;
    guest_regs.r[R_S0] = 0x5EED0000 + R_S0;
    guest_regs.f[20] = 1020.0f;
  }
}

TEST_F(KitTest, CallEntersWithItsReturnPointAndADirtyStack) {
  // The body sees the fixture's return address and the pattern below sp; a fake sees its call
  // site's return address.
  u32 ra_seen = 0;
  fake_fn(NEIGHBOUR, [&ra_seen] { ra_seen = guest_regs.r[R_RA]; });
  call(0x08804a00);
  EXPECT_EQ(ra_seen, 0x08804a18u);
  EXPECT_EQ(guest_regs.r[R_RA], RETURN_POINT);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 4), RETURN_POINT);  // framed's save of ra
  EXPECT_EQ(psp_load_u32(STACK_TOP - 36), stack_pattern(STACK_TOP - 36));  // below its frame
  EXPECT_EQ(psp_load_u32(STACK_TOP - STACK_FILL), stack_pattern(STACK_TOP - STACK_FILL));
  EXPECT_EQ(psp_load_u32(STACK_TOP - STACK_FILL - 4), 0u);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0u);  // nothing above sp
}

TEST_F(KitTest, TheStackPatternDiffersFromWordToWordAndFromCalleeToCallee) {
  fake_fn(NEIGHBOUR, [] {});
  call(0x08804a00);
  std::vector<u32> framed_fill;
  for (u32 a = STACK_TOP - STACK_FILL; a < STACK_TOP - 32; a += 4) {
    const u32 w = psp_load_u32(a);
    EXPECT_EQ(w & 0xF0404001u, 0x50404001u) << std::hex << a;  // no guest region, odd, no zero byte
    framed_fill.push_back(w);
  }
  std::vector<u32> sorted = framed_fill;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two words of one fill are equal";
  // Another callee meets another pattern, and framed's saves are gone from its dead stack.
  u32 ra_slot = 0;
  fake_fn(NEIGHBOUR, [&ra_slot] { ra_slot = psp_load_u32(STACK_TOP - 4); });
  call(NEIGHBOUR);
  EXPECT_EQ(ra_slot, stack_pattern(STACK_TOP - 4));
  EXPECT_NE(ra_slot, RETURN_POINT);
  EXPECT_NE(psp_load_u32(STACK_TOP - 40), framed_fill[(STACK_FILL - 40) / 4]);
}

TEST_F(KitTest, WhatTheTestWritesBelowSpSurvivesTheCalls) {
  std::vector<u32> seen;
  fake_fn(NEIGHBOUR, [&seen] {
    seen.push_back(psp_load_u32(STACK_TOP - 0x100));
    seen.push_back(psp_load_u32(STACK_TOP - 0x200));
    seen.push_back(psp_load_u32(STACK_TOP - 4));
  });
  psp_store_u32(STACK_TOP - 0x100, 0);  // what zeroed memory held: still the test's
  psp_store_u8(STACK_TOP - 0x200 + 1, 0xAB);  // a byte keeps its word as it stands
  const u32 byte_word = psp_load_u32(STACK_TOP - 0x200);
  psp_store_u32(STACK_TOP - 4, 0x11223344);
  call(NEIGHBOUR);
  EXPECT_EQ(seen, (std::vector<u32>{0, byte_word, 0x11223344}));
  // A later call keeps them too, but for the word a run overwrote (framed's ra save).
  call(0x08804a00);
  seen.clear();
  call(NEIGHBOUR);
  EXPECT_EQ(seen, (std::vector<u32>{0, byte_word, stack_pattern(STACK_TOP - 4)}));
  // A preset of the very value a run left there changes nothing the fixture can see; a plain
  // store of it gives way to the fill, stack_store keeps it.
  call(0x08804a00);
  const u32 left = psp_load_u32(STACK_TOP - 4);
  psp_store_u32(STACK_TOP - 4, left);
  seen.clear();
  call(NEIGHBOUR);
  EXPECT_NE(seen[2], left);
  call(0x08804a00);
  stack_store(STACK_TOP - 4, left);
  seen.clear();
  call(NEIGHBOUR);
  EXPECT_EQ(seen[2], left);
}

TEST_F(KitTest, PatternFillGivesEachWordItsPattern) {
  constexpr u32 RECORD = 0x08900002;
  pattern_fill(RECORD, 10);
  EXPECT_EQ(psp_load_u16(RECORD - 2), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 2), record_pattern(RECORD + 2));
  EXPECT_EQ(psp_load_u16(RECORD), record_pattern(RECORD) >> 16);
  EXPECT_EQ(psp_load_u16(RECORD + 6), record_pattern(RECORD + 6) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(RECORD + 10), 0u);
  EXPECT_NE(record_pattern(RECORD + 2), record_pattern(RECORD + 6));
  EXPECT_EQ(record_pattern(RECORD + 2) & 0xF0404001u, 0x50404001u);
}

TEST_F(KitTest, ThreadStartEntersWithRaZeroAndTheStackAsItIs) {
  std::vector<u32> seen;
  fake_fn(NEIGHBOUR, [&seen] {
    seen.push_back(guest_regs.r[R_RA]);
    seen.push_back(psp_load_u32(guest_regs.r[R_SP] - 4));
  });
  psp_store_u32(STACK_TOP - 4, 0x12345678);
  call_as_thread_start(NEIGHBOUR);
  EXPECT_EQ(seen, (std::vector<u32>{0, 0x12345678}));
  // A thread's body that drops its ra save returns to the host all the same, as at run time;
  // its callee-saved registers are still checked.
  psp_store_u32(MARKS + 0x40, 5);
  call_as_thread_start(0x08804a00);
  EXPECT_EQ(calls(NEIGHBOUR), 2u);
  psp_store_u32(MARKS + 0x40, 3);
  EXPECT_NONFATAL_FAILURE(call_as_thread_start(0x08804a00), "callee-saved register s0 not restored");
}

TEST_F(KitTest, UnfakedFirmwareCallFailsTheTest) {
  fake_hle(0xDEAD1001, [] { guest_regs.r[R_V0] = 5; });
  EXPECT_NONFATAL_FAILURE(call(0x08804500), "firmware call(s) no fake answers");
}

// A test whose guest code reads or writes outside guest memory fails at its end, unless it said
// that it means to.
class BadAccessTest : public KitTest {
 protected:
  void TearDown() override {
    if (expect_failure_) {
      EXPECT_NONFATAL_FAILURE(KitTest::TearDown(), "the guest code made 2 bad guest access(es)");
    } else {
      KitTest::TearDown();
    }
  }
  bool expect_failure_ = false;
};

TEST_F(BadAccessTest, ABadAccessFailsTheTestAtItsEnd) {
  expect_failure_ = true;
  psp_store_u32(0x00000044, 1);
  EXPECT_EQ(psp_load_u32(0x00000044), 0u);
}

TEST_F(BadAccessTest, ATestThatMeansItsBadAccessesPasses) {
  allow_bad_accesses();
  EXPECT_EQ(psp_load_u8(0x00000044), 0u);
}

// A body that returns with its frame not given back, or a callee that comes back with sp moved,
// fails the test at its end, unless the test said that it means to.
class StackBalanceTest : public KitTest {
 protected:
  void TearDown() override {
    if (expected_ != nullptr) {
      EXPECT_NONFATAL_FAILURE(KitTest::TearDown(), expected_);
    } else {
      KitTest::TearDown();
    }
  }
  const char* expected_ = nullptr;
};

TEST_F(StackBalanceTest, AFrameLeftOpenFailsTheTestAtItsEnd) {
  expected_ = "0x8804a00 (eboot::framed) returned with sp -8 from where it was entered (0x9ff0000 -> 0x9fefff8), 1 time(s): a frame left open";
  fake_fn(NEIGHBOUR, [] {});
  psp_store_u32(MARKS + 0x40, 2);  // closes 24 of its 32 bytes
  EXPECT_NONFATAL_FAILURE(call(0x08804a00), "callee-saved register sp not restored");
}

TEST_F(StackBalanceTest, ACalleeThatMovesSpFailsTheTestAtItsEnd) {
  expected_ = "0x8804200 (eboot::neighbour) came back to its caller with sp -16";
  fake_fn(NEIGHBOUR, [] {  // opens a frame it never releases (its caller's ra word copied into it)
    const u32 sp = guest_regs.r[R_SP];
    psp_store_u32(sp - 4, psp_load_u32(sp + 12));
    guest_regs.r[R_SP] = sp - 16;
  });
  EXPECT_NONFATAL_FAILURE(call(0x08804100), "callee-saved register sp not restored");
}

// A case reached through the routine's own table runs in the routine's frame and answers for
// it: its return is held against the routine's entry.
TEST_F(StackBalanceTest, ACaseOfTheRoutinesOwnTableAnswersForTheFrame) {
  psp_store_u32(0x08900110, 0x08804c20);
  call(0x08804c00);
}

TEST_F(StackBalanceTest, ACaseOfTheRoutinesOwnTableThatReleasesTooLittleFailsTheTest) {
  expected_ = "0x8804c00 (eboot::framed_switcher) returned with sp -8 from where it was entered (0x9ff0000 -> 0x9fefff8)";
  psp_store_u32(0x08900110, 0x08804c20);
  psp_store_u32(MARKS + 0x40, 2);
  EXPECT_NONFATAL_FAILURE(call(0x08804c00), "callee-saved register sp not restored");
}

// A jump with the frame open into what the table holds as a function of its own runs that
// function inside the jumper's frame: the stack comes out even, but the table splits one routine,
// and the test fails naming the piece.
TEST_F(StackBalanceTest, APieceOfARoutineHeldAsAFunctionFailsTheTest) {
  expected_ = "0x8804c40 (eboot::framed_switcher_piece) was entered with 16 bytes of the frame of the routine that "
              "jumped to it still open (0x9ff0000 -> 0x9fefff0), 1 time(s): a piece of that routine held as a function of its own";
  psp_store_u32(0x08900110, 0x08804c40);
  call(0x08804c00);
}

TEST_F(StackBalanceTest, ATestThatMeansItsUnbalancedStackPasses) {
  allow_unbalanced_stack();
  fake_fn(NEIGHBOUR, [] {});
  psp_store_u32(MARKS + 0x40, 2);
  EXPECT_NONFATAL_FAILURE(call(0x08804a00), "callee-saved register sp not restored");
}

}  // namespace

namespace {

TEST(KitArithmetic, SignedGuestArithmeticWrapsModulo2To32) {
  struct Case {
    u32 a, b, sum, difference, product;
  };
  const Case cases[] = {
      {0x7FFFFFFFu, 0x0001FFFFu, 0x8001FFFEu, 0x7FFE0000u, 0x7FFE0001u},  // past the largest s32
      {0x80000000u, 0x00000001u, 0x80000001u, 0x7FFFFFFFu, 0x80000000u},  // below the smallest
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x00000000u, 0x00000001u},  // -1 and -1
      {0x00010000u, 0x00010000u, 0x00020000u, 0x00000000u, 0x00000000u},  // the product's high word drops
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::add(c.a, c.b), c.sum) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(kit::sub(c.a, c.b), c.difference) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(kit::mul(c.a, c.b), c.product) << std::hex << c.a << " " << c.b;
  }
  EXPECT_EQ(kit::neg(0x80000000u), 0x80000000u);
  EXPECT_EQ(kit::neg(1), 0xFFFFFFFFu);
  EXPECT_EQ(kit::as_signed(kit::add(0x7FFFFFFFu, 1)), -2147483647 - 1);
  constexpr s32 minus_two = -2;
  EXPECT_EQ(kit::as_signed(kit::add(minus_two, 5)), 3);  // s32 arguments convert modulo 2^32
}

TEST(KitArithmetic, HiLoProductsQuotientsAndTheConditionBit) {
  kit::mult(0xFFFFFFFEu, 3);  // -2 * 3
  EXPECT_EQ(guest_regs.lo, 0xFFFFFFFAu);
  EXPECT_EQ(guest_regs.hi, 0xFFFFFFFFu);
  kit::multu(0xFFFFFFFEu, 3);
  EXPECT_EQ(guest_regs.lo, 0xFFFFFFFAu);
  EXPECT_EQ(guest_regs.hi, 2u);
  kit::divu(7, 0);  // the hardware's answer for a zero divisor
  EXPECT_EQ(guest_regs.lo, 0xFFFFFFFFu);
  EXPECT_EQ(guest_regs.hi, 7u);
  kit::divu(7, 2);
  EXPECT_EQ(guest_regs.lo, 3u);
  EXPECT_EQ(guest_regs.hi, 1u);
  const u32 saved = guest_regs.fcr31;
  kit::fpu_compare(4, 1.0f, 2.0f);  // c.olt.s
  EXPECT_TRUE(kit::fpu_condition());
  kit::fpu_compare(4, 2.0f, 1.0f);
  EXPECT_FALSE(kit::fpu_condition());
  guest_regs.fcr31 = saved;
}

TEST(KitArithmetic, FloatDivisionGivesTheGuestsInfinityAndNaN) {
  EXPECT_EQ(kit::div_s(1.0f, 0.0f), std::numeric_limits<f32>::infinity());
  EXPECT_EQ(kit::div_s(-3.0f, 0.0f), -std::numeric_limits<f32>::infinity());
  EXPECT_TRUE(std::isnan(kit::div_s(0.0f, 0.0f)));
  EXPECT_EQ(kit::div_s(1.0f, 4.0f), 0.25f);
}

TEST(KitArithmetic, FloatToWordConversionsRoundByTheirModeAndGiveTheInvalidWord) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x;
    u32 trunc, round, floor, ceil;
  };
  const Case cases[] = {
      {2.5f, 2, 2, 2, 3},
      {3.5f, 3, 4, 3, 4},
      {-2.5f, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFDu, 0xFFFFFFFEu},
      {-3.5f, 0xFFFFFFFDu, 0xFFFFFFFCu, 0xFFFFFFFCu, 0xFFFFFFFDu},
      {2.75f, 2, 3, 2, 3},
      {-0.25f, 0, 0, 0xFFFFFFFFu, 0},
      {7.0f, 7, 7, 7, 7},
      {-2147483648.0f, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u},
      {2147483520.0f, 0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u},
      {2147483648.0f, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu},
      {-2147483904.0f, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu},
      {inf, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu},
      {-inf, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu},
      {nan, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu},
  };
  const u32 saved = guest_regs.fcr31;
  for (const Case& c : cases) {
    EXPECT_EQ(kit::trunc_w(c.x), c.trunc) << c.x;
    EXPECT_EQ(kit::round_w(c.x), c.round) << c.x;
    EXPECT_EQ(kit::floor_w(c.x), c.floor) << c.x;
    EXPECT_EQ(kit::ceil_w(c.x), c.ceil) << c.x;
    const u32 by_mode[4] = {c.round, c.trunc, c.ceil, c.floor};
    for (u32 mode = 0; mode < 4; ++mode) {
      guest_regs.fcr31 = (saved & ~3u) | mode;
      EXPECT_EQ(kit::cvt_w(c.x), by_mode[mode]) << c.x << " mode " << mode;
    }
  }
  guest_regs.fcr31 = saved;
}

}  // namespace
