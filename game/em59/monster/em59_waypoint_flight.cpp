// The em59 monster's steered flights of group 2: the waypoint flight that flies a circuit of four
// waypoints, one leg per action, until its pass count runs out, and the flight to a point that
// faces the target at once, flies there at 80 and asks for the landing. Main thread only, while
// em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 WAYPOINT_FRAME = 96, POINT_FRAME = 64;
// The waypoint flight plays 13 once and then changes to 12; the flight to a point stays on 18.
constexpr u32 RECORD_START = 13, RECORD_CRUISE = 12, RECORD_POINT = 18;
constexpr f32 LEAST_SPEED = 50.0f, POINT_SPEED = 80.0f;
// Both limits are compared with the horizontal distance, so a difference in height alone does not
// keep a flight going.
constexpr f32 WAYPOINT_REACHED = 3000.0f, POINT_REACHED = 1000.0f;
constexpr u32 WAYPOINT_STEER = 0xE1, POINT_STEER = 0xE5;
constexpr u32 CODE_WAYPOINT = 6, CODE_LAND = 1;
// Counted in updates of step 2 during which the monster is controlled.
constexpr u32 LANDING_RETRY = 600;
constexpr u32 POINT_TURN_RATE = 256;

}  // namespace

// 0x09d20038 em59_action_waypoint_flight: a0 the monster (group 2, code 6). 96-byte frame: s0
// (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_waypoint_flight) {
  KIT_BEGIN(em59_action_waypoint_flight);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(WAYPOINT_FRAME));
  // The monster is kept in s1, a callee-saved register, because a0 is reloaded for the guest calls
  // below.
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_ground(reg(R_S1), MOVING);
    motion_args(reg(R_S1), RECORD_START);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    set_step(reg(R_S1), 1);
    // Layer number 0 means the start motion is still playing; step 1 uses the byte to change to
    // the cruise motion just once.
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
    clear_collision_bit(reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_acceleration);
    // The forward speed is not cleared with the other two components, so a leg carries on at the
    // speed it came in with. 50 is only a floor: 30 becomes 50, 80 stays 80.
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) <= LEAST_SPEED) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, LEAST_SPEED);
    }
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    // Without the stored 1 the cruise motion would be set again on later updates for as long as
    // layer 0 reads as run out.
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) == 0 && layer_ran_out(reg(R_S1), 0)) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
      motion_args(reg(R_S1), RECORD_CRUISE);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
    // The timer counts only outside the 3000 radius. A value of 2 becomes 1 and the leg goes on; a
    // value of 1 becomes 0 and the leg ends as if the waypoint had been reached.
    if (!(geometry::horizontal_distance(reg(R_S1)) <= WAYPOINT_REACHED)) {
      const u32 before = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(before, 1));
      if (kit::as_signed(before) >= 2) goto steer;
    }
    // Each finished leg takes one from the byte, so it counts legs, not whole circuits. It must be
    // at least 1 here, since 0 would wrap to 255.
    psp_store_u8(reg(R_S1) + EM59_MONSTER_PASS_COUNT, kit::sub(psp_load_u8(reg(R_S1) + EM59_MONSTER_PASS_COUNT), 1) & 0xFF);
    // The last leg enters another group 2 action and leaves the waypoint index and timer alone,
    // but still steers in this update.
    if (psp_load_u8(reg(R_S1) + EM59_MONSTER_PASS_COUNT) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(4, em59_enter_group2_action);
      goto steer;
    }
    // The mask keeps the index in 0 to 3, so waypoint 3 is followed by 0.
    psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(5, game_task::actor_copy_slots_1290_to_1284);
    // Taken after the index has moved and the call given the target point has returned, so the
    // step count is worked out from the new leg's state.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, geometry::leg_steps(reg(R_S1)));
    // Code 6 of group 2 is this same action: the next leg is a new request, not a loop in here.
    change_args(reg(R_S1), 2, CODE_WAYPOINT, 0);
    KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
  steer:
    EM59_STEER(1, WAYPOINT_STEER);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20730 em59_action_fly_to_point: a0 the monster (group 2, code 9). 64-byte frame: s0 (the
// own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_fly_to_point) {
  KIT_BEGIN(em59_action_fly_to_point);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(POINT_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, POINT_TURN_RATE);
    motion_args(reg(R_S1), RECORD_POINT);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    // Must follow the clear above, which would otherwise wipe the speed.
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, POINT_SPEED);
    flight::yaw_args(reg(R_S1));
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    // The same 16-bit angle goes into the turn target and the yaw, so the monster faces the point
    // at once with no turn left to make.
    psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_ROUTE_TARGET_AREA, flight::NO_AREA);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    EM59_STEER(1, POINT_STEER);
    {
      const f32 d = geometry::horizontal_distance(reg(R_S1));
      // Unlike the waypoint flight, the timer runs at any distance, and step 0 does not set it, so
      // it must hold a value on entry. It ends the flight on going below zero: 1 becomes 0 and
      // flies on, 0 becomes -1 and stops.
      const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);
      if (!(d <= POINT_REACHED) && kit::as_signed(left) >= 0) goto done;
    }
    // Step 2 is stored before the landing request, so if the action stays current, later updates
    // wait and ask again instead of steering.
    set_step(reg(R_S1), 2);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LANDING_RETRY);
    change_args(reg(R_S1), 2, CODE_LAND, 1);
    KIT_CALL_TO_NOADDR(4, change_action_of(reg(R_S1)));
  } else if (step_of(reg(R_S1)) == 2 && geometry::controlled(reg(R_S1))) {
    const u32 before = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(before, 1));
    // Starting from 600, the 600th controlled update finds 1 here, asks for the landing again and
    // rearms the timer.
    if (kit::as_signed(before) <= 1) {
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LANDING_RETRY);
      change_args(reg(R_S1), 2, CODE_LAND, 1);
      KIT_CALL_TO_NOADDR(5, change_action_of(reg(R_S1)));
    }
  }
// The other steps and branches also arrive here, so the ground clamp runs on updates that do not
// steer as well.
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
