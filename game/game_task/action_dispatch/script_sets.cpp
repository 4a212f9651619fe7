// The getters of an actor's ActionScriptSet tables (one entry by a byte index) and command 22,
// the subroutine call. Leaves; only on the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/script_set_lookup.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

namespace game::game_task {
namespace {


}  // namespace

// Every getter: a0 = actor, a1 = index (its low byte); v0 = the entry.
// 0x09abda28 script_set_level1_script
KIT_BODY(script_set_level1_script) {
  KIT_ENTER(script_set_level1_script);
  script_set_table_entry(ACTION_SCRIPT_SET_LEVEL1);
  KIT_RETURN();
}

// 0x09abda58 script_set_trigger10_script
KIT_BODY(script_set_trigger10_script) {
  KIT_ENTER(script_set_trigger10_script);
  script_set_table_entry(ACTION_SCRIPT_SET_EVENT10);
  KIT_RETURN();
}

// 0x09abda88 script_set_trigger20_script
KIT_BODY(script_set_trigger20_script) {
  KIT_ENTER(script_set_trigger20_script);
  script_set_table_entry(ACTION_SCRIPT_SET_EVENT20);
  KIT_RETURN();
}

// 0x09abd978 script_set_route_list
KIT_BODY(script_set_route_list) {
  KIT_ENTER(script_set_route_list);
  script_set_table_entry(ACTION_SCRIPT_SET_ROUTE_LISTS);
  KIT_RETURN();
}

// The game's getter reads without testing the table word; a set without route scripts would
// read guest address 4 x index, outside memory. It answers 0 then, as the other getters do.
// 0x09abdab8 script_set_route_script
KIT_BODY(script_set_route_script) {
  KIT_ENTER(script_set_route_script);
  script_set_table_entry(ACTION_SCRIPT_SET_ROUTE_SCRIPTS);
  KIT_RETURN();
}

// 0x09abd690 script_set_subroutine
KIT_BODY(script_set_subroutine) {
  KIT_ENTER(script_set_subroutine);
  script_set_table_entry(ACTION_SCRIPT_SET_SUBROUTINES);
  KIT_RETURN();
}

// Command 22: a0 = actor, a1 = the subroutine index; v0 = the subroutine's start, its return
// position in +1260. No frame of its own: the getter's return is ours.
// 0x09abd678 action_call_subroutine
KIT_BODY(action_call_subroutine) {
  KIT_ENTER(action_call_subroutine);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_SUBROUTINE, psp_load_u8(kit::reg(R_A1)));
  psp_store_u32(kit::reg(R_A0) + GAME_ACTOR_RESUME_CALL, kit::reg(R_A1) + 1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_SUBROUTINE);
  KIT_TAIL(script_set_subroutine);
}

}  // namespace game::game_task
