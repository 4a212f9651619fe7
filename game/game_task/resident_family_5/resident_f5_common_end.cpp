// Two small routines of the actors that resident_f5_request_action serves: the common end of their
// actions (back to the idle pair (0, 1)) and the identity matrix their advance builds its turn on.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {

// 0x09b5d6b0 resident_f5_enter_action_0_1: a0 actor; normal motion speed, on the ground, flag bit 1
// cleared and bit 0 set, the step byte raised, then a jump to the request (0, 1, 0): its result is
// this routine's.
KIT_ENTRIES(resident_f5_enter_action_0_1);
KIT_BODY(resident_f5_enter_action_0_1) {
  KIT_BEGIN(resident_f5_enter_action_0_1);
  const u32 actor = kit::reg(R_A0);
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) | 1u);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  KIT_JUMP(family5::request_operation(actor));
  KIT_END();
}

// 0x09b5e9c0 matrix_set_identity: a0 a 16-byte aligned 64-byte matrix; the 4 x 4 identity in four
// 16-byte stores.
KIT_BODY(matrix_set_identity) {
  KIT_ENTER(matrix_set_identity);
  psp_vfpu_vmidt(0x00, 4);
  for (u32 column = 0; column < 4; ++column) psp_vfpu_sv_q(0x00 + column, kit::add(kit::reg(R_A0), 16 * column));
  KIT_RETURN();
}

}  // namespace game::game_task
