// The em58 action handlers' fixture: the monster fixture with em58's module and class table, and
// fakes for the actor-core services and the em58 neighbours they call.
#pragma once

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/em58/em58_monster.h"

namespace em58_test {

using monster_test::Call;
using monster_test::MONSTER;
// Runs em58 handlers against logging fakes, so a test sets the monster's step and fields, runs one
// call and reads back the log and the memory. The extra code handed to the fakes here checks
// registers, and the move fake also changes the position. FallsTest calls this SetUp first, then
// adds its own fakes.
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE_REQUEST = 0x08C30000;

class HandlerTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em58::kit_register_module, VTABLE, CHANGE_REQUEST);
    log_changes(CHANGE_REQUEST);
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged(game::em58::em58_enter_action_0_1::address, "enter01");
    logged(game::em58::em58_enter_action_2_0::address, "enter20");
    logged(game::em58::em58_select_move_curve::address, "curve");
    logged(game::em58::em58_move_curve_step::address, "curvestep");
    logged(game::em58::em58_aim_at_point::address, "aim");
    logged(game::eboot::actor_clear_velocity_acceleration::address, "clearvel");
    // Adds one frame of velocity without applying acceleration: a height of 100 with a speed of
    // -50 becomes 50.
    logged(game::game_task::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM58_MONSTER_MOVE_ANGLES);
      for (u32 i = 0; i < 3; ++i) {
        set_fl(GAME_ACTOR_POSITION + 4 * i, fl(GAME_ACTOR_POSITION + 4 * i) + fl(GAME_ACTOR_VELOCITY + 4 * i));
      }
    });
  }
};

}  // namespace em58_test
