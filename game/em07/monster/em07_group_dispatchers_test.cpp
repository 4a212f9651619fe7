// The em07 dispatchers of action groups 3 and 4: the index through the table to the case
// block's handler, with a1 the table's base, and nothing past the table.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em07.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;

constexpr u32 MONSTER = 0x08C00000;

class Em07GroupDispatchersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
  }
  void run(u32 dispatcher, u32 index) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
    reg(R_A0) = MONSTER;
    call(dispatcher);
  }
};

TEST_F(Em07GroupDispatchersTest, EachIndexReachesItsHandler) {
  struct Row {
    u32 dispatcher, table, count, first_block;
    std::vector<u32> handlers;
  };
  const Row ROWS[] = {
      {em::em07_group3_action_dispatch::address, EM07_GROUP3_CASES, 6, 0x09d2024c,
       {em::em07_action_play_13::address, em::em07_action_area_objects::address, em::em07_action_area_count::address,
        em::em07_action_swing_13::address, em::em07_action_area_stage_2::address, em::em07_action_area_stage_3::address}},
      {em::em07_group4_action_dispatch::address, EM07_GROUP4_CASES, 7, 0x09d2085c,
       {em::em07_action_play_68_60_61::address, em::em07_action_play_62::address, em::em07_action_move_63::address,
        em::em07_action_play_68::address, em::em07_action_play_62_15::address,
        em::em07_action_play_68_60_hold_61::address}},
  };
  for (const Row& r : ROWS) {
    SCOPED_TRACE(r.dispatcher);
    // The table sends index k to block (5 - k): the words read decide.
    const u32 blocks = static_cast<u32>(r.handlers.size());
    for (u32 k = 0; k < blocks; ++k) psp_store_u32(r.table + 4 * k, r.first_block + 16 * (blocks - 1 - k));
    u32 table_seen = 0;
    for (u32 h : r.handlers) fake_fn(h, [&, this] { EXPECT_EQ(reg(R_A0), MONSTER); table_seen = reg(R_A1); });
    for (u32 k = 0; k < blocks; ++k) {
      SCOPED_TRACE(k);
      const u32 target = r.handlers[blocks - 1 - k];
      const u32 before = calls(target);
      table_seen = 0;
      run(r.dispatcher, k);
      EXPECT_EQ(calls(target), before + 1);
      EXPECT_EQ(table_seen, r.table);
    }
    u32 total = 0;
    for (u32 h : r.handlers) total += calls(h);
    for (u32 k : {r.count, r.count + 1, 255u}) run(r.dispatcher, k);
    u32 after = 0;
    for (u32 h : r.handlers) after += calls(h);
    EXPECT_EQ(after, total);
  }
}

TEST_F(Em07GroupDispatchersTest, Group4IndexSixFollowsTheSeventhWord) {
  psp_store_u32(EM07_GROUP4_CASES + 24, 0x09d208b4);  // straight to the tail
  run(em::em07_group4_action_dispatch::address, 6);
  u32 hits = 0;
  fake_fn(em::em07_action_play_62::address, [&] { ++hits; });
  psp_store_u32(EM07_GROUP4_CASES + 24, 0x09d2086c);
  run(em::em07_group4_action_dispatch::address, 6);
  EXPECT_EQ(hits, 1u);
}

}  // namespace
