// A fixture for the em40 routines: the actor with its virtual action change, and fakes that log
// each call of a neighbour (what was called and its a1).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em40.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace em40_test {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 ACTION_CHANGE = 0x08C30000;
constexpr u32 GAME_STATE = 0x08D00000;

using monster_test::Call;
inline Call change(u32 group, u32 number, u32 mode) {
  return {"change " + std::to_string(group) + "," + std::to_string(number), mode};
}

class Em40Test : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em40::kit_register_module, VTABLE, ACTION_CHANGE);
    log_changes(ACTION_CHANGE, "change ");
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  // A fake of a neighbour that takes only the actor (a0): logged with 0.
  void noted(u32 address, const char* what) {
    fake_logged(address, what, [this, what] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR) << what;
      log.push_back({what, 0});
    });
  }
  // Enters with a0 = the actor, the other registers as the test left them.
  void run(u32 address) {
    reg(R_A0) = ACTOR;
    call(address);
  }
  u8 byte(u32 offset) { return psp_load_u8(ACTOR + offset); }
  void set_byte(u32 offset, u32 v) { psp_store_u8(ACTOR + offset, v); }
};

// For the action start routines: actor_change_action logged as an action change.
class ActionStartTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    fake_logged(game::game_task::actor_change_action::address, "actor_change_action", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]));
    });
  }
  void start(u32 address, u32 group_or_number, u32 number_or_mode, u32 mode = 0) {
    reg(R_A1) = group_or_number;
    reg(R_A2) = number_or_mode;
    reg(R_A3) = mode;
    run(address);
  }
  f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
};

}  // namespace em40_test
