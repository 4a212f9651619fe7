// The quest reward roll: condition codes, chance tables (the built one included), weighted
// picks into list A, the 16-slot limit, list B's filler and the sorts; and the no-op command.
#include <deque>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

using namespace quest_test;

constexpr u32 ENTRIES = QUEST_DATA_AREA + 0x500;
constexpr u32 ITEMS = 0x600;  // offset of the first item table in QuestData
constexpr u32 LIST_A = GAME_STATE + 912;

class RewardsTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    psp_store_u32(CONTEXT + 92, ENTRIES);
    fake_players({0});
    fake_logged(eb::random16::address, "", [this] {
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    streams.bind(call_log, eb::random16::address, 1);
    record_into(eb::reward_table_draw::address, list_b);
    fake_fn(eb::quest_sum_listed_halfwords::address, [this] { reg(R_V0) = listed_sum; });
    fake_fn(eb::obj_or_linked_word16::address, [this] { reg(R_V0) = reg(R_A1) == 1 ? 18000 : time_left; });
    fake_fn(eb::sum_words_1456_1460::address, [this] { reg(R_V0) = points; });
    fake_fn(eb::player_save_list_contains::address, [this] { reg(R_V0) = reg(R_A1) == saved ? 1 : 0; });
    fake_fn(eb::player_skill_list_contains::address, [this] { reg(R_V0) = reg(R_A1) == skill ? 1 : 0; });
    // Item table 0: {10, item 5}, {0, item 6}, {20, item 7}; table 1: {1, item 0}.
    const u16 TABLE[] = {10, 5, 1, 0, 6, 1, 20, 7, 2, 0xFFFF};
    for (u32 k = 0; k < 10; ++k) psp_store_u16(QUEST_DATA_AREA + ITEMS + 2 * k, TABLE[k]);
    const u16 NOTHING[] = {1, 0, 9, 0xFFFF};
    for (u32 k = 0; k < 4; ++k) psp_store_u16(QUEST_DATA_AREA + ITEMS + 0x100 + 2 * k, NOTHING[k]);
    set_chances(0x089A7F64, {20, 20, 0});
    for (u32 k = 0; k < 32; ++k) psp_store_u32(LIST_A + 4 * k, 0xEEEE0000 + k);
    psp_store_u32(GAME_STATE + 1040, 1);
    psp_store_u32(GAME_STATE + 1044, 1);
  }
  void set_chances(u32 at, std::vector<u8> chances) {
    for (u32 k = 0; k < chances.size(); ++k) psp_store_u8(at + k, chances[k]);
  }
  void entries(std::vector<std::array<u32, 3>> list) {  // {code, sure picks, table offset}
    for (u32 k = 0; k < list.size(); ++k) {
      psp_store_u16(ENTRIES + 8 * k, list[k][0]);
      psp_store_u8(ENTRIES + 8 * k + 3, list[k][1]);
      psp_store_u32(ENTRIES + 8 * k + 4, list[k][2]);
    }
    psp_store_u16(ENTRIES + 8 * list.size(), 0xFFFF);
  }
  std::vector<std::pair<u32, u32>> slots() {
    std::vector<std::pair<u32, u32>> out;
    for (u32 k = 0; k < 16; ++k) {
      if (psp_load_u16(LIST_A + 4 * k) != 0) out.push_back({psp_load_u16(LIST_A + 4 * k), psp_load_u16(LIST_A + 4 * k + 2)});
    }
    return out;
  }
  std::deque<u32> draws;
  callee_arg_list streams;
  Calls list_b;
  u32 listed_sum = 0, time_left = 0, points = 0, saved = 0, skill = 0;
};

TEST_F(RewardsTest, EmptyListClearsFillsAndSorts) {
  entries({});
  fake_fn(eb::reward_table_draw::address, [this] {  // what list B's filler leaves is sorted too
    psp_store_u16(GAME_STATE + 976, 8);
    psp_store_u16(GAME_STATE + 976 + 8, 3);
  });
  run(eb::quest_reward_roll::address);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_u32(LIST_A + 4 * k), 0u) << k;
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1040), 0u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 1044), 0u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 976), 3u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 976 + 4), 0u);  // an empty slot is never exchanged into
  EXPECT_EQ(psp_load_u16(GAME_STATE + 976 + 8), 8u);
}

TEST_F(RewardsTest, PicksByChanceAndWeight) {
  entries({{100, 0, ITEMS}});
  // Pick 0: 19 & 31 < 20 goes ahead, x = 9 mod 31 takes item 5; pick 1: x = 10 skips the
  // zero-weight item 6 and takes item 7; pick 2: chance 0 ends the entry.
  draws = {19, 9, 0x20 | 3, 10, 0};
  run(eb::quest_reward_roll::address);
  EXPECT_EQ(slots(), (std::vector<std::pair<u32, u32>>{{5, 1}, {7, 2}}));
  EXPECT_EQ(streams, (std::vector<u32>{0, 0, 0, 0, 0}));
  EXPECT_EQ(list_b.size(), 1u);
  EXPECT_EQ(list_b[0].a0, CONTEXT);
  // A first draw at the chance ends the entry at once.
  draws = {20};
  streams.clear();
  run(eb::quest_reward_roll::address);
  EXPECT_TRUE(slots().empty());
  EXPECT_EQ(streams.size(), 1u);
}

TEST_F(RewardsTest, ConditionCodes) {
  struct Case {
    u32 code, listed, left, points, rolled;
  };
  // Time bonus: (18000 - left) / 1800 minutes below the threshold of code 40 (5 minutes).
  psp_store_u32(0x089A822C + 16, 5);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 2);
  psp_store_u32(0x089A7D1C + 56 * 2 + 4 * 270 - 225128, 1000);
  const Case CASES[] = {{250, 3, 0, 0, 1},      {250, 2, 0, 0, 0},          {250, 0xFFFF, 0, 0, 1},  // unsigned
                        {1, 1, 0, 0, 1},        {1, 0xFFFF, 0, 0, 0},       {1, 0, 0, 0, 0},
                        {40, 0, 9001, 0, 1},    {40, 0, 9000, 0, 0},        {270, 0, 0, 1000, 1},
                        {270, 0, 0, 999, 0},    {300, 0, 0, 0, 1}};
  set_chances(0x089A7F84, {20, 0});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    entries({{c.code, 0, ITEMS}});
    listed_sum = c.listed;
    time_left = c.left;
    points = c.points;
    draws = {0, 0, 31};
    run(eb::quest_reward_roll::address);
    EXPECT_EQ(slots().size(), c.rolled);
  }
  // One time bonus per call: the second qualifying entry does not roll.
  entries({{40, 0, ITEMS}, {41, 0, ITEMS}});
  psp_store_u32(0x089A822C + 20, 5);
  time_left = 18000;
  draws = {0, 0, 31, 0, 0, 31};
  run(eb::quest_reward_roll::address);
  EXPECT_EQ(slots().size(), 1u);
}

TEST_F(RewardsTest, BuiltChanceTable) {
  entries({{0x8000, 2, ITEMS}});
  draws = {31, 25, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};  // the first pick takes x = 0
  run(eb::quest_reward_roll::address);
  const u8 EXPECTED[] = {32, 32, 22, 22, 22, 22, 22, 22, 22, 22, 0};
  for (u32 k = 0; k < 11; ++k) EXPECT_EQ(psp_load_u8(CONTEXT + 1985 + k), EXPECTED[k]) << k;
  // Pick 0: 31 < 32 goes ahead, x forced to 0: item 5; pick 1: 31 < 32, x = 31 mod 31 = 0: item 5;
  // pick 2: 31 is not below 22.
  EXPECT_EQ(slots(), (std::vector<std::pair<u32, u32>>{{5, 1}, {5, 1}}));
  struct Case {
    u32 sure, saved, coin, skill, chance, n;
  };
  const Case CASES[] = {{2, 19, 0, 0, 22, 3}, {2, 20, 1, 145, 29, 3}, {2, 20, 0, 147, 8, 2}, {12, 0, 0, 144, 26, 12},
                        {255, 19, 0, 0, 22, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sure * 1000 + c.saved * 10 + c.skill);
    entries({{0x8000, c.sure, ITEMS + 0x100}});
    saved = c.saved;
    skill = c.skill;
    streams.clear();
    draws = {c.coin, 40};
    run(eb::quest_reward_roll::address);
    for (u32 k = 0; k < c.n; ++k) EXPECT_EQ(psp_load_u8(CONTEXT + 1985 + k), 32u) << k;
    for (u32 k = c.n; k < 10; ++k) EXPECT_EQ(psp_load_u8(CONTEXT + 1985 + k), c.chance) << k;
    EXPECT_EQ(psp_load_u8(CONTEXT + 1985 + (c.n > 10 ? c.n : 10)), 0u);
    EXPECT_EQ(!streams.empty() && streams[0] == 1, c.saved == 20);  // the coin from stream 1
    EXPECT_TRUE(slots().empty());  // table 1 holds only "nothing"
  }
  // The first pick of a built table takes the first item whatever the second draw.
  const u16 FIRST[] = {1, 8, 1, 5, 9, 1, 0xFFFF};
  for (u32 k = 0; k < 7; ++k) psp_store_u16(QUEST_DATA_AREA + ITEMS + 0x200 + 2 * k, FIRST[k]);
  entries({{0x8000, 1, ITEMS + 0x200}});
  saved = 0;
  skill = 0;
  draws = {0, 3, 31};
  run(eb::quest_reward_roll::address);
  EXPECT_EQ(slots(), (std::vector<std::pair<u32, u32>>{{8, 1}}));
  // With the game state's flag the fixed table is used.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 4);
  set_chances(0x089A7F68, {20, 0});
  entries({{0x8000, 5, ITEMS}});
  psp_store_u8(CONTEXT + 1985, 0x77);
  draws = {0, 0, 0};
  run(eb::quest_reward_roll::address);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1985), 0x77u);
  EXPECT_EQ(slots().size(), 1u);
}

TEST_F(RewardsTest, SixteenSlotsStopTheRollAndTheListIsSorted) {
  set_chances(0x089A7F64, {31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31});
  entries({{100, 0, ITEMS}, {100, 0, ITEMS}});
  for (u32 k = 0; k < 20; ++k) {
    draws.push_back(0);
    draws.push_back(k % 2 == 0 ? 20 : 0);  // item 7, then item 5
  }
  run(eb::quest_reward_roll::address);
  const auto got = slots();
  ASSERT_EQ(got.size(), 16u);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(got[k].first, 5u) << k;
  for (u32 k = 8; k < 16; ++k) EXPECT_EQ(got[k].first, 7u) << k;
  EXPECT_EQ(streams.size(), 32u);  // the second entry is never reached
  EXPECT_EQ(list_b.size(), 1u);
  run(eb::quest_script_noop::address, CONTEXT, 1, 2, 3);
}

}  // namespace
