// Steps that the family-3 actor's (ResidentActorC's) action routines share: the end of layer 0's
// motion, the kinds with their own rates, the heading turned a limited amount per frame and the
// float-to-unsigned conversion of the turn steps. Leaves only; only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_families_2_3/resident_2_3.h"

namespace game::game_task::family3 {

constexpr u32 LAYER0_PLAYING = 1;
constexpr u32 TURN_MOTION_FLAG = 0x20000;
constexpr u32 HALF_TURN = 0x8000;
constexpr u32 FULL_TURN = 0x10000;
constexpr f32 ARRIVAL_RADIUS = 200.0f;

inline bool layer0_ended(u32 actor) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0;
}
inline u32 kind(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
// Kinds 66 and 73: faster turns, larger bonuses and the arrival test.
inline bool slow_kind(u32 actor) { return kind(actor) == 66 || kind(actor) == 73; }
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }

// The guest's float to unsigned word conversion (trunc.w.s, with 2^31 taken off first for values
// at or above it).
inline u32 trunc_unsigned(f32 x) {
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) | 0x80000000u;
  return kit::trunc_w(x);
}

// The yaw word turned toward the heading `goal` (16 bits) by at most `rate`: a difference up to
// half a turn (included) turns up, a larger one down; within one step the yaw takes the whole
// difference. The word is stored as the plain 32-bit sum.
inline void turn_yaw_toward(u32 actor, u32 goal, u32 rate) {
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 d = kit::sub(goal, yaw) & 0xFFFF;
  u32 next;
  if (d <= HALF_TURN) {
    next = kit::add(yaw, d < rate ? d : rate);
  } else {
    next = kit::sub(FULL_TURN, rate) < d ? kit::add(yaw, d) : kit::sub(yaw, rate);
  }
  psp_store_u32(actor + GAME_ACTOR_YAW, next);
}

// The arrival test's target: a player of the actor's own (+1290 = 1, +1292 = 0).
inline bool arrival_target(u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM) == 0;
}
inline f32 point_distance(u32 actor) {
  return vec::distance(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(actor + GAME_ACTOR_TARGET_POINT));
}

}  // namespace game::game_task::family3
