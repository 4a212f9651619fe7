/*
 * Checks the partner's per-frame countdowns and the two state summaries by writing raw fields into
 * the record at PC, running one routine and reading the fields back. A single call to
 * partner_timers_tick covers all the timers, because it runs on into the status timers with t1 and
 * t0 set to zero. The two rebuild routines are run separately; the mask one gets its answers from
 * a fake status test that looks at the same status timers the tick counts down.
 */
#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using PartnerTimersTest = PcLogTest;

// Values are raw 16-bit words, so 0xFFFB is a timer at -5.
struct TimerCase {
  u32 offset, before, after;
};

// Three rules are told apart by their odd values. Timers counted while positive leave 0xFFFB and
// 0x8000 alone, those counted while non-zero take 0xFFFF to 0xFFFE, and lock timers stay at 30000
// but still step from 30001 down to it.
TEST_F(PartnerTimersTest, TickCountsEachTimerByItsRule) {
  const TimerCase cases[] = {
      {5048, 3, 2},      {5050, 1, 0},          {5052, 0, 0},          {5054, 0xFFFB, 0xFFFB},  // -5 stays
      {5056, 0x7FFF, 0x7FFE}, {5058, 2, 1},     {5060, 9, 8},          {5062, 1, 0},
      {982, 0xFFFF, 0xFFFE},  {986, 1, 0},      {862, 30000, 30000},   {698, 30001, 30000},
      {1128, 0x8000, 0x8000}, {4366, 4, 3},     {5588, 6, 5},          {4344, 0xFFFF, 0xFFFE},
  };
  // All timers are set before a single tick, so one counted twice or through a neighbour's offset
  // gives a wrong value.
  for (const TimerCase& c : cases) psp_store_u16(PC + c.offset, c.before);
  reg(R_A0) = PC;
  run(gt::partner_timers_tick::address);
  for (const TimerCase& c : cases) {
    EXPECT_EQ(psp_load_u16(PC + c.offset), c.after) << "timer +" << c.offset;
  }
  // The status loop leaves its index at 21 and its byte offset at 2 x 21 = 42.
  EXPECT_EQ(reg(R_T1), 21u);
  EXPECT_EQ(reg(R_T0), 42u);
}

TEST_F(PartnerTimersTest, TickZeroAndHeldTimers) {
  const TimerCase cases[] = {
      {982, 0, 0}, {986, 0, 0}, {862, 0, 0}, {698, 30000, 30000}, {862, 30001, 30000},
      {698, 0, 0}, {1128, 1, 0}, {1128, 0, 0}, {4366, 0xFFFF, 0xFFFF}, {5588, 0, 0},
      {4344, 0, 0}, {5048, 0xFFFF, 0xFFFF}, {5062, 0, 0}, {5588, 0xFFF0, 0xFFF0},
  };
  for (const TimerCase& c : cases) {
    psp_store_u16(PC + c.offset, c.before);
    reg(R_A0) = PC;
    run(gt::partner_timers_tick::address);
    EXPECT_EQ(psp_load_u16(PC + c.offset), c.after) << "timer +" << c.offset << " from " << c.before;
    psp_store_u16(PC + c.offset, 0);
  }
}

// A status ends when its timer steps from 1 to 0, and that clears its byte in both tables. A timer
// already at 0, or at 0xFFFF (-1 when signed), is skipped and its bytes stay.
TEST_F(PartnerTimersTest, StatusTimersEndWithTheirBytes) {
  const u32 before[21] = {1, 5, 0, 0, 0xFFFF, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 21; ++i) {
    psp_store_u16(PC + 1696 + 2 * i, before[i]);
    // Each byte differs by index and by table, so clearing the wrong one is noticed.
    psp_store_u8(PC + 1527 + i, 0x40 + i);
    psp_store_u8(PC + 4428 + i, 0x80 + i);
  }
  reg(R_A0) = PC;
  run(gt::partner_timers_tick::address);
  const u32 after[21] = {0, 4, 0, 0, 0xFFFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (u32 i = 0; i < 21; ++i) {
    EXPECT_EQ(psp_load_u16(PC + 1696 + 2 * i), after[i]) << "status " << i;
    const bool ended = i == 0 || i == 20;
    EXPECT_EQ(psp_load_u8(PC + 1527 + i), ended ? 0u : 0x40 + i) << "status " << i;
    EXPECT_EQ(psp_load_u8(PC + 4428 + i), ended ? 0u : 0x80 + i) << "status " << i;
  }
}

// Health is cut only when it is above the base, and the high mark is then set to the base with it:
// 150 over a base of 100 gives 100 for both. With health at 80 the maximum alone drops, from 200
// to 100.
struct MaxStatusCase {
  u32 status, timer;
  s32 health, max, high, base;
  s32 health_after, max_after, high_after;
};

// Only status 3's end puts the maximum back to its base, cutting health above it.
TEST_F(PartnerTimersTest, MaxHealthStatusEndRestoresTheBase) {
  const MaxStatusCase cases[] = {
      {3, 1, 150, 200, 180, 100, 100, 100, 100},
      {3, 1, 100, 200, 180, 100, 100, 100, 180},  // health at the base: kept, and its high mark
      {3, 1, 80, 200, 90, 100, 80, 100, 90},
      {3, 2, 150, 200, 180, 100, 150, 200, 180},  // still running
      {2, 1, 150, 200, 180, 100, 150, 200, 180},
      {4, 1, 150, 200, 180, 100, 150, 200, 180},
  };
  for (const MaxStatusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " timer " << c.timer << " health " << c.health);
    psp_store_u16(PC + 1696 + 2 * c.status, c.timer);
    psp_store_u16(PC + 740, static_cast<u32>(c.health));
    psp_store_u16(PC + 1054, static_cast<u32>(c.max));
    psp_store_u16(PC + 1052, static_cast<u32>(c.high));
    psp_store_u16(PC + 4418, static_cast<u32>(c.base));
    reg(R_A0) = PC;
    run(gt::partner_timers_tick::address);
    EXPECT_EQ(s16_at(PC + 740), c.health_after);
    EXPECT_EQ(s16_at(PC + 1054), c.max_after);
    EXPECT_EQ(s16_at(PC + 1052), c.high_after);
    // The case with timer 2 leaves 1 behind. Without this reset status 3 would end during the next
    // case, which expects the maximum to stay at 200.
    psp_store_u16(PC + 1696 + 2 * c.status, 0);
  }
}

// The signed fields are stored as two's complement and sign-extended when read. Each modifier is
// added to its bonus and the sum must be above zero: 2 + -1 sets 0x10, 1 + -1 does not. 100 + 100
// must stay 200, as it would be -56 in 8 bits.
struct FlagsCase {
  u32 action;
  s32 poison, stun, mod_a, bonus_a, stacks, mod_b, bonus_b;
  u32 word;
};

TEST_F(PartnerTimersTest, StatusWordFromActionPoisonBonusesAndStun) {
  const FlagsCase cases[] = {
      {35, 3, 10, 0, 0, 0, 0, 0, 0x0803},
      {34, 0, 0, 0, 0, 0, 0, 0, 0x0004},
      {36, -1, -1, 0, 0, 0, 0, 0, 0x0008},
      {33, 1, 0, 0, 0, 0, 0, 0, 0x0001},
      {0, 0, 0, 2, -1, 0, 0, 0, 0x0010},
      {0, 0, 0, 1, -1, 0, 0, 0, 0x0000},
      {0, 0, 0, -3, 0, 1, 0, 0, 0x0010},   // stacks alone
      {0, 0, 0, 0, 0, -1, 0, 0, 0x0000},
      {0, 0, 0, 0, 0, 0, -2, 3, 0x0020},
      {0, 0, 0, 0, 0, 0, 3, -3, 0x0000},
      {0, 0, 1, 0, 0, 0, 0, 0, 0x0800},
      {0, 0, 0, 100, 100, 0, 100, 100, 0x0030},  // the sums are not cut to 8 bits
  };
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "word 0x" << std::hex << c.word);
    // Filled with ones to show that the word is replaced as a whole, with no old bit kept.
    psp_store_u16(PC + 1060, 0xFFFF);
    psp_store_u8(PC + 665, c.action);
    psp_store_u16(PC + 904, static_cast<u32>(c.poison));
    psp_store_u16(PC + 4366, static_cast<u32>(c.stun));
    psp_store_u8(PC + 906, static_cast<u32>(c.mod_a));
    psp_store_u8(PC + 980, static_cast<u32>(c.bonus_a));
    psp_store_u8(PC + 5581, static_cast<u32>(c.stacks));
    psp_store_u8(PC + 907, static_cast<u32>(c.mod_b));
    psp_store_u8(PC + 984, static_cast<u32>(c.bonus_b));
    reg(R_A0) = PC;
    run(gt::partner_status_flags_rebuild::address);
    EXPECT_EQ(psp_load_u16(PC + 1060), c.word);
  }
}

// The mask asks the main executable's table test for the fifteen statuses that have a bit.
TEST_F(PartnerTimersTest, StatusMaskAsksEachListedStatusInOrder) {
  // The fake answers 1 for a status whose timer is positive. It also checks a0 on each call, since
  // the loop has to load the record again before every test.
  fake_logged(eb::object_half_table_test::address, "status_test", [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    kit::reg(R_V0) = s16_at(PC + 1696 + 2 * kit::reg(R_A1)) > 0 ? 1 : 0;
  });
  psp_store_u32(PC + 1740, 0xFFFFFFFF);
  psp_store_u16(PC + 1696 + 2 * 1, 4);
  psp_store_u16(PC + 1696 + 2 * 20, 1);
  psp_store_u16(PC + 1696 + 2 * 0, 9);   // statuses without a bit
  psp_store_u16(PC + 1696 + 2 * 9, 9);
  reg(R_A0) = PC;
  run(gt::partner_status_mask_rebuild::address);
  // Status 1 gives 0x2 and status 20 gives 0x40000. Statuses 0 and 9 are running too but add
  // nothing, and the ones stored beforehand are gone.
  EXPECT_EQ(psp_load_u32(PC + 1740), 0x40002u);
  // The statuses asked (a1 of each test), in order.
  EXPECT_EQ(args_of(eb::object_half_table_test::address, 1),
            (std::vector<u32>{1, 2, 3, 4, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));

  // With every status running, the result is the union of all the listed bits; 0x1, 0x20, 0x80 and
  // 0x100 stay clear because no listed status has them.
  for (u32 i = 0; i < 21; ++i) psp_store_u16(PC + 1696 + 2 * i, 1);
  reg(R_A0) = PC;
  run(gt::partner_status_mask_rebuild::address);
  EXPECT_EQ(psp_load_u32(PC + 1740), 0x7FE5Eu);
}

}  // namespace
