// The effect-timeline cases 0x09d2aa04 to 0x09d2b01c: the behaviour call's vector in the
// handler's frame, the calls each case makes for frame steps that cross or miss its frames, the
// windows' bounds and the whole-word or low-byte reading of the reached tests, the flag, count,
// height and random gates; and entries at the resume points a branch reaches.
#include "game/em82/monster/em82_effect_cases_a_test_fixture.h"

#include <limits>

namespace {

using namespace em82_cases_a;

// Runs the guest effect cases against tables of scenes and compares the complete call log of each
// run with an expected string, so a missing, extra or reordered call fails the row, as does a
// changed logged argument. CASES go through run(), where the real handler jumps to the case;
// ENTRIES go through enter(), which starts in the middle of a case with chosen registers. Both
// load the row's scene first, which clears the log and resets the task manager pointer, so rows do
// not depend on each other. In the logs, x is a crossed test and r a reached test, each followed
// by its frame.
constexpr f32 NaN = std::numeric_limits<f32>::quiet_NaN();

struct CaseRuns {
  // run() writes this address into the motion case table, so the handler itself makes the jump.
  u32 address;
  std::vector<CaseRun> runs;
};

// Reached tests come in pairs that form half-open windows, and the end is asked about only once
// the start is reached: at 92 the log has r86 and r92, then only r146 and r196, as the later
// windows have not begun. A failed reached test returns 0x100 by default, which a low-byte reading
// takes as false. The 0x09D2AB80 rows set the junk to 0 because that case reads the whole word;
// its last row keeps 0x100 to prove it. Speed 1.5 turns frame 2 into 3, hence x3. Height 1005 over
// ground 5 meets the 1000 limit exactly and passes, while 1005.5 fails.
const CaseRuns CASES[] = {
    {0x09D2AA04, {{"every run", {}, "beh 48, end"}}},
    {0x09D2AA3C, {{"every run", {}, "beh 32, end"}}},
    {0x09D2AA74,
     {{"46 and 50 in one step", {.from = 45, .to = 50}, "x50, task 1, x46, task 33, end"},
      {"none", {.from = 0, .to = 1}, "x50, x46, end"}}},
    {0x09D2AADC,
     {{"148", {.from = 147, .to = 148}, "x148, task 15, x156, end"},
      {"156", {.from = 155, .to = 156}, "x148, x156, pt 0 0 1, end"}}},
    {0x09D2AB48,
     {{"60", {.from = 59, .to = 60}, "x60, task 28, end"},
      {"past 60", {.from = 60, .to = 61}, "x60, end"}}},
    {0x09D2AB80,
     {{"frame exactly 20, count 8", {.from = 19, .to = 20, .counter = 8, .reached_junk = 0}, "x2, r20, r50, pt 2 0 1, x102, r22, x62, end"},
      {"frame 50", {.from = 49, .to = 50, .counter = 8, .reached_junk = 0}, "x2, r20, r50, x102, r22, r38, x62, end"},
      {"frame 30, count 9", {.from = 29, .to = 30, .counter = 9, .reached_junk = 0}, "x2, r20, r50, x102, r22, r38, x62, end"},
      {"frame 30, count 12", {.from = 29, .to = 30, .counter = 12, .reached_junk = 0},
       "x2, r20, r50, pt 2 0 1, x102, r22, r38, pt 3 0 1, x62, end"},
      {"speed 1.5", {.from = 2, .to = 3, .speed = 1.5f, .reached_junk = 0}, "x3, task 29, r20, x102, r22, x62, end"},
      {"102", {.from = 100, .to = 102, .counter = 1, .reached_junk = 0}, "x2, r20, r50, x102, pt 2 0 1, r22, r38, x62, end"},
      {"62", {.from = 61, .to = 62, .reached_junk = 0}, "x2, r20, r50, x102, r22, r38, x62, pt 3 0 1, end"},
      {"whole results: 0x100 counts as reached", {.from = 0, .to = 0, .reached_junk = 0x100},
       "x2, r20, r50, x102, r22, r38, x62, end"}}},
    {0x09D2AD10,
     {{"30, count 4", {.from = 29, .to = 30, .counter = 4}, "rec 44 1, rec 73 1, x30, task 17, r6, r38, pt 26 0 1, end"},
      {"flag clear", {.from = 29, .to = 30, .flags = 0}, "rec 44 1, rec 73 1, x30, task 17, end"},
      {"frame 5", {.from = 4, .to = 5}, "rec 44 1, rec 73 1, x30, r6, end"},
      {"frame 38", {.from = 37, .to = 38}, "rec 44 1, rec 73 1, x30, r6, r38, end"},
      {"count 7", {.from = 9, .to = 10, .counter = 7}, "rec 44 1, rec 73 1, x30, r6, r38, end"}}},
    {0x09D2AE00,
     {{"30, count 4", {.from = 29, .to = 30, .counter = 4}, "rec 44 1, rec 73 1, x30, task 17, r6, r38, pt 26 1 1, end"},
      {"flag clear", {.from = 29, .to = 30, .flags = 0}, "rec 44 1, rec 73 1, x30, task 17, end"},
      {"frame 5", {.from = 4, .to = 5}, "rec 44 1, rec 73 1, x30, r6, end"},
      {"count 7", {.from = 9, .to = 10, .counter = 7}, "rec 44 1, rec 73 1, x30, r6, r38, end"}}},
    {0x09D2AEF0,
     {{"20 and 22 in one step", {.from = 19, .to = 22}, "x22, task 20, task 21, x20, pt 9 0 1, pt 14 0 1, end"},
      {"22 alone", {.from = 21, .to = 22, .height = 1000}, "x22, task 20, task 21, x20, x68, x114, end"},
      {"68, exactly 1000 above", {.from = 67, .to = 68, .height = 1005, .ground = 5}, "x22, x20, x68, pt 9 0 1, pt 14 0 1, end"},
      {"114, 1000.5 above", {.from = 113, .to = 114, .height = 1005.5f, .ground = 5}, "x22, x20, x68, x114, end"},
      {"a NaN ground", {.from = 19, .to = 20, .ground = NaN}, "x22, x20, end"}}},
    {0x09D2AFE4,
     {{"30", {.from = 29, .to = 30}, "x30, task 34, end"},
      {"none", {.from = 30, .to = 31}, "x30, end"}}},
    {0x09D2B01C,
     {{"exactly 86, odd draw", {.to = 86, .draw = 0x8001}, "r86, r92, rnd, pt 26 1 1, end"},
      {"exactly 92", {.to = 92}, "r86, r92, r146, r196, end"},
      {"150, even draw", {.to = 150, .draw = 0xFFFE}, "r86, r92, r146, r152, rnd, pt 26 0 1, end"},
      {"201", {.to = 201, .draw = 3}, "r86, r92, r146, r152, r196, r202, rnd, pt 26 1 1, end"},
      {"202", {.to = 202}, "r86, r92, r146, r152, r196, r202, end"},
      {"before the windows", {.to = 50}, "r86, r146, r196, end"},
      {"flag clear", {.to = 86, .flags = 0}, "end"}}},
};

TEST_F(Em82EffectCaseTest, CasesFromAa04CallWhatTheirFramesAndGatesSelect) {
  for (const CaseRuns& c : CASES) {
    for (const CaseRun& r : c.runs) {
      // All rows share one expectation, so the trace is what tells which case and scene failed.
      SCOPED_TRACE(hex(c.address) + " " + r.what);
      EXPECT_EQ(run(c.address, r.scene), r.calls);
    }
  }
}

// The behaviour call's vector overwrites what the frame held; the fourth word stays.
TEST_F(Em82EffectCaseTest, BehaviourVectorGoesIntoTheHandlerFrame) {
  for (const u32 address : {0x09D2AA04u, 0x09D2AA3Cu}) {
    SCOPED_TRACE(hex(address));
    // Replaces the fixture's fake, so the log line has no stack offset here. The vector is checked
    // inside the call because its frame is released once the handler returns.
    fake_fn(game::game_task::behaviour_call_by_state_phase::address, [this] {
      const u32 v = reg(R_A2);
      // Compared as bits, since a float comparison would also accept -0.0.
      EXPECT_EQ(psp_load_u32(v), 0u);
      EXPECT_EQ(psp_load_float(v + 4), 10.0f);
      EXPECT_EQ(psp_load_float(v + 8), 140.0f);
      EXPECT_EQ(psp_load_u32(v + 12), GuestTest::stack_pattern(v + 12));
      note("beh");
    });
    EXPECT_EQ(run(address, {}), "beh, end");
  }
}

// A branch's join, entered with the registers the code before it leaves.
struct Entry {
  u32 entry;
  const char* what;
  Scene scene;
  // Holds whatever the skipped instruction would have loaded: the bits of a frame or height bound,
  // the flag word, or a window's 0 or 1 result.
  u32 v0;
  // Matters only to an entry that tests f12 without loading it first, such as 0x09D2ABAC; the
  // other rows pass 0.
  f32 f12;
  const char* calls;
};

// Values are picked to differ from what the case would load itself, so a reload shows up in the
// log. Entry 0x09D2AAA8 gets 5.0 in v0 and must log x5, not x46; the flag rows clear the flags in
// memory but pass 0x20 in v0, so the effect appears only if v0 is used. Window entries come in
// neighbouring pairs, both given v0 = 1: 0x09D2ADBC must zero it and end, while 0x09D2ADC0 must
// keep it and spawn the effect.
const Entry ENTRIES[] = {
    {0x09D2AAA8, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, task 33, end"},
    {0x09D2AB10, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, pt 0 0 1, end"},
    {0x09D2ABAC, "the window test with f12 as it stands", {.from = 4, .to = 5, .reached_junk = 0}, 0, 5.0f,
     "x5, task 29, r20, x102, r22, x62, end"},
    {0x09D2ABD4, "the frame from v0", {.to = 25, .reached_junk = 0}, std::bit_cast<u32>(21.0f), 0,
     "r21, r50, pt 2 0 1, x102, r22, r38, pt 3 0 1, x62, end"},
    {0x09D2AC3C, "the frame from v0", {.from = 4, .to = 5, .reached_junk = 0}, std::bit_cast<u32>(5.0f), 0,
     "x5, pt 2 0 1, r22, x62, end"},
    {0x09D2AC70, "the frame from v0", {.to = 5, .reached_junk = 0}, std::bit_cast<u32>(5.0f), 0, "r5, r38, pt 3 0 1, x62, end"},
    {0x09D2ACD8, "the frame from v0", {.from = 4, .to = 5, .reached_junk = 0}, std::bit_cast<u32>(5.0f), 0, "x5, pt 3 0 1, end"},
    {0x09D2AD64, "the flags from v0", {.to = 10, .flags = 0}, 0x20, 0, "r6, r38, pt 26 0 1, end"},
    {0x09D2ADBC, "the window closed", {}, 1, 0, "end"},
    {0x09D2ADC0, "the window from v0", {}, 1, 0, "pt 26 0 1, end"},
    {0x09D2AE54, "the flags from v0", {.to = 10, .flags = 0}, 0x20, 0, "r6, r38, pt 26 1 1, end"},
    {0x09D2AEAC, "the window closed", {}, 1, 0, "end"},
    {0x09D2AEB0, "the window from v0", {}, 1, 0, "pt 26 1 1, end"},
    {0x09D2AF38, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, pt 9 0 1, pt 14 0 1, end"},
    {0x09D2AF88, "the height block", {.height = 1000.5f}, 0, 0, "end"},
    {0x09D2AF8C, "the bound from v0", {.height = 5}, std::bit_cast<u32>(5.0f), 0, "pt 9 0 1, pt 14 0 1, end"},
    {0x09D2B078, "the first window closed", {.to = 150}, 1, 0, "r146, r152, rnd, pt 26 0 1, end"},
    {0x09D2B07C, "the first window from v0", {.draw = 1}, 1, 0, "rnd, pt 26 1 1, end"},
    {0x09D2B0CC, "the second window closed", {.to = 200}, 1, 0, "r196, r202, rnd, pt 26 0 1, end"},
    {0x09D2B0D0, "the second window from v0", {}, 1, 0, "rnd, pt 26 0 1, end"},
    {0x09D2B120, "the third window closed", {}, 1, 0, "end"},
    {0x09D2B124, "the third window from v0", {.draw = 1}, 1, 0, "rnd, pt 26 1 1, end"},
    {0x09D2B12C, "the draw", {.draw = 1}, 0, 0, "rnd, pt 26 1 1, end"},
};

TEST_F(Em82EffectCaseTest, JoinsFromAa04TakeWhatTheCodeBeforeThemLeaves) {
  for (const Entry& e : ENTRIES) {
    SCOPED_TRACE(hex(e.entry) + " " + e.what);
    reg(R_A0) = ACTOR + GAME_ACTOR_ANIMATOR;
    // A wrong layer on purpose: the frame-test fakes expect 0 in a1, so the code after the entry
    // has to set it before calling them.
    reg(R_A1) = 0xDEAD0005;
    reg(R_V0) = e.v0;
    guest_regs.f[12] = e.f12;
    // enter() supplies only the stack frame and s1, so the other registers have to be set before
    // this call.
    EXPECT_EQ(enter(e.entry, e.scene), e.calls);
  }
}

}  // namespace
