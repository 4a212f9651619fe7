// What the em58 action handlers share: their step byte, the played-out test of motion layer 0,
// the motion start and change-request arguments, and the one frame most handlers open
// (s0 = the monster at +0, s1 = a handler's argument at +4, ra at +12).
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em58::steps {

// The frame of a handler: s0 = monster at +0, s1 = its argument at +4, ra at +12.
inline constexpr kit::frame_layout STEP_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};

constexpr u32 REPEATED_MODE = 4;
// The stance in which the move step moves the monster.
constexpr u32 STANCE_AIRBORNE = 2;

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 step) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, step); }
inline bool motion_played_out(u32 m) { return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0; }
inline bool controlled(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }
inline u32 change_request_of(u32 m) { return psp_load_u32(psp_load_u32(m) + GAME_ACTOR_VT_ACTION_CHANGE); }
inline void clear_collision_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
inline void set_stance(u32 m, u32 stance) { psp_store_u8(m + GAME_ACTOR_GROUND, stance); }

// The registers of actor_set_motion (a2 = a3 = 0).
inline void motion_args(u32 m, u32 record) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = record;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
}

// Step 0 of the motion handlers, up to the motion call: the registers are set for actor_set_motion.
inline void start_motion(u32 m, u32 stance, u32 record) {
  set_step(m, 1);
  clear_collision_bit(m);
  set_stance(m, stance);
  motion_args(m, record);
}

inline void set_change_args(u32 m, u32 group, u32 id, u32 mode) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = group;
  kit::reg(R_A2) = id;
  kit::reg(R_A3) = mode;
}

// Keeps the height at or above the floor height.
inline void floor_clamp(u32 m) {
  const f32 floor = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(m + GAME_ACTOR_POSITION_Y, floor);
}

}  // namespace game::em58::steps

namespace game::em58::steps {

// The ripple of the moves that swell and ebb over 64 frames: the VFPU sine of frame n's angle
// n x 1024 (65536 = a full turn), taken through degrees as the guest does, in quarter turns.
inline f32 ripple_sine(u32 n) {
  constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
  constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
  constexpr u32 VSIN = 8;
  const f32 r = static_cast<f32>(kit::as_signed(kit::mul(n, 1024))) * 360.0f / 65536.0f / 360.0f * TWO_PI;
  psp_vfpu_write_reg(0, std::bit_cast<u32>(r * TWO_OVER_PI));
  psp_vfpu_vunary(VSIN, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

}  // namespace game::em58::steps
