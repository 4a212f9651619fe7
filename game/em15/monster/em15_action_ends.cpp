// The action ends the em15 action handlers share: each puts back the motion speed, the
// sub-state and the step byte, clears collision flag bit 2 (and no other), and hands over to the
// actor's change-action operation for the next action in tail position, so the request returns
// straight to the handler. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"

namespace game::em15 {
namespace {

constexpr u32 COLLISION_BIT_2_KEPT = 0xFFFFFFFD;
constexpr u32 SUB_STATE_IDLE = 0;
constexpr u32 SUB_STATE_GROUP2 = 2;
constexpr u32 COUNTDOWN_AFTER_2_25 = 5;

void clear_collision_bit_2(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & COLLISION_BIT_2_KEPT);
}

// Sets a1..a3 for the request and answers the change-action operation of the actor in a0.
u32 request(u32 group, u32 index) {
  reg(R_A1) = group;
  reg(R_A2) = index;
  reg(R_A3) = 0;
  return psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// 0x09d1ebe8 em15_action_end_idle
KIT_BODY(em15_action_end_idle) {
  KIT_ENTER(em15_action_end_idle);
  {
    const u32 actor = reg(R_A0);
    psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u8(actor + GAME_ACTOR_GROUND, SUB_STATE_IDLE);
    clear_collision_bit_2(actor);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_JUMP(request(0, 1));
}

// 0x09d1ec28 em15_action_end_to_2_25
KIT_BODY(em15_action_end_to_2_25) {
  KIT_ENTER(em15_action_end_to_2_25);
  {
    const u32 actor = reg(R_A0);
    psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u8(actor + GAME_ACTOR_GROUND, SUB_STATE_GROUP2);
    clear_collision_bit_2(actor);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(actor + GAME_ACTOR_COUNTDOWN_1321, COUNTDOWN_AFTER_2_25);
  }
  KIT_JUMP(request(2, 25));
}

// 0x09d1ec70 em15_action_end_to_2_14
KIT_BODY(em15_action_end_to_2_14) {
  KIT_ENTER(em15_action_end_to_2_14);
  {
    const u32 actor = reg(R_A0);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u8(actor + GAME_ACTOR_GROUND, SUB_STATE_GROUP2);
    clear_collision_bit_2(actor);
  }
  KIT_JUMP(request(2, 14));
}

}  // namespace game::em15
