/*
 * Runs the six hold routines by their guest addresses and checks what they leave in guest memory,
 * in v0 and in the log of calls they make. Inputs are written as byte offsets from the character
 * PC, so a test fixes the field layout as well as the logic. The level, aim and action tests walk
 * case tables, and each pass rewrites the fields it varies because the routines change some of
 * them.
 */
#include "game/game_task/object_field_cluster_3/pc_action_routines_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

using V = std::vector<std::string>;

namespace {

constexpr u32 TIMER_STEP = 0x09bb6c10;
constexpr u32 REFRESH = 0x09bb6c40;
constexpr u32 LEVEL = 0x09bb6a68;
constexpr u32 ADJUST = 0x09bb6c98;
constexpr u32 HOLD_TEST = 0x09bb6ed8;
constexpr u32 OFFSETS = 0x09bb70c8;

}  // namespace

class PcHoldRoutinesTest : public PcRoutinesTest {
 protected:
  // Gives the character equipment 7 and writes the level class into record 7 of the kind-6 table,
  // at 28 * 7 + 11. The skill list is replaced whole, so skills of an earlier case cannot leak in.
  // The 0xDEAD in a1 must have no effect, since the routine overwrites its copy with the timer.
  u32 level_of(u32 timer, u32 equip_class, std::vector<u32> with) {
    psp_store_u16(PC + 1650, timer);
    psp_store_u16(PC + 1258, 7);
    psp_store_u8(EQUIP_KIND6_TABLE + 28 * 7 + 11, equip_class);
    skills = std::move(with);
    call_with(LEVEL, 0xDEAD);
    return reg(R_V0);
  }
};

TEST_F(PcHoldRoutinesTest, TimerStepTicksThenDrainsOne) {
  // The log checks order as well as arguments: the tick comes first, and the drain amount
  // 0xFFFFFFFF shows as -1.
  call_with(TIMER_STEP, 0);
  EXPECT_EQ(log, (V{"tick", "drain -1"}));
}

TEST_F(PcHoldRoutinesTest, RefreshTakesTheSelectedItemsParameter) {
  pouch(5, 0x0102);
  // The table holds a halfword but +1372 is a byte, so 0x1234 must arrive as 0x34.
  psp_store_u16(ITEM_DATA_TABLE + 24 * 0x0102 + 8, 0x1234);
  psp_store_u8(PC + 1526, 5);
  call_with(REFRESH, 0);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x34u);
  psp_store_u8(PC + 1526, 255);  // no selection: 0, the pouch unread
  // Slot 255 gets the same item on purpose: a routine that looked it up would store 0x34 again
  // instead of 0.
  pouch(255, 0x0102);
  call_with(REFRESH, 0);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0u);
}

TEST_F(PcHoldRoutinesTest, LevelIsTheScaledTimerPer30FramesUnderTheCeiling) {
  struct Case {
    u32 timer, equip_class;
    std::vector<u32> skills;
    u32 level;
  };
  // The rows sit on both sides of each threshold. For timer 36 with skill 216 the factor is just
  // under 5/6, so the exact product is about 29.9999993; single precision rounds it to 30.0 and
  // the level is 1. Truncating a double product would give 29 and level 0.
  const Case CASES[] = {
      {89, 4, {}, 2},              // 89 / 30
      {89, 4, {215}, 3},           // trunc(111.25) / 30
      {89, 0, {215}, 2},           // capped to 2 without skill 170
      {89, 0, {215, 170}, 3},      // 3 with it
      {500, 2, {}, 1},             // class 2 caps at 1
      {500, 2, {170}, 2},          // or 2 with skill 170
      {500, 4, {170}, 3},          // class 4 caps at 3 regardless
      {36, 4, {216}, 1},           // trunc(30.0) / 30
      {35, 4, {216}, 0},           // trunc(29.17) / 30
      {36, 4, {215, 216}, 1},      // 215 first: trunc(45) / 30
      {29, 4, {}, 0},
      {0xFFE2, 4, {}, 3},          // -30 / 30 = -1: byte 255, capped
      {1000, 1, {170}, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.timer);
    // Refilled for each case because the routine only clears bit 3. Without this, a level 0 case
    // after a higher one would read 7 instead of 0xF.
    psp_store_u32(PC + 4380, 0xF);
    EXPECT_EQ(level_of(c.timer, c.equip_class, c.skills), c.level);
    EXPECT_EQ(psp_load_u8(PC + 1550), c.level);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.level != 0 ? 0x7u : 0xFu);  // bit 3 cleared above 0
  }
}

TEST_F(PcHoldRoutinesTest, AnotherPlayersLevelIsTheStoredOne) {
  remote();
  psp_store_u8(PC + 1550, 1);
  psp_store_u32(PC + 4380, 0x8);
  // Timer 90 computes level 3 under class 4, so a returned 1 proves that the stored byte was used.
  EXPECT_EQ(level_of(90, 4, {}), 1u);
  EXPECT_EQ(psp_load_u8(PC + 1550), 1u);
  EXPECT_EQ(psp_load_u32(PC + 4380), 0u);  // its own timer's level 3 still clears the bit
}

TEST_F(PcHoldRoutinesTest, AdjustStepsTheAimWhileTheTriggerIsHeld) {
  // In held, 0x200 is the trigger bit and 0x10, 0x20, 0x40 and 0x80 are up, right, down and left;
  // 0x290 is trigger, up and left. The fields delay, main and lock go to +1380, +1556 and +1164.
  struct Case {
    const char* what;
    u32 held, option, delay, main, lock, mode;
    V want;
    u32 heading, delay_after;
  };
  // Heading starts at 0x0100.
  const Case CASES[] = {
      {"up", 0x210, 0, 0, 0, 0, 0, {"aim level 5", "pose 1402 1403"}, 0x0100, 5},
      {"down", 0x240, 0, 0, 0, 0, 1, {"aim level -5", "pose 1406 1407"}, 0x0100, 5},
      {"up, option 1", 0x210, 1, 0, 0, 0, 0, {"aim level -5", "pose 1402 1403"}, 0x0100, 5},
      {"up and left, option 2", 0x290, 2, 0, 0, 0, 0, {"aim level -5", "pose 1402 1403"}, 0x10100 - 576, 10},
      {"left", 0x280, 0, 0, 0, 0, 2, {}, 0x0100 + 576, 10},
      {"right wraps", 0x220, 0, 0, 0, 0, 0, {"pose 1402 1403"}, 0x10100 - 576, 10},
      {"right, option 2", 0x220, 2, 0, 0, 0, 0, {"pose 1402 1403"}, 0x0100 + 576, 10},
      {"left and right cancel", 0x2A0, 0, 0, 0, 0, 0, {"pose 1402 1403"}, 0x0100, 10},
      {"a running delay is kept at 10", 0x200, 0, 3, 0, 0, 0, {"pose 1402 1403"}, 0x0100, 10},
      {"the trigger hold keeps it at 10", 0x200, 0, 0, 0x1000, 0, 0, {"pose 1402 1403"}, 0x0100, 10},
      {"locked", 0x210, 0, 0, 0, 0x100, 0, {}, 0x0100, 0},
      {"locked but delay running", 0x210, 0, 4, 0, 0x100, 0, {"aim level 5", "pose 1402 1403"}, 0x0100, 5},
      {"no trigger", 0x10, 0, 0, 0, 0, 0, {}, 0x0100, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(PC + 1040, 0x8);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u8(GS + 0x6ADE2, c.option);
    psp_store_u8(PC + 1380, c.delay);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u32(PC + 1164, c.lock);
    psp_store_u16(PC + 800, 0x0100);
    call_with(ADJUST, c.mode);
    EXPECT_EQ(log, c.want);
    // A downward wrap is written as 0x10100 - 576 = 65216, the halfword form of 256 - 576 = -320.
    EXPECT_EQ(psp_load_u16(PC + 800), c.heading & 0xFFFF);
    // With up and left together the level step writes 5 first and the heading step then overwrites
    // it with 10.
    EXPECT_EQ(psp_load_u8(PC + 1380), c.delay_after);
  }
}

TEST_F(PcHoldRoutinesTest, AdjustNeedsTheStanceFlagTheLocalPlayerAndNoRequestMark) {
  struct Case {
    const char* what;
    u32 flags, quest;
    bool remote;
  };
  const Case CASES[] = {{"no stance flag", 0x7, 0, false}, {"request marked", 0x8, 0x8, false}, {"remote", 0x8, 0, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 4380, c.quest);
    psp_store_u32(PC + 1152, 0x2B0);
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    psp_store_u8(PC + 1380, 2);
    call_with(ADJUST, 0);
    EXPECT_TRUE(log.empty());
    // The running delay is refreshed to 10 before the trigger and request checks, so it changes
    // even when no aim step follows. The remote case returns earlier and keeps its 2.
    EXPECT_EQ(psp_load_u8(PC + 1380), c.remote ? 2u : 10u);
  }
}

TEST_F(PcHoldRoutinesTest, HoldTestAnswersByTheCurrentAction) {
  struct Case {
    const char* what;
    u32 group, number, flag;
    bool remote;
    u32 flags, held, gate, motion;
    f32 frame;
    u32 want;
  };
  const Case CASES[] = {
      {"group 0", 0, 6, 1, false, 0, 0, 0, 0, 0, 0},
      {"aim hold, flag", 1, 6, 0x10000, false, 0, 0, 0, 0, 0, 0},  // only the flag's low half counts
      {"aim hold", 1, 6, 1, false, 0, 0, 0, 0, 0, 1},
      {"aim, flag", 1, 5, 1, false, 0, 0, 0, 0, 0, 1},
      {"aim, remote", 1, 7, 0, true, 0, 0, 0, 0, 0, 1},
      {"aim, not held", 1, 7, 0, false, 0x8, 0, 0, 0, 0, 0},
      {"aim, held", 1, 5, 0, false, 0x8, 0x200, 0, 0, 0, 1},
      {"aim, held, gated", 1, 5, 0, false, 0x8, 0x200, 1, 0, 0, 0},
      {"aim, held, other gate", 1, 5, 0, false, 0x8, 0x200, 2, 0, 0, 1},
      {"stance at 30", 1, 9, 1, false, 0, 0, 0, 1405, 30, 1},
      {"stance before 30", 1, 20, 1, false, 0, 0, 0, 1405, 29, 0},
      {"other motion", 1, 1, 1, false, 0, 0, 0, 1406, 40, 0},
      {"stance, not held", 1, 11, 0, false, 0x8, 0, 0, 1405, 40, 0},
      {"stance, held", 1, 15, 0, false, 0x8, 0x200, 0, 1405, 40, 1},
      {"stance, remote", 1, 19, 0, true, 0, 0, 0, 1405, 40, 1},
      {"shot", 1, 0, 1, false, 0x8, 0x200, 0, 1405, 40, 0},
      {"number 14", 1, 14, 1, false, 0x8, 0x200, 0, 1405, 40, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u8(PC + 190, c.gate);
    psp_store_u16(PC + 804, c.motion);
    frame = c.frame;
    // A value that is neither 0 nor 1, so a path that leaves v0 unwritten fails the comparison.
    reg(R_V0) = 0x5A5A;
    call_with(HOLD_TEST, c.flag);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

TEST_F(PcHoldRoutinesTest, OffsetTableReadsItsFifteenRecords) {
  const u32 VEC = 0x08B00000, VALUE = 0x08B00040, COUNT = 0x08B00080;
  psp_store_float(OFFSET_TABLE + 32 * 14 + 4, 2.5f);
  psp_store_float(OFFSET_TABLE + 32 * 14 + 12, -7.0f);
  psp_store_u16(OFFSET_TABLE + 32 * 14 + 28, 0xFFFE);
  for (const u32 index : {14u, 0x1000Eu}) {  // a1 read as a signed halfword
    SCOPED_TRACE(index);
    // The filler shows that the zeros in x, y and w are really written.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(VEC + 4 * k, 0x11111111);
    reg(R_A0) = 0;
    reg(R_A1) = index;
    reg(R_A2) = VEC;
    reg(R_A3) = VALUE;
    reg(R_T0) = COUNT;
    call(OFFSETS);
    EXPECT_EQ(psp_load_u32(VEC), 0u);
    EXPECT_EQ(psp_load_u32(VEC + 4), 0u);
    EXPECT_EQ(psp_load_float(VEC + 8), 2.5f);
    EXPECT_EQ(psp_load_u32(VEC + 12), 0u);
    EXPECT_EQ(psp_load_float(VALUE), -7.0f);
    EXPECT_EQ(psp_load_u16(COUNT), 0xFFFEu);
  }
  // 15 is the first index past the table. 0xFFFF and 0x8000 sign-extend to huge unsigned values,
  // so the single upper bound check rejects negative indexes too.
  for (const u32 index : {15u, 0xFFFFu, 0x8000u}) {
    SCOPED_TRACE(index);
    psp_store_u32(VEC, 0x22222222);
    psp_store_u32(VALUE, 0x22222222);
    psp_store_u16(COUNT, 0x2222);
    reg(R_A1) = index;
    reg(R_A2) = VEC;
    reg(R_A3) = VALUE;
    reg(R_T0) = COUNT;
    call(OFFSETS);
    EXPECT_EQ(psp_load_u32(VEC), 0x22222222u);
    EXPECT_EQ(psp_load_u32(VALUE), 0x22222222u);
    EXPECT_EQ(psp_load_u16(COUNT), 0x2222u);
  }
}
