// The fixture of the player character's tests: the task core's fixture with a GameState whose
// local player is LOCAL_INDEX, a character at PC of that index and its virtual table at TABLE.
#pragma once

#include <set>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/game_hooks.h"

class PcTest : public TaskCoreTest {
 protected:
  static constexpr u32 PC = 0x08C00000;
  static constexpr u32 GAME_STATE = 0x08C70000;
  static constexpr u32 TABLE = 0x08C50000;
  static constexpr u32 LOCAL_INDEX = 2;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_set_fps60_enabled(false);
    psp_fps60_alternate_reset();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 40, LOCAL_INDEX);
    psp_store_u16(PC + 486, LOCAL_INDEX);
    psp_store_u32(PC, TABLE);
  }
  void TearDown() override {
    psp_set_fps60_enabled(false);
    TaskCoreTest::TearDown();
  }
  void make_remote() { psp_store_u16(PC + 486, LOCAL_INDEX + 1); }
  // The skill test of the main executable answers from `skills`.
  void fake_skills() {
    fake_fn(game::eboot::player_skill_list_contains::address,
            [this] { kit::reg(R_V0) = skills.count(kit::reg(R_A1)) ? 1 : 0; });
  }
  s32 s16_at(u32 address) { return static_cast<s16>(psp_load_u16(address)); }

  std::set<u32> skills;
};
