/*
 * Runs the three group dispatchers against a list of expected handlers, one entry per action
 * index. Before each test the fixture writes the guest index tables and puts a logging fake in
 * place of each distinct handler, so a dispatch leaves its callee and arguments in the call log.
 * dispatch() clears that log, seeds the actor's bytes and calls the dispatcher; the tests then
 * compare the log through ran() and read the two kept bytes back. A test that alters a table word
 * must do so after SetUp and before dispatching.
 */
#include <algorithm>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em33.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em33/globals.h"

namespace em = game::em33;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 NONE = 0xFFFFFFFF;  // a block without a variant: a1 is the table's address

// An entry's position in Group::blocks is the action index, so order is part of the expectation,
// and one handler may stand at several indices.
struct Block {
  u32 handler, variant;
};

// first_block is the block of index 0. keeps_pair tells whether the dispatcher copies the action
// set and number into the actor's last-pair bytes; with false those bytes must stay untouched.
struct Group {
  u32 dispatcher, table, first_block;
  bool keeps_pair;
  std::vector<Block> blocks;
};

// The list lengths (21, 19 and 6) also serve as the bounds in the out-of-range test, and
// TableWordDecidesTheBlock relies on group 3 being at position 1.
const Group GROUPS[] = {
    {em::em33_group1_dispatch::address, EM33_GROUP1_BLOCKS, em::psp_func_09D1C02C::address, true,
     {{em::em33_action_face_point::address, NONE},          {em::em33_action_approach_target::address, NONE},
      {em::em33_action_spawn_approach_14::address, NONE},   {em::em33_action_spawn_approach_layers::address, NONE},
      {em::em33_action_play_12_14::address, NONE},          {em::em33_action_play_13_14::address, NONE},
      {em::em33_action_spin_15::address, NONE},             {em::em33_action_spin_22::address, NONE},
      {em::em33_action_play_18::address, NONE},             {em::em33_action_spawn_approach_14::address, NONE},
      {em::em33_action_spawn_approach_layers::address, NONE}, {em::em33_action_alternate_spawn::address, NONE},
      {em::em33_action_pivot_to_point::address, NONE},      {em::em33_action_leap_to_point::address, NONE},
      {em::em33_action_spawn_approach_hold::address, NONE}, {em::em33_action_approach_wait_a::address, NONE},
      {em::em33_action_approach_wait_b::address, NONE},     {em::em33_action_approach_wait_b::address, NONE},
      {em::em33_action_approach_wait_a::address, NONE},     {em::em33_action_approach_wait_b::address, NONE},
      {em::em33_action_approach_wait_b::address, NONE}}},
    {em::em33_group3_dispatch::address, EM33_GROUP3_BLOCKS, em::psp_func_09D1CD24::address, true,
     {{em::em33_action_play_38::address, NONE}, {em::em33_action_play_17_14::address, NONE},
      {em::em33_action_play_20_24::address, NONE}, {em::em33_action_emit_0::address, 0},
      {em::em33_action_emit_1::address, 0},     {em::em33_action_emit_2::address, 0},
      {em::em33_action_emit_3::address, 0},     {em::em33_action_emit_4::address, 0},
      {em::em33_action_emit_5::address, 0},     {em::em33_action_emit_0::address, 1},
      {em::em33_action_emit_1::address, 1},     {em::em33_action_emit_2::address, 1},
      {em::em33_action_emit_3::address, 1},     {em::em33_action_emit_4::address, 1},
      {em::em33_action_emit_5::address, 1},     {em::em33_action_emit_12::address, 0},
      {em::em33_action_emit_12::address, 1},    {em::em33_action_emit_14::address, 0},
      {em::em33_action_emit_14::address, 1}}},
    {em::em33_group4_dispatch::address, EM33_GROUP4_BLOCKS, em::psp_func_09D1D2EC::address, false,
     {{em::em33_action_play_60::address, NONE}, {em::em33_action_play_61::address, NONE},
      {em::em33_action_hop::address, 0},        {em::em33_action_timed_hold::address, NONE},
      {em::em33_action_play_65_64::address, NONE}, {em::em33_action_hop::address, 1}}},
};

// The defaulted equality lets whole vectors be compared, so an extra, missing or wrongly ordered
// call fails as well as a wrong argument.
struct HandlerRun {
  u32 fn, a0, a1;
  bool operator==(const HandlerRun&) const = default;
};

class Em33GroupDispatchTest : public GuestTest {
 protected:
  // The handlers run, from the one call log: each callee with its a0 and a1.
  std::vector<HandlerRun> ran() const {
    std::vector<HandlerRun> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.arg(0), c.arg(1)});
    return out;
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    std::vector<u32> faked;
    for (const Group& g : GROUPS) {
      for (u32 k = 0; k < g.blocks.size(); ++k) {
        // Blocks lie 16 bytes apart: index 2 of group 1 gets 0x09d1c02c + 32 = 0x09d1c04c, the
        // third block's label.
        psp_store_u32(g.table + 4 * k, g.first_block + 16 * k);
        const u32 fn = g.blocks[k].handler;
        // Several indices share a handler (em33_action_approach_wait_b serves four in group 1),
        // and it still gets one fake.
        if (std::find(faked.begin(), faked.end(), fn) != faked.end()) continue;
        faked.push_back(fn);
        fake_logged(fn);
      }
    }
  }

  void dispatch(const Group& g, u32 group, u32 index) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
    // 0xEE matches no group or index used by the tests, so finding it afterwards proves that the
    // dispatcher did not write the byte.
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 0xEE);
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION, 0xEE);
    reg(R_A0) = ACTOR;
    call(g.dispatcher);
  }
};

TEST_F(Em33GroupDispatchTest, EveryIndexRunsItsBlocksHandler) {
  for (const Group& g : GROUPS) {
    for (u32 k = 0; k < g.blocks.size(); ++k) {
      SCOPED_TRACE(g.dispatcher + k);
      // Group 9 belongs to none of the dispatchers, which shows that the kept group is copied from
      // the actor's byte and is not a constant.
      dispatch(g, 9, k);
      const Block& b = g.blocks[k];
      EXPECT_EQ(ran(), (std::vector<HandlerRun>{{b.handler, ACTOR, b.variant == NONE ? g.table : b.variant}}));
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g.keeps_pair ? 9u : 0xEEu);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), g.keeps_pair ? k : 0xEEu);
    }
  }
}

TEST_F(Em33GroupDispatchTest, IndexBeyondTableRunsNothing) {
  for (const Group& g : GROUPS) {
    psp_store_u32(g.table + 4 * g.blocks.size(), g.first_block);  // a word past the table is not read
    // The first index past the end, the next one and the largest byte value. The pair is still
    // kept for these, because the copy comes before the index test.
    for (const u32 k : {u32(g.blocks.size()), u32(g.blocks.size() + 1), 255u}) {
      SCOPED_TRACE(g.dispatcher + k);
      dispatch(g, 3, k);
      EXPECT_TRUE(call_log.empty());
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g.keeps_pair ? 3u : 0xEEu);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), g.keeps_pair ? k : 0xEEu);
    }
  }
}

TEST_F(Em33GroupDispatchTest, TableWordDecidesTheBlock) {
  const Group& g = GROUPS[1];
  // 0x09d1cd24 + 16 * 18 = 0x09d1ce44, so index 0 must now reach em33_action_emit_14 with a1 = 1
  // instead of em33_action_play_38: the jump follows the word in memory.
  psp_store_u32(g.table + 4 * 0, g.first_block + 16 * 18);  // index 0 -> the last block
  dispatch(g, 3, 0);
  EXPECT_EQ(ran(), (std::vector<HandlerRun>{{em::em33_action_emit_14::address, ACTOR, 1}}));
}

}  // namespace
