// The fixture of the script-opcode tests: an actor, a script area whose bytes a test writes, the
// real block searches of the overlay, and a player table of four slots faked by address.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

class ScriptTest : public TaskCoreTest {
 protected:
  static constexpr u32 ACTOR = 0x08C00000;
  static constexpr u32 SCRIPT = 0x08D00000;
  static constexpr u32 PLAYERS = 0x08C40000;  // player n at PLAYERS + 0x2000 * n
  static constexpr u32 MANAGER = 0x08C60000;
  static constexpr u8 X = 147;                // a one-byte opcode

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09A4F0C4, MANAGER);
    fake_fn(game::eboot::player_table_get::address, [this] {
      const u32 slot = kit::reg(R_A1);
      kit::reg(R_V0) = slot < 4 && present[slot] ? player(slot) : 0;
    });
  }
  static u32 player(u32 slot) { return PLAYERS + 0x2000 * slot; }
  // Runs the handler on the opcode at offset `at` of `bytes`; the next position's offset.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at = 0) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    psp_store_u8(SCRIPT + bytes.size(), 149);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    reg(R_V0) = 0xBAD0;  // a result the handler leaves unset stands out
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  bool present[4] = {false, false, false, false};
};
