// Small steps every em07 source shares: the register alias and the monster's virtual
// change_action call (a0 monster, a1 group, a2 number, a3 mode). Only with the CPU token.
#pragma once

#include <bit>

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em07::steps {

constexpr u32 FLAG_WORD_BIT_1 = 2;  // in GAME_ACTOR_COLLISION_FLAGS, cleared by every action start

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s); }
inline bool layer0_running(u32 m) { return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) != 0; }

// The start of every action handler: step 1, bit 1 of the flag word cleared, the follow-up
// selector (the stance) written.
inline void start(u32 m, u32 stance) {
  set_step(m, 1);
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
  psp_store_u8(m + GAME_ACTOR_GROUND, stance);
}

// The horizontal distance from `from` to `to` (three floats each): both copied to the scratch
// space (`from` at +16, `to` at +0), their y set to 0.0, and the length of the difference taken
// on the VFPU (the dot product with itself, its square root) in single precision.
inline f32 horizontal_distance(u32 scratch, u32 from, u32 to) {
  constexpr u32 V_DIFF = 0x00, V_LENGTH = 0x08, VSQRT = 7;
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(scratch + 16 + k, psp_load_u32(from + k));
    psp_store_u32(scratch + k, psp_load_u32(to + k));
  }
  psp_store_float(scratch + 20, 0.0f);
  psp_store_float(scratch + 4, 0.0f);
  for (u32 k = 0; k < 3; ++k) {
    psp_vfpu_set_single(V_DIFF + 0x20 * k, psp_load_float(scratch + 16 + 4 * k) - psp_load_float(scratch + 4 * k));
  }
  psp_vfpu_vdot(V_LENGTH, V_DIFF, V_DIFF, 3);
  psp_vfpu_vunary(VSQRT, V_LENGTH, V_LENGTH, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(V_LENGTH));
}

}  // namespace game::em07::steps
