// Small steps the em14 action handlers share: the action step byte, the layer running bits, and
// the start of an action's first motion. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <cmath>

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em14::steps {

constexpr u32 FLAG_WORD_BIT_1 = 2;  // in GAME_ACTOR_COLLISION_FLAGS, cleared by every action start

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline bool layer_running(u32 m, u32 layer) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) != 0;
}
inline bool gate_open(u32 m) { return psp_load_u8(m + GAME_ACTOR_ANIMATION_GATE) == 0; }

// Step 1, mode byte 0, bit 1 of the flag word cleared: what every action start writes first.
inline void begin(u32 m) {
  set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, 0);
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
}

// The action timer lowered by one; true once it has run out (0 or below).
inline bool count_ran_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}

// The length of (target point - position) with both y taken as 0.
inline f32 horizontal_target_distance(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z);
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace game::em14::steps

