// GameState accessors: flag bit addressing, clamps and saturation, the play clock, the mode
// answers, the menu button word and the group aggregates over the executable's tables.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 PROGRESS_FLAG_SET = 0x0884fac4;
constexpr u32 PROGRESS_FLAG_CLEAR = 0x0884fafc;
constexpr u32 PROGRESS_FLAG_TEST = 0x0884fb38;
constexpr u32 FLAG_WORD_BIT_SET = 0x088505e0;
constexpr u32 FLAG_WORD_BIT_TEST = 0x08850618;
constexpr u32 FLAG_WORD_CLEAR_BY_VALUE = 0x08850648;
constexpr u32 FLAG_VALUE_POSITION = 0x088572b0;
constexpr u32 RECORD_ID_FLAG_SET = 0x0884fe10;
constexpr u32 RECORD_ID_FLAG_TEST = 0x0884fe80;
constexpr u32 RECORD_HIGHEST = 0x0884fcb0;
constexpr u32 BALANCE_ADD = 0x0884fba4;
constexpr u32 SECOND_BALANCE_ADD = 0x0884fc0c;
constexpr u32 ACCUMULATED_ADD = 0x0885058c;
constexpr u32 PLAY_CLOCK_TICK = 0x08850fb8;
constexpr u32 BYTE46_KIND_SWITCH = 0x0884fa5c;
constexpr u32 BUTTONS_UNLESS_BLOCKED = 0x0884fb6c;
constexpr u32 SUB_RECORD_OP1_CALL = 0x0885057c;
constexpr u32 KIND_TALLY_A_ADD = 0x0884feec;
constexpr u32 KIND_TALLY_SUM = 0x0884ff4c;
constexpr u32 KIND_HIGH_UPDATE = 0x0884ffe0;
constexpr u32 KIND_LOW_UPDATE = 0x08850010;
constexpr u32 GROUP_FIRST_KIND = 0x0884fc74;
constexpr u32 GROUP_HIGH_MAX = 0x0885028c;
constexpr u32 GROUP_LOW_MIN = 0x08850338;
constexpr u32 GROUP_TALLY_SUM = 0x08850520;
constexpr u32 GROUP_TALLY_AT_LEAST = 0x08850044;
constexpr u32 TABLE_PERCENT_SCALE = 0x08850238;
constexpr u32 KIND_HIGH_SCALED = 0x08850078;
constexpr u32 KIND_LOW_SCALED = 0x08850158;

constexpr u32 GS = 0x08A00000;
constexpr u32 OUT = 0x08B80000;

// Fixture that runs the routines by guest address on a record at GS. Several tests expect fields
// they never wrote to read as zero, so they depend on guest memory starting out cleared.
class GameStateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  // Puts the record in a0 for each call and returns v0 afterwards. The value means something only
  // for routines that set v0; the scaling routines answer in f0, which their test reads
  // separately.
  u32 run(u32 routine, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = GS;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return reg(R_V0);
  }
  static u32 half(u32 offset) { return psp_load_u16(GS + offset); }
  static u32 word(u32 offset) { return psp_load_u32(GS + offset); }
};

TEST_F(GameStateTest, ProgressFlagsAddressBitsOfHalfwords) {
  // Flag n lives in the halfword at 0x508 + 2 * (n / 16): flag 511 gives 0x508 + 62 = 0x546, bit
  // 15.
  const std::pair<u32, u32> FLAGS[] = {{0, 0x508}, {15, 0x508}, {16, 0x50A}, {511, 0x546}};
  for (const auto& [flag, at] : FLAGS) {
    SCOPED_TRACE(flag);
    // The non-zero pattern with the tested bit clear shows both that the bit gets set and that the
    // other fifteen bits survive.
    psp_store_u16(GS + at, 0x1234 & ~(1u << (flag & 15)));
    run(PROGRESS_FLAG_SET, flag);
    EXPECT_EQ(half(at), (0x1234u | (1u << (flag & 15))) & 0xFFFF);
    EXPECT_EQ(run(PROGRESS_FLAG_TEST, flag), 1u);  // 1, not the bit
    run(PROGRESS_FLAG_SET, flag);
    EXPECT_EQ(half(at), (0x1234u | (1u << (flag & 15))) & 0xFFFF);
    run(PROGRESS_FLAG_CLEAR, flag);
    EXPECT_EQ(half(at), 0x1234u & ~(1u << (flag & 15)));
    EXPECT_EQ(run(PROGRESS_FLAG_TEST, flag), 0u);
  }
}

TEST_F(GameStateTest, FlagWords) {
  // Bit 33 is bit 1 of word 33 >> 5 = 1, so that word reads 2.
  run(FLAG_WORD_BIT_SET, 33);
  EXPECT_EQ(word(0x6ADEC), 2u);
  EXPECT_EQ(run(FLAG_WORD_BIT_TEST, 33), 1u);
  // Bit 1 has the same place in word 0 as bit 33 has in word 1, so this fails if the word index is
  // ignored.
  EXPECT_EQ(run(FLAG_WORD_BIT_TEST, 1), 0u);
  psp_store_u32(GS + 0x6ADF0, 0xFFFFFFFF);
  psp_store_u32(GS + 0x6ADF4, 0xFFFFFFFF);
  // Captured by reference, so changing it later changes the fake's answer. Position 40 is bit 8 of
  // the second word.
  u32 position = 40;
  fake_fn(FLAG_VALUE_POSITION, [&] {
    EXPECT_EQ(reg(R_A1), 0x7777u);
    reg(R_V0) = position;
  });
  run(FLAG_WORD_CLEAR_BY_VALUE, 0x7777);
  EXPECT_EQ(word(0x6ADF4), ~(1u << 8));
  position = 0;  // a value not in the table
  run(FLAG_WORD_CLEAR_BY_VALUE, 0x7777);
  EXPECT_EQ(word(0x6ADF0), ~1u);
}

TEST_F(GameStateTest, RecordIdsAndTheirLevel) {
  std::vector<u32> ids = {1104, 1201, 1218, 2120, 2201, 3009, 3103, 3228};
  for (u32 i = 0; ids.size() < 40; ++i) ids.push_back(5000 + i);  // 1104.. then filler, position 32 = 5024
  // The lookup stops only at a match or at 60000, so the list must end with this marker or an
  // absent id would walk past it.
  ids.push_back(60000);
  for (std::size_t i = 0; i < ids.size(); ++i) psp_store_u16(0x0899C0A8 + 2 * static_cast<u32>(i), ids[i]);
  EXPECT_EQ(run(RECORD_HIGHEST), 0u);
  run(RECORD_ID_FLAG_SET, 1104);
  EXPECT_EQ(run(RECORD_HIGHEST), 1u);
  run(RECORD_ID_FLAG_SET, 3228);
  EXPECT_EQ(run(RECORD_HIGHEST), 8u);
  // Clears positions 0 to 31, dropping 1104 and 3228. Of the two ids recorded next, 2120 (level 4)
  // wins over 1201 (level 2), because the ids are tried from the highest level down, whatever the
  // order of recording.
  psp_store_u32(GS + 0x4428, 0);
  run(RECORD_ID_FLAG_SET, 2120);
  run(RECORD_ID_FLAG_SET, 1201);
  EXPECT_EQ(run(RECORD_HIGHEST), 4u);
  run(RECORD_ID_FLAG_SET, 5024);  // position 32
  EXPECT_EQ(word(0x442C), 1u);
  const u32 before = word(0x4428);
  run(RECORD_ID_FLAG_SET, 4242);  // absent: nothing
  EXPECT_EQ(word(0x4428), before);
  EXPECT_EQ(run(RECORD_ID_FLAG_TEST, 4242), 0u);
  EXPECT_EQ(run(RECORD_ID_FLAG_TEST, 0x10000 + 1201), 1u);  // the id's low 16 bits
  // With the marker first, the lookup answers 0xFFFF before comparing an entry, and the flag test
  // turns that into 0 without reading a flag word.
  psp_store_u16(0x0899C0A8, 60000);  // an empty list
  EXPECT_EQ(run(RECORD_ID_FLAG_TEST, 1104), 0u);
}

TEST_F(GameStateTest, BalancesAndTotalSaturate) {
  struct Case {
    u32 routine, field, start, amount, expected;
  };
  // The two balances clamp as signed numbers: 100 - 250 is negative and becomes 0. The total
  // compares unsigned, so 10 - 20 wraps to 0xFFFFFFF6 and lands on the cap instead.
  const Case CASES[] = {
      {BALANCE_ADD, 0x696F0, 100, static_cast<u32>(-250), 0},
      {BALANCE_ADD, 0x696F0, 9999000, 5000, 9999999},
      {BALANCE_ADD, 0x696F0, 9999999, 0, 9999999},
      {SECOND_BALANCE_ADD, 0x696E8, 3000, 1, 3001},
      {SECOND_BALANCE_ADD, 0x696E8, 5, static_cast<u32>(-6), 0},
      {ACCUMULATED_ADD, 0x696EC, 10, static_cast<u32>(-20), 9999999},  // a wrapped sum saturates
      {ACCUMULATED_ADD, 0x696EC, 10, 20, 30},
  };
  for (const Case& c : CASES) {
    psp_store_u32(GS + c.field, c.start);
    const u32 v0 = run(c.routine, c.amount);
    EXPECT_EQ(word(c.field), c.expected) << c.start << " + " << static_cast<s32>(c.amount);
    // Of the three routines only this one writes v0, so the returned value is checked for it
    // alone.
    if (c.routine == ACCUMULATED_ADD) {
      EXPECT_EQ(v0, c.expected);
    }
  }
}

TEST_F(GameStateTest, PlayClockTicksOnMultiplesOfThirty) {
  struct Case {
    u32 counter, seconds, counter_after, seconds_after;
  };
  // The counter advances before the test for a multiple of 30: 29 becomes 30 and adds a second,
  // while 30 becomes 31 and adds none. 65535 wraps to 0, which counts as a multiple.
  const Case CASES[] = {{29, 7, 30, 8}, {30, 7, 31, 7}, {65535, 7, 0, 8}, {59, 35999999, 60, 35999999}};
  for (const Case& c : CASES) {
    psp_store_u16(GS + 0x1C, c.counter);
    psp_store_u32(GS + 0x4468, c.seconds);
    run(PLAY_CLOCK_TICK);
    EXPECT_EQ(half(0x1C), c.counter_after);
    EXPECT_EQ(word(0x4468), c.seconds_after);
  }
}

TEST_F(GameStateTest, ModeByteAnswersThroughTheJumpTable) {
  // The routine jumps to the address stored at index mode - 3, so the table must be filled before
  // the call, and each entry must be one of the routine's registered inner entries.
  const u32 ARMS[] = {0x0884fa8c, 0x0884fa94, 0x0884faa4, 0x0884fab8, 0x0884fa94, 0x0884fa8c};  // modes 3..8
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931374 + 4 * i, ARMS[i]);
  struct Case {
    u32 mode, selector, expected;
  };
  // Modes 2 and 9 never reach the table: 2 - 3 wraps to a huge unsigned value and 9 - 3 is 6, and
  // both fail the range check and give 0.
  const Case CASES[] = {{2, 0, 0}, {9, 0, 0}, {3, 5, 1}, {4, 0, 1}, {4, 1, 0}, {5, 2, 0}, {5, 0, 1}, {6, 0, 0}, {8, 7, 1}};
  for (const Case& c : CASES) {
    psp_store_u8(GS + 0x2E, c.mode);
    EXPECT_EQ(run(BYTE46_KIND_SWITCH, c.selector), c.expected) << c.mode << " " << c.selector;
  }
}

TEST_F(GameStateTest, MenuButtonsAndTheSubOverlayForwarder) {
  constexpr u32 OWNER = 0x08B00000;
  psp_store_u32(0x08A62C60, OWNER);
  // The auto-repeat word is masked to 0xF0 and joined with this one, giving 0x100F4; the cut to 16
  // bits then leaves 0x00F4.
  psp_store_u32(0x08A62C6C, 0x10004);   // newly pressed: a button and a stick bit
  psp_store_u32(0x08A62C74, 0x00F3);    // auto-repeat: directions and more
  call(BUTTONS_UNLESS_BLOCKED);
  EXPECT_EQ(reg(R_V0), 0x00F4u);
  // A non-zero byte here forces the answer to 0 although both pad words still hold buttons.
  psp_store_u8(OWNER + 116, 1);
  call(BUTTONS_UNLESS_BLOCKED);
  EXPECT_EQ(reg(R_V0), 0u);

  psp_store_u32(0x09CFB798, 0x09D00000);
  // The forwarder ends in a jump, so the v0 set here reaches the original caller unchanged.
  fake_fn(0x09C19080, [this] {
    EXPECT_EQ(reg(R_A0), 0x09D00000u);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 42;
  });
  call(SUB_RECORD_OP1_CALL);
  EXPECT_EQ(reg(R_V0), 42u);
}

TEST_F(GameStateTest, TalliesAndRecords) {
  psp_store_u16(GS + 0x46E8 + 6, 9990);
  // 0x103 is cut to kind 3, the halfword at offset 6; 9990 + 20 exceeds the limit and is stored as
  // 9999.
  run(KIND_TALLY_A_ADD, 0x103, 20);  // kind is a byte
  EXPECT_EQ(half(0x46E8 + 6), 9999u);
  psp_store_u16(GS + 0x46E8 + 8, 9000);
  psp_store_u16(GS + 0x44CC + 8, 2000);
  EXPECT_EQ(run(KIND_TALLY_SUM, 4), 9999u);
  psp_store_u16(GS + 0x46E8 + 10, 10);
  psp_store_u16(GS + 0x44CC + 10, 5);
  EXPECT_EQ(run(KIND_TALLY_SUM, 5), 15u);

  psp_store_u16(GS + 0x4580 + 2, 120);
  run(KIND_HIGH_UPDATE, 1, 120);
  EXPECT_EQ(half(0x4580 + 2), 120u);
  run(KIND_HIGH_UPDATE, 1, 121);
  EXPECT_EQ(half(0x4580 + 2), 121u);
  // A low record of 0 means none yet, so 95 is stored although it is not smaller than 0. After
  // that only a smaller value replaces it.
  run(KIND_LOW_UPDATE, 2, 95);
  EXPECT_EQ(half(0x4634 + 4), 95u);
  run(KIND_LOW_UPDATE, 2, 97);
  EXPECT_EQ(half(0x4634 + 4), 95u);
  run(KIND_LOW_UPDATE, 2, 90);
  EXPECT_EQ(half(0x4634 + 4), 90u);
}

TEST_F(GameStateTest, GroupAggregatesAndScaling) {
  constexpr u32 LISTS = 0x08B10000;
  // Each group is a byte list of kinds ended by 255, reached through a table of pointers. Group 1
  // holds just the terminator and stands for an empty group.
  const u8 GROUP0[] = {4, 7, 255};
  const u8 GROUP1[] = {255};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(LISTS + i, GROUP0[i]);
  psp_store_u8(LISTS + 16, GROUP1[0]);
  psp_store_u32(0x0899BF40, LISTS);
  psp_store_u32(0x0899BF40 + 4, LISTS + 16);
  EXPECT_EQ(run(GROUP_FIRST_KIND, 1), 255u);
  EXPECT_EQ(run(GROUP_FIRST_KIND, 0), 4u);

  psp_store_u16(GS + 0x4580 + 8, 110);
  psp_store_u16(GS + 0x4580 + 14, 110);
  // The 0xEE marker reveals whether the out byte was written. When no record is found the routine
  // leaves it alone, so it holds a kind only if v0 is non-zero.
  psp_store_u8(OUT, 0xEE);
  EXPECT_EQ(run(GROUP_HIGH_MAX, 0, OUT), 110u);
  EXPECT_EQ(psp_load_u8(OUT), 4u);  // ties keep the earlier kind
  psp_store_u8(OUT, 0xEE);
  EXPECT_EQ(run(GROUP_LOW_MIN, 0, OUT), 0u);  // no low records
  EXPECT_EQ(psp_load_u8(OUT), 0xEEu);
  // Kind 4 still has no low record and is skipped rather than taken as a minimum of 0, so kind 7
  // supplies the answer.
  psp_store_u16(GS + 0x4634 + 14, 30);
  EXPECT_EQ(run(GROUP_LOW_MIN, 0, OUT), 30u);
  EXPECT_EQ(psp_load_u8(OUT), 7u);
  // An out address of 0 means the kind is not wanted, and an empty group yields 0.
  EXPECT_EQ(run(GROUP_HIGH_MAX, 1, 0), 0u);

  // The values sit in different tallies of different kinds, 9000 for kind 4 and 999 for kind 7, so
  // 9999 comes out only if both lists are walked for both tallies.
  psp_store_u16(GS + 0x46E8 + 8, 9000);
  psp_store_u16(GS + 0x44CC + 14, 999);
  EXPECT_EQ(run(GROUP_TALLY_SUM, 0), 9999u);
  EXPECT_EQ(run(GROUP_TALLY_AT_LEAST, 0, 10000), 0u);  // the capped sum never reaches it
  EXPECT_EQ(run(GROUP_TALLY_AT_LEAST, 0, 9999), 1u);

  psp_store_float(0x0899C760 + 4 * 3, 1200.0f);
  // The product is formed first: 1200 * 115 = 138000, then divided by 100.
  run(TABLE_PERCENT_SCALE, 3, 115);
  EXPECT_EQ(guest_regs.f[0], 1380.0f);
  psp_store_float(0x0899C760 + 4 * 4, 50.0f);
  // Mode 0 treats a1 as a single kind, while any other mode treats it as a group and takes the
  // group's extreme. In both, a1 also picks the scale entry.
  run(KIND_HIGH_SCALED, 4, 0);  // kind 4's record 110 at 50 %
  EXPECT_EQ(guest_regs.f[0], 55.0f);
  psp_store_float(0x0899C760, 200.0f);
  run(KIND_LOW_SCALED, 0, 1);  // group 0's minimum 30, scaled by entry 0 (the group number)
  EXPECT_EQ(guest_regs.f[0], 60.0f);
}

}  // namespace
