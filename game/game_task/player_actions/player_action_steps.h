// The calls every player action routine makes, with the character in a named s-register, and
// the vector steps they share: the turn about the vertical axis built in the VFPU and the
// transform of a local vector by the character's orientation rows. Main thread only, while the
// task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task::player_action {

constexpr f32 ANGLE_UNIT = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536 (9.58738e-5)
constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);  // vcst 5
constexpr f32 JUMP_GRAVITY = std::bit_cast<f32>(0xBF3A2E8Cu);  // -8/11
constexpr u32 SPAWN_PERIOD = 10;  // GameState +28 modulo this paces the periodic spawn

inline u32 step_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP); }
inline void set_step(u32 pc, u32 step) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, step); }
inline void advance_step(u32 pc) { set_step(pc, step_of(pc) + 1); }
inline bool motion_ended(u32 pc) { return (psp_load_u16(pc + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0; }
inline bool has_input(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_INPUT_ANY) != 0; }
inline void clear_action_flags(u32 pc, u32 mask) {
  psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & ~mask);
}
// GameState +28 as the guest's signed division by 10 leaves it: the remainder in hi (and v1).
inline bool spawn_due() {
  kit::div(psp_load_u16(game_state() + 28), SPAWN_PERIOD);
  kit::reg(R_V1) = guest_regs.hi;
  return kit::reg(R_V1) == 0;
}
// The per-frame clears of the grounded and waiting actions: +1556 less bit 0x2, then less 0x200
// too (two stores, as the guest makes them).
inline void clear_1556_bits(u32 pc) {
  const u32 flags = psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS);
  psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags & ~0x2u);
  psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags & ~0x2u & ~0x200u);
}

// One float through the VFPU's quarter-turn sine (8) or cosine (9) of radians x 2/pi, in S000.
inline f32 vfpu_trig(u32 op, f32 radians) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(radians * TWO_OVER_PI));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

// The rotation Rz.Ry.Rx for the angles (0, yaw, 0) in radians, written as four columns of four
// floats at `matrix` (16-byte aligned): column c at matrix + 16c, the fourth as in the identity.
// With x = z = 0 it takes the local vector (0, 0, d) to (d sin yaw, 0, d cos yaw).
inline void yaw_rotation_store(u32 matrix, f32 yaw) {
  const f32 sx = vfpu_trig(8, 0.0f), cx = vfpu_trig(9, 0.0f);
  const f32 sy = vfpu_trig(8, yaw), cy = vfpu_trig(9, yaw);
  const f32 sz = vfpu_trig(8, 0.0f), cz = vfpu_trig(9, 0.0f);
  // m[r][c]: row r, column c.
  const f32 m[3][3] = {
      {cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
      {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
      {-sy, cy * sx, cy * cx},
  };
  for (u32 c = 0; c < 4; ++c) {
    for (u32 r = 0; r < 4; ++r) {
      const f32 v = (r < 3 && c < 3) ? m[r][c] : (r == c ? 1.0f : 0.0f);
      psp_store_float(matrix + 16 * c + 4 * r, v);
    }
  }
}
// The 3x3 part of a matrix stored by columns, applied to (x, y, z): element r is the sum over c
// in order of m[r][c] times the element c, each product and sum rounded.
inline void columns_transform3(u32 matrix, const f32 v[3], f32 out[3]) {
  for (u32 r = 0; r < 3; ++r) {
    f32 s = psp_load_float(matrix + 4 * r) * v[0];
    s = s + psp_load_float(matrix + MATRIX4_ROW_1 + 4 * r) * v[1];
    s = s + psp_load_float(matrix + MATRIX4_ROW_2 + 4 * r) * v[2];
    out[r] = s;
  }
}
// The local vector (0, 0, d, 0) stored at `local` and turned by the columns at `matrix`.
inline void turned_forward(u32 matrix, u32 local, f32 d, f32 out[3]) {
  psp_store_float(local, 0.0f);
  psp_store_float(local + 4, 0.0f);
  psp_store_float(local + 8, d);
  psp_store_u32(local + 12, 0);
  const f32 v[3] = {0.0f, 0.0f, d};
  columns_transform3(matrix, v, out);
}
// vtfm3 of E200 (the character's rows +16, +32, +48) with a local vector: element i is the sum
// over k of float(+16 + 16k + 4i) times element k.
inline void orientation_transform(u32 pc, const f32 v[3], f32 out[3]) {
  for (u32 i = 0; i < 3; ++i) {
    f32 s = psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + 4 * i) * v[0];
    s = s + psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + MATRIX4_ROW_1 + 4 * i) * v[1];
    s = s + psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 4 * i) * v[2];
    out[i] = s;
  }
}

// The 16-byte frame most action routines open: ra at +12, s0 (the character, from a0) at +8.
inline constexpr kit::frame_layout FRAME16{16, {{R_RA, 12}, {R_S0, 8}}};
// The routines that take a variant open it with s1 = the character and s0 = the variant a1.
inline constexpr kit::frame_layout FRAME16_VARIANT{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

}  // namespace game::game_task::player_action

// The action-change method, slot +108 of the character's table, read again for the call.
#define PA_VIRTUAL_ACTION(n, CH, SET, NUMBER, PARAM)                                                  \
  do {                                                                                                \
    kit::reg(R_A0) = kit::reg(CH);                                                                    \
    kit::reg(R_A1) = (SET);                                                                           \
    kit::reg(R_A2) = (NUMBER);                                                                        \
    kit::reg(R_A3) = (PARAM);                                                                         \
    KIT_CALL_TO_NOADDR(n, psp_load_u32(psp_load_u32(kit::reg(CH)) + PLAYER_CHARACTER_VT_SET_ACTION)); \
  } while (0)

// The periodic spawn that ends the forward actions: GameState +28 a multiple of 10 spawns a
// class-0x1b object on the character (a0 = 1).
#define PA_PERIODIC_SPAWN(n, CH)                                     \
  do {                                                               \
    if (::game::game_task::player_action::spawn_due()) {             \
      kit::reg(R_A0) = 1;                                            \
      kit::reg(R_A1) = kit::reg(CH);                                 \
      KIT_CALL_NOADDR(n, ::game::game_sub::spawn_class1b_on_entity); \
    }                                                                \
  } while (0)
