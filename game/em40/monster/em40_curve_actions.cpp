// The em40 actions moved by the velocity curves: the jumps of groups 2 and 4 with their landing,
// the levelling flight that returns pitch and roll toward 0, the flight landing with its straight
// descent, and the wait for the end of the playing motion. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 JUMP_STATE = 14, LEVEL_STATE = 9, LANDING_STATE = 2;
constexpr u32 REPEAT = 300;
constexpr u32 LANDING_COUNTDOWN = 150;
constexpr f32 DESCENT_HEIGHT = 800.0f, APPROACH_FRAMES = 30.0f, SLOW = -10.0f;

f32 height(u32 a) { return psp_load_float(a + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 a) { return psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT); }
void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// One return step of an angle word toward 0 (kept to 16 bits; a word that is no multiple of the
// step swings about 0).
void return_toward_level(u32 word, u32 step) {
  const u32 v = psp_load_u32(word);
  if (v == 0) return;
  psp_store_u32(word, (kit::slt(v, 0x8000) != 0 ? kit::sub(v, step) : kit::add(v, step)) & 0xFFFF);
}

}  // namespace

// A jump on curve state 14 from frame 76 of motion 52 (START its start frame), landing with
// motion 57 once a curve has ended at the ground; the finish when layer END_LAYER ends. EMIT is
// and MARK the member's own set-up. Calls N from 1 to 9.
#define EM40_JUMP_ACTION(F, START, MARK, EMIT, EVERY_CALL, END_LAYER)                               \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    EVERY_CALL;                                                                                     \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 52, 0, START); \
      MARK;                                                                                         \
      KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), JUMP_STATE);                         \
      EMIT;                                                                                         \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      EM40_FRAME_REACHED(3, 76.0f);                                                                 \
      if (reg(R_V0) != 0) {                                                                         \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);                               \
        KIT_CALL_NOADDR_WITH(4, em40_velocity_curves_step, ::kit::reg(R_S0));                       \
        if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {                    \
          KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 57, 0, 0); \
          set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                              \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                           \
          psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));                    \
          KIT_CALL_NOADDR_WITH(6, em40_landing_effect, ::kit::reg(R_S0));                           \
          KIT_CALL_NOADDR_WITH(7, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 2,      \
                               reg(R_S0));                                                          \
        }                                                                                           \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), END_LAYER)) {               \
      set_step(reg(R_S0), 3);                                                                       \
      KIT_CALL_NOADDR_WITH(8, em40_action_finish_a, ::kit::reg(R_S0));                              \
    }                                                                                               \
    forms::floor_clamp(reg(R_S0));                                                                  \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

#define EM40_MARK_50 psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 50)
#define EM40_EMIT_OBJECT                                                  \
  reg(R_A0) = reg(R_S0);                                                  \
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                   \
  reg(R_A2) = 0;                                                          \
  KIT_CALL_NOADDR(9, game_task::actor_emit_object_and_sound)
#define EM40_LOCKOUT psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2)

// 0x09d20180 em40_jump_action: a0 the actor (action (2, 10)).
EM40_JUMP_ACTION(em40_jump_action, 0, (void)0, (void)0, (void)0, 0)

// 0x09d25b48 em40_jump_action_emit: a0 the actor (action (4, 14)); the jump with +1216 kept at 2,
// motion 52 from frame 70, a world object with its sound, and the end on layer 1.
EM40_JUMP_ACTION(em40_jump_action_emit, 70, EM40_MARK_50, EM40_EMIT_OBJECT, EM40_LOCKOUT, 1)

// 0x09d20c28 em40_level_out_action: a0 the actor. Motion 90 on curve state 9 with pitch and roll
// returning toward level; then motion 15 and (2, 1) in mode 1 every 300 calls while +1755 is set.
KIT_BODY(em40_level_out_action) {
  KIT_BEGIN(em40_level_out_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    clear_collision_bit(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), LEVEL_STATE);
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    return_toward_level(reg(R_S0) + GAME_ACTOR_PITCH, psp_load_u32(reg(R_S0) + EM40_MONSTER_PITCH_RETURN_STEP));
    return_toward_level(reg(R_S0) + GAME_ACTOR_ROLL, psp_load_u32(reg(R_S0) + EM40_MONSTER_ROLL_RETURN_STEP));
    KIT_CALL_NOADDR_WITH(3, em40_velocity_curves_step, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REPEAT);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
      MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S0), 2, 1, 1);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (forms::count_down(reg(R_S0))) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REPEAT);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
      if (forms::controlled(reg(R_S0))) {
        MONSTER_CHANGE_ACTION_NOADDR(8, reg(R_S0), 2, 1, 1);
      }
    }
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20e08 em40_flight_landing_action: a0 the actor. Motion 18 on curve state 2, the curves until
// one ends within 800 of the ground, the straight descent (motion 11), the landing (motion 19,
// camera request 2) and the finish.
KIT_BODY(em40_flight_landing_action) {
  KIT_BEGIN(em40_flight_landing_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 10, 30);
    KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), LANDING_STATE);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, em40_velocity_curves_step, ::kit::reg(R_S0));
    if (forms::layer_ended(reg(R_S0), 0)) set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(4, em40_velocity_curves_step, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0)) + DESCENT_HEIGHT) {
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      forms::floor_clamp(reg(R_S0));
      {
        const f32 v = (ground(reg(R_S0)) - height(reg(R_S0))) / APPROACH_FRAMES;
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, v < 0.0f ? v : SLOW);
      }
    }
  } else if (step_of(reg(R_S0)) == 3) {
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(7, game_task::actor_move_by_velocity);
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(9, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 2,
                           reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 4 && forms::layer_ended(reg(R_S0), 0)) {
    psp_store_u16(reg(R_S0) + EM40_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);
    set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
    KIT_CALL_NOADDR_WITH(10, em40_action_finish_a, ::kit::reg(R_S0));
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26000 em40_wait_motion_end_action: a0 the actor. The action begun in the actor core, then
// the finish when the motion already playing on layer 0 ends.
KIT_BODY(em40_wait_motion_end_action) {
  KIT_BEGIN(em40_wait_motion_end_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(2, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
