// The player character's gauge, counter and maximum, the skill-modified counter steps, the
// pouch slot scan and the status-timer reset.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Exercises the gauge and counter bodies on emulated memory, with skill lists, table records and
// notices faked, and compares the stored halfwords with values worked out by hand. GaugeTest
// supplies the gauge maximum, the notice ids and the call helpers; CounterTest builds on it with a
// counter of 100, a maximum of 300 and the fakes for guard and save list. Most tests walk a table
// of cases and write every input again before each run, since the code changes the same fields it
// reads. Remote characters are tried last in a test, after make_remote().
constexpr u32 MENU_CONTEXT = 0x08C48000;
constexpr u32 RECORD_BASE = 0x08C49000;

// Base for all tests here. The helpers load the argument registers and run one body, so a test
// reads its result from character memory.
class GaugeTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    fake_skills();
    psp_store_u32(0x089CBBEC, MENU_CONTEXT);
    // Ids for the three notices: 11 for a lower level, 12 for a higher one and 13 for a push past
    // the maximum.
    psp_store_u16(0x089ACA98, 11);
    psp_store_u16(0x089ACA9A, 12);
    psp_store_u16(0x089ACA9C, 13);
    // The fake record address is the base plus the id, which lets notices() recover the id by
    // subtraction.
    fake_fn(eb::game_data_table0_record::address, [] { kit::reg(R_V0) = RECORD_BASE + kit::reg(R_A1); });
    fake_logged(eb::ui_request_push_word::address, "notice", [] { EXPECT_EQ(kit::reg(R_A0), MENU_CONTEXT); });
    // Level = gauge / 100.
    fake_fn(eb::equip_value_compute::address,
            [] { kit::reg(R_V0) = 0xAB00 | static_cast<u32>(static_cast<s32>(kit::reg(R_A1)) / 100); });
    // A maximum of 350 is not a multiple of 100, so a full gauge has level 3 and can be reached
    // with or without a level change.
    psp_store_u16(PC + 1548, 350);
  }
  void gauge(u32 amount, u32 mode) {
    reg(R_A0) = PC;
    reg(R_A1) = amount;
    reg(R_A2) = mode;
    run(gt::pc_gauge_adjust::address);
  }
  // The amount goes into a1 whole, so cases can set bits above the low half and show which steps
  // use them.
  void step(u32 address, u32 amount) {
    reg(R_V0) = 1;  // a stale "guarded" answer must not count
    reg(R_S1) = 0;
    reg(R_A0) = PC;
    reg(R_A1) = amount;
    run(address);
  }
  // The notices pushed: the records' numbers (a1 less the table's base), in order.
  std::vector<u32> notices() const {
    std::vector<u32> out;
    for (const u32 record : args_of(eb::ui_request_push_word::address, 1)) out.push_back(record - RECORD_BASE);
    return out;
  }
};

TEST_F(GaugeTest, GaugeAdjustSkillsClampAndNotices) {
  struct Case {
    const char* name;
    u32 start, amount, mode;
    std::set<u32> skills;
    u32 gauge;
    std::vector<u32> notices;
  };
  // Amounts are 16-bit two's complement: 0xFFFB is -5 and 0xFF00 is -256. Halving rounds toward
  // zero, so -5 becomes -2, and -1 would become 0 but is held at -1. Skill 27 also keeps skill 28
  // from being looked up. 290 + 100 is cut to 350 before the level is computed, giving notice 12
  // and then 13, while 300 + 50 lands on the maximum and gives no notice 13.
  const Case CASES[] = {
      {"gain within", 120, 50, 0, {27, 28}, 170, {}},
      {"gain to a new level", 180, 50, 0, {}, 230, {12}},
      {"gain exactly to the maximum", 300, 50, 0, {}, 350, {}},
      {"gain beyond: level then maximum", 290, 100, 0, {}, 350, {12, 13}},
      {"gain beyond at the same level", 340, 100, 0, {}, 350, {13}},
      {"loss to a lower level", 210, 0xFFF6, 0, {}, 200, {}},
      {"loss below a level", 210, 0xFFF5, 0, {}, 199, {11}},
      {"loss below 0", 110, 0xFF00, 0, {}, 0, {11}},
      {"loss to exactly 0", 110, 0xFF92, 0, {}, 0, {11}},
      {"loss to exactly 1", 110, 0xFF93, 0, {}, 1, {11}},
      {"skill 27 halves, -1 stays -1", 210, 0xFFFF, 0, {27, 28}, 209, {}},
      {"skill 27 halves -5 to -2", 210, 0xFFFB, 0, {27}, 208, {}},
      {"skill 28 doubles", 210, 0xFFFB, 0, {28}, 200, {}},
      {"skill 28 ignored in mode 1", 210, 0xFFFB, 1, {28}, 205, {}},
      {"only the low 16 bits of the amount", 210, 0x10005, 0, {}, 215, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    skills = c.skills;
    // Drops the calls recorded for the previous case, which would otherwise show up in this case's
    // notices.
    forget(eb::ui_request_push_word::address);
    psp_store_u16(PC + 4338, c.start);
    // The stored level has to agree with the starting gauge, or a notice could come from the setup
    // and not from the change.
    psp_store_u8(PC + 1522, c.start / 100);
    gauge(c.amount, c.mode);
    EXPECT_EQ(psp_load_u16(PC + 4338), c.gauge);
    EXPECT_EQ(psp_load_u8(PC + 1522), c.gauge / 100);
    EXPECT_EQ(notices(), c.notices);
  }
}

TEST_F(GaugeTest, GaugeOfARemoteOrFrozenCharacterStays) {
  psp_store_u16(PC + 4338, 100);
  psp_store_u8(PC + 1523, 1);
  gauge(500, 0);
  EXPECT_EQ(psp_load_u16(PC + 4338), 100u);
  // Only the value 1 freezes the gauge. With 2 here, the remote index alone has to stop the second
  // call.
  psp_store_u8(PC + 1523, 2);
  make_remote();
  gauge(500, 0);
  EXPECT_EQ(psp_load_u16(PC + 4338), 100u);
  EXPECT_TRUE(notices().empty());
  // Neither call got as far as computing a level, so both returned before touching the gauge.
  EXPECT_EQ(calls(eb::equip_value_compute::address), 0u);
}

TEST_F(GaugeTest, PouchScanFindsTheFirstPositiveItemOfClass1) {
  constexpr u32 POUCH = 0x08C4A000;
  // A slot is four bytes, the item id followed by a signed count.
  fake_fn(eb::pouch_slot_ptr::address, [] {
    EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
    kit::reg(R_V0) = POUCH + 4 * kit::reg(R_A1);
  });
  auto item = [](u32 slot, u32 id, u32 count) {
    psp_store_u16(POUCH + 4 * slot, id);
    psp_store_u16(POUCH + 4 * slot + 2, count);
  };
  // Item records are 24 bytes with the class at +1: item 5 gets class 1 and item 6 class 2.
  psp_store_u8(0x0899D198 + 24 * 5 + 1, 1);
  psp_store_u8(0x0899D198 + 24 * 6 + 1, 2);
  struct Case {
    const char* name;
    std::vector<std::vector<u32>> slots;
    u32 found;
  };
  // A result of 0 means either slot 0 or nothing found. In the third case 0xFFFF reads as -1 and
  // is passed over, item 6 has the wrong class, and slot 9 wins over the equally good slot 10.
  const Case CASES[] = {
      {"none", {}, 0},
      {"slot 0", {{0, 5, 1}}, 0},
      {"skips count 0, negative and class 2", {{1, 5, 0}, {2, 5, 0xFFFF}, {3, 6, 4}, {9, 5, 2}, {10, 5, 2}}, 9},
      {"slot 23", {{23, 5, 1}}, 23},
      {"slot 24 is never read", {{24, 5, 1}}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Clears 25 slots, one more than the scan covers, so that the item in slot 24 exists only in
    // its own case.
    for (u32 s = 0; s < 25; ++s) item(s, 0, 0);
    for (const auto& s : c.slots) item(s[0], s[1], s[2]);
    // 77 is no scanned slot, so an expected 0 must have been written by the scan.
    psp_store_u16(PC + 1608, 77);
    reg(R_A0) = PC;
    run(gt::pc_pouch_slot_scan::address);
    EXPECT_EQ(psp_load_u16(PC + 1608), c.found);
  }
  make_remote();
  psp_store_u16(PC + 1608, 77);
  reg(R_A0) = PC;
  run(gt::pc_pouch_slot_scan::address);
  EXPECT_EQ(psp_load_u16(PC + 1608), 77u);
}

TEST_F(GaugeTest, StatusTimersClearTouchesTheThreeArraysOnly) {
  // Fills a span around all three arrays with a nonzero pattern, so both a missed element and a
  // write past an end are visible.
  for (u32 a = PC + 1500; a < PC + 4500; ++a) psp_store_u8(a, 0x5A);
  reg(R_A0) = PC;
  run(gt::pc_status_timers_clear::address);
  for (u32 i = 0; i < 21; ++i) {
    EXPECT_EQ(psp_load_u8(PC + 1527 + i), 0u) << i;
    EXPECT_EQ(psp_load_u16(PC + 1696 + 2 * i), 0u) << i;
    EXPECT_EQ(psp_load_u8(PC + 4428 + i), 0u) << i;
  }
  // Bytes just outside the arrays: the byte arrays cover 1527 to 1547 and 4428 to 4448, and the 21
  // halfword timers end at 1737.
  EXPECT_EQ(psp_load_u8(PC + 1526), 0x5Au);
  EXPECT_EQ(psp_load_u8(PC + 1548), 0x5Au);
  EXPECT_EQ(psp_load_u8(PC + 1738), 0x5Au);
  EXPECT_EQ(psp_load_u8(PC + 4427), 0x5Au);
  EXPECT_EQ(psp_load_u8(PC + 4449), 0x5Au);
}

// Adds the counter's own inputs: the guard timer test, the save list and the frame number.
class CounterTest : public GaugeTest {
 protected:
  void SetUp() override {
    GaugeTest::SetUp();
    // Answers 1 only for a positive signed halfword. Index 5 lands on 1696 + 2 * 5 = 1706, the
    // address that the cases fill as timer5.
    fake_fn(eb::object_half_table_test::address, [] {
      EXPECT_EQ(kit::reg(R_A1), 5u);
      kit::reg(R_V0) = static_cast<s16>(psp_load_u16(kit::reg(R_A0) + 1696 + 2 * kit::reg(R_A1))) > 0 ? 1 : 0;
    });
    fake_fn(eb::player_save_list_contains::address,
            [this] { kit::reg(R_V0) = save_list.count(kit::reg(R_A1)) ? 1 : 0; });
    psp_store_u16(PC + 1582, 300);
    psp_store_u16(PC + 1370, 100);
  }
  void frame(u32 n) { psp_store_u16(GAME_STATE + 28, n); }
  std::set<u32> save_list;
};

TEST_F(CounterTest, StepClampsAndHonoursTheDropGuard) {
  struct Case {
    const char* name;
    u32 counter, step, guard, timer5;
    u32 result;
  };
  // The guard is asked only when bit 0x8000 of the step is set, yet the sum uses the whole
  // register. 0x00018000 therefore counts as a decrease and is held back, while 100 + 0x10005 is
  // 0x10069, whose low half is 105.
  const Case CASES[] = {
      {"gain", 100, 2, 0, 0, 102},
      {"gain beyond the maximum", 299, 5, 0, 0, 300},
      {"loss", 100, 0xFFFFFFFB, 0, 0, 95},
      {"loss below 0", 3, 0xFFFFFFF0, 0, 0, 0},
      {"loss while the guard timer runs", 100, 0xFFFFFFFB, 1, 0, 100},
      {"loss while status timer 5 runs", 100, 0xFFFFFFFB, 0, 3, 100},
      {"negative guard timer is no guard", 100, 0xFFFFFFFB, 0xFFFF, 0, 95},
      {"gain while guarded", 100, 4, 1, 1, 104},
      {"sign from the low half, sum from the whole", 100, 0x00018000, 1, 0, 100},
      {"whole register added", 100, 0x00010005, 0, 0, 105},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u16(PC + 1370, c.counter);
    psp_store_u16(PC + 1570, c.guard);
    psp_store_u16(PC + 1706, c.timer5);
    step(gt::cx_counter_step_fps::address, c.step);
    EXPECT_EQ(psp_load_u16(PC + 1370), c.result);
  }
  make_remote();
  psp_store_u16(PC + 1370, 100);
  step(gt::cx_counter_step_fps::address, 5);
  EXPECT_EQ(psp_load_u16(PC + 1370), 100u);
  // The guard timer is running here, but for a remote character the guard answers 0 before reading
  // it.
  reg(R_A0) = PC;
  psp_store_u16(PC + 1570, 1);
  run(gt::cx_counter_drop_guard::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(CounterTest, SmallStepsAtSixtyFramesApplyEveryOtherCall) {
  psp_set_fps60_enabled(true);
  struct Case {
    u32 step;
    u32 after_two;
  };
  // Steps from -4 to 3 take effect in one of two calls, so 2 gives 102 and -4 gives 96. The values
  // just outside, 4 and -5, apply twice and give 108 and 90.
  for (const Case& c : {Case{2, 102}, Case{0, 100}, Case{3, 103}, Case{0xFFFFFFFC, 96}, Case{4, 108},
                        Case{0xFFFFFFFB, 90}}) {
    SCOPED_TRACE(static_cast<s32>(c.step));
    // Starts every case at the same phase of the alternation, whatever the case before it used up.
    psp_fps60_alternate_reset();
    psp_store_u16(PC + 1370, 100);
    step(gt::cx_counter_step_fps::address, c.step);
    step(gt::cx_counter_step_fps::address, c.step);
    EXPECT_EQ(psp_load_u16(PC + 1370), c.after_two);
  }
  // A guarded decrease does not reach the alternation: the next small step still applies.
  psp_fps60_alternate_reset();
  psp_store_u16(PC + 1370, 100);
  psp_store_u16(PC + 1570, 1);
  // The guard returns before the alternation is consulted. The +1 is then the first call after the
  // reset, which is the one that applies.
  step(gt::cx_counter_step_fps::address, 0xFFFFFFFF);
  step(gt::cx_counter_step_fps::address, 1);
  EXPECT_EQ(psp_load_u16(PC + 1370), 101u);
}

TEST_F(CounterTest, SkilledStepsHalveAndDoubleDecreases) {
  struct Case {
    const char* name;
    bool half_rate;
    u32 frame, step;
    std::set<u32> skills;
    u32 result;
  };
  // Halving comes before doubling: -7 becomes -3 and, on frame 15, -6, leaving 94. A step of -1 is
  // not halved but dropped on odd frames; on frame 10 it passes and is doubled to -2. Frame 0
  // counts as a fifth frame. The half-rate form tests half the frame number, so frame 21 acts as
  // 10 and frame 23 as 11.
  const Case CASES[] = {
      {"gain unchanged", false, 1, 3, {168, 169}, 103},
      {"zero step", false, 0, 0, {168, 169}, 100},
      {"-1 without 168", false, 1, 0xFFFF, {}, 99},
      {"-1 with 168 on an odd frame", false, 1, 0xFFFF, {168}, 100},
      {"-1 with 168 on an even frame", false, 2, 0xFFFF, {168}, 99},
      {"-1 with 168 and 169 on frame 10", false, 10, 0xFFFF, {168, 169}, 98},
      {"-7 with 168", false, 1, 0xFFF9, {168}, 97},
      {"-7 with 168 and 169 on frame 15", false, 15, 0xFFF9, {168, 169}, 94},
      {"-7 with 169 off the fifth frame", false, 16, 0xFFF9, {169}, 93},
      {"-7 with 169 on frame 0", false, 0, 0xFFF9, {169}, 86},
      {"half rate: even frame does nothing", true, 20, 5, {}, 100},
      {"half rate: odd frame steps", true, 21, 5, {}, 105},
      {"half rate: h = 10 doubles", true, 21, 0xFFFD, {169}, 94},
      {"half rate: h = 10 is even for -1", true, 21, 0xFFFF, {168}, 99},
      {"half rate: h = 11 drops -1", true, 23, 0xFFFF, {168}, 100},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    skills = c.skills;
    frame(c.frame);
    psp_store_u16(PC + 1370, 100);
    step(c.half_rate ? u32{gt::cx_counter_step_skilled_half_rate::address} : u32{gt::cx_counter_step_skilled::address},
         c.step);
    EXPECT_EQ(psp_load_u16(PC + 1370), c.result);
  }
  make_remote();
  frame(1);
  // The lookup count is noted first, because a remote character must be turned away before any
  // skill is asked for.
  const u32 asked = calls(eb::player_skill_list_contains::address);
  step(gt::cx_counter_step_skilled::address, 0xFFFB);
  step(gt::cx_counter_step_skilled_half_rate::address, 0xFFFB);
  EXPECT_EQ(psp_load_u16(PC + 1370), 100u);
  EXPECT_EQ(calls(eb::player_skill_list_contains::address), asked);
}

TEST_F(CounterTest, ScaledStepByLevel) {
  struct Case {
    const char* name;
    std::set<u32> skills, saved;
    u32 step;
    s32 delta;
  };
  // The first skill found in the order 202, 201, 203, 204 sets the level; save entry 6 then adds
  // 2, or else entry 7 adds 1. Level 2 shifts right, so -3 becomes -2 and 3 becomes 1. Level 1
  // subtracts a shifted quarter: -5 - (-2) = -3. Negative levels multiply by 1.2 or 1.35 and cut
  // the fraction, so -3 becomes -3 or -4.
  const Case CASES[] = {
      {"level 0", {}, {}, 5, 5},
      {"202 over 204: level 2", {202, 204}, {}, 0xFFFFFFFD, -2},
      {"level 2 gain", {202}, {}, 3, 1},
      {"level 1 gain", {201}, {}, 5, 4},
      {"level 1 loss", {201}, {}, 0xFFFFFFFB, -3},
      {"203 and save 6: level 1", {203}, {6}, 5, 4},
      {"save 6 and 7: only +2", {}, {6, 7}, 0xFFFFFFFD, -2},
      {"save 7: level 1", {}, {7}, 8, 6},
      {"level -1 loss", {203}, {}, 0xFFFFFFFD, -3},
      {"level -1 gain", {203}, {}, 5, 6},
      {"level -2 loss", {204}, {}, 0xFFFFFFFD, -4},
      {"level -2 gain", {204}, {}, 20, 27},
      {"204 with save 7: level -1", {204}, {7}, 10, 12},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    skills = c.skills;
    save_list = c.saved;
    psp_store_u16(PC + 1370, 100);
    step(gt::cx_counter_step_scaled::address, c.step);
    EXPECT_EQ(s16_at(PC + 1370), 100 + c.delta);
  }
  make_remote();
  psp_store_u16(PC + 1370, 100);
  step(gt::cx_counter_step_scaled::address, 5);
  EXPECT_EQ(psp_load_u16(PC + 1370), 100u);
}

TEST_F(CounterTest, MaximumStepKeeps75To450) {
  struct Case {
    const char* name;
    u32 max, counter, step, guard, override_;
    u32 new_max, countdown, new_counter;
  };
  // 440 + 20 overshoots and restarts the countdown, while 440 + 10 reaches 450 and leaves it
  // alone. 80 - 16 = 64 is raised to 75, and the counter of 100 is pulled down with it. The guard
  // holds back decreases only, and 0x10005 counts as +5.
  const Case CASES[] = {
      {"push past 450", 440, 100, 20, 0, 0, 450, 10800, 100},
      {"exactly 450", 440, 100, 10, 0, 0, 450, 7, 100},
      {"below 75", 80, 100, 0xFFF0, 0, 0, 75, 7, 75},
      {"counter follows down", 300, 290, 0xFFF6, 0, 0, 290, 7, 290},
      {"counter pulled", 300, 295, 0xFFF6, 0, 0, 290, 7, 290},
      {"guarded decrease", 300, 295, 0xFFF6, 1, 0, 300, 7, 295},
      {"guard overridden", 300, 295, 0xFFF6, 1, 1, 290, 7, 290},
      {"guarded increase", 300, 295, 0x10005, 1, 0, 305, 7, 295},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u16(PC + 1582, c.max);
    psp_store_u16(PC + 1370, c.counter);
    psp_store_u16(PC + 1570, c.guard);
    psp_store_u16(PC + 4368, c.override_);
    // A 7 that survives shows that the countdown was not written.
    psp_store_u16(PC + 1586, 7);
    step(gt::cx_counter_max_step::address, c.step);
    EXPECT_EQ(psp_load_u16(PC + 1582), c.new_max);
    EXPECT_EQ(psp_load_u16(PC + 1586), c.countdown);
    EXPECT_EQ(psp_load_u16(PC + 1370), c.new_counter);
  }
  make_remote();
  step(gt::cx_counter_max_step::address, 5);
  // 305 is what the last case left; had the remote step been applied, it would be 310.
  EXPECT_EQ(psp_load_u16(PC + 1582), 305u);
}

TEST_F(CounterTest, DropGuard) {
  struct Case {
    u32 guard, timer5, result;
  };
  // Both timers are read as signed, so 0x8000 and 0xFFFF count as not running, and either timer
  // being positive is enough to hold the guard.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 1}, Case{0x8000, 0, 0}, Case{0x8000, 0xFFFF, 0}}) {
    SCOPED_TRACE(testing::Message() << c.guard << " " << c.timer5);
    psp_store_u16(PC + 1570, c.guard);
    psp_store_u16(PC + 1706, c.timer5);
    reg(R_A0) = PC;
    run(gt::cx_counter_drop_guard::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
