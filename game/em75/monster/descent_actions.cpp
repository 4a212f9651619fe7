// The em75 descent from high above the ground to a landing, with the starting speed searched so
// that a braking of 0.75 per update leaves 10 units per update at the 1000 mark, and the timed
// hold of the scenes' reset. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 DESCENDING = 2;
constexpr u32 KIND_75 = 75, KIND_81 = 81, KIND_88 = 88;
constexpr f32 BRAKING = 0.75f, START_SPEED = -10.0f, SPEED_LIMIT = -200.0f;
constexpr f32 BRAKE_MARK = 1000.0f, SWITCH_HEIGHT = 2800.0f;
constexpr u32 SCENE_HOLD = 5;
constexpr u32 KIND_MOTION_1051 = 1051;
// The descent's frame: s0 (the work block at +1936) +4, s1 (the actor) +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;

// The position kept at or above the ground height.
void ground_clamp(u32 actor) {
  const f32 ground = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < ground) psp_store_float(actor + GAME_ACTOR_POSITION_Y, ground);
}
void level(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor + GAME_ACTOR_ROLL, 0);
}

}  // namespace

// 0x09d33ba8 em75_action_descend_and_land: a0 the actor. Motion 15 falling with the braking, motion
// 11 under the keyed height table below 2800, motion 19 on landing with camera effect 1, and for
// kinds 75 and 81 with a clear status motion 32, then the finish; the ground clamp every update.
constexpr kit::frame_layout EM75_ACTION_DESCEND_AND_LAND_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em75_action_descend_and_land, inner(0x09d33c84));
KIT_BODY(em75_action_descend_and_land) {
  KIT_BEGIN(em75_action_descend_and_land);
  KIT_FRAME_OPEN(EM75_ACTION_DESCEND_AND_LAND_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), 1936);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, DESCENDING);
    steps::clear_flag_bit_1(reg(R_S1));
    level(reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, START_SPEED);
    guest_regs.f[1] = START_SPEED;
    guest_regs.f[2] = BRAKING;
    guest_regs.f[3] = 0.0f;
    guest_regs.f[4] = psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) -
                      (psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + BRAKE_MARK);
    guest_regs.f[0] = SPEED_LIMIT;
    reg(R_A0) = 1;
    if (guest_regs.f[4] > guest_regs.f[3]) {
      for (;;) {
        // The speed search: f1 the speed, f2 the braking, f3 0.0, f4 the height above the mark,
        // f0 the limit.
        KIT_LABEL(0x09d33c84);
        guest_regs.f[1] = guest_regs.f[1] - guest_regs.f[2];
        psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, guest_regs.f[1]);
        guest_regs.f[4] = guest_regs.f[4] + guest_regs.f[1];
        if (!(guest_regs.f[4] > guest_regs.f[3])) break;
        if (guest_regs.f[1] < guest_regs.f[0]) break;
      }
    }
    psp_store_u8(reg(R_S1) + EM75_MONSTER_GROUP2_FLAG, 0);
    psp_store_u32(reg(R_S1) + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM75_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < START_SPEED) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) + BRAKING);
    }
    if (!(psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) >=
          psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + SWITCH_HEIGHT) &&
        steps::played_out(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S1), 11, 0, 0);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, em75_table_step);
    if (!(psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) < psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y))) {
      set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S1), 19, 0, 0);
      psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      level(reg(R_S1));
      steps::ground(reg(R_S1));
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 1;
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(7, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S1)) == 3) {
    if (steps::played_out(reg(R_S1))) {
      if ((steps::kind_of(reg(R_S1)) == KIND_75 || steps::kind_of(reg(R_S1)) == KIND_81) &&
          psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 0) {
        set_step(reg(R_S1), 4);
        KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S1), 32, 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(9, em75_action_finish, reg(R_S1), 0, 0);
      }
    }
  } else if (step_of(reg(R_S1)) == 4) {
    if (steps::played_out(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(10, em75_action_finish, reg(R_S1), 0, 0);
    }
  }
  ground_clamp(reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d32fa0 em75_action_timed_hold: a0 the actor, a2 the hold time (read on the first update).
// Kind 88 takes motion 51 of its kind's table unless layer 0 plays 1051; the finish when the hold
// has run out.
constexpr kit::frame_layout EM75_ACTION_TIMED_HOLD_FRAME{
    steps::FRAME, {{R_RA, steps::RA_SLOT}}};
KIT_BODY(em75_action_timed_hold) {
  KIT_BEGIN(em75_action_timed_hold);
  KIT_FRAME_OPEN(EM75_ACTION_TIMED_HOLD_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, SCENE_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, SCENE_HOLD);
  if (step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, reg(R_A2));
    if (steps::kind_of(reg(R_A0)) == KIND_88 && psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID) != KIND_MOTION_1051) {
      reg(R_A1) = 51;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, game_task::actor_set_motion_from_kind_table);
    }
  } else if (step_of(reg(R_A0)) == 1) {
    if (steps::count_down(reg(R_A0))) {
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, em75_action_finish);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
