// The em59 action handlers' fixture: the monster fixture with em59's module and class table, its
// log emptied at each run, and fakes for the motion and the return to idle.
#pragma once

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"

#include "game_records/em59/em59_monster.h"

namespace em59_test {

using monster_test::Call;
using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE_ACTION = 0x08C30000;

class HandlerTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em59::kit_register_module, VTABLE, CHANGE_ACTION);
    log_changes(CHANGE_ACTION);
    fresh_log_per_run = true;
    logged(game::game_task::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged(game::em59::em59_return_to_idle::address, "idle");
  }
};

}  // namespace em59_test
