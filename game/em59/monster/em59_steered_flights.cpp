// The em59 monster's steered flight to the target point (group 2, action 19), its straight glide
// (21), its levelling-out on speed-curve set 2 (22) and its climb (24 and 26), with the empty
// actions 20 and 23. Main thread only, while em59 holds the monster slot.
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

// The steered flight's 64 bytes: the copies of the position and the target point at +16 and +32,
// the distance at +60. The glide's 32 bytes: the distance at +28. Both: ra +12, s1 +8, s0 +4.
constexpr u32 STEER_FRAME = 64, POSITION_COPY = 16, TARGET_COPY = 32, STEER_DISTANCE = 60;
constexpr u32 GLIDE_FRAME = 32, GLIDE_DISTANCE = 28;
constexpr u32 LEVEL_FRAME = 16, CLIMB_FRAME = 32;
constexpr u32 RECORD_START = 13, RECORD_CRUISE = 12, RECORD_FLY = 18, RECORD_LEVEL = 16;
// The first is the lowest forward speed a steered flight starts with, the second its horizontal
// hand-over distance. The third scales with speed: a glide at 20 per update hands over at 10 * 20
// = 200.
constexpr f32 LEAST_SPEED = 50.0f, REACHED = 1000.0f, REACH_UPDATES = 10.0f;
// When a flight starts fast enough and one of these motions is already playing, it is left running
// instead of being restarted.
constexpr u32 FLIGHT_MOTION_A = 1012, FLIGHT_MOTION_B = 1014;
constexpr u32 STEER = 0xE1;
constexpr u32 GLIDE_TURN_RATE = 256;
constexpr u32 LEVEL_CURVES = 2;
constexpr u32 CODE_CLIMB_CHAINED = 26, CODE_AFTER_CLIMB = 27;
// The hold is written again in each update of the chained climb, the bonus only once at its start.
constexpr u32 CLIMB_HOLD = 5, CLIMB_BONUS = 100;
constexpr f32 CLIMB_SPEED = 20.0f, CLIMB_ABOVE_TARGET = 1000.0f;

// The timer counted down: true while it goes on.
bool count_down(u32 m) {
  // The test is signed, so a timer of 1 becomes 0 and ends, and a timer of 0 wraps to 0xFFFFFFFF,
  // read as -1, and ends too. A preset of 50 goes on with 49.
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) > 0;
}

// The horizontal distance through copies of the position and the target point on the stack, their
// y set to 0.0; the distance is stored at +60.
f32 copied_horizontal_distance(u32 m, u32 sp) {
  // All four words of each point are copied, and only then is y cleared in the copies, so the
  // monster's own position and target keep their heights. Offsets of (600, 5000, 800) give a
  // distance of 1000.
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(sp + POSITION_COPY + i, psp_load_u32(m + GAME_ACTOR_POSITION + i));
    psp_store_u32(sp + TARGET_COPY + i, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(sp + POSITION_COPY + 4, 0.0f);
  psp_store_float(sp + TARGET_COPY + 4, 0.0f);
  const f32 d = geometry::points_distance(sp + POSITION_COPY, sp + TARGET_COPY);
  psp_store_float(sp + STEER_DISTANCE, d);
  return d;
}

// Actions 24 and 26 share one handler, and this is what tells them apart: only 26 sets the hold
// and the bonus and goes straight on to action 27.
bool chained_climb(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == CODE_CLIMB_CHAINED; }

// The steered flight finishes with 1, and the glide, the levelling and the unchained climb with 0.
void finish_args(u32 m, u32 which) {
  reg(R_A0) = m;
  reg(R_A1) = which;
}

}  // namespace

// 0x09d21868 em59_action_steer_to_target: a0 the monster (action (2, 19)).
KIT_BODY(em59_action_steer_to_target) {
  // Step 0 sets the speed and picks the motion, step 1 steers until the target is near or the
  // timer ends, and step 2 leaves only the ground clamp, which runs in every step.
  KIT_BEGIN(em59_action_steer_to_target);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(STEER_FRAME));
  // The monster is kept in s1 because a0 is overwritten for the calls, and s0 and s1 survive them
  // by the calling convention.
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    clear_collision_bit(reg(R_S1));
    set_ground(reg(R_S1), MOVING);
    psp_store_float(reg(R_S1) + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 0.0f);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_clear_acceleration);
    // A start at 40 is raised to 50 and plays the start motion. A start at exactly 50 is not below
    // the limit and takes the other branch.
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) < LEAST_SPEED) {
      // The layer number serves as a phase here: 0 means that the start motion must play out and
      // step 1 then switches to the cruise motion.
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, LEAST_SPEED);
      motion_args(reg(R_S1), RECORD_START);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    } else {
      // Phase 1 keeps step 1 from switching motions, also when the start motion is set just below.
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
      const u32 playing = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
      if (playing != FLIGHT_MOTION_A && playing != FLIGHT_MOTION_B) {
        motion_args(reg(R_S1), RECORD_START);
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      }
    }
    // Only the steered flight sets this flag to 1; the starts of the glide, the levelling and the
    // climb set it to 0.
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    // Setting the phase to 1 makes this switch happen once, even if the layer still counts as run
    // out in the next update.
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) == 0 && layer_ran_out(reg(R_S1), 0)) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
      motion_args(reg(R_S1), RECORD_CRUISE);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
    // The distance is tested first, so the update that arrives within 1000 does not count the
    // timer down: a timer of 50 stays 50.
    if (copied_horizontal_distance(reg(R_S1), reg(R_SP)) <= REACHED || !count_down(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      finish_args(reg(R_S1), 1);
      KIT_CALL_NOADDR(5, em59_action_finish_airborne);
    }
    // This stands outside the hand-over branch, so the monster is steered and moved in the
    // handing-over update as well.
    EM59_STEER_WITH(6, STEER, EM59_STEERING_RECORD_B);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21a98 em59_action_glide_to_target: a0 the monster (action (2, 21)).
KIT_BODY(em59_action_glide_to_target) {
  // Step 1 aims yaw and pitch at the target anew in each update, moves, and then measures the
  // distance, so the hand-over is judged by the position after the move.
  KIT_BEGIN(em59_action_glide_to_target);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(GLIDE_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, GLIDE_TURN_RATE);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    flight::yaw_args(reg(R_S1));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    // Angles are 16 bits wide and the returned yaw may be wider: 0x24321 is stored as 0x4321.
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // Unlike the steered flight's measure, this one includes the height, so a target straight
    // below is not reached early.
    psp_store_float(reg(R_SP) + GLIDE_DISTANCE, geometry::full_distance(reg(R_S1)));
    // The timer stands first in the condition and so counts down in each update, even the arriving
    // one. At speed 20 the limit is 200: a distance of 200 ends the glide and 200.5 goes on. At
    // speed 0 only a distance of 0 or the timer ends it.
    if (count_down(reg(R_S1)) && psp_load_float(reg(R_SP) + GLIDE_DISTANCE) >
                                     REACH_UPDATES * psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED)) {
      // This jumps over the hand-over but not over the ground clamp, which must still run.
      goto done;
    }
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
    finish_args(reg(R_S1), 0);
    KIT_CALL_NOADDR(6, em59_action_finish_airborne);
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21bf0 em59_action_level_out: a0 the monster (action (2, 22)). 16-byte frame: ra +12, s1 +8,
// s0 +4.
KIT_BODY(em59_action_level_out) {
  // There is no timer here: the speed curves decide the end, while pitch and roll are turned
  // towards 0 in step 1 only.
  KIT_BEGIN(em59_action_level_out);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(LEVEL_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    motion_args(reg(R_S1), RECORD_LEVEL);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = LEVEL_CURVES;
    // The curve set must be chosen before step 1, whose updates step through it.
    KIT_CALL_NOADDR(2, em59_move_block_setup);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    // The angle goes the shorter way to 0 by one rate step and may pass it: with a rate of 0x100,
    // 0x7F80 becomes 0x7E80, 0x8080 becomes 0x8180 and 0xFF80 becomes 0x0080. An angle of 0 stays.
    level_angle(reg(R_S1) + GAME_ACTOR_PITCH, psp_load_u32(reg(R_S1) + EM59_MONSTER_PITCH_LEVEL_RATE));
    level_angle(reg(R_S1) + GAME_ACTOR_ROLL, psp_load_u32(reg(R_S1) + EM59_MONSTER_ROLL_LEVEL_RATE));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, em59_move_block_step);
    // Only the low byte of the answer counts, and any value other than 0 in it means that the
    // curves have ended.
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S1), 2);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      finish_args(reg(R_S1), 0);
      KIT_CALL_NOADDR(5, em59_action_finish_airborne);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    // After the hand-over the curves are still stepped while this action stays current, but their
    // answer is no longer read.
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(6, em59_move_block_step);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21d60 em59_action_climb: a0 the monster (actions (2, 24) and (2, 26)). 32-byte frame: ra
// +12, s1 +8, s0 +4.
KIT_BODY(em59_action_climb) {
  // Step 1 rises while turning towards the target, until it is more than 1000 above it or the
  // timer ends. Step 2 can ask for action 27 again.
  KIT_BEGIN(em59_action_climb);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(CLIMB_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  // This stands before the step test, so the hold is back at 5 in every update of action 26,
  // whatever its step.
  if (chained_climb(reg(R_S1))) psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, CLIMB_HOLD);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    clear_collision_bit(reg(R_S1));
    set_ground(reg(R_S1), MOVING);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
    // The first and third angles are cleared once for the whole climb; the second, the yaw, is
    // written by step 1 before each move.
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    // The climbing speed has to be stored after the velocity clear, which would otherwise wipe it
    // out and leave the monster without lift.
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
    if (chained_climb(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_TURN_STATE, CLIMB_BONUS);
  } else if (step_of(reg(R_S1)) == 1) {
    flight::yaw_args(reg(R_S1));
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // The timer is counted in each update, and the height is read after the move. With a target at
    // 0 and a lift of 20, a climb from 980 reaches 1000 and goes on, while one from 990 reaches
    // 1010 and ends.
    if (count_down(reg(R_S1)) &&
        !(psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) > psp_load_float(reg(R_S1) + GAME_ACTOR_TARGET_Y) + CLIMB_ABOVE_TARGET)) {
      goto done;
    }
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
    // The chained climb changes to action (2, 27) itself, without the airborne finish.
    if (chained_climb(reg(R_S1))) {
      change_args(reg(R_S1), 2, CODE_AFTER_CLIMB, 1);
      KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
    } else {
      finish_args(reg(R_S1), 0);
      KIT_CALL_NOADDR(7, em59_action_finish_airborne);
    }
  } else if (step_of(reg(R_S1)) == 2 && geometry::controlled(reg(R_S1))) {
    // The request is repeated in each update while the monster is controlled. The action number is
    // not tested here, so a finished action 24 goes on to 27 as well.
    change_args(reg(R_S1), 2, CODE_AFTER_CLIMB, 1);
    KIT_CALL_TO_NOADDR(8, change_action_of(reg(R_S1)));
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21a90 em59_action_empty_c and 0x09d21d58 em59_action_empty_d: actions (2, 20) and (2, 23).
EM59_EMPTY_ACTION(em59_action_empty_c)
EM59_EMPTY_ACTION(em59_action_empty_d)

}  // namespace game::em59
