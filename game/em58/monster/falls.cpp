// The em58 monster's falls under a fixed gravity until it meets the floor, with their landings:
// held in the landing motion for a time, with a world object and a sound, or into a movement
// curve.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr f32 FALL_SPEED = -50.0f;
constexpr f32 GRAVITY = -10.0f;
constexpr u32 LANDED_HOLD_FRAMES = 450;
constexpr f32 FALL_ALLOWANCE = 1000.0f;
constexpr u32 SHAKE_MODE = 2;

// The fall: at least 50.0 a frame downward (a faster or unordered speed stays), gravity 10.0.
void start_fall(u32 m) {
  if (psp_load_float(m + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(m + GAME_ACTOR_LIFT_A, FALL_SPEED);
  psp_store_float(m + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  psp_store_float(m + GAME_ACTOR_ACCELERATION + 8, 0.0f);
}

bool on_floor(u32 m) {
  return psp_load_float(m + GAME_ACTOR_POSITION_Y) <= psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
}

void put_on_floor(u32 m) { psp_store_float(m + GAME_ACTOR_POSITION_Y, psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT)); }

void frame_test_args(u32 m, f32 f) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = f;
}

}  // namespace

// 0x09d1dd90 em58_fall_land_hold: a0 = monster; group-3 action 9. Motion 51 falling until both
// its frame 66 and the floor, motion 53 on the floor for 450 frames (a camera event at each pass
// over its frame 124), motion 54, then (0, 1); every call ends by keeping the height at or above
// the floor. Frame: s0 = monster.
KIT_BODY(em58_fall_land_hold) {
  KIT_BEGIN(em58_fall_land_hold);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 5);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 51);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    start_fall(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_motion_integrate);
    frame_test_args(reg(R_S0), 66.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1 && on_floor(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 53);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      put_on_floor(reg(R_S0));
      set_stance(reg(R_S0), 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LANDED_HOLD_FRAMES);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    frame_test_args(reg(R_S0), 124.0f);
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = SHAKE_MODE;
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = SHAKE_MODE;
      KIT_CALL_NOADDR(7, eboot::camera_shake_from_actor_ranged);
    }
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto out;
    }
    set_step(reg(R_S0), 3);
    motion_args(reg(R_S0), 54);
    KIT_CALL_NOADDR(8, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 3 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em58_enter_action_0_1);
  }
out:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// Step 0 of both drops: airborne, motion 8 after actor_begin_action, the fall.
#define EM58_DROP_START()                             \
  set_step(reg(R_S0), 1);                             \
  set_stance(reg(R_S0), STANCE_AIRBORNE);             \
  clear_collision_bit(reg(R_S0));                     \
  reg(R_A0) = reg(R_S0);                              \
  KIT_CALL_NOADDR(1, game_task::actor_begin_action);  \
  motion_args(reg(R_S0), 8);                          \
  KIT_CALL_NOADDR(2, game_task::actor_set_motion);    \
  start_fall(reg(R_S0));

// 0x09d1e7e0 em58_drop_to_ground: a0 = monster; group-4 actions 0 and 14. Hangs in motion 8 to its
// frame 54, falls to the floor, lands in motion 9 with a world object and a sound, then asks for
// (0, 2) with mode 4, again each frame while controlled. Frame: s0 = monster.
KIT_BODY(em58_drop_to_ground) {
  KIT_BEGIN(em58_drop_to_ground);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    EM58_DROP_START()
  } else if (step_of(reg(R_S0)) == 1) {
    frame_test_args(reg(R_S0), 54.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::actor_motion_integrate);
    if (on_floor(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      put_on_floor(reg(R_S0));
      set_stance(reg(R_S0), 0);
      motion_args(reg(R_S0), 9);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(7, game_task::actor_emit_object_and_sound);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);
      set_change_args(reg(R_S0), 0, 2, REPEATED_MODE);
      KIT_CALL_TO_NOADDR(9, change_request_of(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 4 && controlled(reg(R_S0))) {
    set_change_args(reg(R_S0), 0, 2, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(10, change_request_of(reg(R_S0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e998 em58_drop_onto_curve: a0 = monster; group-4 action 1. Falls in motion 8 until the
// floor (or the allowance of 1000.0 less the speeds runs out), lands into motion 10 on movement
// curve 11, then asks for (2, 1) with mode 4, again each frame while controlled; every call ends
// by keeping the height at or above the floor. Frame: s0 = monster.
KIT_BODY(em58_drop_onto_curve) {
  KIT_BEGIN(em58_drop_onto_curve);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    EM58_DROP_START()
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, FALL_ALLOWANCE);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::actor_motion_integrate);
    {
      const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A);
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);
      if (!(left <= 0.0f) && !on_floor(reg(R_S0))) goto out;
    }
    set_step(reg(R_S0), 2);
    set_stance(reg(R_S0), 0);
    motion_args(reg(R_S0), 10);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 11;
    KIT_CALL_NOADDR(6, em58_select_move_curve);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em58_move_curve_step);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);
      set_change_args(reg(R_S0), 2, 1, REPEATED_MODE);
      KIT_CALL_TO_NOADDR(9, change_request_of(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 3 && controlled(reg(R_S0))) {
    set_change_args(reg(R_S0), 2, 1, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(10, change_request_of(reg(R_S0)));
  }
out:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_DROP_START

}  // namespace game::em58
