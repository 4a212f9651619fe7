// The effect-timeline cases 0x09d29c58 to 0x09d2a8dc: which calls each makes, with which
// arguments and in which order, for frame steps that cross or miss each frame, the speed rule,
// the windows' bounds, the flag, count, height and random gates; and entries at the resume points
// a branch reaches, with the registers the code before them leaves.
#include "game/em82/monster/em82_effect_cases_a_test_fixture.h"

#include <limits>

namespace {

using namespace em82_cases_a;

// Makes unordered comparisons testable. A NaN speed turns the scaled frame 2 into NaN, so the step
// from 0 to 130 records xnan with no task 2 after it, while the unscaled 50 and 120 still fire. A
// NaN height must count as outside the bound: the step from 7 to 8 crosses 8, yet point 1 is not
// made.
constexpr f32 NaN = std::numeric_limits<f32>::quiet_NaN();

// Groups the runs that enter one case at its start. The address is held once for the group, and
// the runs carry what differs: the scene before the call and the trace expected after it.
struct CaseRuns {
  // Guest address of the case's first instruction, passed to run() and also printed in hex when a
  // run fails.
  u32 address;
  // Scenes name just the fields that matter to them, and the others keep Scene's defaults. The
  // rows rely on those: with no speed given frame 2 stays x2, with no flags given the emitting
  // gate is open, and with no counter given the count gates pass. Changing a default would
  // therefore change many expected traces. Designated initialisers must also follow the order in
  // which Scene declares its members.
  std::vector<CaseRun> runs;
};

// Traces list calls in order: xN is a crossing test at frame N, rN a reached test, and a test is
// listed even when it fails. A crossing excludes the step's start and includes its end: 1 to 2
// hits frame 2, but 2 to 3 misses it. A window is a passing rN followed by a failing one, so [2,
// 78) is open at 2 and closed at 78, where both r2 and r78 still appear. At 1.9 the first test
// fails and r78 is never asked.
const CaseRuns CASES[] = {
    {0x09D29C58,
     {{"every frame", {.from = 0, .to = 130}, "rec 52 1, rec 116 1, x2, task 2, x50, task 3, x120, task 4, end"},
      {"speed 0.5 halves frame 2", {.from = 0.5f, .to = 1.5f, .speed = 0.5f}, "rec 52 1, rec 116 1, x1, task 2, x50, x120, end"},
      {"speed 1.5, 50 unscaled", {.from = 49, .to = 50, .speed = 1.5f}, "rec 52 1, rec 116 1, x3, x50, task 3, x120, end"},
      {"a NaN speed", {.from = 0, .to = 130, .speed = NaN}, "rec 52 1, rec 116 1, xnan, x50, task 3, x120, task 4, end"},
      {"none", {.from = 2, .to = 3}, "rec 52 1, rec 116 1, x2, x50, x120, end"}}},
    {0x09D29D30,
     {{"38", {.from = 37, .to = 38}, "x38, pt 3 0 1, x74, end"},
      {"74", {.from = 70, .to = 80}, "x38, x74, pt 2 0 1, end"},
      {"both", {.from = 0, .to = 100}, "x38, pt 3 0 1, x74, pt 2 0 1, end"}}},
    {0x09D29DA0,
     {{"frame exactly 2, count 8", {.from = 1, .to = 2, .counter = 8}, "rec 60 1, x2, task 5, x30, r2, r78, pt 26 1 1, end"},
      {"flag clear", {.from = 0, .to = 40, .flags = 0}, "rec 60 1, x2, task 5, x30, task 6, end"},
      {"only the other flags", {.from = 0, .to = 40, .flags = ~GAME_ACTOR_EMITTING}, "rec 60 1, x2, task 5, x30, task 6, end"},
      {"frame 78", {.from = 77, .to = 78, .counter = 8}, "rec 60 1, x2, x30, r2, r78, end"},
      {"frame 1.9", {.from = 1.5f, .to = 1.9f, .counter = 8}, "rec 60 1, x2, x30, r2, end"},
      {"count 10", {.from = 39, .to = 40, .counter = 10}, "rec 60 1, x2, x30, r2, r78, end"},
      {"speed 0.5", {.from = 0.9f, .to = 1, .speed = 0.5f, .counter = 4}, "rec 60 1, x1, task 5, x30, r2, end"}}},
    {0x09D29ED0,
     {{"2 and 30 in one step", {.from = 0, .to = 40, .counter = 12}, "rec 60 1, x30, task 7, x2, task 8, r2, r78, pt 26 0 1, end"},
      {"speed 0.5", {.from = 0.5f, .to = 1, .speed = 0.5f, .counter = 4}, "rec 60 1, x30, x1, task 8, r2, end"},
      {"flag clear", {.from = 29, .to = 30, .flags = 0}, "rec 60 1, x30, task 7, x2, end"},
      {"count 9", {.from = 9, .to = 10, .counter = 9}, "rec 60 1, x30, x2, r2, r78, end"}}},
    {0x09D2A000,
     {{"frame 2, count 4", {.from = 0, .to = 2, .counter = 4}, "x18, x2, task 10, r2, r18, pt 26 1 1, r20, end"},
      {"frame 18", {.from = 17, .to = 18, .counter = 4}, "x18, task 9, x2, r2, r18, r20, end"},
      {"between the windows", {.from = 18.5f, .to = 19}, "x18, x2, r2, r18, r20, end"},
      {"frame 20, count 4", {.from = 19, .to = 20, .counter = 4}, "x18, x2, r2, r18, r20, r70, pt 26 0 1, end"},
      {"frame 20, count 5", {.from = 19, .to = 20, .counter = 5}, "x18, x2, r2, r18, r20, r70, end"},
      {"frame 70", {.from = 69, .to = 70}, "x18, x2, r2, r18, r20, r70, end"},
      {"flag clear", {.from = 0, .to = 20, .flags = 0}, "x18, task 9, x2, task 10, end"},
      {"speed 2", {.from = 3, .to = 4, .speed = 2, .counter = 0}, "x18, x4, task 10, r2, r18, pt 26 1 1, r20, end"}}},
    {0x09D2A1A4,
     {{"2 and 18", {.from = 1, .to = 18}, "x2, task 11, x18, task 12, r2, r18, r20, end"},
      {"frame 10, count 8", {.from = 9, .to = 10, .counter = 8}, "x2, x18, r2, r18, pt 26 0 1, r20, end"},
      {"frame 69, count 0", {.from = 68, .to = 69}, "x2, x18, r2, r18, r20, r70, pt 26 1 1, end"},
      {"flag clear", {.from = 1, .to = 18, .flags = 0}, "x2, task 11, x18, task 12, end"},
      {"speed 0.5", {.from = 0.5f, .to = 1, .speed = 0.5f, .counter = 1}, "x1, task 11, x18, r2, r20, end"}}},
    {0x09D2A348,
     {{"every frame", {.from = 0, .to = 80}, "x42, task 25, x2, task 26, x74, task 26, end"},
      {"speed 0.5", {.from = 0.5f, .to = 1, .speed = 0.5f}, "x42, x1, task 26, x74, end"}}},
    {0x09D2A400,
     {{"52 and 104 in one step", {.from = 51, .to = 105}, "x52, d 2 7 5, end"},
      {"104", {.from = 100, .to = 104}, "x52, x104, d 2 7 5, end"},
      {"162", {.from = 161, .to = 170}, "x52, x104, x162, d 2 7 5, end"},
      {"none", {.from = 0, .to = 1}, "x52, x104, x162, end"}}},
    {0x09D2A474,
     {{"26 and 52 in one step", {.from = 20, .to = 60}, "x26, d 1 7 5, end"},
      {"52", {.from = 51, .to = 52}, "x26, x52, d 1 7 5, end"},
      {"none", {.from = 0, .to = 1}, "x26, x52, end"}}},
    {0x09D2A4CC,
     {{"count 20, odd draw", {.counter = 20, .draw = 0x8001}, "rnd, pt 25 3 1, end"},
      {"count 0, even draw", {.counter = 0, .draw = 0xFFFE}, "rnd, pt 25 2 1, end"},
      {"count 65530", {.counter = 65530, .draw = 7}, "rnd, pt 25 3 1, end"},
      {"count 25", {.counter = 25}, "end"},
      {"count 4", {.counter = 4}, "end"},
      {"flag clear", {.flags = 0, .counter = 20}, "end"}}},
    {0x09D2A53C,
     {{"8, exactly 1000 above", {.from = 7, .to = 8, .height = 1050, .ground = 50}, "x8, pt 1 0 1, r70, r146, r220, end"},
      {"86, 1000.5 above", {.from = 85, .to = 86, .height = 1050.5f, .ground = 50}, "x8, x86, r70, r84, r146, r220, end"},
      {"160", {.from = 150, .to = 160}, "x8, x86, x160, pt 1 0 1, r70, r84, r146, r156, r220, end"},
      {"NaN height", {.from = 7, .to = 8, .flags = 0, .height = NaN}, "x8, end"},
      {"in [70, 84), count 8", {.from = 74, .to = 75, .counter = 8, .draw = 1}, "x8, x86, x160, r70, r84, rnd, pt 26 1 1, end"},
      {"in [146, 156), count 4", {.from = 149, .to = 150, .counter = 4, .draw = 2}, "x8, x86, x160, r70, r84, r146, r156, rnd, pt 26 0 1, end"},
      {"in [220, 234)", {.from = 232, .to = 233, .draw = 3}, "x8, x86, x160, r70, r84, r146, r156, r220, r234, rnd, pt 26 1 1, end"},
      {"at 234", {.from = 233, .to = 234}, "x8, x86, x160, r70, r84, r146, r156, r220, r234, end"},
      {"count 6", {.from = 74, .to = 75, .counter = 6}, "x8, x86, x160, r70, r84, end"},
      {"flag clear", {.from = 7, .to = 8, .flags = 0}, "x8, pt 1 0 1, end"}}},
    {0x09D2A728,
     {{"12 and 18", {.from = 0, .to = 20}, "x18, task 19, x12, pt 2 0 1, x40, end"},
      {"72", {.from = 71, .to = 72}, "x18, x12, x72, pt 2 0 1, x40, end"},
      {"40", {.from = 39, .to = 40}, "x18, x12, x72, x40, pt 3 0 1, end"},
      {"every frame", {.from = 0, .to = 100}, "x18, task 19, x12, pt 2 0 1, x40, pt 3 0 1, end"}}},
    {0x09D2A7E4,
     {{"42 and 38", {.from = 37, .to = 42}, "x42, pt 1 0 1, x38, pt 25 5 1, pt 25 4 1, end"},
      {"102 too high", {.from = 101, .to = 102, .height = 1000.5f}, "x42, x102, x38, end"},
      {"156, flag clear", {.from = 155, .to = 156, .flags = 0}, "x42, x102, x156, pt 1 0 1, end"},
      {"none of the three", {.from = 0, .to = 1}, "x42, x102, x156, x38, end"}}},
    {0x09D2A8DC,
     {{"every step", {.from = 0, .to = 20, .counter = 4, .draw = 5}, "x2, task 13, x16, p11, r18, r44, rnd, pt 26 1 1, end"},
      {"flag clear", {.from = 15, .to = 16, .flags = 0}, "x2, x16, p11, end"},
      {"frame 44", {.from = 43, .to = 44}, "x2, x16, r18, r44, end"},
      {"count 2", {.from = 29, .to = 30, .counter = 2}, "x2, x16, r18, r44, end"},
      {"frame 17", {.from = 16.5f, .to = 17}, "x2, x16, r18, end"},
      {"speed 0.5", {.from = 0.5f, .to = 1, .speed = 0.5f}, "x1, task 13, x16, r18, end"}}},
};

// Checks which calls are made and also which are skipped. In 0x09D2A400 a step from 51 to 105
// passes both 52 and 104, but the hit on 52 ends the search, so x104 must be absent and the effect
// comes once. In 0x09D2A4CC counts 0, 20 and 65530 pass while 4 and 25 do not, and the draw's low
// bit picks the flags: 0xFFFE gives 2 and 0x8001 gives 3.
TEST_F(Em82EffectCaseTest, CasesFrom9c58CallWhatTheirFramesAndGatesSelect) {
  for (const CaseRuns& c : CASES) {
    for (const CaseRun& r : c.runs) {
      // The trace is scoped to the inner loop's body, so it labels a failure with the current run
      // alone. The address is needed beside the name because names such as "flag clear" and "speed
      // 0.5" recur under several cases.
      SCOPED_TRACE(hex(c.address) + " " + r.what);
      // Compares the whole trace at once, so an extra, missing or reordered call fails just as a
      // wrong argument does. EXPECT rather than ASSERT lets the remaining rows run after a
      // mismatch.
      EXPECT_EQ(run(c.address, r.scene), r.calls);
    }
  }
}

// A branch's join, entered with the registers the code before it leaves.
struct Entry {
  // An address inside a case, not its start, so the tests and calls placed before it must not show
  // up in the trace. Some addresses have two rows, one for each way the value in v0 can go.
  u32 entry;
  const char* what;
  // Sets the game state that is read after the join. It can deliberately disagree with v0: at
  // 0x09D29E34 the scene's flags are 0 while v0 holds 0x20, and the window is still tested, which
  // shows the flags come from the register and are not loaded again.
  Scene scene;
  // Raw register bits whose meaning depends on the join: a float's bits for a frame, size or
  // bound, a test's result as 0 or 1, or a flag word. Floats need bit_cast because a plain
  // conversion would store the integer 49 instead of the bits of 49.0f.
  u32 v0;
  // The frame for joins that lie just before the crossing test, after the code that loads f12.
  // Rows that take their frame from v0 leave it 0, so a case that wrongly used f12 would record
  // x0.
  f32 f12;
  const char* calls;
};

const Entry ENTRIES[] = {
    {0x09D29CA4, "the window test with a0 and f12 as they stand", {.from = 6, .to = 7}, 0, 7.0f, "x7, task 2, x50, x120, end"},
    {0x09D29CAC, "after the test: v0 its result", {.from = 0, .to = 200}, 1, 0, "task 2, x50, task 3, x120, task 4, end"},
    {0x09D29CC8, "after task object 2", {.from = 0, .to = 200}, 0, 0, "x50, task 3, x120, task 4, end"},
    {0x09D29CCC, "the frame from v0", {.from = 48, .to = 49}, std::bit_cast<u32>(49.0f), 0, "x49, task 3, x120, end"},
    {0x09D29CFC, "the frame from v0", {.from = 48, .to = 49}, std::bit_cast<u32>(49.0f), 0, "x49, task 4, end"},
    {0x09D29D68, "the frame from v0", {.from = 0, .to = 1}, std::bit_cast<u32>(1.0f), 0, "x1, pt 2 0 1, end"},
    {0x09D29E04, "the frame from v0", {.from = 0, .to = 1, .flags = 0}, std::bit_cast<u32>(1.0f), 0, "x1, task 6, end"},
    {0x09D29E34, "the flags from v0: clear", {.from = 0, .to = 10}, 0, 0, "end"},
    {0x09D29E34, "the flags from v0: set", {.from = 9, .to = 10, .flags = 0, .counter = 4}, 0x20, 0, "r2, r78, pt 26 1 1, end"},
    {0x09D29E8C, "the window closed", {.counter = 4}, 1, 0, "end"},
    {0x09D29E90, "the window from v0: open", {.counter = 4}, 1, 0, "pt 26 1 1, end"},
    {0x09D29E90, "the window from v0: closed", {.counter = 4}, 0, 0, "end"},
    {0x09D29F14, "the speed rule on the frame in v0", {.from = 1, .to = 2, .speed = 0.5f, .flags = 0}, std::bit_cast<u32>(4.0f), 0, "x2, task 8, end"},
    {0x09D29F3C, "the window test with f12 as it stands", {.from = 4, .to = 5, .flags = 0}, 0, 5.0f, "x5, task 8, end"},
    {0x09D29FBC, "the window closed", {.counter = 4}, 1, 0, "end"},
    {0x09D29FC0, "the window from v0", {.counter = 4}, 1, 0, "pt 26 0 1, end"},
    {0x09D2A034, "the speed rule on the frame in v0", {.from = 4, .to = 5, .flags = 0}, std::bit_cast<u32>(5.0f), 0, "x5, task 10, end"},
    {0x09D2A05C, "the window test with f12 as it stands", {.from = 4, .to = 5, .flags = 0}, 0, 5.0f, "x5, task 10, end"},
    {0x09D2A084, "the flags from v0", {.from = 0, .to = 2, .flags = 0}, 0x20, 0, "r2, r18, pt 26 1 1, r20, end"},
    {0x09D2A0DC, "the window closed", {.to = 30}, 1, 0, "r20, r70, pt 26 0 1, end"},
    {0x09D2A0E0, "the window from v0", {.to = 0}, 1, 0, "pt 26 1 1, r20, end"},
    {0x09D2A11C, "the frame from v0", {.to = 19}, std::bit_cast<u32>(19.0f), 0, "r19, r70, pt 26 0 1, end"},
    {0x09D2A160, "the window closed", {}, 1, 0, "end"},
    {0x09D2A164, "the window from v0", {}, 1, 0, "pt 26 0 1, end"},
    {0x09D2A1D0, "the window test with f12 as it stands", {.from = 4, .to = 5, .flags = 0}, 0, 5.0f, "x5, task 11, x18, end"},
    {0x09D2A1F8, "the frame from v0", {.from = 4, .to = 5, .flags = 0}, std::bit_cast<u32>(5.0f), 0, "x5, task 12, end"},
    {0x09D2A228, "the flags from v0", {.from = 0, .to = 10, .flags = 0, .counter = 8}, 0x20, 0, "r2, r18, pt 26 0 1, r20, end"},
    {0x09D2A280, "the window closed", {.to = 30}, 1, 0, "r20, r70, pt 26 1 1, end"},
    {0x09D2A284, "the window from v0", {.to = 0}, 1, 0, "pt 26 0 1, r20, end"},
    {0x09D2A2C0, "the frame from v0", {.to = 19}, std::bit_cast<u32>(19.0f), 0, "r19, r70, pt 26 1 1, end"},
    {0x09D2A304, "the window closed", {}, 1, 0, "end"},
    {0x09D2A308, "the window from v0", {}, 1, 0, "pt 26 1 1, end"},
    {0x09D2A37C, "the speed rule on the frame in v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, task 26, x74, end"},
    {0x09D2A3A4, "the window test with f12 as it stands", {.from = 4, .to = 5}, 0, 5.0f, "x5, task 26, x74, end"},
    {0x09D2A3CC, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, task 26, end"},
    {0x09D2A454, "the effect's block", {}, 0, 0, "d 2 7 5, end"},
    {0x09D2A458, "the size from v0", {}, std::bit_cast<u32>(3.0f), 0, "d 2 7 3, end"},
    {0x09D2A4B0, "the size from v0", {}, std::bit_cast<u32>(3.0f), 0, "d 1 7 3, end"},
    {0x09D2A590, "the height block", {.flags = 0, .height = 1000}, 0, 0, "pt 1 0 1, end"},
    {0x09D2A594, "the bound from v0: within", {.flags = 0, .height = 10}, std::bit_cast<u32>(10.0f), 0, "pt 1 0 1, end"},
    {0x09D2A594, "the bound from v0: above", {.flags = 0, .height = 10.5f}, std::bit_cast<u32>(10.0f), 0, "end"},
    {0x09D2A5D0, "the flags from v0", {.to = 75, .flags = 0}, 0x20, 0, "r70, r84, rnd, pt 26 0 1, end"},
    {0x09D2A628, "the first window closed", {.to = 150}, 1, 0, "r146, r156, rnd, pt 26 0 1, end"},
    {0x09D2A62C, "the first window from v0", {}, 1, 0, "rnd, pt 26 0 1, end"},
    {0x09D2A67C, "the second window closed", {.to = 221}, 1, 0, "r220, r234, rnd, pt 26 0 1, end"},
    {0x09D2A680, "the second window from v0", {.draw = 1}, 1, 0, "rnd, pt 26 1 1, end"},
    {0x09D2A6D0, "the third window closed", {}, 1, 0, "end"},
    {0x09D2A6D4, "the third window from v0", {.draw = 1}, 1, 0, "rnd, pt 26 1 1, end"},
    {0x09D2A6DC, "the count test", {.counter = 4, .draw = 3}, 0, 0, "rnd, pt 26 1 1, end"},
    {0x09D2A75C, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, pt 2 0 1, x40, end"},
    {0x09D2A794, "the size from v0", {}, std::bit_cast<u32>(0.5f), 0, "pt 2 0 0.5, x40, end"},
    {0x09D2A7AC, "the frame from v0", {.from = 4, .to = 5}, std::bit_cast<u32>(5.0f), 0, "x5, pt 3 0 1, end"},
    {0x09D2A838, "the height block", {.flags = 0, .height = 1000.5f}, 0, 0, "end"},
    {0x09D2A83C, "the bound from v0", {.flags = 0, .height = 2}, std::bit_cast<u32>(2.0f), 0, "pt 1 0 1, end"},
    {0x09D2A878, "the flags from v0", {.from = 37, .to = 38, .flags = 0}, 0x20, 0, "x38, pt 25 5 1, pt 25 4 1, end"},
    {0x09D2A908, "the window test with f12 as it stands", {.from = 4, .to = 5, .flags = 0}, 0, 5.0f, "x5, task 13, x16, end"},
    {0x09D2A930, "the frame from v0", {.from = 4, .to = 5, .flags = 0}, std::bit_cast<u32>(5.0f), 0, "x5, p11, end"},
    {0x09D2A954, "the flags from v0", {.to = 20, .flags = 0}, 0x20, 0, "r18, r44, rnd, pt 26 0 1, end"},
    {0x09D2A9AC, "the window closed", {}, 1, 0, "end"},
    {0x09D2A9B0, "the window from v0", {.draw = 1}, 1, 0, "rnd, pt 26 1 1, end"},
};

// Covers entry in the middle of a case, where a value normally computed a few instructions earlier
// has to be taken from the guest registers. With v0 holding 4.0 and speed 0.5, the join at
// 0x09D29F14 must scale the register's value and test frame 2, not its own usual frame.
TEST_F(Em82EffectCaseTest, JoinsFrom9c58TakeWhatTheCodeBeforeThemLeaves) {
  for (const Entry& e : ENTRIES) {
    // Both parts are needed to find a row: "the frame from v0" names many joins, and 0x09D2A594
    // appears once for a height within the bound and once for one above it.
    SCOPED_TRACE(hex(e.entry) + " " + e.what);
    // The crossing test's object argument. A join placed after the code that loads a0 uses it as
    // it stands, so it has to point at the actor's animator before entry.
    reg(R_A0) = ACTOR + GAME_ACTOR_ANIMATOR;
    // Given the same value before each entry, so that what an earlier row's calls left in a1 does
    // not carry over into this one.
    reg(R_A1) = 0xDEAD0005;
    reg(R_V0) = e.v0;
    // Written directly as a float, since f12 carries the first float argument. The 7.0 at
    // 0x09D29CA4 is what turns that case's usual x2 into x7.
    guest_regs.f[12] = e.f12;
    // The registers must be set before this call, because enter() starts at the join with them in
    // place. The scene goes in separately, as memory state and not as register values.
    EXPECT_EQ(enter(e.entry, e.scene), e.calls);
  }
}

}  // namespace
