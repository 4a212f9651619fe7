// ResidentActorA's action-set switch: the action set picks, through the game's table, the case
// that runs the set's dispatcher inside the switch's frame. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SET_COUNT = 8;

}  // namespace

// A set case at guest CASE: the set's routine with the actor (call N), then the exit.
#define RESAB_SET_CASE(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                       \
  KIT_CALL_NOADDR(N, ROUTINE);           \
  goto exit;

// 0x09af7ef0 resident_a_run_action_set_routine: a0 = actor. The action set picks a case through
// the game's 8-word table (a1 = its address); the cases run in this 16-byte frame (ra at +12)
// and leave through 0x09af7f9c (reload ra) and 0x09af7fa0 (release); v0 is the set routine's.
constexpr kit::frame_layout RESIDENT_A_RUN_ACTION_SET_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_a_run_action_set_routine, inner(0x09af7f24), inner(0x09af7f34), inner(0x09af7f44),
            inner(0x09af7f54), inner(0x09af7f64), inner(0x09af7f74), inner(0x09af7f84), inner(0x09af7f94),
            inner(0x09af7f9c), inner(0x09af7fa0));
KIT_BODY(resident_a_run_action_set_routine) {
  KIT_BEGIN(resident_a_run_action_set_routine);
  KIT_FRAME_OPEN(RESIDENT_A_RUN_ACTION_SET_ROUTINE_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= SET_COUNT) goto exit;
  reg(R_A1) = FAM2_RESIDENT_A_SET_SWITCH_SETS;
  KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_SET_SWITCH_SETS + 4 * reg(R_V0)));
  RESAB_SET_CASE(0x09af7f24, 1, resident_a_run_set0_action)
  RESAB_SET_CASE(0x09af7f34, 2, resident_a_run_set1_action)
  RESAB_SET_CASE(0x09af7f44, 3, resident_a_run_set2_action)
  RESAB_SET_CASE(0x09af7f54, 4, resident_a_run_set3_action)
  RESAB_SET_CASE(0x09af7f64, 5, resident_a_run_set4_action)
  RESAB_SET_CASE(0x09af7f74, 6, resident_a_run_set5_action)
  RESAB_SET_CASE(0x09af7f84, 7, resident_a_run_set6_action)
  KIT_LABEL(0x09af7f94);  // resident_a_set_case_set0_b: its call returns into the exit
  KIT_CALL(0x09af7f94, resident_a_run_set0_action);  // resumes at 0x09af7f9c, resident_a_set_dispatch_exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09af7fa0);  // resident_a_set_dispatch_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
