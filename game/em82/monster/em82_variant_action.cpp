// The em82 two-variant action: a dispatcher per variant opens the frame the steps share and jumps
// to the routine of the step through the overlay's table; the steps fly an approach, face the
// target, line up, dive, reach, and close (variant A falls and lands, variant B climbs away and
// levels off), each leaving through its variant's exit, which keeps the monster on its floor.
// Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em82.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

// The dispatchers' frames (variant A 144 bytes, B 176): s0 +0, s1 +4, s2 +8, ra +12; the scratch of
// the steps: the target's position +16, its world point +32, the player object +48.
constexpr u32 FRAME_A = 144, FRAME_B = 176, V_S0 = 0, V_S1 = 4, V_S2 = 8, V_RA = 12;
consteval kit::frame_layout variant_frame(u32 size) {
  return {size, {{R_RA, V_RA}, {R_S2, V_S2}, {R_S1, V_S1}, {R_S0, V_S0}}};
}
constexpr u32 TARGET_VECTOR = 16, WORLD_VECTOR = 32, PLAYER_SLOT = 48;
constexpr u32 VARIANT_STEPS = 8;
constexpr u32 TRAVELLING = 2, STEER_FLAGS = 209, TURN_TOWARD_PLAYER = 2;
constexpr u32 STEP_FRAMES = 600, CLIMB_FRAMES = 300, LINE_UP_TURN = 256, FIXED_ROLL = 15;
constexpr u32 ROLL_HALF = 0x8001, ALIGNED = 0x800, ALIGNED_BELOW = 0xF800, REACH_MOTION = 1045;
constexpr f32 APPROACH_SPEED = 100.0f, FACE_SPEED = 80.0f, LINE_UP_SPEED = 50.0f;
constexpr f32 NEAR_GOAL = 3000.0f, FAR_TARGET = 4000.0f, DIVE_ABOVE_AREA = 1000.0f, CLIMB_ABOVE_AREA = 1300.0f;
constexpr f32 DIVE_DEPTH = -3000.0f, TILT_BELOW = -200.0f, STEEP = -2000.0f, ABOVE_MARGIN = 200.0f;
constexpr f32 LIFT = 30.0f, SINK = 0.1f, FALL = -10.0f;

inline f32 f(u32 a) { return psp_load_float(a); }
inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline void advance(u32 m, u32 frames) {
  set_step(m, kit::add(step_of(m), 1));
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, frames);
}
inline bool layer0_ended(u32 m) { return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
inline f32 speed(u32 m) { return f(m + GAME_ACTOR_FORWARD_SPEED); }
inline void speed(u32 m, f32 v) { psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, v); }
inline f32 level_distance(u32 a, u32 b) {
  const f32 dx = f(a) - f(b), dz = f(a + 8) - f(b + 8);
  return std::sqrt(dx * dx + dz * dz);
}
inline void slots(u32 m, u32 pitch, u32 yaw, u32 roll) {
  psp_store_u32(m + EM82_MONSTER_ANGLE_SLOTS, pitch);
  psp_store_u32(m + EM82_MONSTER_ANGLE_SLOTS + 4, yaw);
  psp_store_u32(m + EM82_MONSTER_ANGLE_SLOTS + 8, roll);
}
// With the lift flag set the flight is level and the monster rises out of its fall and 30 more.
inline void lift(u32 m) {
  if (psp_load_u32(m + GAME_ACTOR_LIFTED) == 0) return;
  psp_store_u32(m + EM82_MONSTER_ANGLE_SLOTS, 0);
  const f32 vy = f(m + GAME_ACTOR_LIFT_A);
  if (vy < 0.0f) psp_store_float(m + GAME_ACTOR_POSITION_Y, f(m + GAME_ACTOR_POSITION_Y) - vy);
  psp_store_float(m + GAME_ACTOR_POSITION_Y, f(m + GAME_ACTOR_POSITION_Y) + LIFT);
}

}  // namespace
}  // namespace game::em82

// The relative yaw from P toward Q into +1898. N numbers the call.
#define EM82_V_RELATIVE_YAW(N, M, P, Q)                                                               \
  do {                                                                                                \
    reg(R_A0) = (M);                                                                                  \
    reg(R_A1) = (P);                                                                                  \
    reg(R_A2) = (Q);                                                                                  \
    KIT_CALL_NOADDR(N, game_task::yaw_between_points);                                                \
    psp_store_u16((M) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);                                  \
    psp_store_u16((M) + GAME_ACTOR_TURN_TARGET,                                                       \
                  kit::sub(psp_load_u16((M) + GAME_ACTOR_TURN_TARGET), psp_load_u32((M) + GAME_ACTOR_YAW)) & 0xFFFF); \
  } while (0)

// The cruise move with the angle triple {pitch, yaw, 0}. N numbers the call.
#define EM82_V_CRUISE(N, M)                                                                    \
  do {                                                                                         \
    slots((M), psp_load_u32((M) + GAME_ACTOR_PITCH), psp_load_u32((M) + GAME_ACTOR_YAW), 0);   \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, M,                              \
                         kit::add((M), EM82_MONSTER_ANGLE_SLOTS));                             \
  } while (0)

// em82_pitch_toward_target(M, MODE, OFFSET). N numbers the call.
#define EM82_V_PITCH(N, M, MODE, OFFSET)                 \
  do {                                                   \
    reg(R_A0) = (M);                                     \
    reg(R_A1) = (MODE);                                  \
    guest_regs.f[12] = (OFFSET);                         \
    KIT_CALL_NOADDR(N, em82_pitch_toward_target);        \
  } while (0)

// The flight's pitch toward the point HEIGHT above the target into the angle triple. N numbers it.
#define EM82_V_AIM(N, M, HEIGHT)                                                 \
  do {                                                                           \
    reg(R_A0) = (M);                                                             \
    reg(R_A1) = kit::add((M), EM82_MONSTER_ANGLE_SLOTS);                         \
    guest_regs.f[12] = (HEIGHT);                                                 \
    guest_regs.f[13] = 0.0f;                                                     \
    KIT_CALL_NOADDR(N, game_task::actor_angle_to_target_player);                 \
  } while (0)

// The countdown: on while the timer lasts (and, with TARGET, the target is valid), else the action
// ends; then the exit EXIT. Numbers N0, N1.
#define EM82_V_COUNTDOWN(N, M, TARGET, EXIT)                                                        \
  do {                                                                                              \
    psp_store_u32((M) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32((M) + GAME_ACTOR_STEP_TIMER), 1)); \
    if (kit::as_signed(psp_load_u32((M) + GAME_ACTOR_STEP_TIMER)) > 0) {                            \
      if (!(TARGET)) goto EXIT;                                                                     \
      reg(R_A0) = (M);                                                                              \
      KIT_CALL_NOADDR(N##0, game_task::actor_target_player_in_area);                                \
      if ((reg(R_V0) & 0xFF) != 0) goto EXIT;                                                       \
    }                                                                                               \
    KIT_CALL_NOADDR_WITH(N##1, em82_end_action, M, 1);                                              \
    goto EXIT;                                                                                      \
  } while (0)

// A dispatcher: the frame, the monster in MON_R, its block in BLOCK_R, the area's record in AREA_R,
// the step in a2; a step past the table goes to the exit, the opening step OPEN sets the posture.
// The body stays open: the steps, each at its entry ADDR with P the first digit of its call
// numbers, and the exit follow in it.
#define EM82_V_DISPATCHER(F, FRAME_SIZE, MON_R, BLOCK_R, AREA_R, TABLE, OPEN, EXIT)                 \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(variant_frame(FRAME_SIZE));                                                      \
    reg(MON_R) = reg(R_A0);                                                                         \
    reg(BLOCK_R) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);                                         \
    reg(AREA_R) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA))); \
    reg(R_A2) = step_of(reg(R_A0));                                                                 \
    if (reg(R_A2) >= VARIANT_STEPS) goto EXIT;                                                      \
    KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A2)));                                                \
    KIT_LABEL(OPEN);                                                                                \
    set_step(reg(MON_R), kit::add(reg(R_A2), 1));                                                   \
    psp_store_u8(reg(MON_R) + GAME_ACTOR_GROUND, TRAVELLING);                                       \
    psp_store_u32(reg(MON_R) + GAME_ACTOR_COLLISION_FLAGS,                                          \
                  psp_load_u32(reg(MON_R) + GAME_ACTOR_COLLISION_FLAGS) & ~2u);                     \
    goto EXIT;

// Step 1, the approach to the goal point.
#define EM82_V_APPROACH(ADDR, P, M, EXIT)                                                           \
    KIT_LABEL(ADDR);                                                                                \
    EM82_V_RELATIVE_YAW(P##1, M, kit::add(M, GAME_ACTOR_POSITION), kit::add(M, GAME_ACTOR_TARGET_POINT)); \
    KIT_CALL_NOADDR_WITH(P##2, game_task::actor_flight_update, M, STEER_FLAGS, EM82_FLIGHT_TABLE);  \
    if (speed(M) > APPROACH_SPEED) {                                                                \
      speed(M, speed(M) - 2.0f);                                                                    \
    } else if (level_distance(M + GAME_ACTOR_POSITION, M + GAME_ACTOR_TARGET_POINT) <= NEAR_GOAL) { \
      advance(M, STEP_FRAMES);                                                                      \
    }                                                                                               \
    EM82_V_CRUISE(P##3, M);                                                                         \
    EM82_V_COUNTDOWN(P##4, M, false, EXIT);

// Step 2, facing the target player; the player object is kept in the frame while the step runs.
#define EM82_V_FACE_TARGET(ADDR, P, M, EXIT)                                                        \
    KIT_LABEL(ADDR);                                                                                \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                   \
    reg(R_A1) = psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER);                                          \
    KIT_CALL_NOADDR(P##1, eboot::player_table_get);                                                 \
    if (reg(R_V0) == 0) {                                                                           \
      KIT_CALL_NOADDR_WITH(P##2, em82_end_action, M, 1);                                            \
      goto EXIT;                                                                                    \
    }                                                                                               \
    psp_store_u32(reg(R_SP) + PLAYER_SLOT, reg(R_V0));                                              \
    if (speed(M) > FACE_SPEED) speed(M, speed(M) - 1.0f);                                           \
    reg(R_A0) = M;                                                                                  \
    reg(R_A1) = psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER);                                          \
    reg(R_A2) = kit::add(reg(R_SP), TARGET_VECTOR);                                                 \
    reg(R_A3) = 0;                                                                                  \
    KIT_CALL_NOADDR(P##3, game_task::target_slot_position_get);                                     \
    reg(R_A1) = kit::add(reg(R_SP), WORLD_VECTOR);                                                  \
    reg(R_A2) = psp_load_u16(psp_load_u32(reg(R_SP) + PLAYER_SLOT) + GAME_ACTOR_AREA);              \
    reg(R_A3) = kit::add(reg(R_SP), TARGET_VECTOR);                                                 \
    KIT_CALL_NOADDR(P##4, eboot::area_point_to_map);                                                \
    EM82_V_RELATIVE_YAW(P##5, M, kit::add(M, GAME_ACTOR_WORLD_POSITION), kit::add(reg(R_SP), WORLD_VECTOR)); \
    KIT_CALL_NOADDR_WITH(P##6, game_task::actor_flight_update, M, STEER_FLAGS, EM82_FLIGHT_TABLE);  \
    {                                                                                               \
      const u32 r = psp_load_u16(M + GAME_ACTOR_TURN_TARGET);                                       \
      if (r <= ALIGNED || r >= ALIGNED_BELOW) {                                                     \
        if (level_distance(M + GAME_ACTOR_POSITION, reg(R_SP) + TARGET_VECTOR) > FAR_TARGET) {      \
          set_step(M, kit::add(step_of(M), 1));                                                     \
          psp_store_u32(M + EM82_MONSTER_TURN_RATE, LINE_UP_TURN);                                  \
          reg(R_A0) = M;                                                                            \
          reg(R_A1) = 44;                                                                           \
          reg(R_A2) = 0;                                                                            \
          reg(R_A3) = 0;                                                                            \
          KIT_CALL_NOADDR(P##7, game_task::actor_set_motion);                                       \
          psp_store_u32(M + GAME_ACTOR_STEP_TIMER, STEP_FRAMES);                                    \
        } else {                                                                                    \
          KIT_CALL_NOADDR_WITH(P##8, em82_end_action, M, 1);                                        \
        }                                                                                           \
      }                                                                                             \
    }                                                                                               \
    EM82_V_CRUISE(P##9, M);                                                                         \
    EM82_V_COUNTDOWN(P##10, M, true, EXIT);

// Step 3, the line-up on motion 44; TILT says whether the nose tilts from frame 46 (variant A).
#define EM82_V_LINE_UP(ADDR, P, M, TILT, EXIT)                                                      \
    KIT_LABEL(ADDR);                                                                                \
    {                                                                                               \
      const u32 roll = psp_load_u32(M + GAME_ACTOR_ROLL), by = psp_load_u32(M + EM82_MONSTER_TILT_DECAY_Z); \
      if (roll != 0) psp_store_u32(M + GAME_ACTOR_ROLL, kit::slt(roll, ROLL_HALF) ? kit::sub(roll, by) : kit::add(roll, by)); \
    }                                                                                               \
    reg(R_A0) = kit::add(M, GAME_ACTOR_ANIMATOR);                                                   \
    reg(R_A1) = 0;                                                                                  \
    guest_regs.f[12] = 46.0f;                                                                       \
    KIT_CALL_NOADDR(P##1, eboot::animation_frame_reached_test);                                     \
    if (reg(R_V0) != 0) {                                                                           \
      if (TILT) EM82_V_PITCH(P##2, M, 0, TILT_BELOW);                                               \
      if (speed(M) > LINE_UP_SPEED) speed(M, speed(M) - SINK);                                      \
    }                                                                                               \
    if (layer0_ended(M)) {                                                                          \
      set_step(M, kit::add(step_of(M), 1));                                                         \
      reg(R_A0) = M;                                                                                \
      reg(R_A1) = 87;                                                                               \
      reg(R_A2) = 0;                                                                                \
      reg(R_A3) = 0;                                                                                \
      KIT_CALL_NOADDR(P##3, game_task::actor_set_motion);                                           \
      speed(M, APPROACH_SPEED);                                                                     \
      psp_store_u32(M + GAME_ACTOR_STEP_TIMER, STEP_FRAMES);                                        \
    }                                                                                               \
    KIT_CALL_NOADDR_WITH(P##4, game_task::actor_turn_toward_target, M,                              \
                         psp_load_u16(M + EM82_MONSTER_TURN_RATE), TURN_TOWARD_PLAYER);             \
    slots(M, psp_load_u32(M + GAME_ACTOR_PITCH), psp_load_u32(M + GAME_ACTOR_YAW), FIXED_ROLL);     \
    KIT_CALL_NOADDR_WITH(P##5, game_task::actor_move_by_velocity, M,                                \
                         kit::add(M, EM82_MONSTER_ANGLE_SLOTS));                                    \
    psp_store_float(M + GAME_ACTOR_POSITION_Y, f(M + GAME_ACTOR_POSITION_Y) - SINK);                \
    EM82_V_COUNTDOWN(P##6, M, true, EXIT);

// Step 4, the dive; AREA is the area's record as the dispatcher handed it.
#define EM82_V_DIVE(ADDR, P, M, AREA, EXIT)                                                         \
    KIT_LABEL(ADDR);                                                                                \
    if (f(M + GAME_ACTOR_POSITION_Y) <= f((AREA) + AREA_RECT_BASE) + DIVE_ABOVE_AREA) {             \
      set_step(M, kit::add(reg(R_A2), 1));                                                          \
      psp_store_u32(M + GAME_ACTOR_STEP_TIMER, STEP_FRAMES);                                        \
    }                                                                                               \
    reg(R_A0) = M;                                                                                  \
    KIT_CALL_NOADDR(P##1, em82_reach_target_check);                                                 \
    if (reg(R_V0) != 0 && step_of(M) == 4) {                                                        \
      set_step(M, 5);                                                                               \
      psp_store_u32(M + GAME_ACTOR_STEP_TIMER, STEP_FRAMES);                                        \
    }                                                                                               \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == REACH_MOTION) {                                   \
      EM82_V_PITCH(P##2, M, 2, 0.0f);                                                               \
    } else {                                                                                        \
      EM82_V_PITCH(P##3, M, 0, TILT_BELOW);                                                         \
    }                                                                                               \
    KIT_CALL_NOADDR_WITH(P##4, game_task::actor_turn_toward_target, M,                              \
                         psp_load_u16(M + EM82_MONSTER_TURN_RATE), TURN_TOWARD_PLAYER);             \
    psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(M + GAME_ACTOR_YAW));              \
    psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS + 8, 0);                                             \
    EM82_V_AIM(P##5, M, DIVE_DEPTH);                                                                \
    if (psp_load_u32(M + GAME_ACTOR_LIFTED) != 0) psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS, 0);   \
    KIT_CALL_NOADDR_WITH(P##6, game_task::actor_move_by_velocity, M,                                \
                         kit::add(M, EM82_MONSTER_ANGLE_SLOTS));                                    \
    lift(M);                                                                                        \
    EM82_V_COUNTDOWN(P##7, M, true, EXIT);

// Step 5, the reach; VARIANT_B picks its end (motion 14 and a far point, or the fall's
// acceleration) and its late aim (300 or 50 above the target).
#define EM82_V_REACH(ADDR, P, M, VARIANT_B, EXIT)                                                   \
    KIT_LABEL(ADDR);                                                                                \
    reg(R_A0) = M;                                                                                  \
    KIT_CALL_NOADDR(P##1, em82_reach_target_check);                                                 \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == REACH_MOTION && layer0_ended(M)) {                \
      set_step(M, 6);                                                                               \
      if (VARIANT_B) {                                                                              \
        reg(R_A0) = M;                                                                              \
        reg(R_A1) = 14;                                                                             \
        reg(R_A2) = 0;                                                                              \
        reg(R_A3) = 0;                                                                              \
        KIT_CALL_NOADDR(P##2, game_task::actor_set_motion);                                         \
        reg(R_A0) = M;                                                                              \
        KIT_CALL_NOADDR(P##3, em82_pick_far_point);                                                 \
      } else {                                                                                      \
        psp_store_float(M + GAME_ACTOR_ACCELERATION, 0.0f);                                         \
        psp_store_float(M + GAME_ACTOR_ACCELERATION + 4, FALL);                                     \
        psp_store_float(M + GAME_ACTOR_ACCELERATION + 8, FALL);                                     \
      }                                                                                             \
    }                                                                                               \
    KIT_CALL_NOADDR_WITH(P##4, game_task::actor_turn_toward_target, M,                              \
                         psp_load_u16(M + EM82_MONSTER_TURN_RATE), TURN_TOWARD_PLAYER);             \
    EM82_V_PITCH(P##5, M, 2, 100.0f);                                                               \
    reg(R_V1) = 0;                                                                                  \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == REACH_MOTION) {                                   \
      reg(R_A0) = kit::add(M, GAME_ACTOR_ANIMATOR);                                                 \
      reg(R_A1) = 0;                                                                                \
      guest_regs.f[12] = 76.0f;                                                                     \
      KIT_CALL_NOADDR(P##6, eboot::animation_frame_reached_test);                                   \
      reg(R_V1) = reg(R_V0);                                                                        \
    }                                                                                               \
    if (reg(R_V1) != 0) {                                                                           \
      guest_regs.f[12] = (VARIANT_B) ? 300.0f : 50.0f;                                              \
    } else if (psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER) == 255) {                                  \
      guest_regs.f[12] = STEEP;                                                                     \
    } else {                                                                                        \
      /* the scan writes nothing for an empty slot: the vector starts at the monster's own place */ \
      for (u32 em82_k = 0; em82_k < 3; ++em82_k)                                                    \
        psp_store_float(reg(R_SP) + TARGET_VECTOR + 4 * em82_k, f(M + GAME_ACTOR_POSITION + 4 * em82_k)); \
      reg(R_A0) = M;                                                                                \
      reg(R_A1) = psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER);                                        \
      reg(R_A2) = kit::add(reg(R_SP), TARGET_VECTOR);                                               \
      reg(R_A3) = 0;                                                                                \
      KIT_CALL_NOADDR(P##7, game_task::target_slot_position_get);                                   \
      guest_regs.f[12] = f(reg(R_SP) + TARGET_VECTOR + 4) + ABOVE_MARGIN >= f(M + GAME_ACTOR_POSITION_Y) ? 50.0f : STEEP; \
    }                                                                                               \
    EM82_V_AIM(P##8, M, guest_regs.f[12]);                                                          \
    psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(M + GAME_ACTOR_YAW));              \
    psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS + 8, 0);                                             \
    if (psp_load_u32(M + GAME_ACTOR_LIFTED) != 0) psp_store_u32(M + EM82_MONSTER_ANGLE_SLOTS, 0);   \
    KIT_CALL_NOADDR_WITH(P##9, game_task::actor_move_by_velocity, M,                                \
                         kit::add(M, EM82_MONSTER_ANGLE_SLOTS));                                    \
    lift(M);                                                                                        \
    EM82_V_COUNTDOWN(P##10, M, true, EXIT);

// The exit of a variant: the floor clamp with the floor in f1 (FLOOR_TAKEN loads it, CLAMP takes
// it), the restores and the return from the dispatcher.
#define EM82_V_EXIT(M, FLOOR_TAKEN, CLAMP)                                                          \
  KIT_LABEL(FLOOR_TAKEN);                                                                           \
  guest_regs.f[1] = f(M + GAME_ACTOR_GROUND_HEIGHT);                                                \
  KIT_LABEL(CLAMP);                                                                                 \
  if (f(M + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(M + GAME_ACTOR_POSITION_Y, guest_regs.f[1]); \
  KIT_FRAME_RETURN()

namespace game::em82 {

// Variant A: the monster in s1, its block in s0, the area's record in a3, a 144-byte frame; the
// exit is 0x09d238e0 (the floor into f1) and 0x09d238e4.
#define MA reg(R_S1)

// 0x09d23000 em82_variant_action_a: 0x09d23058 is step 0, the opening; the other steps the table
// names run in this frame and end in the exit.
KIT_ENTRIES(em82_variant_action_a, inner(0x09d23058), inner(0x09d2307c), inner(0x09d2319c), inner(0x09d23370),
            inner(0x09d234cc), inner(0x09d23640), inner(0x09d23830), inner(0x09d238c0), inner(0x09d238e0),
            inner(0x09d238e4));
EM82_V_DISPATCHER(em82_variant_action_a, FRAME_A, R_S1, R_S0, R_A3, EM82_VARIANT_A_STEPS, 0x09d23058, exit_floor)
  // 0x09d2307c em82_variant_approach_a
  EM82_V_APPROACH(0x09d2307c, 1, MA, exit_floor)
  // 0x09d2319c em82_variant_face_target_a
  EM82_V_FACE_TARGET(0x09d2319c, 2, MA, exit_floor)
  // 0x09d23370 em82_variant_line_up_a
  EM82_V_LINE_UP(0x09d23370, 3, MA, true, exit_floor)
  // 0x09d234cc em82_variant_dive_a
  EM82_V_DIVE(0x09d234cc, 4, MA, reg(R_A3), exit_floor)
  // 0x09d23640 em82_variant_reach_a
  EM82_V_REACH(0x09d23640, 5, MA, false, exit_floor)

  // 0x09d23830 em82_variant_fall_a: level and unturned under the acceleration step 5 left, until the
  // floor, then motion 41.
  KIT_LABEL(0x09d23830);  // em82_variant_fall_a
  if (speed(MA) < 0.0f) {
    speed(MA, 0.0f);
    psp_store_float(MA + GAME_ACTOR_ACCELERATION + 8, 0.0f);
  }
  slots(MA, 0, psp_load_u32(MA + GAME_ACTOR_YAW), 0);
  KIT_CALL_NOADDR_WITH(61, game_task::actor_move_and_accelerate, MA,
                       kit::add(MA, EM82_MONSTER_ANGLE_SLOTS));
  if (f(MA + GAME_ACTOR_POSITION_Y) <= f(MA + GAME_ACTOR_GROUND_HEIGHT)) {
    set_step(MA, kit::add(step_of(MA), 1));
    psp_store_u32(MA + GAME_ACTOR_PITCH, 0);
    psp_store_u32(MA + GAME_ACTOR_ROLL, 0);
    psp_store_float(MA + GAME_ACTOR_POSITION_Y, f(MA + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u8(MA + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = MA;
    reg(R_A1) = 41;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(62, game_task::actor_set_motion);
  }
  goto exit_floor;

  // 0x09d238c0 em82_variant_landed_a: the end once the landing motion has run out; its exit follows.
  KIT_LABEL(0x09d238c0);  // em82_variant_landed_a
  if (layer0_ended(MA)) {
    set_step(MA, kit::add(reg(R_A2), 1));
    reg(R_A0) = MA;
    KIT_CALL_NOADDR(71, em82_action_done_alias);
  }
exit_floor:
  EM82_V_EXIT(MA, 0x09d238e0, 0x09d238e4);
  KIT_END();
}

#undef MA

// Variant B: the monster in s2, its block in s1, the area's record in s0, a 176-byte frame; the
// exit is 0x09d242f4 (the floor into f1) and 0x09d242f8.
#define MB reg(R_S2)

// 0x09d23918 em82_variant_action_b: 0x09d23970 is step 0, the opening; the other steps the table
// names run in this frame and end in the exit.
KIT_ENTRIES(em82_variant_action_b, inner(0x09d23970), inner(0x09d23994), inner(0x09d23ab4), inner(0x09d23c88),
            inner(0x09d23dd0), inner(0x09d23f44), inner(0x09d24140), inner(0x09d241e4), inner(0x09d242f4),
            inner(0x09d242f8));
EM82_V_DISPATCHER(em82_variant_action_b, FRAME_B, R_S2, R_S1, R_S0, EM82_VARIANT_B_STEPS, 0x09d23970, exit_floor)
  // 0x09d23994 em82_variant_approach_b
  EM82_V_APPROACH(0x09d23994, 1, MB, exit_floor)
  // 0x09d23ab4 em82_variant_face_target_b
  EM82_V_FACE_TARGET(0x09d23ab4, 2, MB, exit_floor)
  // 0x09d23c88 em82_variant_line_up_b
  EM82_V_LINE_UP(0x09d23c88, 3, MB, false, exit_floor)
  // 0x09d23dd0 em82_variant_dive_b
  EM82_V_DIVE(0x09d23dd0, 4, MB, reg(R_S0), exit_floor)
  // 0x09d23f44 em82_variant_reach_b
  EM82_V_REACH(0x09d23f44, 5, MB, true, exit_floor)

  // 0x09d24140 em82_variant_climb_b: toward the goal point, nose up, until 1300 above the area's
  // reference height.
  KIT_LABEL(0x09d24140);  // em82_variant_climb_b
  EM82_V_RELATIVE_YAW(61, MB, kit::add(MB, GAME_ACTOR_POSITION), kit::add(MB, GAME_ACTOR_TARGET_POINT));
  EM82_V_PITCH(62, MB, 1, 0.0f);
  KIT_CALL_NOADDR_WITH(63, game_task::actor_flight_update, MB, STEER_FLAGS, EM82_FLIGHT_TABLE);
  EM82_V_CRUISE(64, MB);
  if (CLIMB_ABOVE_AREA + f(reg(R_S0) + AREA_RECT_BASE) <= f(MB + GAME_ACTOR_POSITION_Y)) advance(MB, CLIMB_FRAMES);
  goto exit_floor;

  // 0x09d241e4 em82_variant_level_off_b: toward the goal point (a new one within 3000), the pitch
  // back to level, the end once pitch and roll are level or the timer has run out; its exit follows.
  KIT_LABEL(0x09d241e4);  // em82_variant_level_off_b
  EM82_V_RELATIVE_YAW(71, MB, kit::add(MB, GAME_ACTOR_POSITION), kit::add(MB, GAME_ACTOR_TARGET_POINT));
  EM82_V_PITCH(72, MB, 2, 0.0f);
  KIT_CALL_NOADDR_WITH(73, game_task::actor_flight_update, MB, STEER_FLAGS, EM82_FLIGHT_TABLE);
  EM82_V_CRUISE(74, MB);
  if (level_distance(MB + GAME_ACTOR_POSITION, MB + GAME_ACTOR_TARGET_POINT) <= NEAR_GOAL) {
    reg(R_A0) = MB;
    KIT_CALL_NOADDR(75, em82_pick_far_point);
  }
  if (psp_load_u32(MB + GAME_ACTOR_PITCH) != 0 || psp_load_u32(MB + GAME_ACTOR_ROLL) != 0) {
    psp_store_u32(MB + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(MB + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(MB + GAME_ACTOR_STEP_TIMER)) > 0) goto exit;
    psp_store_u32(MB + GAME_ACTOR_PITCH, 0);
  }
  psp_store_u32(MB + GAME_ACTOR_ROLL, 0);
  KIT_CALL_NOADDR_WITH(76, em82_end_action, MB, 1);
exit:
exit_floor:
  EM82_V_EXIT(MB, 0x09d242f4, 0x09d242f8);
  KIT_END();
}

#undef MB

}  // namespace game::em82
