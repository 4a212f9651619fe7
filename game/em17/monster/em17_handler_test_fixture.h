// The em17 step routines' and action handlers' fixture: the monster fixture with em17's module,
// class table and game state; its changes of action log as "change g,i".
#pragma once

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/globals.h"

namespace em17_test {

using monster_test::Call;
using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 CHANGE = 0x08C30000;
constexpr u32 GAME_STATE = 0x08C40000;

class Em17Test : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em17::kit_register_module, VTABLE, CHANGE);
    log_changes(CHANGE, "change ");
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
};

}  // namespace em17_test
