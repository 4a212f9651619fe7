// The em59 monster's group-2 actions that move it without the flight steering: the climb to the
// area's cruise height (code 14), the hover pause (15), the turn on the spot toward the target
// point (16 and 27), the level-out on velocity curve set 2 that ends in the landing (18), and the
// empty actions of codes 10 and 12. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/game_task/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 RECORD_FLY = 18, RECORD_CRUISE = 12, RECORD_LEVEL = 16, RECORD_LEVELLED = 15;
constexpr f32 CLIMB_SPEED = 10.0f, CLIMB_STEP = 0.75f, CLIMB_TOP = 100.0f, CLIMB_FREE = 500.0f;
constexpr u32 CODE_TURN_CHAINED = 27, CODE_GLIDE_LAND = 28, CODE_LAND = 1;
constexpr u32 TURN_HOLD = 5, TURN_BONUS = 100;
constexpr u32 TURN_RATE = 384, TURN_STEPS = 150;
constexpr u32 TURN_WITH_TARGET_ONLY = 1;
constexpr u32 LEVEL_CURVES = 2;
constexpr u32 LEVEL_RETRY = 300;

void start_flight(u32 m) {
  set_step(m, 1);
  set_ground(m, MOVING);
  clear_collision_bit(m);
}

bool chained_turn(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == CODE_TURN_CHAINED; }

// The timer counted down: true while it goes on.
bool count_down(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) > 0;
}

}  // namespace

// 0x09d20fd8 em59_action_climb_to_height: a0 the monster. The 16-byte frames of this file's
// handlers (their slots chosen here as the other flights'): s0 (the own block) +4, s1 (the
// monster) +8, ra +12.
KIT_BODY(em59_action_climb_to_height) {
  KIT_BEGIN(em59_action_climb_to_height);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  } else if (step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    {
      const f32 y = psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y);
      const f32 vy = psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A);
      if (y > psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + CLIMB_FREE && vy < CLIMB_TOP) {
        psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, vy + CLIMB_STEP);
      }
      const f32 cruise = psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
      if (y >= cruise) {
        set_step(reg(R_S1), 2);
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      }
    }
  } else if (step_of(reg(R_S1)) == 2 && layer_ran_out(reg(R_S1), 0)) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, em59_enter_group2_action);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21148 em59_action_hover_pause: a0 the monster; motion 12 without moving, then (2, 15).
KIT_BODY(em59_action_hover_pause) {
  KIT_BEGIN(em59_action_hover_pause);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    motion_args(reg(R_S1), RECORD_CRUISE);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_acceleration);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_LIFT_A, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_VELOCITY, 0);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1 && layer_ran_out(reg(R_S1), 0)) {
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, em59_enter_group2_action);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21218 em59_action_turn_to_target: a0 the monster; the turn on the spot, then the hover or,
// for code 27, the landing glide (2, 28) with mode 1.
KIT_BODY(em59_action_turn_to_target) {
  KIT_BEGIN(em59_action_turn_to_target);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (chained_turn(reg(R_S1))) psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, TURN_HOLD);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, TURN_RATE);
    flight::yaw_args(reg(R_S1));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, TURN_STEPS);
    if (chained_turn(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_TURN_STATE, TURN_BONUS);
  } else if (step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE) & 0xFFFF;
    reg(R_A2) = TURN_WITH_TARGET_ONLY;
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target);
    if (count_down(reg(R_S1)) && reg(R_V0) == 0) goto done;
    set_step(reg(R_S1), 2);
    if (chained_turn(reg(R_S1))) {
      change_args(reg(R_S1), 2, CODE_GLIDE_LAND, 1);
      KIT_CALL_TO_NOADDR(4, change_action_of(reg(R_S1)));
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(5, em59_enter_group2_action);
    }
  } else if (step_of(reg(R_S1)) == 2 && geometry::controlled(reg(R_S1))) {
    change_args(reg(R_S1), 2, CODE_GLIDE_LAND, 1);
    KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21688 em59_action_level_out_to_land: a0 the monster; pitch and roll brought back to 0
// while curve set 2 drives the speeds, then the landing (2, 1) with mode 1.
KIT_BODY(em59_action_level_out_to_land) {
  KIT_BEGIN(em59_action_level_out_to_land);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    motion_args(reg(R_S1), RECORD_LEVEL);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = LEVEL_CURVES;
    KIT_CALL_NOADDR(2, em59_velocity_curves_start);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    level_angle(reg(R_S1) + GAME_ACTOR_PITCH, psp_load_u32(reg(R_S1) + EM59_MONSTER_PITCH_LEVEL_RATE));
    level_angle(reg(R_S1) + GAME_ACTOR_ROLL, psp_load_u32(reg(R_S1) + EM59_MONSTER_ROLL_LEVEL_RATE));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, em59_velocity_curves_step);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S1), 2);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      motion_args(reg(R_S1), RECORD_LEVELLED);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LEVEL_RETRY);
      change_args(reg(R_S1), 2, CODE_LAND, 1);
      KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
    }
  } else if (step_of(reg(R_S1)) == 2 && !count_down(reg(R_S1))) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LEVEL_RETRY);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    if (geometry::controlled(reg(R_S1))) {
      change_args(reg(R_S1), 2, CODE_LAND, 1);
      KIT_CALL_TO_NOADDR(8, change_action_of(reg(R_S1)));
    }
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20948 em59_action_none_10, 0x09d20bf8 em59_action_none_12: the actions without logic of
// their own; they return at once.
EM59_EMPTY_ACTION(em59_action_none_10)
EM59_EMPTY_ACTION(em59_action_none_12)

}  // namespace game::em59
