// Small steps the em21 action handlers share: the action step byte, the end of layer 0's motion,
// the action timer, and the calls nearly every handler makes (motions, set-up, the two ends, the
// change of action). Handlers keep the actor in s0 in a 16-byte frame (s0 at +8, ra at +12)
// unless their own comment says otherwise. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <cmath>

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em21::steps {

constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12, S1_SLOT = 4;
constexpr u32 STANCE_4 = 4;

inline u32 actor() { return kit::reg(R_S0); }
inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline bool layer_running(u32 m, u32 layer) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) != 0;
}
inline bool motion_ended(u32 m) { return !layer_running(m, 0); }
inline bool decision_set(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }
inline void clear_open_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}

// The action timer lowered by one; true once it has run out (0 or below).
inline bool count_ran_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}

// The length of (target point - position) with both heights taken as 0.
inline f32 horizontal_target_distance(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z);
  return std::sqrt(dx * dx + dz * dz);
}

// The handler frame: s0 = the actor (a0 at each site).
inline constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// The same frame for a handler that keeps s1 too (its variant or count).
inline constexpr kit::frame_layout HANDLER_S1_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

inline u32 change_method(u32 m) { return psp_load_u32(psp_load_u32(m) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace game::em21::steps

