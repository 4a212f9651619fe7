// The quest's reward tallies: reset, crediting known and new records up to the slot count and the
// total's cap, and the kind mark of live objects.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace ge = game::eboot;

constexpr u32 QUEST = 0x08A80000;
constexpr u32 OBJECT = 0x08A90000;
constexpr u32 RECORD = 0x08AA0000;  // source records 0x40 apart

u32 slot(u32 i) { return psp_load_u32(QUEST + QUEST_CONTEXT_TALLY_SLOTS + 4 * i); }
u32 count(u32 i) { return psp_load_u16(QUEST + QUEST_CONTEXT_TALLY_COUNTS + 2 * i); }
u32 total() { return psp_load_u32(QUEST + QUEST_CONTEXT_TALLY_TOTAL); }

class QuestTallyTest : public MenuTest {
 protected:
  // The loops' counters start from the bodies' own zero, not from what the caller left.
  void run(u32 address) {
    reg(R_V0) = 0x5A5A0002;
    reg(R_V1) = 7;
    call(address);
  }
  void add(u32 record) {
    reg(R_A0) = QUEST;
    reg(R_A1) = record;
    run(ge::quest_tally_add::address);
  }
};

TEST_F(QuestTallyTest, ResetClearsSlotsCountsTotalAndMarksOnly) {
  for (u32 a = QUEST + 1990; a < QUEST + 2220; ++a) psp_store_u8(a, 0x5A);
  reg(R_A0) = QUEST;
  run(ge::quest_tally_reset::address);
  for (u32 a = QUEST + QUEST_CONTEXT_KIND_FLAGS; a < QUEST + QUEST_CONTEXT_TALLY_TOTAL + 4; ++a) {
    // +2086/+2087 lie between the marks and the slots and are not the tallies'
    if (a == QUEST + 2086 || a == QUEST + 2087) {
      EXPECT_EQ(psp_load_u8(a), 0x5Au) << a - QUEST;
    } else {
      EXPECT_EQ(psp_load_u8(a), 0u) << a - QUEST;
    }
  }
  EXPECT_EQ(psp_load_u8(QUEST + QUEST_CONTEXT_KIND_FLAGS - 1), 0x5Au);
  EXPECT_EQ(psp_load_u8(QUEST + QUEST_CONTEXT_TALLY_TOTAL + 4), 0x5Au);
}

TEST_F(QuestTallyTest, SameRecordSharesSlotAndNewRecordTakesFirstEmpty) {
  add(RECORD);
  add(RECORD + 0x40);
  add(RECORD);
  EXPECT_EQ(slot(0), RECORD);
  EXPECT_EQ(count(0), 2u);
  EXPECT_EQ(slot(1), RECORD + 0x40);
  EXPECT_EQ(count(1), 1u);
  EXPECT_EQ(total(), 3u);
  // A slot emptied behind a filled one is reused, but a known record is found past the gap first.
  psp_store_u32(QUEST + QUEST_CONTEXT_TALLY_SLOTS, 0);
  add(RECORD + 0x40);
  EXPECT_EQ(count(1), 2u);
  EXPECT_EQ(slot(0), 0u);
  add(RECORD + 0x80);
  EXPECT_EQ(slot(0), RECORD + 0x80);
  EXPECT_EQ(count(0), 3u);
  EXPECT_EQ(total(), 5u);
}

TEST_F(QuestTallyTest, FullSlotsOrCappedTotalCreditNothing) {
  for (u32 i = 0; i < QUEST_CONTEXT_TALLY_SLOT_COUNT; ++i) add(RECORD + 0x40 * i);
  EXPECT_EQ(slot(19), RECORD + 0x40 * 19);
  EXPECT_EQ(total(), 20u);
  add(RECORD + 0x40 * 20);  // a 21st record
  EXPECT_EQ(total(), 20u);
  for (u32 i = 0; i < QUEST_CONTEXT_TALLY_SLOT_COUNT; ++i) EXPECT_EQ(count(i), 1u) << i;
  add(RECORD + 0x40 * 19);  // the last slot's record is still found
  EXPECT_EQ(count(19), 2u);
  EXPECT_EQ(total(), 21u);

  struct Case { u32 total; bool credited; };
  for (const Case c : {Case{299, true}, Case{300, false}, Case{0x80000000u, false}}) {
    psp_store_u32(QUEST + QUEST_CONTEXT_TALLY_TOTAL, c.total);
    psp_store_u32(QUEST + QUEST_CONTEXT_TALLY_SLOTS + 4 * 19, 0);  // room for a new record
    const u32 known = count(0);
    add(RECORD);
    add(RECORD + 0x40 * 30);
    const u32 expected_total = c.credited ? c.total + 1 : c.total;  // 299 + 1 closes the cap
    EXPECT_EQ(total(), expected_total) << c.total;
    EXPECT_EQ(count(0), c.credited ? known + 1 : known) << c.total;
    EXPECT_EQ(slot(19), 0u) << c.total;
  }
}

TEST_F(QuestTallyTest, KindMarkedOnlyForLiveObjects) {
  struct Case { u32 life; u32 kind; u32 mark; };
  for (const Case c : {Case{1, 0, 1}, Case{1, 89, 1}, Case{1, 200, 1}, Case{0, 5, 0}, Case{2, 6, 0}}) {
    psp_store_u8(OBJECT + MODEL_OBJECT_LIFE, c.life);
    psp_store_u8(OBJECT + MODEL_OBJECT_KIND, c.kind);
    for (u32 n = 0; n < 2; ++n) {  // marking twice leaves 1
      reg(R_A0) = QUEST;
      reg(R_A1) = OBJECT;
      call(ge::quest_kind_mark::address);
    }
    EXPECT_EQ(psp_load_u8(QUEST + QUEST_CONTEXT_KIND_FLAGS + c.kind), c.mark) << c.life << " " << c.kind;
    EXPECT_EQ(psp_load_u8(QUEST + QUEST_CONTEXT_KIND_FLAGS + c.kind + 1), 0u);
  }
}

}  // namespace
