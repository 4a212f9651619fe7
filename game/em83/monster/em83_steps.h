// Small steps the em83 action handlers share: the action step byte, the end of layer 0's motion,
// the countdown, the permission byte, and the calls every handler makes on the monster it keeps
// in s0. Only with the CPU token, while em83 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em83::steps {

constexpr u32 FLAG_WORD_BIT_1 = 2;  // in GAME_ACTOR_COLLISION_FLAGS, cleared when an action starts

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1)); }
// Layer LAYER's motion has ended: its running bit is clear.
inline bool motion_ended(u32 m, u32 layer = 0) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
inline void clear_flag2(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
}
// The countdown +1044 lowered by one; true once it has run out (0 or below).
inline bool count_ran_out(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}
// The actor core's action-change permission byte.
inline bool may_change(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }
// The monster's virtual action change (word +136 of its virtual table).
inline u32 change_method(u32 m) {
  return psp_load_u32(psp_load_u32(m + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

// A handler's frame of `size` bytes: ra at size - 4, s0 (the monster) at size - 8.
consteval kit::frame_layout handler_frame(u32 size) {
  return kit::frame_layout{size, {{R_RA, size - 4}, {R_S0, size - 8}}};
}
// The same with s1 kept too at size - 12, and s2 at size - 16.
consteval kit::frame_layout handler_frame_s1(u32 size) {
  return kit::frame_layout{size, {{R_RA, size - 4}, {R_S0, size - 8}, {R_S1, size - 12}}};
}
consteval kit::frame_layout handler_frame_s1_s2(u32 size) {
  return kit::frame_layout{size, {{R_RA, size - 4}, {R_S0, size - 8}, {R_S1, size - 12}, {R_S2, size - 16}}};
}

}  // namespace game::em83::steps
