// The em75 drop-and-land action: a fall under a fixed gravity to the ground height, the landing
// motion, a rest whose length the variant gives, the closing motion and the common finish.
// Guest code: only with the CPU token.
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

constexpr u32 MARKED_INDEX = 9, INDEX_MARK = 2;  // +1206 while the action index is 9
constexpr u32 FALLING = 2;
constexpr f32 LEAST_FALL_SPEED = -50.0f, GRAVITY = -10.0f;

// The rest of variants 0, 1 and 2 (another variant leaves the counter as it is).
void set_rest(u32 actor, u32 variant) {
  if (variant == 0) psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, 60);
  else if (variant == 1) psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, 90);
  else if (variant == 2) psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, 30);
}

}  // namespace

// 0x09d2fdd8 em75_action_drop_and_land: a0 the actor, a1 the variant 0 to 2 (kept in s1).
KIT_BODY(em75_action_drop_and_land) {
  KIT_BEGIN(em75_action_drop_and_land);
  steps::open_handler(true);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == MARKED_INDEX) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, INDEX_MARK);
  }
  if (step_of(reg(R_S0)) == 0) {
    steps::start_fields(reg(R_S0), FALLING);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);
    // A NaN speed compares false and stays.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > LEAST_FALL_SPEED) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, LEAST_FALL_SPEED);
    }
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, 0.0f);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
      set_rest(reg(R_S0), reg(R_S1));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 4 && steps::played_out(reg(R_S0))) {
    set_step(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(8, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  }
  steps::close_handler(true);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
