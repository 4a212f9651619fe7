// The reward item draws: the list cleared, block 0 from the tally credits and block 1 from the
// marked kinds, with the draws, random numbers and scratch block faked.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 QUEST_RECORD = 0x08A81000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 REGISTRY = 0x08A40000;
constexpr u32 BLOCK = 0x08A48000;
constexpr u32 LIST = GAME_STATE + 0x390;

class RewardDrawTest : public MenuTest {
 protected:
  std::deque<u32> randoms, drawn;
  callee_arg_list allocs, frees;
  std::vector<u32> lists;
  u32 block = BLOCK;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A0B540, REGISTRY);
    psp_store_u32(QUEST + 76, QUEST_RECORD);
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    auto draw = [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      lists.push_back(reg(R_A1));
      reg(R_V0) = drawn.empty() ? 0 : drawn.front();
      if (!drawn.empty()) drawn.pop_front();
    };
    fake_fn(ge::quest_weighted_table_draw::address, draw);
    fake_fn(ge::weighted_table_draw_by_id::address, draw);
    fake_logged(ge::res_registry_alloc::address, "", [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 25u);
      reg(R_V0) = block;
    });
    allocs.bind(call_log, ge::res_registry_alloc::address, 2);
    fake_logged(ge::res_registry_free_id::address, "", [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
    });
    frees.bind(call_log, ge::res_registry_free_id::address, 1);
    psp_store_u8(ITEM_DATA_TABLE + 24 * 13 + 4, 0x02);  // items 13 and 14 are never rewards
    psp_store_u8(ITEM_DATA_TABLE + 24 * 14 + 4, 0x04);
    psp_store_u8(ITEM_DATA_TABLE + 24 * 15 + 4, 0xF9);  // other flag bits do not matter
  }
  std::vector<u32> entries(u32 first, u32 n) {
    std::vector<u32> v;
    for (u32 k = first; k < first + n; ++k) v.push_back(psp_load_u32(LIST + 4 * k));
    return v;
  }
  static u32 entry(u32 item) { return item | (1u << 16); }
  void slot(u32 k, u32 record, u16 list, u16 count) {
    psp_store_u32(QUEST + 2088 + 4 * k, record);
    psp_store_u16(record + 16, list);
    psp_store_u16(QUEST + 2168 + 2 * k, count);
  }
  void tallied() {
    reg(R_A0) = QUEST;
    call(ge::quest_reward_draw_tallied::address);
  }
};

TEST_F(RewardDrawTest, ListCleared) {
  for (u32 a = LIST - 4; a < LIST + 132; a += 4) psp_store_u32(a, 0x11111111);
  reg(R_A0) = 0xDEADBEEF;
  call(ge::quest_reward_list_clear::address);
  EXPECT_EQ(psp_load_u32(LIST - 4), 0x11111111u);
  for (u32 a = LIST; a < LIST + 128; a += 4) {
    EXPECT_EQ(psp_load_u32(a), 0u) << a - LIST;
  }
  EXPECT_EQ(psp_load_u32(LIST + 128), 0x11111111u);
}

TEST_F(RewardDrawTest, TalliedDraws) {
  // No credits: no block, no draw, no count.
  psp_store_u8(QUEST + 1664, 3);
  tallied();
  EXPECT_TRUE(allocs.empty());
  EXPECT_TRUE(lists.empty());
  EXPECT_EQ(psp_load_u8(QUEST + 1664), 3u);
  // Two credits of list 0x8101 (its top bit dropped), one of list 5, then an empty slot ends the
  // walk before the filled one after it.
  slot(0, 0x08A90000, 0x8101, 2);
  slot(1, 0x08A90100, 5, 1);
  slot(3, 0x08A90200, 9, 4);
  psp_store_u32(QUEST + 2208, 3);
  drawn = {11, 13, 12};  // 13 is not a reward
  tallied();
  EXPECT_EQ(allocs, std::vector<u32>{6});
  EXPECT_EQ(lists, (std::vector<u32>{0x101, 0x101, 5}));
  EXPECT_EQ(entries(0, 3), (std::vector<u32>{entry(11), entry(12), 0}));
  EXPECT_EQ(psp_load_u8(QUEST + 1664), 5u);
  EXPECT_EQ(frees, std::vector<u32>{25});
  EXPECT_EQ(psp_load_u16(QUEST + 2168), 0u);
  EXPECT_EQ(psp_load_u16(QUEST + 2170), 0u);
  EXPECT_EQ(psp_load_u16(QUEST + 2174), 4u);
  // Again without new credits: each filled slot draws once.
  lists.clear();
  drawn = {15, 16};
  tallied();
  EXPECT_EQ(lists, (std::vector<u32>{0x101, 5}));
  EXPECT_EQ(entries(0, 2), (std::vector<u32>{entry(15), entry(16)}));
  EXPECT_EQ(psp_load_u8(QUEST + 1664), 7u);
}

TEST_F(RewardDrawTest, ShuffleAndCut) {
  slot(0, 0x08A90000, 1, 12);
  psp_store_u32(QUEST + 2208, 12);
  for (u32 k = 0; k < 12; ++k) drawn.push_back(100 + k);
  // The first swap exchanges places 13 mod 12 = 1 and 26 mod 12 = 2; the others leave all alone.
  randoms = {13, 26};
  tallied();
  EXPECT_EQ(entries(0, 9), (std::vector<u32>{entry(100), entry(102), entry(101), entry(103), entry(104), entry(105),
                                              entry(106), entry(107), 0}));
  EXPECT_EQ(psp_load_u8(QUEST + 1664), 8u);
  EXPECT_EQ(psp_load_u32(LIST + 32), 0u);  // block 1 untouched
}

TEST_F(RewardDrawTest, NoScratchBlockKeepsNothing) {
  block = 0;
  slot(0, 0x08A90000, 1, 2);
  psp_store_u32(QUEST + 2208, 2);
  drawn = {11, 12};
  tallied();
  EXPECT_EQ(lists.size(), 2u);  // the draws still run
  EXPECT_EQ(entries(0, 1), std::vector<u32>{0});
  EXPECT_EQ(psp_load_u8(QUEST + 1664), 0u);
  EXPECT_EQ(frees, std::vector<u32>{25});
}

class KindDrawTest : public RewardDrawTest {
 protected:
  u32 chance_record = 0;

  void SetUp() override {
    RewardDrawTest::SetUp();
    fake_fn(ge::roster_first_flagged::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = chance_record;
    });
    for (u32 b = 0; b < 6; ++b) {
      psp_store_u32(0x0893162C + 4 * b, 50 + b);  // flagged kinds
      psp_store_u32(0x08931644 + 4 * b, 10 + b);  // the others
    }
    for (u32 k = 0; k < 90; ++k) {
      for (u32 c = 0; c < 26; ++c) psp_store_u16(0x09CD8F7C + 52 * k + 2 * c, static_cast<u16>(k * 100 + c));
    }
  }
  void by_kind() {
    reg(R_A0) = QUEST;
    call(ge::quest_reward_draw_by_kind::address);
  }
};

TEST_F(KindDrawTest, ListsByKindAndColumn) {
  struct Case { s8 quest_class; u32 kind; u32 list; };
  const Case CASES[] = {
      {1, 5, 500}, {2, 5, 501}, {5, 5, 502}, {0, 5, 500}, {3, 5, 503}, {12, 5, 512},
      {2, 2, 1072}, {1, 2, 1007}, {5, 2, 1007},
      {2, 36, 1073}, {0, 36, 1008},
      {5, 71, 1009}, {2, 71, 1074}, {1, 71, 1047},
      {1, 89, 8900},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + static_cast<u32>(c.quest_class));
    lists.clear();
    for (u32 k = 0; k < 90; ++k) psp_store_u8(QUEST + 1996 + k, 0);
    psp_store_u8(QUEST + 1996, 1);  // kind 0 is never drawn
    psp_store_u8(QUEST + 1996 + c.kind, 1);
    psp_store_u8(QUEST_RECORD + 68, static_cast<u8>(c.quest_class));
    by_kind();
    EXPECT_EQ(lists, std::vector<u32>{c.list & 0x7FFF});
  }
  // A list of 0xFFFF draws nothing.
  lists.clear();
  psp_store_u16(0x09CD8F7C + 52 * 89, 0xFFFF);
  psp_store_u8(QUEST_RECORD + 68, 1);
  by_kind();
  EXPECT_TRUE(lists.empty());
}

TEST_F(KindDrawTest, ChanceByBand) {
  psp_store_u8(QUEST_RECORD + 68, 1);
  psp_store_u8(QUEST + 1996 + 3, 1);
  psp_store_u8(QUEST + 1996 + 4, 1);
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 4 + ACTOR_KIND_PARAMS_FLAGS, 0xFB | 4);  // kind 4 flagged, kind 3 not
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3 + ACTOR_KIND_PARAMS_FLAGS, 0xFB);
  struct Case { s16 points; bool record; u32 band; };
  const Case CASES[] = {{999, true, 0}, {1000, true, 1}, {2499, true, 1}, {4500, true, 3}, {6999, true, 4},
                        {7000, true, 5}, {-5, true, 0}, {9000, false, 0}};
  const u32 RECORD = 0x08A95000;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.points);
    psp_store_u16(RECORD + 42, static_cast<u16>(c.points));
    chance_record = c.record ? RECORD : 0;
    // The chance numbers: each kind kept exactly below its chance (10 + b and 50 + b).
    for (u32 a = LIST + 32; a < LIST + 64; a += 4) psp_store_u32(a, 0);
    drawn = {21, 22};
    randoms = {100 * 7 + 10 + c.band - 1, 50 + c.band};  // mod 100: kept; not kept
    psp_store_u8(QUEST + 1664, 0);
    by_kind();
    EXPECT_EQ(entries(8, 2), (std::vector<u32>{entry(21), 0}));
    EXPECT_EQ(psp_load_u8(QUEST + 1664), 1u);
  }
  // Items that are never rewards are dropped before their chance is taken.
  drawn = {13, 14};
  randoms = {0, 0};
  by_kind();
  EXPECT_EQ(randoms.size(), 2u);
  EXPECT_EQ(allocs.back(), 180u);
}

}  // namespace
