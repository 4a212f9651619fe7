// Family5ActorA's ground wait and its flying actions around the target point: the flight to it
// (slow or fast), the flight back from it, hovering while facing it, the take-off and the descent.
// Each action is a step machine on +469 run once per frame by its set's routine. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// The ground byte is 0 on the ground; the take-off and the descent treat any other value as
// airborne.
constexpr u32 AIRBORNE = 2;
constexpr f32 FAST_PUSH = std::bit_cast<f32>(0x3F0E0000u);  // 0.5546875
// The flights to and from the point set this target at their start and put 1.0 back just before
// entering the hover.
constexpr f32 LOW_HOVER_WEIGHT = 0.6f;
constexpr f32 BRAKE_SHARE = 0.0625f;
// Applied once a frame to both speeds in the vertical brake. By this factor alone a lift of 1
// first falls below the 0.05 limit on the 23rd frame.
constexpr f32 DECAY = 0.876f;

// The actions choose their branch by this byte. A branch that changes the step normally takes
// effect on the next frame, because the else-if chains run one branch per call; only the vertical
// actions jump on within a frame.
u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
f32 load(u32 a, u32 o) { return psp_load_float(a + o); }
void store(u32 a, u32 o, f32 v) { psp_store_float(a + o, v); }
// Called at the top of each flying action, whatever the step, so the mode is written again on
// every frame.
void wing_beat(u32 a) { psp_store_u8(a + FAMILY5_ACTOR_A_WING_SOUND_MODE, 1); }
// Loads the arguments of yaw_between_points, from the actor's position to its target point. The
// call must follow directly, since any other call may overwrite these registers.
void face_args(u32 a) {
  reg(R_A0) = a;
  reg(R_A1) = kit::add(a, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(a, GAME_ACTOR_TARGET_POINT);
}
// Takes the yaw from v0, so it must come right after the call. Only the low 16 bits are kept, in a
// 32-bit field: 0xABCD4321 is stored as 0x4321.
void face_result(u32 a) { psp_store_u32(a + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF); }
// Counts first and tests afterwards, as signed: a timer of 30 returns true on the 30th call, and a
// timer of 0 becomes -1 and returns true at once. It keeps returning true on later calls until the
// timer is loaded again.
bool count_down(u32 a) {
  const u32 n = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) <= 0;
}
// Only lowers a value. A speed below the limit, negative ones included, is left as it is.
void limit_at_most(u32 a, u32 o, f32 limit) {
  if (load(a, o) > limit) store(a, o, limit);
}
// The brake: a constant deceleration of a sixteenth of the forward speed at its start.
void start_brake(u32 a) { store(a, GAME_ACTOR_ACCELERATION_Z, -load(a, GAME_ACTOR_FORWARD_SPEED) * BRAKE_SHARE); }
// Subtracts the acceleration instead of adding it, so the brake runs slightly past a speed of
// zero. With an acceleration of -0.5, speed 0 gives 0.5 and goes on, and speed -0.5 gives 0 and
// ends.
f32 forward_left(u32 a) { return load(a, GAME_ACTOR_FORWARD_SPEED) - load(a, GAME_ACTOR_ACCELERATION_Z); }
// Used when the descent touches down, so that no vertical or forward motion is carried into the
// ground wait.
void stop_all(u32 a) {
  store(a, GAME_ACTOR_ACCELERATION_Y, 0.0f);
  store(a, GAME_ACTOR_LIFT_A, 0.0f);
  store(a, GAME_ACTOR_ACCELERATION_Z, 0.0f);
  store(a, GAME_ACTOR_FORWARD_SPEED, 0.0f);
}

}  // namespace

// 0x09b4e798 f5a_empty_action_a
KIT_BODY(f5a_empty_action_a) {
  // Returns at once without a stack frame and leaves the actor's fields alone, the step included.
  KIT_ENTER(f5a_empty_action_a);
  KIT_RETURN();
}

// 0x09b4e870 f5a_empty_action_b
KIT_BODY(f5a_empty_action_b) {
  KIT_ENTER(f5a_empty_action_b);
  KIT_RETURN();
}

// 0x09b4f368 f5a_empty_action_c
KIT_BODY(f5a_empty_action_c) {
  KIT_ENTER(f5a_empty_action_c);
  KIT_RETURN();
}

// 0x09b4fc48 f5a_empty_action_d
KIT_BODY(f5a_empty_action_d) {
  KIT_ENTER(f5a_empty_action_d);
  KIT_RETURN();
}

// 0x09b50030 f5a_empty_action_e
KIT_BODY(f5a_empty_action_e) {
  KIT_ENTER(f5a_empty_action_e);
  KIT_RETURN();
}

// 0x09b4e7a0 f5a_ground_wait_action: a0 = actor. On the ground for 30, 45, 60 or 75 frames (by the
// action's random value), then the ground wait again.
constexpr kit::frame_layout F5A_GROUND_WAIT_ACTION_FRAME{16, {{R_RA, 12}}};
// No call comes before the last use of a0, so the actor can stay there and needs no saved
// register, unlike in the flying actions.
KIT_BODY(f5a_ground_wait_action) {
  KIT_ENTER(f5a_ground_wait_action);
  KIT_FRAME_OPEN(F5A_GROUND_WAIT_ACTION_FRAME);
  if (step_of(reg(R_A0)) == 0) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_A0), 1);
    // The low two bits of the seed give (0 to 3) + 2 units of 15 frames: 0xFFFE has low bits 2, so
    // 4 * 15 = 60. Counting starts on the next frame.
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(15, kit::add(psp_load_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED) & 3, 2)));
  } else if (step_of(reg(R_A0)) == 1 && count_down(reg(R_A0))) {
    // The step is not advanced here. As the timer stays at or below 0, this call would repeat each
    // frame if entering the ground wait did not replace the step or the timer.
    KIT_CALL_NOADDR(1, f5a_enter_ground_wait);
  }
  KIT_FRAME_RETURN();
}

// 0x09b4e8a8 f5a_fly_to_point_action: a0 = actor (s0), a1 = variant (s1; its low half signed, 0 =
// slow). Facing the point, the push forward over the approach's way (at most 800 slow, 1200 fast)
// while turning toward the target, then the brake and the hover idle.
constexpr kit::frame_layout F5A_FLY_TO_POINT_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(f5a_fly_to_point_action) {
  KIT_ENTER(f5a_fly_to_point_action);
  KIT_FRAME_OPEN(F5A_FLY_TO_POINT_ACTION_FRAME);
  // The actor and the variant are kept in saved registers because the calls below may change a0
  // and a1; a0 is loaded again before each call for the same reason.
  reg(R_S0) = reg(R_A0);
  // Only the low half counts: 0x10000 becomes 0 and is slow, while 0xFFFF becomes -1 and is fast,
  // because later tests ask only whether it is nonzero.
  reg(R_S1) = kit::sext16(reg(R_A1));
  wing_beat(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, LOW_HOVER_WEIGHT);
    // The yaw is set before the push, since the move at the end of this same frame already works
    // in the facing frame.
    face_args(reg(R_S0));
    KIT_CALL_NOADDR(1, yaw_between_points);
    face_result(reg(R_S0));
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, reg(R_S1) != 0 ? FAST_PUSH : 0.345f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    guest_regs.f[12] = 300.0f;
    // The fast flight passes the smaller second distance, 100 instead of 200.
    guest_regs.f[13] = reg(R_S1) != 0 ? 100.0f : 200.0f;
    KIT_CALL_NOADDR(2, actor_approach_begin);
    // The cap must follow actor_approach_begin, which sets up the way left. On a slow flight 900
    // becomes 800, while 500 stays 500.
    limit_at_most(reg(R_S0), GAME_ACTOR_APPROACH_LEFT, reg(R_S1) != 0 ? 1200.0f : 800.0f);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, f5a_altitude_band_control);
    // The speed is capped before the approach step and the move, so a brake started in this frame
    // is derived from the capped speed.
    limit_at_most(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, reg(R_S1) != 0 ? 10.0f : 8.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 32;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(4, actor_approach_step);
    // Only the low byte of the answer is compared: 0x201 means arrival, 0x100 does not.
    if ((reg(R_V0) & 0xFF) == 1) {
      // At the slow limit of 8 the brake is -0.5 a frame, which takes 16 frames to use up the
      // speed.
      start_brake(reg(R_S0));
      // Step 2 no longer runs the altitude control, so a vertical acceleration left from it would
      // otherwise stay in force through the brake.
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, 0.0f);
      set_step(reg(R_S0), 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // With the vertical acceleration cleared, the remaining lift fades by this factor on each
    // braking frame: 10, 7, 4.9.
    store(reg(R_S0), GAME_ACTOR_LIFT_A, load(reg(R_S0), GAME_ACTOR_LIFT_A) * 0.7f);
    if (!(forward_left(reg(R_S0)) > 0.0f)) {
      store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, f5a_enter_hover);
      // Skips the move, so the actor is not moved again after the hover has been entered.
      goto done;
    }
  }
  // Reached by steps 0 to 2 and also by any higher step, which then does nothing but move.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4eab8 f5a_fly_back_action: a0 = actor (s0). Facing the point, backwards (at most 6.4 a
// frame) until 800 units are covered, then the brake and the hover idle.
constexpr kit::frame_layout F5A_FLY_BACK_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_fly_back_action) {
  KIT_ENTER(f5a_fly_back_action);
  KIT_FRAME_OPEN(F5A_FLY_BACK_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  wing_beat(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, LOW_HOVER_WEIGHT);
    face_args(reg(R_S0));
    KIT_CALL_NOADDR(1, yaw_between_points);
    face_result(reg(R_S0));
    // The way is held as a negative number and counted up to 0, matching the backward flight's
    // negative speed.
    store(reg(R_S0), GAME_ACTOR_APPROACH_LEFT, -800.0f);
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, -0.421f);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    // The altitude control runs only in step 1; the braking step goes straight to the move.
    KIT_CALL_NOADDR(2, f5a_altitude_band_control);
    {
      const u32 a = reg(R_S0);
      // The limit is a lower bound here because backward speeds are negative: -7 becomes -6.4. It
      // must precede the next line, which counts the way with the limited speed.
      if (load(a, GAME_ACTOR_FORWARD_SPEED) < -6.4f) store(a, GAME_ACTOR_FORWARD_SPEED, -6.4f);
      // Subtracting a negative speed raises the value: -10 - (-6.4) = -3.6. At full speed the 800
      // units take 125 frames.
      store(a, GAME_ACTOR_APPROACH_LEFT, load(a, GAME_ACTOR_APPROACH_LEFT) - load(a, GAME_ACTOR_FORWARD_SPEED));
      // Reaching exactly 0 counts as covered. The brake then comes out positive, -6.4 giving 0.4,
      // because the speed it opposes is negative.
      if (!(load(a, GAME_ACTOR_APPROACH_LEFT) < 0.0f)) {
        start_brake(a);
        set_step(a, 2);
      }
    }
  } else if (step_of(reg(R_S0)) == 2 && !(forward_left(reg(R_S0)) < 0.0f)) {
    store(reg(R_S0), FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, f5a_enter_hover);
    // As in the flight to the point, the frame that enters the hover makes no move.
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, f5a_move_in_facing_frame);
done:
  KIT_FRAME_RETURN();
}

// 0x09b4ec08 f5a_hover_face_point_action: a0 = actor (s0). In the band, facing the point, for 30
// to 120 frames (by the action's random value), then the hover idle; no move of its own.
constexpr kit::frame_layout F5A_HOVER_FACE_POINT_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_hover_face_point_action) {
  KIT_ENTER(f5a_hover_face_point_action);
  KIT_FRAME_OPEN(F5A_HOVER_FACE_POINT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  wing_beat(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    set_step(reg(R_S0), 1);
    // The seed's low two bits plus 1, times 30: a seed of 7 has low bits 3, so 4 * 30 = 120
    // frames.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(30, kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, 1)));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, f5a_altitude_band_control);
    // The yaw is taken anew on every frame of step 1, including the last, so the actor keeps
    // following a target point that changes.
    face_args(reg(R_S0));
    KIT_CALL_NOADDR(2, yaw_between_points);
    face_result(reg(R_S0));
    if (count_down(reg(R_S0))) {
      // Set before the hover is entered, so whatever step that call stores is not overwritten. In
      // step 2 this action only repeats the wing beat.
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, f5a_enter_hover);
    }
  }
  KIT_FRAME_RETURN();
}

// The take-off and the descent: a wait, a timed push up (TAKE_OFF) or down with the band and the
// speed limits, the brake, the hover idle. The descent ends on the ground when a move touches down.
// s0 = the actor.
constexpr kit::frame_layout F5A_VERTICAL_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// TAKE_OFF is a constant, so each expansion keeps one side of the tests. A take-off from the
// ground waits 10 frames; one already airborne loads 0, which counts to -1 and pushes at once. A
// descent with ground byte 0 stays in step 0, accelerating at -0.5; otherwise it waits 5 frames.
// The push lasts 30 + 8 * (seed & 3) frames, so seed 2 gives 46, and its last frame already
// brakes. In the descent any nonzero v0 from the move, in any step, stops the actor and enters the
// ground wait.
#define F5A_VERTICAL_ACTION(F, TAKE_OFF)                                                     \
  KIT_BODY(F) {                                                                              \
    KIT_ENTER(F);                                                                            \
    KIT_FRAME_OPEN(F5A_VERTICAL_ACTION_FRAME);                                               \
    reg(R_S0) = reg(R_A0);                                                                   \
    wing_beat(reg(R_S0));                                                                    \
    if (step_of(reg(R_S0)) == 0) {                                                           \
      if (TAKE_OFF) {                                                                        \
        set_step(reg(R_S0), 1);                                                              \
        if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 0) {                               \
          reg(R_A0) = reg(R_S0);                                                             \
          KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);                      \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 10);                              \
          goto move;                                                                         \
        }                                                                                    \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);                                 \
        goto push_wait;                                                                      \
      }                                                                                      \
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 0) {                                 \
        store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, -0.5f);                                \
      } else {                                                                               \
        set_step(reg(R_S0), 1);                                                              \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 5);                                 \
      }                                                                                      \
      goto move;                                                                             \
    }                                                                                        \
    if (step_of(reg(R_S0)) == 1) goto push_wait;                                             \
    if (step_of(reg(R_S0)) == 2) {                                                           \
      reg(R_A0) = reg(R_S0);                                                                 \
      reg(R_A1) = 0;                                                                         \
      KIT_CALL_NOADDR(2, f5a_altitude_band_control);                                         \
      reg(R_A0) = reg(R_S0);                                                                 \
      reg(R_A1) = SPEED_LIMITS;                                                              \
      KIT_CALL_NOADDR(3, f5a_limit_velocity);                                                \
      if (!count_down(reg(R_S0))) goto move;                                                 \
      set_step(reg(R_S0), 3);                                                                \
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, 0.0f);                                   \
      store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, 0.0f);                                   \
      goto brake;                                                                            \
    }                                                                                        \
    if (step_of(reg(R_S0)) == 3) goto brake;                                                 \
    goto move;                                                                               \
  push_wait:                                                                                 \
    if (!count_down(reg(R_S0))) goto move;                                                   \
    set_step(reg(R_S0), 2);                                                                  \
    if (TAKE_OFF) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);                     \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,                                         \
                  kit::add(kit::mul(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, 8), 30)); \
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Y, (TAKE_OFF) ? 0.777f : -0.777f);            \
    store(reg(R_S0), GAME_ACTOR_ACCELERATION_Z, 0.55f);                                    \
    goto move;                                                                               \
  brake:                                                                                     \
    store(reg(R_S0), GAME_ACTOR_LIFT_A, load(reg(R_S0), GAME_ACTOR_LIFT_A) * DECAY);         \
    store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, load(reg(R_S0), GAME_ACTOR_FORWARD_SPEED) * DECAY); \
    if (vec::fabs(load(reg(R_S0), GAME_ACTOR_LIFT_A)) < 0.05f) {                               \
      set_step(reg(R_S0), 4);                                                                \
      store(reg(R_S0), GAME_ACTOR_FORWARD_SPEED, 0.0f);                                      \
      store(reg(R_S0), GAME_ACTOR_LIFT_A, 0.0f);                                             \
      reg(R_A0) = reg(R_S0);                                                                 \
      KIT_CALL_NOADDR(4, f5a_enter_hover);                                                   \
      goto done;                                                                             \
    }                                                                                        \
  move:                                                                                      \
    reg(R_A0) = reg(R_S0);                                                                   \
    KIT_CALL_NOADDR(5, f5a_move_in_facing_frame);                                            \
    if (!(TAKE_OFF) && reg(R_V0) != 0) {                                                     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                        \
      stop_all(reg(R_S0));                                                                   \
      reg(R_A0) = reg(R_S0);                                                                 \
      KIT_CALL_NOADDR(6, f5a_enter_ground_wait);                                             \
    }                                                                                        \
  done:                                                                                      \
    KIT_FRAME_RETURN();                                                                      \
  }

// 0x09b4ecc0 f5a_take_off_action
F5A_VERTICAL_ACTION(f5a_take_off_action, true)
// 0x09b4ee60 f5a_descend_action
F5A_VERTICAL_ACTION(f5a_descend_action, false)

}  // namespace game::game_task
