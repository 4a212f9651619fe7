// Commands 38, 45 and 48: the stored byte, the kind 7 request from the actor's bytes, and the
// flag raised only by a qualifying player of slots 0 to 3.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the three commands on one actor and compares the returned script position and the bytes
// they write. Commands 45 and 48 take no operand and return a1 unchanged, while 38 consumes one
// byte and returns a1 + 1. For command 48 a faked player lookup decides which slots hold a player.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OPS = 0x08D00000;
constexpr u32 PLAYERS = 0x08C10000, PLAYER = 0x08C20000;

class ActorFieldCommandsTest : public TaskCoreTest {
 protected:
  u32 command(u32 handler) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(handler);
    return reg(R_V0);
  }
};

TEST_F(ActorFieldCommandsTest, ByteAndKind7Request) {
  for (u32 v : {0u, 255u, 17u}) {
    psp_store_u8(OPS, v);
    EXPECT_EQ(command(gt::action_set_byte_1325::address), OPS + 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 1325), v);
  }
  // Distinct values show which byte goes to which halfword, and 255 must arrive zero-extended as
  // 255, not as 0xFFFF.
  psp_store_u8(ACTOR + 1356, 255);
  psp_store_u8(ACTOR + 1357, 3);
  EXPECT_EQ(command(gt::action_set_target_kind_7::address), OPS);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 7u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 255u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 3u);
}

TEST_F(ActorFieldCommandsTest, FlagOnlyForAQualifyingPlayer) {
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
  u32 qualifying_slot = 5;
  fake_fn(eb::player_table_get::address, [&qualifying_slot] {
    EXPECT_EQ(kit::reg(R_A0), PLAYERS);
    // Players lie 0x2000 bytes apart, enough to keep each one's +4408 separate. Slots other than 0
    // and the chosen one return null, so slot 3's halfword, though set below, stays out of sight
    // at first.
    kit::reg(R_V0) = kit::reg(R_A1) == qualifying_slot || kit::reg(R_A1) == 0 ? PLAYER + 0x2000 * kit::reg(R_A1) : 0;
  });
  psp_store_u16(PLAYER + 4408, 0);  // slot 0's player does not qualify
  psp_store_u16(PLAYER + 0x2000 * 5 + 4408, 1);
  psp_store_u16(PLAYER + 0x2000 * 3 + 4408, 1);
  // Slot 5 qualifies but lies outside the scan. Starting from both 0 and 1 shows that the command
  // leaves the flag alone when it finds nobody, rather than clearing it.
  for (u32 before : {0u, 1u}) {
    psp_store_u8(ACTOR + 1351, before);
    EXPECT_EQ(command(gt::action_flag_any_player_4408::address), OPS);
    EXPECT_EQ(psp_load_u8(ACTOR + 1351), before);
  }
  // Two runs of four lookups each: without a match the scan visits slots 0 to 3 and stops there.
  EXPECT_EQ(calls(eb::player_table_get::address), 8u);
  // The fake holds this variable by reference, so the change makes slot 3, the last one scanned,
  // visible.
  qualifying_slot = 3;
  psp_store_u8(ACTOR + 1351, 0);
  EXPECT_EQ(command(gt::action_flag_any_player_4408::address), OPS);
  EXPECT_EQ(psp_load_u8(ACTOR + 1351), 1u);
}

}  // namespace
