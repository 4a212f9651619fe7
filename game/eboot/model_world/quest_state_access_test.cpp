// The QuestState accessors: entry classification and reads, the member bytes and their search,
// the carried-kind lookup, the target total and the one-line reads.
#include "game/eboot/model_world/quest_state_test_fixture.h"

namespace {

namespace eb = game::eboot;

using QuestAccessTest = QuestStateTest;

// The entry under test gets the case's flags while the three others hold 0x1, which alone gives
// state 2, so reading a wrong entry shows up in each case that expects 0, 1 or 3. The cases also
// pin the order of the tests: 0x18006 contains the full 0x18004 mask but gives 1, because bit 0x2
// is tested first, and 0x18005 gives 2 through bit 0x1. Two of the three mask bits, as in 0x18000,
// are not enough.
TEST_F(QuestAccessTest, EntryStateClassifiesTheFlagsOfEntriesTwoAndThree) {
  struct Case {
    u32 flags;
    u32 state;
  } const CASES[] = {
      {0x1, 2}, {0x3, 2}, {0x2, 1}, {0x18006, 1}, {0x18004, 3}, {0x18005, 2},
      {0x18000, 0}, {0x10004, 0}, {0x8004, 0}, {0, 0}, {0xFFFFFFF8 & ~0x18004u, 0},
  };
  for (const Case& c : CASES) {
    for (u32 i : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.flags << " entry " << i);
      // Argument i selects entry i + 2, so i = 1 puts the flags in entry 3.
      for (u32 j = 0; j < 4; ++j) psp_store_u32(QS + QUEST_CONTEXT_OBJECTIVES + 8 * j, j == i + 2 ? c.flags : 0x1);
      EXPECT_EQ(run(eb::slot8_entry_state::address, QS, i), c.state);
    }
  }
}

// Each entry's id and count end in its own number, so a result also tells which entry was read:
// argument 0 must give id 0xF002 from entry 2, while slot8_value_1838 with the same argument gives
// 0xFFFFFFF0 from entry 0.
TEST_F(QuestAccessTest, EntryReadsTakeIdsZeroExtendedAndValuesSignExtended) {
  for (u32 j = 0; j < 4; ++j) {
    psp_store_u16(QS + QUEST_CONTEXT_OBJECTIVES + 8 * j + QUEST_OBJECTIVE_ID, 0xF000 + j);
    psp_store_u16(QS + QUEST_CONTEXT_OBJECTIVES + 8 * j + QUEST_OBJECTIVE_COUNT, 0xFFF0 + j);
  }
  for (u32 i : {0u, 1u}) {
    EXPECT_EQ(run(eb::slot8_entry_id::address, QS, i), 0xF002 + i);
    EXPECT_EQ(run(eb::slot8_entry_value::address, QS, i), 0xFFFFFFF2 + i);
    EXPECT_EQ(run(eb::slot8_value_1838::address, QS, i), 0xFFFFFFF0 + i);  // entries 0 and 1
  }
  // The largest positive halfword must come back unchanged, since sign extension only fills the
  // upper half when bit 15 is set.
  psp_store_u16(QS + QUEST_CONTEXT_OBJECTIVES + QUEST_OBJECTIVE_COUNT, 0x7FFF);
  EXPECT_EQ(run(eb::slot8_value_1838::address, QS, 0), 0x7FFFu);
}

// Setting masks a2 to seven bits, so 0x85 over 0x7F stores 0x80 | 5 = 0x85. Resetting takes only
// bit 0 of a2 for bit 7, so 2 gives 0x7F and 3 gives 0xFF.
TEST_F(QuestAccessTest, MemberBytesSetResetAndRead) {
  struct Case {
    u32 routine, before, a2, after;
  } const CASES[] = {
      {eb::member_byte_set::address, 0x00, 5, 0x85},    {eb::member_byte_set::address, 0x7F, 0x85, 0x85},
      {eb::member_byte_set::address, 0xFF, 0, 0x80},    {eb::member_byte_reset::address, 0x85, 0, 0x7F},
      {eb::member_byte_reset::address, 0x05, 1, 0xFF},  {eb::member_byte_reset::address, 0x80, 2, 0x7F},
      {eb::member_byte_reset::address, 0x00, 3, 0xFF},
  };
  for (const Case& c : CASES) {
    for (u32 slot = 0; slot < 6; ++slot) {
      SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.before << " " << c.a2 << " slot " << slot);
      // Eight bytes are filled although there are six slots, so a write to a neighbour or just
      // past the last slot is caught too.
      for (u32 i = 0; i < 8; ++i) psp_store_u8(QS + QUEST_CONTEXT_MEMBERS + i, 0x11);
      psp_store_u8(QS + QUEST_CONTEXT_MEMBERS + slot, c.before);
      run(c.routine, QS, slot, c.a2);
      for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_MEMBERS + i), i == slot ? c.after : 0x11);
      EXPECT_EQ(run(eb::member_byte_get::address, QS, slot), c.after);
      EXPECT_EQ(run(eb::member_byte_flag::address, QS, slot), c.after >> 7);
      EXPECT_EQ(run(eb::member_byte_value::address, QS, slot), c.after & 0x7F);
    }
  }
}

// The search masks the stored byte but not the number sought. So 3 matches 0x83 in slot 1 before
// 0x03 in slot 3, 127 matches slot 0 before 0xFF in slot 4, and a search for 0x83 itself cannot
// match and gives -1.
TEST_F(QuestAccessTest, MemberFindTakesTheFirstSlotAndCopyFillsAllSix) {
  const u8 SOURCE[] = {0x7F, 0x83, 0x05, 0x03, 0xFF, 0x80};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x08A10000 + i, SOURCE[i]);
  // A seventh source byte differs from the byte after the destination's six, so copying one too
  // many would replace 0x44 with 0x99.
  psp_store_u8(0x08A10006, 0x99);
  psp_store_u8(QS + QUEST_CONTEXT_MEMBERS + 6, 0x44);
  run(eb::copy_six_bytes_1884::address, QS, 0x08A10000);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_MEMBERS + i), SOURCE[i]);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_MEMBERS + 6), 0x44u);
  struct Case {
    u32 number, slot;
  } const CASES[] = {{127, 0}, {3, 1}, {5, 2}, {0, 5}, {4, 0xFFFFFFFF}, {0x83, 0xFFFFFFFF}};
  for (const Case& c : CASES) EXPECT_EQ(run(eb::member_byte_find::address, QS, c.number), c.slot) << c.number;
}

TEST_F(QuestAccessTest, CarriedKindIndexNeedsTheFlagAndFindsTheFirstColumn) {
  const u8 KINDS[] = {12, 40, 7, 40, 0, 91, 3, 200};
  for (u32 i = 0; i < 8; ++i) psp_store_u8(CARRIED_KIND_TABLE + i, KINDS[i]);
  psp_store_u8(CARRIED_KIND_TABLE + 8, 55);  // past the table
  // All other flag bits are set here, so the lookup must fail on the missing bit alone, although
  // kind 12 stands in column 0.
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, ~QUEST_CONTEXT_CARRIED_KINDS);
  EXPECT_EQ(run(eb::carried_kind_index::address, QS, 12), 0xFFu);
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_CARRIED_KINDS);
  // Kind 40 stands in columns 1 and 3 and must give 1. Only the low byte of the argument counts,
  // so 0x10C is looked up as 12, and 55 must not be found because it lies in the ninth byte.
  struct Case {
    u32 kind, index;
  } const CASES[] = {{12, 0}, {40, 1}, {7, 2}, {0, 4}, {200, 7}, {55, 0xFF}, {0x10C, 0}, {1, 0xFF}};
  for (const Case& c : CASES) EXPECT_EQ(run(eb::carried_kind_index::address, QS, c.kind), c.index) << c.kind;
}

// The count only decides whether a record is in use: 5 still adds 200 once, and 0x80 is negative
// as a signed byte, so that record is skipped. The added byte is unsigned, as a signed 200 would
// add -56.
TEST_F(QuestAccessTest, TargetTotalSumsRecordsInUseOnly) {
  struct Case {
    u32 count0, count1, total;
  } const CASES[] = {{1, 1, 7 + 200}, {0, 1, 200}, {1, 0, 7}, {0, 0, 0}, {0x80, 5, 200}};
  psp_store_u32(QS + QUEST_CONTEXT_MONSTER_QUEUES, 0x08A20000);
  psp_store_u32(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE, 0x08A20100);
  psp_store_u8(0x08A20004, 7);
  psp_store_u8(0x08A20104, 200);
  for (const Case& c : CASES) {
    psp_store_u8(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNT, c.count0);
    psp_store_u8(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_COUNT, c.count1);
    EXPECT_EQ(run(eb::target_records_total::address, QS), c.total) << c.count0 << " " << c.count1;
  }
}

// Index 0x121 is cut to 0x21, so the halfword at 668 + 66 = 734 is read.
TEST_F(QuestAccessTest, Halfword668ReadsByTheLowByteOfTheIndex) {
  psp_store_u16(QS + 668 + 2 * 0x21, 0xBEEF);
  EXPECT_EQ(run(eb::halfword668_get::address, QS, 0x121), 0xBEEFu);
  EXPECT_EQ(run(eb::halfword668_get::address, QS, 0x20), 0u);
}

}  // namespace
