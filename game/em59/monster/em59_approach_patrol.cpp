// The em59 monster's approach to the target (group 2, code 11) and its patrol of the target
// kind's four points (code 17): steered flights that end within 1000 of their point or when
// their timer runs out, the approach asking for the landing, the patrol for its next leg.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 RECORD_CRUISE = 12, RECORD_START = 13;
constexpr f32 REACHED = 1000.0f;
constexpr f32 APPROACH_TOP_SPEED = 100.0f, ARRIVAL_SPEED = 50.0f, PATROL_LEAST_SPEED = 50.0f;
constexpr u32 STEER = 0xE1;
constexpr u32 CODE_LAND = 1, CODE_PATROL = 17;
constexpr u32 LANDING_RETRY = 300;
constexpr u32 LEG_MARGIN = 150;
constexpr u32 FLIGHT_MOTION_A = 1012, FLIGHT_MOTION_B = 1013;

// The timer counted down: true while it goes on.
bool count_down(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) > 0;
}

void start_flight(u32 m) {
  set_step(m, 1);
  set_ground(m, MOVING);
  clear_collision_bit(m);
}

}  // namespace

// 0x09d20950 em59_action_approach_target: a0 the monster. 16-byte frame (its slots chosen here as
// the other flights'): s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_approach_target) {
  KIT_BEGIN(em59_action_approach_target);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    motion_args(reg(R_S1), RECORD_CRUISE);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) > APPROACH_TOP_SPEED) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, APPROACH_TOP_SPEED);
    }
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    if (geometry::horizontal_distance(reg(R_S1)) <= REACHED) {
      if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) > ARRIVAL_SPEED) {
        psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, ARRIVAL_SPEED);
      }
    } else {
      EM59_STEER(1, STEER);
      if (count_down(reg(R_S1))) goto done;
    }
    set_step(reg(R_S1), kit::add(step_of(reg(R_S1)), 1) & 0xFF);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LANDING_RETRY);
    change_args(reg(R_S1), 2, CODE_LAND, 1);
    KIT_CALL_TO_NOADDR(2, change_action_of(reg(R_S1)));
  } else if (step_of(reg(R_S1)) == 2) {
    EM59_STEER(3, STEER);
    if (!count_down(reg(R_S1))) {
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LANDING_RETRY);
      if (geometry::controlled(reg(R_S1))) {
        change_args(reg(R_S1), 2, CODE_LAND, 1);
        KIT_CALL_TO_NOADDR(4, change_action_of(reg(R_S1)));
      }
    }
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d213b8 em59_action_patrol_points: a0 the monster. 16-byte frame (its slots chosen here as
// the other flights'): s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_patrol_points) {
  KIT_BEGIN(em59_action_patrol_points);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    start_flight(reg(R_S1));
    psp_store_u32(reg(R_S1) + GAME_ACTOR_VELOCITY, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_LIFT_A, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_clear_acceleration);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) < PATROL_LEAST_SPEED) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, PATROL_LEAST_SPEED);
      motion_args(reg(R_S1), RECORD_START);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    } else {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
      const u32 playing = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
      if (playing != FLIGHT_MOTION_A && playing != FLIGHT_MOTION_B) {
        motion_args(reg(R_S1), RECORD_START);
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      }
    }
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) == 0 && layer_ran_out(reg(R_S1), 0)) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
      motion_args(reg(R_S1), RECORD_CRUISE);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
    if (!(geometry::horizontal_distance(reg(R_S1)) <= REACHED) && count_down(reg(R_S1))) goto steer;
    psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(5, game_task::actor_copy_slots_1290_to_1284);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::add(geometry::leg_steps(reg(R_S1)), LEG_MARGIN));
    set_step(reg(R_S1), kit::add(step_of(reg(R_S1)), 1) & 0xFF);
    change_args(reg(R_S1), 2, CODE_PATROL, 0);
    KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
  steer:
    EM59_STEER_WITH(7, STEER, EM59_STEERING_RECORD_B);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
