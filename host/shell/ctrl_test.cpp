#include "host/shell/ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/graphics/display.h"
#include "host/kernel/kernel_test_support.h"
#include "host/kernel/threads.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"

namespace {

TEST(InputScript, Parsing) {
  struct Case {
    const char* text;
    bool ok;
    int count;
    u64 first, last;  // of the first entry
    u32 bits;
  };
  const Case CASES[] = {
      {"100:CROSS", true, 1, 100, 105, 0x4000},                // six frames by default
      {"100-100:START+SELECT", true, 1, 100, 100, 0x0009},
      {"0:x,  7:o", true, 2, 0, 5, 0x4000},
      {"5:dump+stick_left", true, 1, 5, 10, 0x80000000u | 0x10000000u},
      {" , ,\n12-40:L+R\t50:TRIANGLE\n", true, 2, 12, 40, 0x0300},
      {"", true, 0, 0, 0, 0},
      {"5-3:CROSS", false, 0, 0, 0, 0},                        // last before first
      {"7:JUMP", false, 0, 0, 0, 0},                           // unknown name
      {"7 CROSS", false, 0, 0, 0, 0},                          // no ':'
      {"7:", false, 0, 0, 0, 0},                               // empty name
      {"7:CROSS+", false, 0, 0, 0, 0},
      {":CROSS", false, 0, 0, 0, 0},                           // no digits
      {"7-:CROSS", false, 0, 0, 0, 0},
      {"99999999999999999999:CROSS", false, 0, 0, 0, 0},       // beyond 64 bits
      {"18446744073709551615:UP", true, 1, ~0ull, ~0ull, 0x0010},  // last saturates
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    ctrl_script s;
    ASSERT_EQ(ctrl_parse_script(c.text, &s), c.ok);
    if (!c.ok) continue;
    ASSERT_EQ(s.count, c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(s.entries[0].first, c.first);
    EXPECT_EQ(s.entries[0].last, c.last);
    EXPECT_EQ(s.entries[0].bits, c.bits);
  }
}

TEST(InputScript, EntryLimitAndFrameBits) {
  std::string text;
  for (int i = 0; i < CTRL_SCRIPT_MAX_ENTRIES; ++i) text += std::to_string(i * 10) + ":X,";
  ctrl_script s;
  EXPECT_TRUE(ctrl_parse_script(text.c_str(), &s));
  EXPECT_EQ(s.count, 256);
  EXPECT_FALSE(ctrl_parse_script((text + "9999:O").c_str(), &s));  // a 257th entry

  ASSERT_TRUE(ctrl_parse_script("100:CROSS 103-110:CIRCLE", &s));
  const std::pair<u64, u32> FRAMES[] = {{99, 0}, {100, 0x4000}, {104, 0x6000},  // both ranges hold 104
                                        {105, 0x6000}, {106, 0x2000}, {111, 0}};
  ctrl_script_run run;
  for (const auto& [frame, bits] : FRAMES) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(ctrl_script_step(s, &run, frame, nullptr), bits);  // no wait: no word is read
  }
  EXPECT_FALSE(run.ended);
}

TEST(InputScript, WaitsAndEnd) {
  struct Case {
    const char* text;
    bool ok;
    int entries, waits;
  };
  const Case CASES[] = {
      {"10:START @8a8b1e8>0>1c=889abcd 30:CROSS", true, 2, 1},
      {"@0x08800000&FF00!=0x300+8800004=0 5:END", true, 1, 1},   // two words, negated, masked
      {"@8800000=1 @8800000=2", true, 0, 2},                       // waits back to back
      {"1:end+cross 2:END", true, 2, 0},
      {"@", false, 0, 0},
      {"@8800000", false, 0, 0},                                   // no value
      {"@8800000=", false, 0, 0},
      {"@=5", false, 0, 0},                                        // no address
      {"@8800000>=5", false, 0, 0},                                // no offset after '>'
      {"@8800000&=5", false, 0, 0},                                // no mask after '&'
      {"@8800000!5", false, 0, 0},                                 // '!' without '='
      {"@8800000&FF=100", false, 0, 0},                            // value outside its mask
      {"@8800000=1+", false, 0, 0},
      {"@8800000=1:CROSS", false, 0, 0},                           // junk after the value
      {"@123456789=1", false, 0, 0},                               // nine digits
      {"@8800000=G", false, 0, 0},
      {"5:UP 100@8800000=1 0:END", true, 2, 1},                    // tested from read 100 on
      {"100@", false, 0, 0},
      {"100-120@8800000=1", false, 0, 0},                          // a wait is no range
      {"5:ENDS", false, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    ctrl_script s;
    ASSERT_EQ(ctrl_parse_script(c.text, &s), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(s.count, c.entries);
    EXPECT_EQ(s.wait_count, c.waits);
  }
  ctrl_script s;
  ASSERT_TRUE(ctrl_parse_script("@0x08800000&FF00!=0x300+8800004>10=7", &s));
  const ctrl_wait_word& a = s.waits[0].words[0];
  EXPECT_EQ(a.step_count, 1);
  EXPECT_EQ(a.steps[0], 0x08800000u);
  EXPECT_EQ(a.mask, 0xFF00u);
  EXPECT_EQ(a.value, 0x300u);
  EXPECT_TRUE(a.negated);
  const ctrl_wait_word& b = s.waits[0].words[1];
  EXPECT_EQ(b.step_count, 2);
  EXPECT_EQ(b.steps[1], 0x10u);
  EXPECT_EQ(b.mask, ~0u);
  EXPECT_FALSE(b.negated);

  // A FRAME@ form: not before the run's read FRAME, nor before the presses before it have ended.
  ASSERT_TRUE(ctrl_parse_script("5:UP 100@1=1 0-200:CROSS 3@1=1 @1=1", &s));
  EXPECT_EQ(s.waits[0].armed_from, 11u);
  EXPECT_EQ(s.waits[0].not_before, 100u);
  EXPECT_EQ(s.waits[1].armed_from, 201u);
  EXPECT_EQ(s.waits[1].not_before, 3u);
  EXPECT_EQ(s.waits[2].not_before, 0u);
  std::string steps = "@1";
  for (int i = 1; i < CTRL_WORD_MAX_STEPS; ++i) steps += ">4";
  EXPECT_TRUE(ctrl_parse_script((steps + "=0").c_str(), &s));
  EXPECT_FALSE(ctrl_parse_script((steps + ">4=0").c_str(), &s));  // a step past the limit
  std::string text;
  for (int i = 0; i < CTRL_SCRIPT_MAX_WAITS; ++i) text += "@1=1 ";
  EXPECT_TRUE(ctrl_parse_script(text.c_str(), &s));
  EXPECT_FALSE(ctrl_parse_script((text + "@1=1").c_str(), &s));  // a wait past the limit
  text = "@1=1";
  for (int i = 1; i < CTRL_WAIT_MAX_WORDS; ++i) text += "+1=1";
  EXPECT_TRUE(ctrl_parse_script(text.c_str(), &s));
  EXPECT_FALSE(ctrl_parse_script((text + "+1=1").c_str(), &s));  // a word past the limit
}

// A small guest of words for the waits: 0x100 holds a pointer to 0x200, whose word +8 is the
// state a wait tests; 0x300 is no guest address.
u32 g_state = 0;
bool fake_read(u32 address, u32* value) {
  switch (address) {
    case 0x100: *value = 0x200; return true;
    case 0x208: *value = g_state; return true;
    case 0x104: *value = 0x300; return true;
    default: return false;
  }
}

TEST(InputScript, AWaitHoldsItsPressesUntilTheWordHoldsAndCountsFromThere) {
  ctrl_script s;
  ASSERT_TRUE(ctrl_parse_script("0:START 10-11:CROSS @100>8&FF=3 5:CIRCLE @100>8!=3 0:UP 2:END", &s));
  EXPECT_EQ(s.waits[0].armed_from, 12u);  // after CROSS's last read
  EXPECT_EQ(s.waits[1].armed_from, 11u);  // after CIRCLE's
  g_state = 0x103;                         // holds masked: armed only at read 12
  ctrl_script_run run;
  struct Step {
    u64 frame;
    u32 state;
    u32 bits;
    int segment;
    bool ended;
  };
  const Step STEPS[] = {
      {0, 0x103, 0x0008, 0, false},   // START; the wait is not armed yet
      {10, 0x103, 0x4000, 0, false},
      {12, 0x000, 0, 0, false},       // armed, the word does not hold
      {40, 0x203, 0, 1, false},       // holds: segment 1 counts from read 40
      {44, 0x203, 0, 1, false},
      {45, 0x203, 0x2000, 1, false},  // CIRCLE at 40 + 5
      {50, 0x003, 0x2000, 1, false},  // the next wait is armed from 40 + 11 on
      {51, 0x003, 0, 1, false},       // still 3: the negated word does not hold
      {60, 0x004, 0x0010, 2, false},  // UP at once
      {62, 0x004, 0x0010, 2, true},   // END at 60 + 2, UP still held
  };
  for (const Step& st : STEPS) {
    SCOPED_TRACE(st.frame);
    g_state = st.state;
    EXPECT_EQ(ctrl_script_step(s, &run, st.frame, fake_read), st.bits);
    EXPECT_EQ(run.segment, st.segment);
    EXPECT_EQ(run.ended, st.ended);
  }
  EXPECT_EQ(run.origin, 60u);

  // A word behind a pointer that is no guest address never holds, negated or not.
  ASSERT_TRUE(ctrl_parse_script("@104>0!=1 0:CROSS", &s));
  ctrl_script_run stuck;
  EXPECT_EQ(ctrl_script_step(s, &stuck, 0, fake_read), 0u);
  EXPECT_EQ(stuck.segment, 0);
  // FRAME@ counts from the script's start, not from the wait before it.
  ASSERT_TRUE(ctrl_parse_script("@100>8=7 50@100=200 0:CROSS", &s));
  g_state = 7;
  ctrl_script_run late;
  EXPECT_EQ(ctrl_script_step(s, &late, 30, fake_read), 0u);  // the first wait at 30, the second not yet
  EXPECT_EQ(late.segment, 1);
  EXPECT_EQ(ctrl_script_step(s, &late, 49, fake_read), 0u);
  EXPECT_EQ(ctrl_script_step(s, &late, 50, fake_read), 0x4000u);
  EXPECT_EQ(late.segment, 2);
  EXPECT_EQ(late.origin, 50u);
  // Waits back to back pass at one read when all hold.
  ASSERT_TRUE(ctrl_parse_script("@100>8=7 @100=200 0:CROSS", &s));
  g_state = 7;
  ctrl_script_run both;
  EXPECT_EQ(ctrl_script_step(s, &both, 3, fake_read), 0x4000u);
  EXPECT_EQ(both.segment, 2);
}

TEST(MouseLook, Arithmetic) {
  // Sensitivity 100: A = 600, G = 300. Decay D = elapsed x A / 1000 + 1.
  struct Step {
    s32 dx, dy;
    u64 now_ms;
    u32 presses;
    s32 rem_x, rem_y;  // after the decay
  };
  struct Case {
    const char* name;
    int sensitivity;
    std::vector<Step> steps;
  };
  const Case CASES[] = {
      {"three counts right, then rest", 100,
       {{3, 0, 1000, 0x0020, 2, 0},      // first read: elapsed 0, D = 1
        {0, 0, 1016, 0, 0, 0}}},         // D = 16 x 600 / 1000 + 1 = 10
      {"vertical needs more than 6", 100, {{0, 6, 0, 0, 0, 5}, {0, 2, 1, 0x0040, 0, 6}}},
      {"up and left", 100, {{-3, -7, 0, 0x0080 | 0x0010, -2, -6}}},
      {"clamp to G", 100, {{5000, -5000, 0, 0x0020 | 0x0010, 299, -299}}},  // clamp 300, then D = 1
      {"elapsed capped at 100 ms", 100, {{0, 0, 0, 0, 0, 0}, {200, 0, 5000, 0x0020, 139, 0}}},  // D = 61
      {"sensitivity 25: A = 2400, G = 1200", 25, {{2000, 0, 0, 0x0020, 1199, 0}}},
      {"sensitivity 300: A = 200, G = 100", 300, {{150, 0, 0, 0x0020, 99, 0}, {0, 0, 10, 0x0020, 96, 0}}},  // D = 3
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    mouse_look_state s;
    for (const Step& st : c.steps) {
      EXPECT_EQ(mouse_look_step(&s, st.dx, st.dy, st.now_ms, c.sensitivity), st.presses);
      EXPECT_EQ(s.rem_x, st.rem_x);
      EXPECT_EQ(s.rem_y, st.rem_y);
    }
  }
}

TEST(Pacing, Deadlines) {
  const u64 P = CTRL_PACE_PERIOD_NS;
  EXPECT_EQ(ctrl_pace_deadline(0, 1000, P), 1000 + P);                     // first read: now
  EXPECT_EQ(ctrl_pace_deadline(5 * P, 5 * P + 3, P), 6 * P);               // on time: chained
  EXPECT_EQ(ctrl_pace_deadline(5 * P, 4 * P, P), 6 * P);                   // early: chained
  EXPECT_EQ(ctrl_pace_deadline(5 * P, 5 * P + CTRL_PACE_REBASE_NS, P), 6 * P);  // exactly at the limit
  const u64 late = 5 * P + CTRL_PACE_REBASE_NS + 1;
  EXPECT_EQ(ctrl_pace_deadline(5 * P, late, P), late + P);                  // stalled: rebased on now
}

// The controller read on a fresh kernel: the test thread is the boot guest thread.
class CtrlRead : public ::testing::Test {
 protected:
  static constexpr u32 PAD = 0x08800000;
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_hle_reset();
    threadman_init();
    display_init();
    ctrl_register();
    input_ini_load(nullptr);
    input_release_all();
    input_drop_motion();
  }
  void TearDown() override {
    ctrl_set_pacing(false);
    ctrl_set_pace_period_for_test(0, nullptr);
  }
  u32 read(u32 count = 1) {
    guest_regs.r[R_A0] = PAD;
    guest_regs.r[R_A1] = count;
    psp_hle_call(firmware::sceCtrlReadBufferPositive.nid);
    return guest_regs.r[R_V0];
  }
  u32 buttons(int record = 0) { return psp_load_u32(PAD + 16 * record + 4); }
  u32 x(int record = 0) { return psp_load_u8(PAD + 16 * record + 8); }
  u32 y(int record = 0) { return psp_load_u8(PAD + 16 * record + 9); }
};

// Every record of a read carries the virtual time of the read, in microseconds.
TEST_F(CtrlRead, RecordsAreStampedWithVirtualTime) {
  ASSERT_EQ(ctrl_configure("", 0, nullptr), 0);
  kernel_test::on_moved_clock moved;
  kernel_test::move_clock(123456789);
  const u32 now = static_cast<u32>(virtual_time_us());
  psp_store_u32(PAD, now + 1);
  psp_store_u32(PAD + 16, now + 2);
  EXPECT_EQ(read(2), 2u);
  EXPECT_EQ(psp_load_u32(PAD), now);
  EXPECT_EQ(psp_load_u32(PAD + 16), now);
  kernel_test::move_clock(5000);
  EXPECT_EQ(read(), 1u);
  EXPECT_EQ(psp_load_u32(PAD), now + 5000);
}

TEST_F(CtrlRead, ScriptKeysAndRecords) {
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(ctrl_configure("1:CROSS, 2-2:STICK_RIGHT+STICK_UP", 0, nullptr), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("input script: 2 press(es)"), std::string::npos);
  psp_store_u32(PAD + 12, 0xDEAD0001);
  EXPECT_EQ(read(0), 1u);  // frame 0: nothing
  EXPECT_EQ(buttons(), 0u);
  EXPECT_EQ(x(), 128u);
  EXPECT_EQ(y(), 128u);
  EXPECT_EQ(psp_load_u32(PAD + 12), 0u);
  EXPECT_EQ(read(), 1u);  // frame 1
  EXPECT_EQ(buttons(), 0x4000u);
  EXPECT_EQ(read(3), 3u);  // frame 2: script stick bits become the stick, three records
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(buttons(r), 0x4000u);
    EXPECT_EQ(x(r), 255u);
    EXPECT_EQ(y(r), 0u);
  }
  // A held W (stick up) and K (cross) from the window; the gamepad is absent.
  g_input.held_directions.store(KEY_DIR_UP);
  g_input.held_buttons.store(key_buttons('K'));
  EXPECT_EQ(read(), 1u);  // frame 3
  EXPECT_EQ(buttons(), 0x4000u);
  EXPECT_EQ(y(), 0u);
  EXPECT_EQ(x(), 128u);
  EXPECT_EQ(ctrl_read_count(), 4u);
  EXPECT_EQ(read(1000), static_cast<u32>(CTRL_MAX_RECORDS));
  EXPECT_EQ(read(static_cast<u32>(-5)), 1u);
}

u64 s_end_hold_us = 0;
void count_park(u64 us) { s_end_hold_us += us; }

// A wait reads guest memory at each read; END asks the run to end, says so and holds the read.
TEST_F(CtrlRead, AWaitOnAGuestWordAndTheScriptsEnd) {
  constexpr u32 STATE = 0x08810000;
  psp_store_u32(STATE, 0);
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(ctrl_configure("@8810000=5 1:CROSS 3:END", 0, nullptr), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("input script: 2 press(es), 1 wait(s)"), std::string::npos);
  read();
  read();
  EXPECT_EQ(buttons(), 0u);
  psp_store_u32(STATE, 5);
  ::testing::internal::CaptureStdout();
  read();  // read 2: the wait holds
  read();
  EXPECT_EQ(buttons(), 0x4000u);
  EXPECT_FALSE(ctrl_script_ended());
  read();
  s_end_hold_us = 0;
  ctrl_set_pace_period_for_test(0, count_park);
  read();  // read 5: END, which holds the game before it returns
  EXPECT_TRUE(ctrl_script_ended());
  EXPECT_EQ(s_end_hold_us, CTRL_END_HOLD_US);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("input script: wait 1 held at read 2"), std::string::npos);
  EXPECT_NE(out.find("input script: END at read 5"), std::string::npos);
  ASSERT_EQ(ctrl_configure("", 0, nullptr), 0);
  EXPECT_FALSE(ctrl_script_ended());
}

TEST_F(CtrlRead, TheSamplingSettingsAreAnswered) {
  for (const hle_import& f : {firmware::sceCtrlSetSamplingMode, firmware::sceCtrlSetSamplingCycle}) {
    SCOPED_TRACE(f.name);
    guest_regs.r[R_A0] = 1;
    guest_regs.r[R_V0] = 0xDEAD0001;
    psp_hle_call(f.nid);
    EXPECT_EQ(guest_regs.r[R_V0], 0u);
  }
}

TEST_F(CtrlRead, BadScriptFails) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ctrl_configure("7:JUMP", 0, nullptr), -1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("skql: cannot read the input script \"7:JUMP\""),
            std::string::npos);
  // No script is active: the read answers the resting pad.
  EXPECT_EQ(read(), 1u);
  EXPECT_EQ(buttons(), 0u);
}

TEST_F(CtrlRead, FrameDumps) {
  const platform::scoped_temp_dir frames("ctrl_frames");
  ASSERT_FALSE(frames.path().empty());
  const std::string& dir = frames.path();
  guest_regs.r[R_A0] = 0x04000000;
  guest_regs.r[R_A1] = 512;
  guest_regs.r[R_A2] = 3;
  sceDisplaySetFrameBuf();
  ASSERT_EQ(ctrl_configure("", 10, dir.c_str()), 0);
  for (int i = 0; i < 21; ++i) read();
  for (const char* name : {"f000000.ppm", "f000010.ppm", "f000020.ppm"}) {
    SCOPED_TRACE(name);
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "rb");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  EXPECT_EQ(std::fopen((dir + "/f000001.ppm").c_str(), "rb"), nullptr);
}

// Pacing on a clock the test drives. Each park moves it on by the time asked, except one that
// returns late (as a busy machine makes it).
u64 s_fake_ns = 0;
int s_parks = 0;
int s_late_park = -1;
u64 s_late_by_ns = 0;
constexpr u64 FAKE_PARK_NS = 1000000;
u64 fake_clock_ns() { return s_fake_ns; }
void fake_park(u64 us) { s_fake_ns += s_parks++ == s_late_park ? s_late_by_ns : us * 1000; }

// Deadlines are absolute: 600 reads take 600 periods from the start of the first (each park
// rounds up to the microsecond, the last overshoots by less than 1 ms), a late park does not push
// the later deadlines, and a stall of ten periods or more is not caught up.
TEST_F(CtrlRead, PacedReadsHoldTheRate) {
  constexpr u64 P = CTRL_PACE_PERIOD_NS;
  s_fake_ns = 1000 * P;
  ctrl_set_pace_period_for_test(P, fake_park, fake_clock_ns);
  ASSERT_EQ(ctrl_configure("", 0, nullptr), 0);
  ctrl_set_pacing(true);
  struct Case {
    const char* name;
    int late_park;  // -1: none
    u64 late_by_ns;
  };
  const Case CASES[] = {
      {"every park on time", -1, 0},
      {"one park five periods late", 100, 5 * P},
      {"one park nine periods late", 500, 9 * P},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    s_parks = 0;
    s_late_park = c.late_park;
    s_late_by_ns = c.late_by_ns;
    const u64 start = s_fake_ns;
    for (int i = 0; i < 600; ++i) read();
    EXPECT_GE(s_fake_ns - start, 600 * P);
    EXPECT_LT(s_fake_ns - start, 600 * P + FAKE_PARK_NS);
    s_fake_ns += 20 * P;  // past ten periods: the next run starts afresh
  }
  s_late_park = -1;

  // Stall for 100 periods: the next reads keep the period instead of running through 100 deadlines.
  s_fake_ns += 100 * P;
  const u64 after_stall = s_fake_ns;
  for (int i = 0; i < 10; ++i) read();
  EXPECT_GE(s_fake_ns - after_stall, 10 * P);
  EXPECT_LT(s_fake_ns - after_stall, 10 * P + FAKE_PARK_NS);
}

// The real period with the kernel's delay: a short run checks the parks reach the deadline.
TEST_F(CtrlRead, PacingParksTheGuestThread) {
  ASSERT_EQ(ctrl_configure("", 0, nullptr), 0);
  ctrl_set_pacing(true);
  // 12 x 16.667 ms: the parks never return before the deadline in any run; load can only add to
  // it, so the upper bound holds for the best of three.
  double best = 1e9;
  for (int run = 0; run < 3 && best >= 1.5 * 12.0 * CTRL_PACE_PERIOD_NS / 1e6; ++run) {
    const u64 start = platform::monotonic_ns();  // before the first read, whose deadline is a period after its start
    for (int i = 0; i < 12; ++i) read();
    const double ms = static_cast<double>(platform::monotonic_ns() - start) / 1e6;
    EXPECT_GE(ms, 12.0 * CTRL_PACE_PERIOD_NS / 1e6);
    best = std::min(best, ms);
    platform::sleep_us(20 * CTRL_PACE_PERIOD_NS / 1000);  // past ten periods: the next run starts afresh
  }
  EXPECT_LT(best, 1.5 * 12.0 * CTRL_PACE_PERIOD_NS / 1e6);
  ctrl_set_pacing(false);
}

TEST(MouseSensitivity, EnvironmentAndMenu) {
  struct Case {
    const char* env;
    int expected;
  };
  // The environment is read on first use only; later cases check the menu's clamp.
  mouse_sensitivity_reset();
  setenv("SKQL_MOUSE_SENS", "1000", 1);
  EXPECT_EQ(mouse_sensitivity(), 300);
  setenv("SKQL_MOUSE_SENS", "50", 1);
  EXPECT_EQ(mouse_sensitivity(), 300);  // read once
  mouse_sensitivity_reset();
  setenv("SKQL_MOUSE_SENS", "-5", 1);
  EXPECT_EQ(mouse_sensitivity(), 100);
  mouse_sensitivity_reset();
  setenv("SKQL_MOUSE_SENS", "150", 1);  // decimal, inside the range: as it stands
  EXPECT_EQ(mouse_sensitivity(), 150);
  unsetenv("SKQL_MOUSE_SENS");
  const Case CASES[] = {{"10", 25}, {"125", 125}, {"301", 300}};
  for (const Case& c : CASES) {
    mouse_sensitivity_set(std::atoi(c.env));
    EXPECT_EQ(mouse_sensitivity(), c.expected);
  }
  mouse_sensitivity_reset();
}

}  // namespace
