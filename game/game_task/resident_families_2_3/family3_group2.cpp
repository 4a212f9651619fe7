// The family-3 actor's (ResidentActorC's) action group 2: motions on the ground that return to
// action (2, 3), the forward run along the heading, the leap up to the raised height and the drop
// back, and the actions held at the raised height. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family3;

// Added or subtracted once per call. With 0x10000 to a full circle, a half turn takes 32 calls,
// the last of which lands on the goal.
constexpr u32 FAST_TURN_STEP = 0x400;
constexpr u32 BEND_STEP = 0x40;
// Both the length of the vector that moves the runner and the amount taken off the distance left.
// The two uses have to stay equal, or the run would stop short of or past its distance.
constexpr f32 RUN_STEP = 80.0f;
constexpr u32 RUN_CAMERA_EFFECT = 5;
constexpr u32 RUN_SOUND = 69;
constexpr u32 RUN_SOUND_JOINT = 14;
constexpr u32 MOTION_CODE_9 = 1009;  // motion record 9 on layer 0
constexpr u32 DROP_OBJECT = 33;
// Value of GAME_ACTOR_GROUND while an action is in the air or at the raised height; the ground
// actions and the landing store 0 there.
constexpr u32 AIRBORNE = 2;
// Rewritten on every call that stays at the raised height, and set to 0 by the drop when it leaves
// that height.
constexpr u32 HOVER_MARK = 5;

// Loads the four argument registers for actor_set_motion. Registers are shared state, so nothing
// that writes a0 to a3 may come between this and the call.
void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// Arguments for animation_frame_reached_test: the animator inside the actor record, 0 in a1, and
// the frame in f12. Callers look at the low byte of v0 only.
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void clear_flag_bit_1(u32 actor) {
  // Clears the bit of value 2 and keeps the others, so 0xFFFFFFFF becomes 0xFFFFFFFD.
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFDu);
}
void set_y(u32 actor, f32 y) { psp_store_float(actor + GAME_ACTOR_POSITION_Y, y); }
f32 y_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }

// The stance fields the ground actions rewrite on every call, each routine its own set and order.
void stance_hold(u32 a) {
  // The smallest set: the slope hold, the refused-entry byte and byte 1555 keep whatever they
  // held, unlike in stance_full.
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(a + GAME_ACTOR_FRAME_MARK, 1);
}
void stance_full(u32 a) {
  // Callers run this before looking at the step, so the fields are refreshed even on calls where
  // no step branch applies.
  psp_store_u8(a + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(a + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(a + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(a + GAME_ACTOR_ENTRY_REFUSED, 2);
}
void stance_wait(u32 a) {
  // Same fields as stance_full except the frame mark, which this variant leaves untouched.
  psp_store_u8(a + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(a + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u8(a + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 2);
}
// The raised actions' first step: the hover mark and the raised height.
void hold_at_raised_height(u32 a) {
  // Overwrites the height on each call, so a y changed between two calls does not last while a
  // raised action runs.
  psp_store_u8(a + GAME_ACTOR_COUNTDOWN_1321, HOVER_MARK);
  set_y(a, psp_load_float(a + GAME_ACTOR_REFERENCE_HEIGHT));
}

// The fast turn's next yaw toward `goal`, or the goal itself within one step (stored as 16 bits).
u32 fast_turn(u32 yaw, u32 goal, bool* reached) {
  // Forward distance modulo a full circle. Adding one step before the compare moves the window
  // from -0x400 up to +0x3FF onto 0 to 0x7FF, so one unsigned test covers both sides. A distance
  // of 0xFC00 (-0x400) counts as reached, while 0x400 does not and takes an ordinary step.
  const u32 d = kit::sub(goal, yaw) & 0xFFFF;
  *reached = (kit::add(d, FAST_TURN_STEP) & 0xFFFF) < 2 * FAST_TURN_STEP;
  // Returning the goal itself rather than another step keeps the yaw from swinging back and forth
  // around it.
  if (*reached) return goal;
  // Exactly half a turn goes backward: yaw 0x1000 with distance 0x8000 gives 0x0C00. The mask
  // drops carries, so 0x1FF00 plus a step becomes 0x0300.
  return (d < HALF_TURN ? kit::add(yaw, FAST_TURN_STEP) : kit::sub(yaw, FAST_TURN_STEP)) & 0xFFFF;
}
// The run's heading bend toward `goal` by at most 0x40, stored unreduced.
u32 bend(u32 yaw, u32 goal) {
  // Only the distance is reduced to 16 bits; the yaw keeps its upper half, and the result can
  // carry into it.
  const u32 d = kit::sub(goal, yaw) & 0xFFFF;
  // Within one step the whole distance is added, even when it stands for a small backward turn:
  // 0x10000 with distance 0xFFC1 gives 0x1FFC1, whose low 16 bits are the goal. A distance of
  // exactly 0xFFC0 is not caught here and takes the subtraction below, giving 0xFFC0.
  if (d < BEND_STEP || d > kit::sub(FULL_TURN, BEND_STEP)) return kit::add(yaw, d);
  // Half a turn goes forward here, the opposite choice to fast_turn: 0x10000 with distance 0x8000
  // gives 0x10040.
  return d <= HALF_TURN ? kit::add(yaw, BEND_STEP) : kit::sub(yaw, BEND_STEP);
}

}  // namespace

// 0x09b213d8 family3_play_motion57_to_end: a0 = actor. Motion 57 to its end, then action (2, 3),
// asked again at step 2 while the decision flag is set.
constexpr kit::frame_layout FAMILY3_PLAY_MOTION57_TO_END_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_play_motion57_to_end) {
  KIT_ENTER(family3_play_motion57_to_end);
  KIT_FRAME_OPEN(FAMILY3_PLAY_MOTION57_TO_END_FRAME);
  // Runs ahead of the step test, so the stance holds through the motion and after it, including at
  // steps above 2.
  stance_hold(reg(R_A0));
  {
    // Read once, so a step stored below takes effect on the next call and only one branch runs per
    // call.
    const u32 step = step_of(reg(R_A0));
    if (step == 0) {
      set_step(reg(R_A0), 1);
      motion_args(reg(R_A0), 57);
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (step == 1) {
      if (layer0_ended(reg(R_A0))) {
        // Stored before the call so the end of the motion is acted on once; from then on the
        // decision flag alone triggers another request. The actor is not reloaded into a0, so
        // nothing between entry and this call may change that register.
        set_step(reg(R_A0), 2);
        KIT_CALL_NOADDR(2, entity_enter_action_2_3);
      }
    } else if (step == 2 && psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) {
      KIT_CALL_NOADDR(3, entity_enter_action_2_3);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b21478 family3_turn_to_point_fast: a0 = actor (s0). Motion 35 while the yaw turns 0x400 a
// frame toward the point's heading, then action (2, 3).
constexpr kit::frame_layout FAMILY3_TURN_TO_POINT_FAST_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_turn_to_point_fast) {
  KIT_ENTER(family3_turn_to_point_fast);
  KIT_FRAME_OPEN(FAMILY3_TURN_TO_POINT_FAST_FRAME);
  // The actor has to survive the calls below, which may overwrite a0. The frame saves the caller's
  // s0 and puts it back on return.
  reg(R_S0) = reg(R_A0);
  stance_full(reg(R_S0));
  // The first call only prepares the turn; the yaw itself first changes on the second call.
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    clear_flag_bit_1(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, yaw_between_points);
    // Only the low 16 bits are kept, so 0x12345 is stored as 0x2345. The heading is taken once,
    // here, so a target point that moves later does not alter this turn.
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    motion_args(reg(R_S0), 35);
    KIT_CALL_NOADDR(2, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    bool reached = false;
    // The stored goal is 16 bits wide and fast_turn masks its steps, so the yaw word always ends
    // up in 0 to 0xFFFF, even if it began with upper bits set.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, fast_turn(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW),
                                                        psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), &reached));
    if (reached) {
      // No branch handles step 2, so if this routine is called again it just refreshes the stance.
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_MOTION_FLAG;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, entity_enter_action_2_3);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b217f0 family3_wait_90_frames: a0 = actor; s0 = actor + 1936. Motion 35 for 90 frames,
// then action (2, 3).
constexpr kit::frame_layout FAMILY3_WAIT_90_FRAMES_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_wait_90_frames) {
  KIT_ENTER(family3_wait_90_frames);
  KIT_FRAME_OPEN(FAMILY3_WAIT_90_FRAMES_FRAME);
  // s0 holds the address of the actor's work area rather than of the actor; code below subtracts
  // the same offset to get the actor back.
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_C_WORK);
  stance_wait(reg(R_A0));
  {
    const u32 actor = kit::sub(reg(R_S0), RESIDENT_ACTOR_C_WORK);
    if (step_of(actor) == 0) {
      set_step(actor, 1);
      motion_args(actor, 35);
      KIT_CALL_NOADDR(1, actor_set_motion);
      // Set on the call that starts the motion, which does not count down itself; the 90
      // decrements happen on the calls after it.
      psp_store_u16(kit::sub(reg(R_S0), RESIDENT_ACTOR_C_WORK) + RESIDENT_ACTOR_C_WAIT_COUNTER, 90);
    } else if (step_of(actor) == 1) {
      // Kept to 16 bits: 90 falls to 0 on the 90th countdown, and one more call would turn 0 into
      // 0xFFFF.
      const u32 left = kit::sub(psp_load_u16(actor + RESIDENT_ACTOR_C_WAIT_COUNTER), 1) & 0xFFFF;
      psp_store_u16(actor + RESIDENT_ACTOR_C_WAIT_COUNTER, left);
      // Compared as a signed 16-bit number. The step stays 1, so a further call sees 0xFFFF as -1
      // and asks for the action again.
      if (kit::as_signed(kit::sext16(left)) <= 0) {
        reg(R_A0) = actor;
        KIT_CALL_NOADDR(2, entity_enter_action_2_3);
      }
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b21e20 family3_play_motion50_emit: a0 = actor (s0). Motion 50 to its end; kinds 67 and 87
// then emit an object with a sound at their position; then action (2, 3).
constexpr kit::frame_layout FAMILY3_PLAY_MOTION50_EMIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_play_motion50_emit) {
  KIT_ENTER(family3_play_motion50_emit);
  KIT_FRAME_OPEN(FAMILY3_PLAY_MOTION50_EMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  stance_full(reg(R_S0));
  // Refreshed on every call so the hold lasts as long as the motion; the final call replaces it
  // with 0 below.
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 2);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    clear_flag_bit_1(reg(R_S0));
    motion_args(reg(R_S0), 50);
    KIT_CALL_NOADDR(1, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    // Other kinds go straight to the action change without emitting anything.
    if (kind(reg(R_S0)) == 67 || kind(reg(R_S0)) == 87) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, actor_emit_object_and_sound);
    }
    // Must come after the store of 2 at the top of this same call, or the hold would outlast the
    // action.
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, entity_enter_action_2_3);
  }
  KIT_FRAME_RETURN();
}

// 0x09b21588 family3_run_forward: a0 = actor (s0), a1 = variant. Motion 35, then 80 units a frame
// along the heading until the way +1900 is used up, bending toward the point; then action (2, 3).
// Frame: angle words +96, radians +16, matrix +32, vector (0, 0, 80) +128, turned vector +112.
constexpr kit::frame_layout FAMILY3_RUN_FORWARD_FRAME{144, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_run_forward) {
  KIT_ENTER(family3_run_forward);
  KIT_FRAME_OPEN(FAMILY3_RUN_FORWARD_FRAME);
  reg(R_S0) = reg(R_A0);
  stance_full(reg(R_S0));
  // The variant is tested on every call, whatever the step, and has to be read before the first
  // call below can overwrite a1. Other values leave these three fields alone.
  if (reg(R_A1) == 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFEu);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 35);
    KIT_CALL_NOADDR(1, actor_set_motion);
    // Step 0 leaves without moving, so the distance left is untouched until the next call.
    goto done;
  }
  // Reached only on calls after the run has ended; it repeats the request without moving the actor
  // again.
  if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, entity_enter_action_2_3);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) goto done;
  // Without the approach byte the run keeps its heading and goes straight.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, yaw_between_points);
    // Done before the matrix is built, so this frame's movement already follows the new yaw. The
    // yaw may keep bits above the low 16.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, bend(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), reg(R_V0) & 0xFFFF));
  }
  // True on every eighth value of the frame counter. The counter is global, so the first shake and
  // sound can come up to seven frames into the run.
  if ((resident::frame_counter() & 7) == 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = RUN_CAMERA_EFFECT;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::camera_shake_from_actor);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RUN_SOUND;
    reg(R_A2) = RUN_SOUND_JOINT;
    KIT_CALL_NOADDR(5, actor_joint_sound_ex6);
  }
  // Angles about x, y and z: only the y word is filled, with the yaw, so the direction stays
  // level.
  psp_store_u32(reg(R_SP) + 96, 0);
  psp_store_u32(reg(R_SP) + 100, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_SP) + 104, 0);
  reg(R_A0) = kit::add(reg(R_SP), 16);
  reg(R_A1) = kit::add(reg(R_SP), 96);
  KIT_CALL_NOADDR(6, angles16_to_radians);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  // Prepares the matrix at sp+32 before the rotations, which each read and rewrite it in place;
  // the order y, x, z is part of the result.
  KIT_CALL_NOADDR(7, psp_func_09B217D8);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  // The converted angles lie at sp+16 in x, y, z order, so +20 is the yaw, while +16 and +24 come
  // from the zero words.
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 20);
  KIT_CALL_NOADDR(8, matrix_rotate_y);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
  KIT_CALL_NOADDR(9, matrix_rotate_x);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 24);
  KIT_CALL_NOADDR(10, matrix_rotate_z);
  {
    const u32 sp = reg(R_SP);
    // The step points along local z, so in the sums below only the third matrix row (sp+64)
    // contributes: the turned vector is 80 times that row.
    vec::store3(sp + 128, {0.0f, 0.0f, RUN_STEP});
    const vec::Vec3 v = vec::load3(sp + 128);
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(sp + 112 + 4 * j, psp_load_float(sp + 32 + 4 * j) * v.x + psp_load_float(sp + 48 + 4 * j) * v.y +
                                            psp_load_float(sp + 64 + 4 * j) * v.z);
    }
    const u32 a = reg(R_S0);
    // Only x and z are applied. The turned y at sp+116 is computed but not added, so the run
    // itself never changes the actor's height.
    psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 112));
    psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 120));
    // The last step is not shortened: with 30 left the actor still moves 80 and the field ends at
    // -50. A distance of 800 takes exactly ten moves and ends at 0.
    const f32 left = psp_load_float(a + GAME_ACTOR_APPROACH_LEFT) - RUN_STEP;
    psp_store_float(a + GAME_ACTOR_APPROACH_LEFT, left);
    if (left > 0.0f) goto done;
  }
  // Takes the step from 1 to 2, the branch near the top that repeats the request.
  set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, entity_enter_action_2_3);
done:
  KIT_FRAME_RETURN();
}

// 0x09b21888 family3_leap_up: a0 = actor (s0). Motion 10; at its frame 114 a lift of 200 and a
// climb of at least 50 a frame up to 760 below the raised height; there motion 58, then (2, 5).
constexpr kit::frame_layout FAMILY3_LEAP_UP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_leap_up) {
  KIT_ENTER(family3_leap_up);
  KIT_FRAME_OPEN(FAMILY3_LEAP_UP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    // Read once, so each transition below starts to act on the following call; the lift-off frame
    // itself does no climbing move.
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      motion_args(reg(R_S0), 10);
      KIT_CALL_NOADDR(1, actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    } else if (step == 1) {
      frame_test_args(reg(R_S0), 114.0f);
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if ((reg(R_V0) & 0xFF) != 0) {
        set_step(reg(R_S0), 2);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
        set_y(reg(R_S0), y_of(reg(R_S0)) + 200.0f);
        reg(R_A0) = reg(R_S0);
        // Has to precede the two stores below, since clearing afterwards would wipe the new speed
        // and acceleration.
        KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
        // Starts at 100 and loses 5 with each move: 95, 90, and so on down to the floor of 50.
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 100.0f);
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
      }
    } else if (step == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
      KIT_CALL_NOADDR(4, actor_move_and_accelerate);
      // A speed of exactly 50 passes; the next move makes it 45, which is put back to 50, and the
      // acceleration is zeroed so the climb stays steady from then on.
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < 50.0f) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 50.0f);
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, 0.0f);
      }
      // Strictly above: with a raised height of 2000 the limit is 1240, so y 1240 keeps climbing,
      // while 1240.5 is set straight to 2000.
      if (y_of(reg(R_S0)) > psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT) - 760.0f) {
        set_step(reg(R_S0), 3);
        set_y(reg(R_S0), psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT));
        motion_args(reg(R_S0), 58);
        KIT_CALL_NOADDR(5, actor_set_motion);
        // Marked here as well as in step 3, so the call that arrives at the height does not leave
        // the mark unset.
        psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, HOVER_MARK);
      }
    } else if (step == 3) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, HOVER_MARK);
      if (layer0_ended(reg(R_S0))) {
        set_step(reg(R_S0), 4);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(6, entity_enter_action_2_5);
      }
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b21aa0 family3_drop_down: a0 = actor (s0). Motion 59; at its frame 108 a drop of 400 with a
// task object, the fall to the ground height, motion 11, then action (0, 1).
constexpr kit::frame_layout FAMILY3_DROP_DOWN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_drop_down) {
  KIT_ENTER(family3_drop_down);
  KIT_FRAME_OPEN(FAMILY3_DROP_DOWN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    // Airborne from the start, although the actor stays where it is until frame 108 of the motion.
    if (step == 0) {
      set_step(reg(R_S0), 1);
      clear_flag_bit_1(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
      motion_args(reg(R_S0), 59);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
      // The downward speed is set now but stays unused through step 1, because only step 2 calls
      // the move. Clearing must come first, or it would erase both values.
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -50.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, HOVER_MARK);
    } else if (step == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, HOVER_MARK);
      frame_test_args(reg(R_S0), 108.0f);
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if ((reg(R_V0) & 0xFF) != 0) {
        set_step(reg(R_S0), 2);
        // One jump of 400 down, applied before the object is spawned and before the first falling
        // move.
        set_y(reg(R_S0), y_of(reg(R_S0)) - 400.0f);
        // Replaces the mark stored a few lines up on this same call; from here on the actor no
        // longer counts as held at the height.
        psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, 0);
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = DROP_OBJECT;
        KIT_CALL_NOADDR(4, spawn_task_object_25);
      }
    } else if (step == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
      KIT_CALL_NOADDR(5, actor_move_and_accelerate);
      // Reaching the ground exactly also lands. With ground at 500, a fall from 550 at speed -55
      // gives 495, which is put back to 500.
      if (y_of(reg(R_S0)) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
        set_y(reg(R_S0), psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
        set_step(reg(R_S0), 3);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        motion_args(reg(R_S0), 11);
        KIT_CALL_NOADDR(6, actor_set_motion);
      }
    } else if (step == 3 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b21a08 family3_hold_raised: a0 = actor. Motion 9 (unless layer 0 plays it already) held at
// the raised height to its end, then action (2, 5).
constexpr kit::frame_layout FAMILY3_HOLD_RAISED_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_hold_raised) {
  KIT_ENTER(family3_hold_raised);
  KIT_FRAME_OPEN(FAMILY3_HOLD_RAISED_FRAME);
  hold_at_raised_height(reg(R_A0));
  {
    const u32 step = step_of(reg(R_A0));
    if (step == 0) {
      set_step(reg(R_A0), 1);
      psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, AIRBORNE);
      // Starting the motion again while it is already playing would restart it. When it is kept,
      // step 1 waits for the end of the run in progress.
      if (psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID) != MOTION_CODE_9) {
        motion_args(reg(R_A0), 9);
        KIT_CALL_NOADDR(1, actor_set_motion);
      }
    } else if (step == 1 && layer0_ended(reg(R_A0))) {
      set_step(reg(R_A0), 2);
      KIT_CALL_NOADDR(2, entity_enter_action_2_5);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b21c18 family3_raised_turn_with_motion: a0 = actor (s0). A turn of the raised turn table,
// stepped from the motion's frame 8 until it answers 1; then action (2, 5).
constexpr kit::frame_layout FAMILY3_RAISED_TURN_WITH_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_raised_turn_with_motion) {
  KIT_ENTER(family3_raised_turn_with_motion);
  KIT_FRAME_OPEN(FAMILY3_RAISED_TURN_WITH_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_at_raised_height(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    // The height was already set above, so the actor counts as airborne at the raised height
    // before the turn starts.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    clear_flag_bit_1(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RAISED_TURNS;
    KIT_CALL_NOADDR(1, actor_turn_motion_start_toward);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    frame_test_args(reg(R_S0), 8.0f);
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    // Falls through to the step 2 test below, so the first turn step happens on the same call that
    // reaches frame 8.
    set_step(reg(R_S0), 2);
  }
  if (step_of(reg(R_S0)) != 2) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = RAISED_TURNS;
  KIT_CALL_NOADDR(3, actor_turn_with_motion);
  // Just a low byte of exactly 1 ends the turn; 2 or 0x100 lets it go on next call.
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  set_step(reg(R_S0), 3);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = TURN_MOTION_FLAG;
  KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, entity_enter_action_2_5);
done:
  KIT_FRAME_RETURN();
}

// 0x09b21d10 family3_raised_turn_to_target: a0 = actor (s1), a1 = variant (s0). Motion 12 (at
// speed 50 for variant 1) with a task object on the first frame, the smoothed turn until it
// answers 1, then action (2, 5).
constexpr kit::frame_layout FAMILY3_RAISED_TURN_TO_TARGET_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_raised_turn_to_target) {
  KIT_ENTER(family3_raised_turn_to_target);
  KIT_FRAME_OPEN(FAMILY3_RAISED_TURN_TO_TARGET_FRAME);
  reg(R_S1) = reg(R_A0);
  // The variant is moved out of a1, which the motion arguments overwrite, because it is still
  // needed after that call.
  reg(R_S0) = reg(R_A1);
  hold_at_raised_height(reg(R_S1));
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, AIRBORNE);
    clear_flag_bit_1(reg(R_S1));
    motion_args(reg(R_S1), 12);
    KIT_CALL_NOADDR(1, actor_set_motion);
    // Stored after the motion has been set, so this value is the one that stands; other variants
    // leave the speed as it is.
    if (reg(R_S0) == 1) psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 50.0f);
    // Both must hold: size variant 0 and a part 0 stage of 0 or 1. This sits in the step 0 branch,
    // so it is decided once per action.
    if (psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT) == 0 && psp_load_u8(part0_stage(reg(R_S1))) < 2) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      // The fifth to seventh arguments go in t0 to t2, following the register calling convention.
      reg(R_T0) = 0;
      reg(R_T1) = 0x8000;
      reg(R_T2) = 100;
      KIT_CALL_NOADDR(2, spawn_task_object_30);
    }
  } else if (step_of(reg(R_S1)) == 1) {
    // The turn begins on the call after the motion was started and goes on once per call until the
    // low byte of the answer is 1.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 64;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S1), 2);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, entity_enter_action_2_5);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
