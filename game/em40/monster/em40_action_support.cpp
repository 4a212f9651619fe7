// The em40 action support routines the handlers call directly: the velocity-curve step that also
// moves an airborne actor, the standard end of an action, and the entry into group-2 actions 14
// and 15. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;

namespace {

// 16-byte frames: s0 (the actor) +0, s1 (the result) +4, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;

}  // namespace

// 0x09d1cca0 em40_velocity_curves_step: a0 the actor. The curve steps that are switched on, the
// curve clock advanced by the layer-0 frame step, and in movement mode 2 the move with the angles
// (0, yaw, 0); v0 = the OR of the steps' results (s1 across the calls).
constexpr kit::frame_layout EM40_VELOCITY_CURVES_STEP_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(em40_velocity_curves_step) {
  KIT_BEGIN(em40_velocity_curves_step);
  KIT_FRAME_OPEN(EM40_VELOCITY_CURVES_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM40_MONSTER_CURVE_FLAGS) != 0) {
    KIT_CALL_NOADDR(1, em40_curve_step_none);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM40_MONSTER_CURVE_FLAGS + 1) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em40_curve_step_y);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM40_MONSTER_CURVE_FLAGS + 2) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em40_curve_step_z);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM40_MONSTER_CURVE_CLOCK,
                kit::add(psp_load_u16(reg(R_S0) + EM40_MONSTER_CURVE_CLOCK),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) &
                    0xFFFF);
  if (forms::movement_mode(reg(R_S0)) == forms::AIRBORNE) {
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cd70 em40_action_finish: a0 the actor. The action-end byte, then the next action: (0, 1)
// on the ground (mode 0), (2, 2) in any other movement mode.
constexpr kit::frame_layout EM40_ACTION_FINISH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em40_action_finish) {
  KIT_BEGIN(em40_action_finish);
  KIT_FRAME_OPEN(EM40_ACTION_FINISH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  if (forms::movement_mode(reg(R_A0)) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(1, reg(R_A0), 0, 1, 0);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(2, reg(R_A0), 2, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cdc8 em40_action_finish_a: continues into em40_action_finish.
KIT_BODY(em40_action_finish_a) {
  KIT_ENTER(em40_action_finish_a);
  KIT_TAIL(em40_action_finish);
}

// 0x09d1cdd0 em40_action_finish_b: continues into em40_action_finish_a.
KIT_BODY(em40_action_finish_b) {
  KIT_ENTER(em40_action_finish_b);
  KIT_TAIL(em40_action_finish_a);
}

// 0x09d1cdd8 em40_enter_group2_action: a0 the actor, a1 0 or 1 (low byte). Movement mode 2, the
// action-end byte and the motion speed, then (2, 14) or (2, 15); any other value changes nothing
// more.
constexpr kit::frame_layout EM40_ENTER_GROUP2_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em40_enter_group2_action) {
  KIT_BEGIN(em40_enter_group2_action);
  KIT_FRAME_OPEN(EM40_ENTER_GROUP2_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_A1) & 0xFF) == 1) {
    reg(R_A1) = 2;
    reg(R_A2) = 15;
    KIT_CALL_NOADDR(1, game_task::actor_change_action_seeded);
  } else if ((reg(R_A1) & 0xFF) == 0) {
    reg(R_A1) = 2;
    reg(R_A2) = 14;
    KIT_CALL_NOADDR(2, game_task::actor_change_action_seeded);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
