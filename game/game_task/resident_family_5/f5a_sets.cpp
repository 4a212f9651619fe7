// Family5ActorA's action-set routines: each picks its set's action routine by the action number
// +665. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

}  // namespace

// 0x09b4e810 f5a_ground_set_routine: a0 = actor. The pair copied, then action 0 (nothing) or 1
// (the ground wait).
KIT_BODY(f5a_ground_set_routine) {
  KIT_ENTER(f5a_ground_set_routine);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, f5a_empty_action_a);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(2, f5a_ground_wait_action);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x09b4e878 f5a_quiet_set_routine: a0 = actor. Action 0 does nothing; the pair is not copied.
KIT_BODY(f5a_quiet_set_routine) {
  KIT_ENTER(f5a_quiet_set_routine);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL_NOADDR(1, f5a_empty_action_b);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::game_task
