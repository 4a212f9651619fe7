// Target requests of the action script that take no operand: command 25 asks for the next area
// toward the target area (kind 3), command 49 switches the request to kind 8. Leaves; only on the
// game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 TARGET_MODE_KIND_8 = 8;

}  // namespace

// Both: a0 = actor, a1 = the next position, returned.
// 0x09abcb10 action_target_next_area
KIT_BODY(action_target_next_area) {
  KIT_ENTER(action_target_next_area);
  const u32 actor = kit::reg(R_A0);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_ID);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(actor + GAME_ACTOR_ROUTE_TARGET_AREA));
  psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, psp_load_u16(actor + GAME_ACTOR_ROUTE_TARGET_AREA));
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09abcb30 action_target_kind_8
KIT_BODY(action_target_kind_8) {
  KIT_ENTER(action_target_kind_8);
  psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_KIND_8);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

}  // namespace game::game_task
