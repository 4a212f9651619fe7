// Family5ActorA's action-set routines: each picks its set's action routine by the action number
// +665. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SET2_CASE_COUNT = 11;

u32 number_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }
// The fields sets 5 and 7 hold on every frame.
void hold_marks(u32 actor) {
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, 10);
}

}  // namespace

// 0x09b4e810 f5a_ground_set_routine: a0 = actor. The pair copied, then action 0 (nothing) or 1
// (the ground wait).
constexpr kit::frame_layout F5A_GROUND_SET_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_ground_set_routine) {
  KIT_ENTER(f5a_ground_set_routine);
  KIT_FRAME_OPEN(F5A_GROUND_SET_ROUTINE_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, f5a_empty_action_a);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(2, f5a_ground_wait_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b4e878 f5a_quiet_set_routine: a0 = actor. Action 0 does nothing; the pair is not copied.
constexpr kit::frame_layout F5A_QUIET_SET_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_quiet_set_routine) {
  KIT_ENTER(f5a_quiet_set_routine);
  KIT_FRAME_OPEN(F5A_QUIET_SET_ROUTINE_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL_NOADDR(1, f5a_empty_action_b);
  KIT_FRAME_RETURN();
}

// 0x09b4f5f0 f5a_set2_routine: a0 = actor. The number's case entry of the game's table calls its
// flying action (a1 = the variant where the action takes one) and leaves through 0x09b4f6cc.
constexpr kit::frame_layout F5A_SET2_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(f5a_set2_routine, inner(0x09b4f624), inner(0x09b4f634), inner(0x09b4f644), inner(0x09b4f654),
            inner(0x09b4f664), inner(0x09b4f674), inner(0x09b4f684), inner(0x09b4f694), inner(0x09b4f6a4),
            inner(0x09b4f6b4), inner(0x09b4f6c4), resume(0x09b4f6cc));
KIT_BODY(f5a_set2_routine) {
  KIT_BEGIN(f5a_set2_routine);
  KIT_FRAME_OPEN(F5A_SET2_ROUTINE_FRAME);
  if (number_of(reg(R_A0)) < SET2_CASE_COUNT) KIT_JUMP(psp_load_u32(F5A_SETS_SET2_CASES + 4 * number_of(reg(R_A0))));
  goto tail;
  KIT_LABEL(0x09b4f624);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, f5a_fly_to_point_action);
  goto tail;
  KIT_LABEL(0x09b4f634);
  KIT_CALL_NOADDR(2, f5a_fly_back_action);
  goto tail;
  KIT_LABEL(0x09b4f644);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, f5a_fly_to_point_action);
  goto tail;
  KIT_LABEL(0x09b4f654);
  KIT_CALL_NOADDR(4, f5a_hover_face_point_action);
  goto tail;
  KIT_LABEL(0x09b4f664);
  KIT_CALL_NOADDR(5, f5a_take_off_action);
  goto tail;
  KIT_LABEL(0x09b4f674);
  KIT_CALL_NOADDR(6, f5a_descend_action);
  goto tail;
  KIT_LABEL(0x09b4f684);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, f5a_strafe_action);
  goto tail;
  KIT_LABEL(0x09b4f694);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, f5a_strafe_action);
  goto tail;
  KIT_LABEL(0x09b4f6a4);
  KIT_CALL_NOADDR(9, f5a_dash_action);
  goto tail;
  KIT_LABEL(0x09b4f6b4);
  KIT_CALL_NOADDR(10, f5a_empty_action_c);
  goto tail;
  KIT_LABEL(0x09b4f6c4);
  KIT_CALL(0x09b4f6c4, f5a_fly_in_action);  // runs on into the tail
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b4fb78 f5a_set3_routine: a0 = actor. The burst charge (2) or the charge with its variant (1, 0).
constexpr kit::frame_layout F5A_SET3_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_set3_routine) {
  KIT_ENTER(f5a_set3_routine);
  KIT_FRAME_OPEN(F5A_SET3_ROUTINE_FRAME);
  if (number_of(reg(R_A0)) == 2) {
    KIT_CALL_NOADDR(1, f5a_burst_charge_action);
  } else if (number_of(reg(R_A0)) == 1) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, f5a_charge_action);
  } else if (number_of(reg(R_A0)) == 0) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, f5a_charge_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b4fcb8 f5a_set4_routine: a0 = actor. The motion back to the ground (3), nothing (2), the
// motion back to hovering (1, 0; a1 = the number, not read).
constexpr kit::frame_layout F5A_SET4_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_set4_routine) {
  KIT_ENTER(f5a_set4_routine);
  KIT_FRAME_OPEN(F5A_SET4_ROUTINE_FRAME);
  reg(R_A1) = number_of(reg(R_A0));
  if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(1, f5a_motion_then_ground_action);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(2, f5a_empty_action_d);
  } else if (reg(R_A1) == 1 || reg(R_A1) == 0) {
    KIT_CALL_NOADDR(3, f5a_motion_then_hover_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b4ffb8 f5a_set5_routine: a0 = actor. The hold marks, then the vanished wait (2) or the vanish
// with its variant (1, 0).
constexpr kit::frame_layout F5A_SET5_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_set5_routine) {
  KIT_ENTER(f5a_set5_routine);
  KIT_FRAME_OPEN(F5A_SET5_ROUTINE_FRAME);
  hold_marks(reg(R_A0));
  if (number_of(reg(R_A0)) == 2) {
    KIT_CALL_NOADDR(1, f5a_vanished_wait_action);
  } else if (number_of(reg(R_A0)) == 1) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, f5a_vanish_action);
  } else if (number_of(reg(R_A0)) == 0) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, f5a_vanish_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b50038 f5a_set6_routine: a0 = actor. Action 0 does nothing.
constexpr kit::frame_layout F5A_SET6_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_set6_routine) {
  KIT_ENTER(f5a_set6_routine);
  KIT_FRAME_OPEN(F5A_SET6_ROUTINE_FRAME);
  if (number_of(reg(R_A0)) == 0) KIT_CALL_NOADDR(1, f5a_empty_action_e);
  KIT_FRAME_RETURN();
}

// 0x09b501b0 f5a_set7_routine: a0 = actor. The hold marks and +1204 = 5, then the reappearance (0).
constexpr kit::frame_layout F5A_SET7_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(f5a_set7_routine) {
  KIT_ENTER(f5a_set7_routine);
  KIT_FRAME_OPEN(F5A_SET7_ROUTINE_FRAME);
  hold_marks(reg(R_A0));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  if (number_of(reg(R_A0)) == 0) KIT_CALL_NOADDR(1, f5a_reappear_action);
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
