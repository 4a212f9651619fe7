// VFPU geometry of the data-table routines: a basis turned about its row 2 to face the camera
// point (with and without keeping the rows' lengths), and the cosine between a facing and the
// bearing from a point to the local player.
#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/camera.h"

namespace game::eboot {

using kit::reg;

namespace {

// VFPU register numbers: single S(m, c, r) = 4m + c + 32r; a column vector by its first element.
constexpr u32 C000 = 0x00, C010 = 0x01, C020 = 0x02, C030 = 0x03;
constexpr u32 S010 = 0x01, S011 = 0x21, S100 = 0x04, S101 = 0x24;
constexpr u32 UNARY_RSQ = 6, UNARY_SQRT = 7;
constexpr u32 PREFIX_D = 2, SATURATE_ALL = 0xFF;  // [-1, 1] on all four elements

constexpr u32 MIN_TURN_BITS = 0x38D1B717;   // 0.0001f

f32 single(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }
void set_zero(u32 r) { psp_vfpu_write_reg(r, 0); }
// Element i of column vector v.
u32 element(u32 v, u32 i) { return v + 32 * i; }

// v := v x (1 / sqrt(s)) with each element clamped to [-1, 1], size elements; a zero s makes
// the factor 0. s is in single S, the factor goes to single R.
void normalise(u32 v, u32 s, u32 r, u32 size) {
  if (psp_vfpu_read_reg(s) == 0) {
    set_zero(r);
  } else {
    psp_vfpu_vunary(UNARY_RSQ, r, s, 1);
  }
  psp_vfpu_set_prefix(PREFIX_D, SATURATE_ALL);
  psp_vfpu_vscl(v, v, r, size);
}

}  // namespace

// 0x08852740 basis_face_camera: a1 basis (rows 0, 1, 2 of four floats), a2 position; rows 0 and
// 1 turned about row 2 until row 1 points to the camera point as far as row 2 allows, or left
// when the camera lies on row 2's line. C000 holds the direction to the camera, C010 row 2,
// C020 u, C030 w, S100 the dot products and S101 the factor.
KIT_BODY(basis_face_camera) {
  KIT_ENTER(basis_face_camera);
  psp_vfpu_lv_q(C000, psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_ORIGIN);
  psp_vfpu_lv_q(C010, reg(R_A2));
  psp_vfpu_vsub(C000, C000, C010, 3);
  psp_vfpu_lv_q(C010, reg(R_A1) + 32);
  psp_vfpu_vcrsp(C020, C000, C010, 3);
  set_zero(element(C020, 3));
  psp_vfpu_vdot(S100, C020, C020, 3);
  if (psp_vfpu_read_reg(S100) == 0) {
    for (u32 i = 0; i < 3; ++i) set_zero(element(C020, i));
  } else {
    normalise(C020, S100, S101, 3);
  }
  psp_vfpu_vcrsp(C030, C010, C020, 3);
  set_zero(element(C030, 3));
  psp_vfpu_vdot(S100, C030, C030, 3);
  if (single(S100) > std::bit_cast<f32>(MIN_TURN_BITS)) {
    psp_vfpu_vcrsp(C000, C030, C010, 3);
    set_zero(element(C000, 3));
    psp_vfpu_sv_q(C000, reg(R_A1));
    psp_vfpu_sv_q(C030, reg(R_A1) + 16);
  }
  KIT_RETURN();
}

// 0x08852834 basis_face_camera_scaled: a1 basis, a2 position; row 2 normalised, the basis
// turned by basis_face_camera, then every row given back its old length. Frame: the lengths +0,
// +4, +8, s0 the basis +16, ra +20.
KIT_BODY(basis_face_camera_scaled) {
  KIT_BEGIN(basis_face_camera_scaled);
  kit::frame_open(32);
  kit::save(R_RA, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A1);
  for (u32 row = 0; row < 3; ++row) {
    psp_vfpu_lv_q(C000, reg(R_S0) + 16 * row);
    psp_vfpu_vdot(S100, C000, C000, 3);
    psp_vfpu_vunary(UNARY_SQRT, S101, S100, 1);
    psp_store_u32(reg(R_SP) + 4 * row, psp_vfpu_read_reg(S101));
  }
  // Row 2 as a unit axis (a zero row stays zero); its fourth float is kept.
  psp_vfpu_lv_q(C000, reg(R_S0) + 32);
  psp_vfpu_vdot(S100, C000, C000, 3);
  normalise(C000, S100, S101, 3);
  psp_vfpu_sv_q(C000, reg(R_S0) + 32);
  KIT_CALL_NOADDR(1, basis_face_camera);
  for (u32 row = 0; row < 3; ++row) {
    psp_vfpu_lv_q(C000, reg(R_S0) + 16 * row);
    psp_vfpu_write_reg(S100, psp_load_u32(reg(R_SP) + 4 * row));
    psp_vfpu_vscl(C000, C000, S100, 3);
    psp_vfpu_sv_q(C000, reg(R_S0) + 16 * row);
  }
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088575c0 player_bearing_cosine: a1 a direction quad D, a2 a point quad P; f0 = the dot
// product of the unit bearing from P to the local player and the unit D (all four elements
// normalised). Frame of 112: ra +12, D's copy +16, P's copy +32. C000 the bearing, C010 the
// point and then D; S010/S011 and S100 the scratch singles.
KIT_BODY(player_bearing_cosine) {
  KIT_BEGIN(player_bearing_cosine);
  kit::frame_open(112);
  kit::save(R_RA, 12);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(reg(R_SP) + 16 + 4 * i, psp_load_u32(reg(R_A1) + 4 * i));
    psp_store_u32(reg(R_SP) + 32 + 4 * i, psp_load_u32(reg(R_A2) + 4 * i));
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  psp_vfpu_lv_q(C000, (reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD) & ~15u);
  psp_vfpu_lv_q(C010, reg(R_SP) + 32);
  psp_vfpu_vsub(C000, C000, C010, 3);
  psp_vfpu_vdot(S010, C000, C000, 4);
  normalise(C000, S010, S011, 4);
  psp_vfpu_lv_q(C010, reg(R_SP) + 16);
  psp_vfpu_vdot(S100, C010, C010, 4);
  normalise(C010, S100, S100, 4);
  psp_vfpu_vdot(S100, C000, C010, 3);
  guest_regs.f[0] = single(S100);
  kit::restore(R_RA, 12);
  kit::frame_close(112);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
