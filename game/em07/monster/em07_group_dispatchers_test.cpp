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

// Runs the em07 dispatchers on a guest actor at a fixed address, with their handlers replaced by
// fakes that are counted. The fixture's run() stores the action number and calls a dispatcher. The
// table tests first write the case table themselves, so the handler reached shows which word was
// read. The later tests cover groups 5 and 6, which are driven by index alone, and the short
// pause, whose progress lives in the actor's state byte and step timer between calls.
constexpr u32 MONSTER = 0x08C00000;

class Em07GroupDispatchersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
  }
  // The index is stored as a byte, so 255 is the largest a dispatcher can be given. a0 is set
  // again on each run because a call may change it.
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
    // Blocks lie 16 bytes apart, so group 3's word 0 becomes 0x09d2024c + 80 = 0x09d2029c, the
    // block of the last handler. Group 4 has seven words but six blocks, so its seventh word is
    // not written here.
    for (u32 k = 0; k < blocks; ++k) psp_store_u32(r.table + 4 * k, r.first_block + 16 * (blocks - 1 - k));
    u32 table_seen = 0;
    // The fake holds a reference to this row's table_seen, so it may run only while the row's loop
    // body is alive. The next row fakes other handlers.
    for (u32 h : r.handlers) fake_fn(h, [&, this] { EXPECT_EQ(reg(R_A0), MONSTER); table_seen = reg(R_A1); });
    for (u32 k = 0; k < blocks; ++k) {
      SCOPED_TRACE(k);
      const u32 target = r.handlers[blocks - 1 - k];
      const u32 before = calls(target);
      // Cleared before each run, so that a base left by the previous index cannot satisfy the
      // check below.
      table_seen = 0;
      run(r.dispatcher, k);
      EXPECT_EQ(calls(target), before + 1);
      EXPECT_EQ(table_seen, r.table);
    }
    u32 total = 0;
    for (u32 h : r.handlers) total += calls(h);
    // The first index past the table, the one after it and the largest byte must reach no handler,
    // so the summed calls stay the same. For group 4 this starts at 7, since 6 is still inside its
    // table.
    for (u32 k : {r.count, r.count + 1, 255u}) run(r.dispatcher, k);
    u32 after = 0;
    for (u32 h : r.handlers) after += calls(h);
    EXPECT_EQ(after, total);
  }
}

TEST_F(Em07GroupDispatchersTest, Group4IndexSixFollowsTheSeventhWord) {
  // The last block starts at 0x09d208ac, so this word lands 8 bytes into it. No handler is faked
  // yet at this point.
  psp_store_u32(EM07_GROUP4_CASES + 24, 0x09d208b4);  // straight to the tail
  run(em::em07_group4_action_dispatch::address, 6);
  u32 hits = 0;
  fake_fn(em::em07_action_play_62::address, [&] { ++hits; });
  // 0x09d2085c + 16 is the second block, whose handler is em07_action_play_62. The same index 6
  // now reaches it, so the word decides and not the index.
  psp_store_u32(EM07_GROUP4_CASES + 24, 0x09d2086c);
  run(em::em07_group4_action_dispatch::address, 6);
  EXPECT_EQ(hits, 1u);
}

TEST_F(Em07GroupDispatchersTest, Groups5To7CompareTheIndex) {
  for (u32 h : std::vector<u32>{em::em07_action_sequence_8_67::address, em::em07_action_route_walk::address, em::em07_action_walk_in::address,
                em::em07_end_action::address})
    fake_fn(h, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  run(em::em07_group5_action_dispatch::address, 0);
  EXPECT_EQ(calls(em::em07_action_sequence_8_67::address), 1u);
  for (u32 k : {1u, 255u}) run(em::em07_group5_action_dispatch::address, k);
  EXPECT_EQ(calls(em::em07_action_sequence_8_67::address), 1u);
  run(em::em07_group6_action_dispatch::address, 1);
  EXPECT_EQ(calls(em::em07_action_route_walk::address), 1u);
  run(em::em07_group6_action_dispatch::address, 0);
  EXPECT_EQ(calls(em::em07_action_walk_in::address), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
  run(em::em07_group6_action_dispatch::address, 153);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);  // the pause ran its start
  // 2 follows the last low index, and 152 and 154 stand on either side of 153. The sum stays 2,
  // one call from each earlier run.
  for (u32 k : {2u, 152u, 154u}) run(em::em07_group6_action_dispatch::address, k);
  EXPECT_EQ(calls(em::em07_action_route_walk::address) + calls(em::em07_action_walk_in::address), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
}

TEST_F(Em07GroupDispatchersTest, PauseEndsOnItsSixthCall) {
  fake_fn(em::em07_end_action::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
  u32 n = 0;
  // The bound of 10 ends the loop if the end action is not reached. Both fields are zeroed before
  // each call, so the 5 read back was written by that very call, the first and the last included.
  while (calls(em::em07_end_action::address) == 0 && n < 10) {
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    reg(R_A0) = MONSTER;
    call(em::em07_action_wait_5::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
    ++n;
  }
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  // A counter changed by other code is used as found: already 1 ends at once.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  reg(R_A0) = MONSTER;
  call(em::em07_action_wait_5::address);
  EXPECT_EQ(calls(em::em07_end_action::address), 2u);
  // With state 2 the pause neither starts nor counts: the timer keeps its 1 and the end action
  // stays at two calls.
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  reg(R_A0) = MONSTER;
  call(em::em07_action_wait_5::address);
  EXPECT_EQ(calls(em::em07_end_action::address), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
}

}  // namespace
