// What the em59 action handlers share: their step byte, the run-out test of an animation layer,
// bit 1 of +1040, the argument registers of the motion start and of the change-action operation,
// and the 16-byte frame the handlers open (ra at +12; s0 = the monster at +0 where it is kept).
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game/em59/monster/em59_geometry.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59::steps {

constexpr u32 MOVING = 2;

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 step) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, step); }
// A layer's motion has run out when bit 0 of its flags halfword is clear.
inline bool layer_ran_out(u32 m, u32 layer) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
inline void set_ground(u32 m, u32 v) { psp_store_u8(m + GAME_ACTOR_GROUND, v); }
inline void set_collision_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) | GAME_ACTOR_STATE_BIT_1);
}
inline void clear_collision_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}

// One angle word brought back toward 0 by `rate`: less when below a half turn (the whole word
// compared signed), more otherwise, then kept to its low 16 bits; 0 stays.
inline void level_angle(u32 word, u32 rate) {
  u32 w = psp_load_u32(word);
  if (w != 0) w = kit::slt(w, 0x8000) ? kit::sub(w, rate) : kit::add(w, rate);
  psp_store_u32(word, w & 0xFFFF);
}

// The registers of actor_set_motion (actor, record, 0, 0).
inline void motion_args(u32 m, u32 record) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = record;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
}

// Step 0 of most handlers, up to the motion call: step 1, +640 = 0, bit 1 of +1040 cleared and
// the registers set for actor_set_motion (actor, record, 0, 0).
inline void begin_motion(u32 m, u32 record) {
  set_step(m, 1);
  set_ground(m, 0);
  clear_collision_bit(m);
  motion_args(m, record);
}

// The registers of the change-action operation, and its address in the class's table.
inline void change_args(u32 m, u32 group, u32 code, u32 mode) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = group;
  kit::reg(R_A2) = code;
  kit::reg(R_A3) = mode;
}
inline u32 change_action_of(u32 m) { return geometry::virtual_of(m, GAME_ACTOR_VT_ACTION_CHANGE); }

// The 16-byte frame of a handler: ra at +12, and in STEP_FRAME_S0 the saved s0 at +0, which then
// holds the monster.
inline constexpr kit::frame_layout STEP_FRAME{16, {{R_RA, 12}}};
inline constexpr kit::frame_layout STEP_FRAME_S0{16, {{R_RA, 12}, {R_S0, 0}}};

}  // namespace game::em59::steps

// An action without logic of its own: it returns at once and touches nothing.
#define EM59_EMPTY_ACTION(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    KIT_RETURN();            \
  }
