// The em15 group-2 actions that carry the monster through the air and down again: the descent
// and the rise with their landing approach and touch-down, the rise that hands over to (2, 14),
// the hover under vertical-speed curve 1 and the two leaps under sub-state 3. All but the rise to
// (2, 14) end every frame with the ground clamp. The object lives in s0 across the calls.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

// Stored in the GAME_ACTOR_GROUND byte while the monster is off the ground; begin_action and
// touch_down store 0 there.
constexpr u32 IN_THE_AIR = 2;
constexpr f32 SLOW_FALL = -10.0f;
// Speed change per frame. The preset loop in the descent subtracts it while building up the fall,
// and step 1 adds it back while braking, so the two must stay equal for the preset to match the
// braking.
constexpr f32 FALL_GAIN = 0.75f;
constexpr f32 FAST_FALL_LIMIT = -200.0f;
constexpr f32 PRESET_MARGIN = 1000.0f;
constexpr f32 APPROACH_HEIGHT = 630.0f;
constexpr f32 RISE_APPROACH_HEIGHT = 800.0f;
constexpr f32 APPROACH_FRAMES = 30.0f;
constexpr u32 APPROACH_TIMER = 30;
constexpr u32 LANDING_KIND_DESCENT = 1;  // the camera record's landing kinds
constexpr u32 LANDING_KIND_RISE = 2;
constexpr u32 HOVER_TURN_STEP = 256;
// Timer value at which the hover hands over. It is compared for equality after the countdown, so
// only a budget of 301 or more ever meets it.
constexpr u32 HOVER_HANDOVER_LEFT = 300;
// The second leap passes this negated, so the two leaps differ only in the sign of the forward
// speed.
constexpr f32 LEAP_SPEED = 20.0f;

f32 height(u32 object) { return psp_load_float(object + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 object) { return psp_load_float(object + GAME_ACTOR_GROUND_HEIGHT); }

// The last step of every frame: a monster below the ground is put back on it.
void ground_clamp(u32 object) {
  // The comparison is strict, so a monster exactly at ground height is not written to.
  if (height(object) < ground(object)) psp_store_float(object + GAME_ACTOR_POSITION_Y, ground(object));
}

void clear_tilt(u32 object) {
  psp_store_u32(object + GAME_ACTOR_PITCH, 0);
  psp_store_u32(object + GAME_ACTOR_ROLL, 0);
}

// The vertical speed that reaches the ground in about 30 frames, or the slow fall when the
// monster is at or under the ground already.
void landing_approach(u32 object) {
  // With the ground at 0 and the monster at 600 this gives -20 per frame, which covers the 600 in
  // 30 frames.
  const f32 v = (ground(object) - height(object)) / APPROACH_FRAMES;
  psp_store_float(object + GAME_ACTOR_LIFT_A, v);
  // At or under the ground the quotient is 0 or positive, which would hold the monster still or
  // lift it. The negated test also sends a NaN to the slow fall, which a plain v >= 0 would let
  // through.
  if (!(v < 0.0f)) psp_store_float(object + GAME_ACTOR_LIFT_A, SLOW_FALL);
}

// The touch-down's own stores before its camera call; a0..a2 left for the camera record.
void touch_down(u32 object, u32 kind) {
  psp_store_u8(object + GAME_ACTOR_GROUND, 0);
  // Landing is detected at or below the ground, so the height may have overshot; it is put exactly
  // on the ground before the camera call receives the object.
  psp_store_float(object + GAME_ACTOR_POSITION_Y, ground(object));
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kind;
  reg(R_A2) = object;
}

// Arguments for both the window test and the reached test: the animator inside the object, 0, and
// the frame in f12. Callers set them again before each test, because a call may change the
// argument registers.
void window_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

void velocity_move_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_PITCH);
}

void hover_turn_args(u32 object) {
  reg(R_A0) = object;
  // The turn step comes from the object, not from a constant. Only the hover stores it in these
  // actions; the rise uses whatever value the object already holds.
  reg(R_A1) = psp_load_u16(object + EM15_MONSTER_WORD_1988);
  reg(R_A2) = 1;
}

}  // namespace

// 0x09d20c18 em15_action_descend_and_land
// The fall-speed preset keeps its speed in f2 and the height left in f4 around its loop head.
KIT_ENTRIES(em15_action_descend_and_land, inner(0x09d20ce8), resume(0x09d20ee8));
// Step 0 starts the fall and presets its speed, step 1 brakes it until the approach may begin,
// step 2 flies the approach to the touch-down, and step 3 waits for the landing motion to end. One
// branch runs per call, so a step stored here takes effect on the next one.
KIT_BODY(em15_action_descend_and_land) {
  KIT_BEGIN(em15_action_descend_and_land);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    clear_collision_bit_2(reg(R_S0));
    clear_tilt(reg(R_S0));
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, SLOW_FALL);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em15_clear_tilt);
    // The height still to fall before the monster is 1000 above the ground. At or below that
    // margin the preset is skipped and the fall starts at the slow speed.
    guest_regs.f[4] = height(reg(R_S0)) - (ground(reg(R_S0)) + PRESET_MARGIN);
    if (guest_regs.f[4] > 0.0f) {
      guest_regs.f[2] = SLOW_FALL;
      // Works the braking of step 1 backwards: it adds up the speeds that will be shed 0.75 at a
      // time until they cover the height left, so the fall is slow again near the margin. With 500
      // left, 25 rounds cover 493.75 and the 26th passes it, leaving a speed of -29.5.
      for (;;) {
        // The address must match the inner entry declared above. Speed and height stay in f2 and
        // f4, not in locals, so that an entry at this label finds them there.
        KIT_LABEL(0x09d20ce8);
        guest_regs.f[2] = guest_regs.f[2] - FALL_GAIN;
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, guest_regs.f[2]);
        guest_regs.f[4] = guest_regs.f[4] + guest_regs.f[2];
        // The limit is tested after the subtraction, so the speed can pass it by a fraction: the
        // 254th round stores -200.5 and stops.
        if (guest_regs.f[4] <= 0.0f || guest_regs.f[2] < FAST_FALL_LIMIT) break;
      }
    }
  } else if (step_of(reg(R_S0)) == 1) {
    velocity_move_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // Brakes after the move, so the move uses the speed from the frame before. A preset of -29.5
    // takes 26 frames to come back to -10, where the test stops adding.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < SLOW_FALL) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) + FALL_GAIN);
    }
    // The approach height grows with the size scale: 630 above the ground at scale 1, 1260 at
    // scale 2.
    if (height(reg(R_S0)) < ground(reg(R_S0)) + APPROACH_HEIGHT * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4)) {
      // Being low enough is not sufficient: the motion must also pass the test at frame 10, 86 or
      // 160, so the change to motion 11 happens only at those points. Until one passes, the
      // monster stays in step 1 and keeps falling.
      window_args(reg(R_S0), 10.0f);
      KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
      // v0 carries the result through the chain: each later test runs only while the earlier ones
      // answered 0, and the check below sees the last answer.
      if (reg(R_V0) == 0) {
        window_args(reg(R_S0), 86.0f);
        KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
      }
      if (reg(R_V0) == 0) {
        window_args(reg(R_S0), 160.0f);
        KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);
      }
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        motion_args(reg(R_S0), 11);
        KIT_CALL_NOADDR(8, game_task::actor_set_motion);
        landing_approach(reg(R_S0));
        // The same 30 frames that landing_approach divides by, so the timer runs out about when
        // the monster should arrive.
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, APPROACH_TIMER);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    velocity_move_args(reg(R_S0));
    KIT_CALL_NOADDR(9, game_task::actor_move_by_velocity);
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      // The timer goes from 30 to 0 in 30 frames and first turns negative on the 31st. From then
      // on the slow fall is stored every frame, so a monster that is still above the ground keeps
      // coming down.
      if (kit::as_signed(left) < 0) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, SLOW_FALL);
    }
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 19);
      KIT_CALL_NOADDR(10, game_task::actor_set_motion);
      touch_down(reg(R_S0), LANDING_KIND_DESCENT);
      KIT_CALL_NOADDR(11, eboot::camera_shake_from_actor);
      clear_tilt(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 3 && layer0_ended(reg(R_S0))) {
    // Moves on to step 4, which has no branch, so a further call would only clamp and the end is
    // not requested twice.
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    // The end jumps on into the change request, so it is that request which returns here. The site
    // address plus 8 is the resume entry 0x09d20ee8 declared above the body; the two must change
    // together.
    KIT_CALL(0x09d20ee0, em15_action_end_idle);  // returns to the ground clamp
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21048 em15_action_rise_and_land
KIT_BODY(em15_action_rise_and_land) {
  // Step 0 starts the rise, step 1 turns and lifts off by motion frame, step 2 flies under the
  // sub-state until the approach, step 3 descends to the touch-down, and step 4 waits for the
  // landing motion.
  KIT_BEGIN(em15_action_rise_and_land);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 18);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    args2(reg(R_S0), 2);
    KIT_CALL_NOADDR(3, em15_substate_set);
  } else if (step_of(reg(R_S0)) == 1) {
    // Turns toward the target only while frame 50 has been reached and frame 114 has not.
    window_args(reg(R_S0), 50.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      window_args(reg(R_S0), 114.0f);
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) {
        hover_turn_args(reg(R_S0));
        KIT_CALL_NOADDR(6, game_task::actor_turn_toward_target);
      }
    }
    // Separate from the turn above: between frames 30 and 50 the monster already rises without
    // turning, and from 50 to 114 it does both. Before frame 30 it keeps the on-ground value
    // begin_action stored.
    window_args(reg(R_S0), 30.0f);
    KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, em15_substate_update);
    }
    if (layer0_ended(reg(R_S0))) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em15_substate_update);
    // Only the low byte of the answer counts. Both conditions must hold in the same frame, so a
    // monster still too high stays in this step and the sub-state is updated again on the next
    // call.
    if ((reg(R_V0) & 0xFF) != 0 &&
        height(reg(R_S0)) <= ground(reg(R_S0)) + RISE_APPROACH_HEIGHT * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4)) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 11);
      KIT_CALL_NOADDR(10, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      // The clear comes before landing_approach stores the lift speed, so it cannot overwrite the
      // new value.
      KIT_CALL_NOADDR(11, eboot::actor_clear_velocity_acceleration);
      landing_approach(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(12, em15_clear_tilt);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    // Unlike the descent, this approach has no timer: the speed chosen on leaving step 2 is not
    // adjusted here.
    velocity_move_args(reg(R_S0));
    KIT_CALL_NOADDR(13, game_task::actor_move_by_velocity);
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 19);
      KIT_CALL_NOADDR(14, game_task::actor_set_motion);
      touch_down(reg(R_S0), LANDING_KIND_RISE);
      KIT_CALL_NOADDR(15, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S0)) == 4 && layer0_ended(reg(R_S0))) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(16, em15_action_end_idle);
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20b30 em15_action_rise_to_2_14
// Rises under sub-state 2 from layer-0 frame 38 on and hands over to (2, 14) when a curve ends.
KIT_BODY(em15_action_rise_to_2_14) {
  KIT_BEGIN(em15_action_rise_to_2_14);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 18);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    args2(reg(R_S0), 2);
    KIT_CALL_NOADDR(2, em15_substate_set);
  } else if (step_of(reg(R_S0)) == 1) {
    window_args(reg(R_S0), 38.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      // The step changes on the frame the window test answers, and the first sub-state update runs
      // in that same frame. Its answer is not looked at; only the updates of step 2 can end the
      // action.
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em15_substate_update);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em15_substate_update);
    if (reg(R_V0) != 0) {
      // Step 3 has no branch, so once the end has been requested, further calls in that step do
      // nothing.
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, em15_action_end_to_2_14);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20f18 em15_action_hover_turn
// Hovers on curve 1 turning toward the target for the frame budget: a budget that passes 300
// hands over to (2, 14), one that runs out asks for (2, 1, 1) and the hover goes on.
KIT_BODY(em15_action_hover_turn) {
  KIT_BEGIN(em15_action_hover_turn);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit_2(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    // Stored as a word but read back by hover_turn_args as a halfword. On this little-endian
    // machine that is the low half, so the 256 arrives unchanged.
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, HOVER_TURN_STEP);
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(2, em15_frame_curve_move);
    // Step 0 does not set the timer, so the frame budget must already be in the object before the
    // first countdown. The test is signed: a budget of 1 or less runs out on the first frame of
    // this step.
    if (!timer_running(reg(R_S0))) {
      // Step 2 is stored before the request, so it cannot overwrite a step byte the request may
      // leave. The frame then still goes on to the turn and the clamp.
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 2, 1, 1));
    }
    hover_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    // Checked after the countdown: a budget of 600 hands over on the 300th frame of this step,
    // while a budget of exactly 300 is 299 at the first check and goes on until it runs out.
    if (psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) == HOVER_HANDOVER_LEFT) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em15_action_end_to_2_14);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // Keeps the same move and turn without the countdown, so neither request is made again from
    // this step.
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(6, em15_frame_curve_move);
    hover_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(7, game_task::actor_turn_toward_target);
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A leap under sub-state 3 with velocity Z SPEED, stepped from layer-0 frame 30 on, landing
// when the sub-state reports done on or under the ground.
#define EM15_LEAP(F, SPEED)                                                        \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                            \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                         \
    if (step_of(reg(R_S0)) == 0) {                                                 \
      begin_action(reg(R_S0), 18);                                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                             \
      args2(reg(R_S0), 3);                                                         \
      KIT_CALL_NOADDR(2, em15_substate_set);                                       \
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, SPEED);                \
    } else if (step_of(reg(R_S0)) == 1) {                                          \
      window_args(reg(R_S0), 30.0f);                                               \
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                     \
      if (reg(R_V0) != 0) {                                                        \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                   \
        reg(R_A0) = reg(R_S0);                                                     \
        KIT_CALL_NOADDR(4, em15_substate_update);                                  \
        if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {   \
          motion_args(reg(R_S0), 19);                                              \
          KIT_CALL_NOADDR(5, game_task::actor_set_motion);                         \
          next_step(reg(R_S0));                                                    \
          touch_down(reg(R_S0), LANDING_KIND_RISE);                              \
          KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor);                      \
        }                                                                          \
      }                                                                            \
    } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {               \
      set_step(reg(R_S0), 3);                                                      \
      reg(R_A0) = reg(R_S0);                                                       \
      KIT_CALL_NOADDR(7, em15_action_end_idle);                                    \
    }                                                                              \
    ground_clamp(reg(R_S0));                                                       \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }

// 0x09d212e8 em15_action_leap_plus_z
EM15_LEAP(em15_action_leap_plus_z, LEAP_SPEED)

// 0x09d21450 em15_action_leap_minus_z
EM15_LEAP(em15_action_leap_minus_z, -LEAP_SPEED)

}  // namespace game::em15
