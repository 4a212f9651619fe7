#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 PC = 0x08A00000;
constexpr u32 NO_VARIANT = 0xFFFFFFFF;  // the block passes a1 on: the table's address

constexpr u32 SHOT = 0x09bb4f80, READY = 0x09bb5340, M1413 = 0x09bb5730, M1414 = 0x09bb5aa8, AIM = 0x09bb5bc8,
              HOLD = 0x09bb5dd8, MOVE = 0x09bb5f40, M1411 = 0x09bb62c8, TOGGLE = 0x09bb6358;

struct Block {
  u32 entry, handler, variant;
};
// The 19 blocks, 16 bytes apart (the last one 8), in address order.
const Block BLOCKS[] = {
    {0x09bb4e4c, SHOT, 0},          {0x09bb4e5c, READY, 0},          {0x09bb4e6c, M1413, 0},
    {0x09bb4e7c, M1414, NO_VARIANT}, {0x09bb4e8c, AIM, 0},            {0x09bb4e9c, HOLD, NO_VARIANT},
    {0x09bb4eac, AIM, 1},           {0x09bb4ebc, MOVE, 0},           {0x09bb4ecc, READY, 1},
    {0x09bb4edc, MOVE, 1},          {0x09bb4eec, READY, 2},          {0x09bb4efc, M1413, 1},
    {0x09bb4f0c, SHOT, 1},          {0x09bb4f1c, READY, 3},          {0x09bb4f2c, M1411, NO_VARIANT},
    {0x09bb4f3c, TOGGLE, NO_VARIANT}, {0x09bb4f4c, MOVE, 2},          {0x09bb4f5c, READY, 4},
    {0x09bb4f6c, READY, 5},
};
const u32 HANDLERS[] = {SHOT, READY, M1413, M1414, AIM, HOLD, MOVE, M1411, TOGGLE};

// Numbers 0..20 as the set's requests use them: 2 and 12 share the blocks of 3 and 13.
constexpr u32 BLOCK_OF_NUMBER[21] = {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18};

}  // namespace

class PcActionSetDispatchTest : public GuestTest {
 protected:
  struct Call {
    u32 handler, a0, a1, sp;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const u32 h : HANDLERS) {
      fake_fn(h, [this, h] { log.push_back({h, reg(R_A0), reg(R_A1), reg(R_SP)}); });
    }
    for (u32 n = 0; n < 21; ++n) psp_store_u32(PC_ACTION_SET_TABLE + 4 * n, BLOCKS[BLOCK_OF_NUMBER[n]].entry);
  }
  void dispatch(u32 number) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, number);
    reg(R_A0) = PC;
    reg(R_A1) = 0xDEAD0001;
    call(gt::player_action_dispatch_0_20::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's ra restored";
  }
};

TEST_F(PcActionSetDispatchTest, EachNumberRunsItsBlocksHandlerWithTheVariant) {
  for (u32 n = 0; n < 21; ++n) {
    SCOPED_TRACE(n);
    const Block& b = BLOCKS[BLOCK_OF_NUMBER[n]];
    log.clear();
    dispatch(n);
    // Inside the dispatch's 16-byte frame; a block without a variant passes the table's address.
    const std::vector<Call> want = {{b.handler, PC, b.variant == NO_VARIANT ? PC_ACTION_SET_TABLE : b.variant, STACK_TOP - 16}};
    EXPECT_EQ(log, want);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(PcActionSetDispatchTest, TheTableDecidesTheBlock) {
  // Every number sent to the last block (the one that runs straight into the exit).
  for (u32 n = 0; n < 21; ++n) psp_store_u32(PC_ACTION_SET_TABLE + 4 * n, BLOCKS[18].entry);
  for (const u32 n : {0u, 7u, 20u}) {
    SCOPED_TRACE(n);
    log.clear();
    dispatch(n);
    EXPECT_EQ(log, (std::vector<Call>{{READY, PC, 5, STACK_TOP - 16}}));
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(PcActionSetDispatchTest, NumbersFrom21RunNothing) {
  psp_store_u32(PC_ACTION_SET_TABLE + 4 * 21, BLOCKS[0].entry);  // the word past the table
  for (const u32 n : {21u, 22u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}
