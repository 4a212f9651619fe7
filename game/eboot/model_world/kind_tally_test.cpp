// The kind tally: both walks, records counted once, skipped and ended entries, offsets or
// addresses in the area table, and the clearing on every call.
#include "game/eboot/model_world/quest_state_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace eb = game::eboot;

class KindTallyTest : public QuestStateTest {
 protected:
  static constexpr u32 BASE = 0x08A40000;
  static constexpr u32 TALLY = QS + QUEST_CONTEXT_TALLY_BLOCK;

  // A run of records at BASE + offset: {kind, count, number}, ended by kind -1.
  static void records(u32 offset, std::vector<std::array<u32, 3>> rs) {
    u32 p = BASE + offset;
    for (const auto& r : rs) {
      psp_store_u16(p + PLACEMENT_RECORD_KIND, r[0]);
      psp_store_u8(p + PLACEMENT_RECORD_LEFT, r[1]);
      psp_store_u16(p + PLACEMENT_RECORD_SERIAL, r[2]);
      p += PLACEMENT_RECORD_SIZE;
    }
    psp_store_u16(p + PLACEMENT_RECORD_KIND, 0xFFFF);
  }
  // A list of entries {end word, offset} at address p.
  static void entries(u32 p, std::vector<std::array<u32, 2>> es) {
    for (const auto& e : es) {
      psp_store_u32(p + PLACEMENT_KEY_KINDS, e[0]);
      psp_store_u32(p + PLACEMENT_KEY_RECORDS, e[1]);
      p += PLACEMENT_KEY_SIZE;
    }
    psp_store_u32(p + PLACEMENT_KEY_KINDS, 0);
    psp_store_u32(p + PLACEMENT_KEY_RECORDS, 0x9999);
  }
  static u32 tally(u32 kind) { return psp_load_u16(TALLY + 2 * kind); }
  void build() { run(eb::kind_tally_build::address, QS, TALLY); }
};

TEST_F(KindTallyTest, BothWalksCountEachRecordOnce) {
  psp_store_u32(QS + QUEST_CONTEXT_DATA, BASE);
  psp_store_u16(GS + GAME_STATE_PLAY_DATA, 3);  // a quest: area pointers are offsets
  records(0x100, {{{5, 2, 0}}, {{6, 3, 33}}});
  records(0x200, {{{5, 4, 1}}, {{6, 3, 33}}, {{89, 255, 511}}});
  records(0x300, {{{5, 4, 1}}});  // the same record number again
  psp_store_u32(QS + QUEST_CONTEXT_PICK_BLOCK, 0x08A30000);
  entries(0x08A30000, {{{1, 0x100}}, {{1, 0}}, {{2, 0x200}}});
  entries(BASE + 0x1000, {{{1, 0x300}}});
  entries(BASE + 0x1100, {{{0, 0x100}}});  // ends at once although its offset is set
  psp_store_u32(QS + QUEST_CONTEXT_LIST_OFFSETS, 0x08A31000);
  psp_store_u32(0x08A31000, 0x1000);
  psp_store_u32(0x08A31004, 0x1100);
  psp_store_u32(0x08A31008, 0);
  for (u32 k = 0; k < 90; ++k) psp_store_u16(TALLY + 2 * k, 0x7777);
  for (int pass = 0; pass < 2; ++pass) {
    build();
    EXPECT_EQ(tally(5), 6u);
    EXPECT_EQ(tally(6), 3u);
    EXPECT_EQ(tally(89), 255u);
    EXPECT_EQ(tally(0), 0u);
    EXPECT_EQ(tally(7), 0u);
    EXPECT_EQ(psp_load_u32(QS + QUEST_CONTEXT_TALLY_SEEN), 0x3u);
    EXPECT_EQ(psp_load_u32(QS + QUEST_CONTEXT_TALLY_SEEN + 4), 0x2u);
    EXPECT_EQ(psp_load_u32(QS + QUEST_CONTEXT_TALLY_SEEN + 60), 0x80000000u);
  }
}

TEST_F(KindTallyTest, AreaPointersAreAddressesWithoutAQuestAndSeenBitsStartClear) {
  psp_store_u32(QS + QUEST_CONTEXT_DATA, BASE);
  records(0x400, {{{12, 9, 40}}, {{12, 1, 41}}});
  psp_store_u32(QS + QUEST_CONTEXT_PICK_BLOCK, 0x08A30000);
  entries(0x08A30000, {});
  entries(0x08A32000, {{{1, 0x400}}});
  psp_store_u32(QS + QUEST_CONTEXT_LIST_OFFSETS, 0x08A31000);
  psp_store_u32(0x08A31000, 0x08A32000);
  records(0x500, {{{13, 4, 50}}});  // a list behind the table's end mark is not walked
  entries(0x08A33000, {{{1, 0x500}}});
  psp_store_u32(0x08A31008, 0x08A33000);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(QS + QUEST_CONTEXT_TALLY_SEEN + 4 * i, 0xFFFFFFFF);
  build();
  EXPECT_EQ(tally(12), 10u);
  EXPECT_EQ(tally(13), 0u);
  EXPECT_EQ(psp_load_u32(QS + QUEST_CONTEXT_TALLY_SEEN + 4), 0x300u);
  EXPECT_EQ(psp_load_u32(QS + QUEST_CONTEXT_TALLY_SEEN), 0u);
  // The counters wrap as u16.
  records(0x400, {{{12, 255, 1}}, {{12, 255, 2}}});
  psp_store_u16(TALLY + 24, 0xFFFF);
  reg(R_A0) = QS, reg(R_A1) = 0x08A32000, reg(R_A2) = TALLY, reg(R_A3) = 0xFFFFFFFF, reg(R_V1) = 1;
  call(eb::kind_tally_list::address);
  EXPECT_EQ(tally(12), (0xFFFFu + 510) & 0xFFFF);
}

}  // namespace
