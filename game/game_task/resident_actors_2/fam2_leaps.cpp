// The family's leaps of action set 2: breaches up through the level floor and a hop that come down
// on the home height and ask for action (0,4), and two leaps that either dive back below the
// level floor and slide on to action (2,0) or land on the home height. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;

constexpr u32 LEAP_MODE = 2;
constexpr f32 EFFECT_SIZE = 8.0f;
constexpr u32 SHAKE_REQUEST = 3;
constexpr u32 LEAP_MOTION = 119, WINDUP_MOTION = 120, DIVE_MOTION = 103;
constexpr f32 BREACH_RISE = 132.0f, BREACH_FORWARD = 60.0f, BREACH_FALL_START = 50.0f, BREACH_GRAVITY = -5.0f;
constexpr f32 DIVE_RISE = 100.0f, DIVE_GRAVITY = -8.0f;
constexpr f32 HOP_RISE = 50.0f, HOP_FORWARD = 100.0f, HOP_GRAVITY = -4.0f, WINDUP_DIVE_FORWARD = 80.0f;
constexpr u32 SPAWN_VALUE = 24;
constexpr u32 WAITING_STEP = 99;
constexpr f32 SLIDE_DISTANCE = 1000.0f;
constexpr u32 SLIDE_FRAMES = 60;
constexpr u32 GLIDE_MOTION = 108, HOP_FORWARD_MOTION = 113;
constexpr f32 GLIDE_RISE = 80.0f, GLIDE_FORWARD = 100.0f, GLIDE_GRAVITY = -4.5f;
constexpr u32 GLIDE_FRAMES = 30, SHORT_GLIDE_FRAMES = 12;
constexpr f32 LOW_HOP_RISE = 16.0f, LOW_HOP_GRAVITY = -0.8f;
constexpr f32 BRAKE_FRAME = 54.0f, FLOOR_CLAMP_FRAME = 84.0f;
constexpr u32 BRAKE_FRAMES = 18;
constexpr u32 FLAGS_BIT_6 = 0x40;  // in GAME_ACTOR_COLLISION_FLAGS: lets an actor of the current area dive

f32 y_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 level_floor(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_REFERENCE_HEIGHT) - psp_load_float(actor + GAME_ACTOR_DEPTH);
}
f32 home_height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }
bool falling(u32 actor) { return psp_load_float(actor + GAME_ACTOR_LIFT_A) < 0.0f; }
bool in_current_area(u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
void level_angles(u32 actor) {
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(actor + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
}
// The start of a breach: the velocity and acceleration already cleared.
void breach_launch(u32 actor, f32 rise) {
  psp_store_float(actor + GAME_ACTOR_LIFT_A, rise);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, BREACH_FORWARD);
  level_angles(actor);
}
// The dive's start after the step raise: on the level floor, no vertical speed.
void dive_start(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, level_floor(actor));
  psp_store_float(actor + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, 0.0f);
}
// The slide's set-up after its motion: the constant deceleration that covers the slide distance
// in SLIDE_FRAMES frames at the present forward speed.
void slide_start(u32 actor) {
  psp_store_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT, SLIDE_DISTANCE);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, SLIDE_FRAMES);
  const f32 frames = static_cast<f32>(SLIDE_FRAMES);
  const f32 half_square = static_cast<f32>(SLIDE_FRAMES * SLIDE_FRAMES / 2);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z,
                  (psp_load_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT) - psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) * frames) /
                      half_square);
}
// Landing below the level floor without being put on it: no vertical motion, the slide motion
// follows.
void floor_landing(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, 0.0f);
}
// One frame of the slide after its move: true when the distance is covered or the actor stopped.
bool slide_over(u32 actor) {
  const f32 left = psp_load_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT) - psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor + RESIDENT_ACTOR_Y_DISTANCE_LEFT, left);
  return left <= 0.0f || psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) <= 0.0f;
}

}  // namespace

// A move of the actor in s0 along its yaw by F (actor_move_by_velocity or actor_move_and_accelerate).
#define FAM2_LEAP_MOVE(n, F)                                                                                  \
  do {                                                                                                        \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);                                   \
    KIT_CALL_NOADDR(n, F);                                                                                    \
  } while (0)

// On the home height, then the request for (0,4) in mode 4.
#define FAM2_LEAP_LAND(n)                                                                 \
  do {                                                                                    \
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_POSITION_Y, home_height(kit::reg(R_S0))); \
    FAM2_HAND_OVER(n, 4);                                                                 \
  } while (0)

// The landing of the leaps that end on the home height: a falling actor below it is put on it
// and (0,4) is asked for (calls n); v0 = 1 when it landed.
#define FAM2_LEAP_LANDING(n)                                                             \
  do {                                                                                   \
    kit::reg(R_V0) = 0;                                                                  \
    if (falling(kit::reg(R_S0)) && y_of(kit::reg(R_S0)) < home_height(kit::reg(R_S0))) { \
      advance_step(kit::reg(R_S0));                                                      \
      FAM2_LEAP_LAND(n);                                                                 \
      kit::reg(R_V0) = 1;                                                                \
    }                                                                                    \
  } while (0)

// The breach: once y is on or above the level floor, the fall starts (speed SPEED, or the rise
// speed kept when KEEP), with the level effect and the camera request (calls N0, N1).
#define FAM2_BREACH(N, KEEP)                                                                                               \
  do {                                                                                                                     \
    if (y_of(kit::reg(R_S0)) >= level_floor(kit::reg(R_S0))) {                                                             \
      advance_step(kit::reg(R_S0));                                                                                        \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);                                                         \
      if (!(KEEP)) psp_store_float(kit::reg(R_S0) + GAME_ACTOR_LIFT_A, BREACH_FALL_START);                                 \
      psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, BREACH_GRAVITY);                                         \
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##0, resident_a_level_effect_with_sound, kit::reg(R_S0));      \
      KIT_CALL_NOADDR_WITH(N##1, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), SHAKE_REQUEST, kit::reg(R_S0)); \
    }                                                                                                                      \
  } while (0)

// 0x09aebc10 fam2_action_breach_leap: a0 = actor, a1 = variant flag (kept in s1): flag 1 keeps
// the rise speed for the fall.
KIT_BODY(fam2_action_breach_leap) {
  KIT_BEGIN(fam2_action_breach_leap);
  FAM2_S1_FRAME_OPEN();
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), LEAP_MOTION, 0, 0);
    breach_launch(reg(R_S0), BREACH_RISE);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_LEAP_MOVE(3, actor_move_by_velocity);
    FAM2_BREACH(4, reg(R_S1) != 0);
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_LEAP_MOVE(5, actor_move_and_accelerate);
    FAM2_LEAP_LANDING(6);
  } else if (step_of(reg(R_S0)) == 3) {
    if (fam2::controlled(reg(R_S0))) FAM2_LEAP_LAND(7);
  }
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aecc50 fam2_action_windup_breach_leap: a0 = actor. The wind-up motion, a spawned task
// object, then the breach; the landing frame makes the level effect too.
KIT_BODY(fam2_action_windup_breach_leap) {
  KIT_BEGIN(fam2_action_windup_breach_leap);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), WINDUP_MOTION, 0, 0);
    breach_launch(reg(R_S0), BREACH_RISE);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), LEAP_MOTION, 10, 60);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SPAWN_VALUE;
      KIT_CALL_NOADDR(4, resident_a_spawn_linked_task_object);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_LEAP_MOVE(5, actor_move_by_velocity);
    FAM2_BREACH(6, false);
  } else if (step_of(reg(R_S0)) == 3) {
    FAM2_LEAP_MOVE(8, actor_move_and_accelerate);
    FAM2_LEAP_LANDING(9);
    if (reg(R_V0) != 0) { guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(10, resident_a_level_effect_with_sound, kit::reg(R_S0)); }
  } else if (step_of(reg(R_S0)) == 4) {
    if (fam2::controlled(reg(R_S0))) FAM2_LEAP_LAND(11);
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aec6f0 fam2_action_windup_hop: a0 = actor. A wind-up on the spot, then a hop that lands on
// the home height with the level effect.
KIT_BODY(fam2_action_windup_hop) {
  KIT_BEGIN(fam2_action_windup_hop);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), WINDUP_MOTION, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), LEAP_MOTION, 0, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, HOP_RISE);
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, HOP_FORWARD);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, HOP_GRAVITY);
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(4, resident_a_level_effect_with_sound, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    level_angles(reg(R_S0));
    FAM2_LEAP_MOVE(5, actor_move_and_accelerate);
    FAM2_LEAP_LANDING(6);
    if (reg(R_V0) != 0) { guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(7, resident_a_level_effect_with_sound, kit::reg(R_S0)); }
  } else if (step_of(reg(R_S0)) == 3) {
    if (fam2::controlled(reg(R_S0))) {
      FAM2_LEAP_LAND(8);
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(9, resident_a_level_effect_with_sound, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// The fall choice of the diving leaps, on a falling frame: an actor outside the current area, or
// one with bit 6 of the flags set, dives once below the level floor (step 3, the slide set up);
// any other lands once below its home height (step 99, (0,4) asked for). Calls N0 to N4.
#define FAM2_FALL_CHOICE(N)                                                                                               \
  do {                                                                                                                    \
    if (falling(kit::reg(R_S0))) {                                                                                        \
      if (!in_current_area(kit::reg(R_S0)) ||                                                                             \
          (psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & FLAGS_BIT_6) != 0) {                               \
        if (y_of(kit::reg(R_S0)) < level_floor(kit::reg(R_S0))) {                                                         \
          advance_step(kit::reg(R_S0));                                                                                   \
          dive_start(kit::reg(R_S0));                                                                                     \
          KIT_CALL_NOADDR_WITH(N##0, actor_set_motion, kit::reg(R_S0), DIVE_MOTION, 10, 0);                               \
          slide_start(kit::reg(R_S0));                                                                                    \
          guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##1, resident_a_level_effect_with_sound, kit::reg(R_S0)); \
        }                                                                                                                 \
      } else if (y_of(kit::reg(R_S0)) < home_height(kit::reg(R_S0))) {                                                    \
        set_step(kit::reg(R_S0), WAITING_STEP);                                                                           \
        FAM2_LEAP_LAND(N##2);                                                                                             \
        guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##3, resident_a_level_effect_with_sound, kit::reg(R_S0));   \
      }                                                                                                                   \
    }                                                                                                                     \
  } while (0)

// The slide after the dive (step SLIDE) and the waiting step 99 of the diving leaps (calls N0 to N3).
#define FAM2_DIVE_TAIL_STEPS(N, SLIDE)                                                                                \
  else if (step_of(kit::reg(R_S0)) == (SLIDE)) {                                                                      \
    FAM2_LEAP_MOVE(N##0, actor_move_and_accelerate);                                                                  \
    if (slide_over(kit::reg(R_S0))) {                                                                                 \
      advance_step(kit::reg(R_S0));                                                                                   \
      KIT_CALL_NOADDR_WITH(N##1, fam2_enter_action_2_0, kit::reg(R_S0));                                              \
    }                                                                                                                 \
  }                                                                                                                   \
  else if (step_of(kit::reg(R_S0)) == WAITING_STEP) {                                                                 \
    if (fam2::controlled(kit::reg(R_S0))) {                                                                           \
      FAM2_LEAP_LAND(N##2);                                                                                           \
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##3, resident_a_level_effect_with_sound, kit::reg(R_S0)); \
    }                                                                                                                 \
  }

// 0x09aebeb8 fam2_action_windup_leap_dive: a0 = actor. A wind-up on the spot and a jump; in the
// fall the actor takes mode 4 once on or below the level floor.
KIT_BODY(fam2_action_windup_leap_dive) {
  KIT_BEGIN(fam2_action_windup_leap_dive);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), WINDUP_MOTION, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), LEAP_MOTION, 0, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, HOP_RISE);
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, WINDUP_DIVE_FORWARD);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, HOP_GRAVITY);
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(4, resident_a_level_effect_with_sound, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    level_angles(reg(R_S0));
    FAM2_LEAP_MOVE(5, actor_move_and_accelerate);
    if (y_of(reg(R_S0)) <= level_floor(reg(R_S0))) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    FAM2_FALL_CHOICE(6);
  }
  FAM2_DIVE_TAIL_STEPS(7, 3)
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aec2c0 fam2_action_breach_leap_dive: a0 = actor. A rise at 100 a frame through the level
// floor, then the fall under gravity; mode 4 again once strictly below the level floor.
KIT_BODY(fam2_action_breach_leap_dive) {
  KIT_BEGIN(fam2_action_breach_leap_dive);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), LEAP_MOTION, 0, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DIVE_RISE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, BREACH_FORWARD);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, DIVE_GRAVITY);
    level_angles(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_LEAP_MOVE(3, actor_move_by_velocity);
    if (y_of(reg(R_S0)) > level_floor(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(4, resident_a_level_effect_with_sound, kit::reg(R_S0));
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), SHAKE_REQUEST, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_LEAP_MOVE(6, actor_move_and_accelerate);
    if (y_of(reg(R_S0)) < level_floor(reg(R_S0))) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    FAM2_FALL_CHOICE(7);
  }
  FAM2_DIVE_TAIL_STEPS(8, 3)
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aed950 fam2_action_rise_glide_land: a0 = actor, a1 = glide variant (kept in s1: 0 glides
// 30 frames, any other 12). A rise through the level floor and above the level height, the glide,
// then the fall: an actor of the current area with bit 6 of the flags clear lands on its home
// height and asks for (0,4); any other slides from the level floor on to (2,0).
KIT_BODY(fam2_action_rise_glide_land) {
  KIT_BEGIN(fam2_action_rise_glide_land);
  FAM2_S1_FRAME_OPEN();
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), GLIDE_MOTION, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, GLIDE_FORWARD);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, GLIDE_RISE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, GLIDE_GRAVITY);
    level_angles(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_LEAP_MOVE(3, actor_move_by_velocity);
    if (y_of(reg(R_S0)) > level_floor(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(4, resident_a_level_effect_with_sound, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), SHAKE_REQUEST, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    FAM2_LEAP_MOVE(6, actor_move_by_velocity);
    if (y_of(reg(R_S0)) > psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT)) {
      advance_step(reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 0.0f);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? GLIDE_FRAMES : SHORT_GLIDE_FRAMES);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    FAM2_LEAP_MOVE(7, actor_move_by_velocity);
    if (!action_step::count_down(reg(R_S0))) advance_step(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 4) {
    FAM2_LEAP_MOVE(8, actor_move_and_accelerate);
    if (in_current_area(reg(R_S0)) && (psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & FLAGS_BIT_6) == 0) {
      if (y_of(reg(R_S0)) < home_height(reg(R_S0))) {
        set_step(reg(R_S0), WAITING_STEP);
        FAM2_LEAP_LAND(90);
        guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(91, resident_a_level_effect_with_sound, kit::reg(R_S0));
      }
    } else if (y_of(reg(R_S0)) <= level_floor(reg(R_S0)) && falling(reg(R_S0))) {
      advance_step(reg(R_S0));
      floor_landing(reg(R_S0));
      KIT_CALL_NOADDR_WITH(92, actor_set_motion, kit::reg(R_S0), DIVE_MOTION, 10, 0);
      slide_start(reg(R_S0));
      guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(93, resident_a_level_effect_with_sound, kit::reg(R_S0));
    }
  }
  FAM2_DIVE_TAIL_STEPS(6, 5)
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aedda0 fam2_action_hop_forward: a0 = actor. A camera request and one low forward hop that
// brakes to a stop from frame 54 of motion 113 and stops falling at the level floor from frame 84.
KIT_BODY(fam2_action_hop_forward) {
  KIT_BEGIN(fam2_action_hop_forward);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), HOP_FORWARD_MOTION, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, LOW_HOP_RISE);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, HOP_FORWARD);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, LOW_HOP_GRAVITY);
    level_angles(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), SHAKE_REQUEST, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = BRAKE_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BRAKE_FRAMES);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z,
                      -psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) /
                          static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER))));
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = FLOOR_CLAMP_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0 && y_of(reg(R_S0)) <= level_floor(reg(R_S0))) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 0.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, 0.0f);
    }
    FAM2_LEAP_MOVE(6, actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, 0.0f);
    }
    if (motion_over(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
