// The em01 glide dash of action group 3: a turn toward the target player, motion 40 on sub-state
// 5, airborne from its frame 60 and carried by the sub-state while the glide distance lasts, a
// fall at -10 per frame to the floor, motion 41 and the hand-over; effects at point 10 over the
// glide's last 500 units. It keeps the 16-byte frame s0 (the actor) +8, ra +12 and ends every call
// with the height raised to the floor. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 TURN_THRESHOLD = 3640, SMALL_TURN = 3, TURN_RIGHT = 6, TURN_LEFT = 5;
constexpr u32 AIRBORNE = 2;
constexpr f32 AIRBORNE_FRAME = 60.0f;
constexpr f32 EFFECT_DISTANCE = 500.0f;
constexpr f32 FALL_ACCELERATION = -10.0f;

inline f32 glide_left(u32 m) { return psp_load_float(m + GAME_ACTOR_APPROACH_LEFT); }

}  // namespace

// 0x09d20140 em01_act_glide_dash
KIT_BODY(em01_act_glide_dash) {
  KIT_BEGIN(em01_act_glide_dash);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    const u32 sub = psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP);
    if (sub == 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 1);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    }
    if (sub == 0 || sub == 1) {
      reg(R_A0) = actor();
      reg(R_A1) = TURN_THRESHOLD;
      reg(R_A2) = SMALL_TURN;
      reg(R_A3) = TURN_RIGHT;
      reg(R_T0) = TURN_LEFT;
      KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
      if (reg(R_V0) != 0) {
        clear_start_bit(actor());
        set_step(actor(), 1);
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 40, 0, 0);
        KIT_CALL_NOADDR_WITH(3, em01_substate_set, ::kit::reg(R_S0), 5);
      }
    }
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_REACHED(4, 0, AIRBORNE_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(5, em01_substate_update, ::kit::reg(R_S0));
      set_step(actor(), 2);
    }
  } else if (step_of(actor()) == 2) {
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT,
                    glide_left(actor()) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED));
    KIT_CALL_NOADDR_WITH(6, em01_substate_update, ::kit::reg(R_S0));
    if (glide_left(actor()) <= 0.0f) {
      set_step(actor(), 3);
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);  // y
    }
    if (glide_left(actor()) <= EFFECT_DISTANCE) KIT_CALL_NOADDR_WITH(7, em01_spawn_class14_point10_every5, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 3) {
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_move_and_accelerate, ::kit::reg(R_S0), kit::add(actor(), EM01_MONSTER_MOVE_ANGLES));
    if (glide_left(actor()) <= EFFECT_DISTANCE) KIT_CALL_NOADDR_WITH(9, em01_spawn_class14_point10_every5, ::kit::reg(R_S0));
    if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(actor(), 4);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 0);
    }
  } else if (step_of(actor()) == 4 && !layer_running(actor(), 0)) {
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(11, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLOOR_CLAMP(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
