// What the em01 flight actions share: their frame (the actor in s0 and its own block in s1, the
// registers their inner entries expect), the height clamp every frame of theirs ends with, and
// the steer-and-move step of the forward flights. Only with the CPU token, while em01 holds the
// monster slot.
#pragma once

#include "game/kit/prelude.h"

#include <cmath>

#include "game/em01/monster/em01_steps.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01::flight {

// 16 bytes: s0 (the actor) +4, s1 (its own block, actor + 1936) +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
constexpr u32 AIRBORNE = 2;

// Below the floor, the height is raised to it; the floor is taken from f0 as the clamp's entries
// leave it.
inline void clamp_to(u32 m, f32 floor) {
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(m + GAME_ACTOR_POSITION_Y, floor);
}

inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 floor_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }

// Step 1, group 2 and the flag bit cleared: the start of an airborne action.
inline void begin_airborne(u32 m) {
  steps::set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, AIRBORNE);
  steps::clear_start_bit(m);
}

// The distance over x and z from the position to the target point.
inline f32 xz_distance(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_POSITION) - psp_load_float(m + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(m + GAME_ACTOR_POSITION_Z) - psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8);
  return std::sqrt(dx * dx + dz * dz);
}

// The move angles {pitch, yaw, 0} or {0, yaw, 0}.
inline void move_angles(u32 m, u32 pitch) {
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES, pitch);
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 8, 0);
}

// The flight frame: ra, s1 (the monster's own block) and s0 (the monster).
inline constexpr kit::frame_layout FLIGHT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};

}  // namespace game::em01::flight

// The height clamp with the floor in f0, then the return. FLOOR_TAKEN places what loads the
// floor (an inner entry or nothing), CLAMP what clamps with it.
#define EM01_FLIGHT_CLOSE(FLOOR_TAKEN, CLAMP) EM01_FLIGHT_CLOSE_AT(FLOOR_TAKEN, CLAMP, )

// The same, with RETURN placing what the restores of the return need.
#define EM01_FLIGHT_CLOSE_AT(FLOOR_TAKEN, CLAMP, RETURN)                        \
  FLOOR_TAKEN                                                                   \
  guest_regs.f[0] = ::game::em01::flight::floor_of(::kit::reg(R_S0));           \
  CLAMP                                                                         \
  ::game::em01::flight::clamp_to(::kit::reg(R_S0), guest_regs.f[0]);            \
  RETURN                                                                        \
  KIT_FRAME_RETURN()

// The steer-and-move step with the option bits FLAGS: the relative yaw toward the target point
// into +1898, one frame of steering with the first steering record, then the move along
// {pitch, yaw, 0}. Numbers N0-N2.
#define EM01_STEER_AND_MOVE(N, FLAGS) EM01_STEER_AND_MOVE_WITH(N, FLAGS, EM01_STEER_RECORD_A)

// The same with the steering record RECORD.
#define EM01_STEER_AND_MOVE_WITH(N, FLAGS, RECORD)                                                                                                   \
  do {                                                                                                                                               \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                                                                             \
    ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_POSITION);                                                                            \
    ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT);                                                                        \
    KIT_CALL_NOADDR(N##0, ::game::game_task::yaw_between_points);                                                                                    \
    psp_store_u16(::kit::reg(R_S0) + GAME_ACTOR_TURN_TARGET,                                                                                         \
                  ::kit::sub(::kit::reg(R_V0), psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF);                                           \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                                                                             \
    ::kit::reg(R_A1) = (FLAGS);                                                                                                                      \
    ::kit::reg(R_A2) = (RECORD);                                                                                                                     \
    KIT_CALL_NOADDR(N##1, ::game::game_task::actor_steer_step);                                                                                      \
    ::game::em01::flight::move_angles(::kit::reg(R_S0), psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_PITCH));                                          \
    KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES)); \
  } while (0)

// actor_angle_to_point(actor, the move angles, 0.0, 0.0): the pitch toward the target point into
// the move angles' first word. N numbers the call.
#define EM01_AIM_PITCH(N)                                                       \
  do {                                                                          \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                        \
    ::kit::reg(R_A1) = ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES);  \
    guest_regs.f[12] = 0.0f;                                                    \
    guest_regs.f[13] = 0.0f;                                                    \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_angle_to_point);                \
  } while (0)

// The landing with an effect: RECORD, step STEP, the ground group, the height on the floor, the
// point-11 effect and camera event 2. Numbers N0-N2.
#define EM01_LAND_WITH_EFFECT(N, RECORD, STEP)                                                     \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
  ::game::em01::steps::set_step(::kit::reg(R_S0), STEP);                                           \
  psp_store_u8(::kit::reg(R_S0) + GAME_ACTOR_GROUND, 0);                                           \
  psp_store_float(::kit::reg(R_S0) + GAME_ACTOR_POSITION_Y,                                        \
                  ::game::em01::flight::floor_of(::kit::reg(R_S0)));                               \
  KIT_CALL_NOADDR_WITH(N##1, ::game::em01::em01_spawn_class14_point11, ::kit::reg(R_S0));          \
  KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 2, ::kit::reg(R_S0))
