// The em75 lunge: at frame 38 of motion 119 a forward speed of 60 (variant 1 also climbs to the
// height +716 in 17 updates), moves to the end of motion 119, then motion 120 braking by 5 per
// update until the speed is spent, and the common finish. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 CLIMBING = 1;  // the variant that climbs
constexpr u32 CLIMB_POSTURE = 4, AIRBORNE = 2;
constexpr f32 LUNGE_SPEED = 60.0f, BRAKING = -5.0f, CLIMB_UPDATES = 17.0f;

}  // namespace

// 0x09d2dc40 em75_action_lunge: a0 the actor, a1 the variant (kept in s1).
KIT_BODY(em75_action_lunge) {
  KIT_BEGIN(em75_action_lunge);
  steps::open_handler(true);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    if (reg(R_S1) == CLIMBING) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, CLIMB_POSTURE);
      steps::mark_frame(reg(R_S0));
    } else {
      steps::ground(reg(R_S0));
    }
    steps::clear_flag_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 119, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_WINDOW(2, 38.0f);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, LUNGE_SPEED);
      if (reg(R_S1) == CLIMBING) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A,
                        (psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) -
                         psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y)) / CLIMB_UPDATES);
      }
      psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES, 0);
      psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
      psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    }
  }
  if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_and_accelerate, reg(R_S0),
                         kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES));
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      steps::ground(reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, BRAKING);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 120, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) > 0.0f) {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_move_and_accelerate, reg(R_S0),
                           kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES));
    }
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(7, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  steps::close_handler(true);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
