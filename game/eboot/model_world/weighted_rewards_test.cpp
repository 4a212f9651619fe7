// Weighted picks (strides, wrap of the total, the end mark and the extra) and the reward draws
// (which entries apply, the chance tables by skill, the drawn marks and the sixteen records).
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_state_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

class QuestRewardsTest : public QuestStateTest {
 protected:
  static constexpr u32 LIST = 0x08A40000;
  static constexpr u32 EXTRA = 0x08A41000;

  void list(std::vector<u16> words) {
    for (size_t i = 0; i < words.size(); ++i) psp_store_u16(LIST + 2 * i, words[i]);
  }
  u32 pick(u32 random, u32 extra) {
    fake_random({random});
    return run(eb::weighted_pick_u16::address, LIST, extra);
  }
};

TEST_F(QuestRewardsTest, PickWalksRunningSumsWithAndWithoutExtras) {
  list({10, 100, 20, 200, 30, 300, 0xFFFF});  // total 60
  struct Case {
    u32 random, value;
  } const PLAIN[] = {{0, 100}, {9, 100}, {10, 200}, {29, 200}, {30, 300}, {59, 300}, {60, 100}, {125, 100}, {119, 300}};
  for (const Case& c : PLAIN) {
    EXPECT_EQ(pick(c.random, 0), c.value) << c.random;
    EXPECT_EQ(guest_regs.hi, c.random % 60);
  }
  list({5, 7, 0x77, 1, 8, 0x88, 0xFFFF});  // stride 6, total 6
  struct Extra {
    u32 random, value, extra;
  } const EXTRAS[] = {{4, 7, 0x77}, {5, 8, 0x88}, {6, 7, 0x77}, {11, 8, 0x88}};
  for (const Extra& c : EXTRAS) {
    psp_store_u16(EXTRA, 0xEEEE);
    psp_store_u16(EXTRA + 2, 0x4444);
    EXPECT_EQ(pick(c.random, EXTRA), c.value) << c.random;
    EXPECT_EQ(psp_load_u16(EXTRA), c.extra);
    EXPECT_EQ(psp_load_u16(EXTRA + 2), 0x4444u);
  }
}

TEST_F(QuestRewardsTest, PickWithoutAMatchClearsTheExtra) {
  list({0xFFFF});
  psp_store_u16(EXTRA, 0x1234);
  EXPECT_EQ(pick(3, EXTRA), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(EXTRA), 0u);
  EXPECT_EQ(calls(eb::random16::address), 1u);  // the empty list still draws
  // Weights summing to 65536 wrap to a total of 0: the remainder is the draw itself.
  list({0x8000, 1, 0x8000, 2, 0xFFFF});
  EXPECT_EQ(pick(0x7FFF, 0), 1u);
  EXPECT_EQ(pick(0x9000, 0), 0xFFFFu);  // the second running sum wraps to 0
  list({0x8000, 1, 0x7FFF, 2, 2, 3, 0xFFFF});  // total 1 after the wrap
  psp_store_u16(EXTRA, 0);
  EXPECT_EQ(pick(0x9000, 0), 1u);  // 0x9000 mod 1 = 0
}

class RewardDrawTest : public QuestRewardsTest {
 protected:
  static constexpr u32 REWARD_RECORD = 0x08A50000;
  static constexpr u32 PLAYER = 0x08A60000;

  void SetUp() override {
    QuestRewardsTest::SetUp();
    psp_store_u32(QS + QUEST_CONTEXT_HEADER, REWARD_RECORD);
    psp_store_u8(REWARD_RECORD + QUEST_DATA_MODE, 1);
    psp_store_u32(PLAYER_MANAGER_PTR, 0x08A61000);
    psp_store_u8(GS + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u8(REWARD_DRAW_TABLE, 0xFF);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A61000u);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    fake_logged(eb::player_skill_list_contains::address, "", [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = (reg(R_A1) == 206 && skill206_) || (reg(R_A1) == 205 && skill205_);
    });
    skills_asked_.bind(call_log, eb::player_skill_list_contains::address, 1);
  }
  // Entry e: index, bit, and list number (at level 1); the list holds the one value 0x100 + number
  // with the extra 0x500 + number, so each pick takes one random number and always succeeds.
  static void entry(u32 e, u32 index, u32 bit, u32 number) {
    const u32 p = REWARD_DRAW_TABLE + REWARD_DRAW_ENTRY_SIZE * e;
    psp_store_u8(p, index);
    psp_store_u8(p + 1, bit);
    for (u32 level = 0; level < 6; ++level) psp_store_u16(p + 2 + 2 * level, level == 1 ? number : 0x3333);
    const u32 list = 0x08A70000 + 8 * number;
    psp_store_u32(REWARD_LIST_POINTERS + 4 * number, list);
    psp_store_u16(list, 1);
    psp_store_u16(list + 2, 0x100 + number);
    psp_store_u16(list + 4, 0x500 + number);
    psp_store_u16(list + 6, 0xFFFF);
    psp_store_u8(p + REWARD_DRAW_ENTRY_SIZE, 0xFF);
  }
  static void chances(u32 table, std::vector<u8> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) psp_store_u8(table + i, bytes[i]);
  }
  static u32 record_value(u32 n) { return psp_load_u16(GS + GAME_STATE_ITEM_LIST + 4 * n); }
  static u32 record_extra(u32 n) { return psp_load_u16(GS + GAME_STATE_ITEM_LIST + 4 * n + 2); }

  bool skill205_ = false, skill206_ = false;
  // The records written, in order (a record holds the value 0x100 + list number).
  static u32 drawn() {
    u32 n = 16;
    while (n < 32 && record_value(n) != 0) ++n;
    return n - 16;
  }

  callee_arg_list skills_asked_;
};

TEST_F(RewardDrawTest, BitEntriesDrawOncePerQuestWhileTheChancesPass) {
  entry(0, 4, 3, 10);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 4, 0x08);
  chances(REWARD_CHANCES_BY_BIT, {32, 127, 5, 4});
  // Chance draws, each pass followed by the pick's own draw: 31 < 32, 31 < 127, 4 < 5, 5 < 4 no.
  fake_random({0x1F, 0, 0x3F, 0, 0x04, 0, 0x25});
  run(eb::reward_table_draw::address, QS);
  ASSERT_EQ(drawn(), 3u);
  EXPECT_EQ(calls(eb::random16::address), 7u);
  for (u32 n = 16; n < 19; ++n) {
    EXPECT_EQ(record_value(n), 0x100u + 10);
    EXPECT_EQ(record_extra(n), 0x500u + 10);
  }
  EXPECT_EQ(record_value(19), 0u);
  EXPECT_EQ(record_value(15), 0u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 4), 0x08u);
  EXPECT_TRUE(skills_asked_.empty());
  psp_store_u16(GS + GAME_STATE_ITEM_LIST + 4 * 16, 0);
  run(eb::reward_table_draw::address, QS);  // already drawn this quest
  EXPECT_EQ(record_value(16), 0u);
  EXPECT_EQ(calls(eb::random16::address), 7u);
}

TEST_F(RewardDrawTest, NegativeChanceEndsTheTriesAndSkippedEntriesDrawNothing) {
  entry(0, 1, 0, 11);     // bit 0 not available
  entry(1, 2, 7, 12);     // available, but the chance byte is negative
  entry(2, 3, 1, 0xFFFF); // available, no list at this level: marked all the same
  psp_store_u16(REWARD_DRAW_TABLE + 2 * REWARD_DRAW_ENTRY_SIZE + 2 + 2, 0xFFFF);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 1, 0xFE);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 2, 0x80);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 3, 0x02);
  chances(REWARD_CHANCES_BY_BIT, {0x80});
  fake_random({0});
  run(eb::reward_table_draw::address, QS);
  EXPECT_EQ(drawn(), 0u);
  EXPECT_EQ(calls(eb::random16::address), 1u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 1), 0u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 2), 0x80u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 3), 0x02u);
}

TEST_F(RewardDrawTest, IdEntriesNeedTheCounterAndPickTheChanceTableBySkill) {
  entry(0, 5, REWARD_DRAW_ENTRY_BY_ID, 20);
  psp_store_u16(QS + QUEST_CONTEXT_ID_COUNTERS + 10, 1);
  chances(REWARD_CHANCES_PLAIN, {1, 0});
  chances(REWARD_CHANCES_SKILL_205, {2, 2, 0});
  chances(REWARD_CHANCES_SKILL_206, {3, 3, 3, 0});
  struct Case {
    bool s205, s206;
    u32 picks;
    std::vector<u32> asked;
  } const CASES[] = {
      {false, false, 1, {206, 205}}, {true, false, 2, {206, 205}}, {false, true, 3, {206}}, {true, true, 3, {206}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.s205 << c.s206);
    skill205_ = c.s205, skill206_ = c.s206;
    skills_asked_.clear();
    for (u32 n = 0; n < 32; ++n) psp_store_u32(GS + GAME_STATE_ITEM_LIST + 4 * n, 0);
    fake_random({0});
    run(eb::reward_table_draw::address, QS);
    EXPECT_EQ(drawn(), c.picks);
    EXPECT_EQ(record_value(16), 0x100u + 20);
    EXPECT_EQ(skills_asked_, c.asked);
    EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 5), 0u);  // id entries are never marked
  }
  for (u32 n = 0; n < 32; ++n) psp_store_u32(GS + GAME_STATE_ITEM_LIST + 4 * n, 0);
  skills_asked_.clear();
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_VARIANT_6);
  run(eb::reward_table_draw::address, QS);
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, 0);
  psp_store_u16(QS + QUEST_CONTEXT_ID_COUNTERS + 10, 0);
  run(eb::reward_table_draw::address, QS);
  EXPECT_EQ(drawn(), 0u);
  EXPECT_TRUE(skills_asked_.empty());
}

TEST_F(RewardDrawTest, AtMostSixteenRecordsAndLaterEntriesStillMarked) {
  entry(0, 1, 0, 30);
  entry(1, 2, 0, 31);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 1, 1);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + 2, 1);
  chances(REWARD_CHANCES_BY_BIT, std::vector<u8>(40, 32));
  fake_random({0});
  psp_store_u16(GS + GAME_STATE_ITEM_LIST + 4 * 32, 0xCAFE);  // just past the records
  run(eb::reward_table_draw::address, QS);
  EXPECT_EQ(drawn(), 16u);
  EXPECT_EQ(record_value(31), 0x100u + 30);
  EXPECT_EQ(calls(eb::random16::address), 32u);  // nothing drawn once the records are full
  EXPECT_EQ(psp_load_u16(GS + GAME_STATE_ITEM_LIST + 4 * 32), 0xCAFEu);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + 2), 1u);
}

}  // namespace
