// Small steps every em02 source shares: the register alias, the action pair and the monster's
// own action-request call (its virtual table +136: a0 monster, a1 group, a2 number, a3 mode).
// Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em02::steps {

constexpr u32 AIRBORNE = 2;        // GAME_ACTOR_GROUND while the monster flies
constexpr u32 PHASE_FLAG = 0x20;   // in GAME_ACTOR_MOTION_FLAGS: the flag the phase step times

inline u32 kind_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_KIND_BYTE); }
inline u32 group_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_SET); }
inline u32 number_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER); }
inline bool action_is(u32 m, u32 group, u32 number) { return group_of(m) == group && number_of(m) == number; }
inline bool airborne(u32 m) { return psp_load_u8(m + GAME_ACTOR_GROUND) == AIRBORNE; }
inline bool phase_flag(u32 m) { return (psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) & PHASE_FLAG) != 0; }
inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s); }
inline bool layer0_running(u32 m) { return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) != 0; }

inline void clear_bit_1(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// An opening's first stores: step 1, the ground state (the movement switch), bit 1 cleared.
inline void open(u32 m, u32 ground_state) {
  set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, ground_state);
  clear_bit_1(m);
}
// The action timer counted down; true when it has run out.
inline bool timer_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}

}  // namespace game::em02::steps

