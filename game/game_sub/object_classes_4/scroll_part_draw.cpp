// The scrolling area part's draw: the placement's scale, rotations and position (optionally
// from the camera's base matrix), depth writes off, an alpha test and the texture's u and v
// scroll by its counters. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scroll_part.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr f32 ANGLE_EPSILON = std::bit_cast<f32>(0x3A83126Fu);
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;

u32 placement() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }

// R x M on the 3 x 3 part, the fourth element of rows 0 to 2 set to 0, row 3 kept.
mm::mat4 turn_left(const mm::mat4& r, const mm::mat4& m) {
  mm::mat4 out = m;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      f32 s = r.at(i, 0) * m.at(0, j);
      s = s + r.at(i, 1) * m.at(1, j);
      s = s + r.at(i, 2) * m.at(2, j);
      out.at(i, j) = s;
    }
    out.at(i, 3) = 0.0f;
  }
  return out;
}
// An angle counts when it is below -0.001 or above 0.001; a NaN does not.
bool turns(f32 a) { return a < -ANGLE_EPSILON || a > ANGLE_EPSILON; }

}  // namespace

// 0x09cba570 scroll_part_draw: a0 the record. 96-byte frame: the matrix +0; s0 (record) +64,
// ra +68.
constexpr kit::frame_layout SCROLL_PART_DRAW_FRAME{96, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(scroll_part_draw);
KIT_BODY(scroll_part_draw) {
  KIT_BEGIN(scroll_part_draw);
  KIT_FRAME_OPEN(SCROLL_PART_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  ge_emit(GE_DEPTH_WRITES_OFF);
  ge_emit(GE_ALPHA_ABOVE_0);
  {
    mm::mat4 m = (psp_load_u32(placement() + AREA_SCROLL_PART_PLACEMENT_FLAGS) & 1) != 0
                     ? mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX)
                     : mm::identity();
    for (u32 i = 0; i < 3; ++i) {
      const f32 s = ld(placement() + AREA_SCROLL_PART_PLACEMENT_SCALE + 4 * i);
      for (u32 j = 0; j < 4; ++j) m.at(i, j) = m.at(i, j) * s;
    }
    const f32 ax = ld(placement() + AREA_SCROLL_PART_PLACEMENT_ROTATION), ay = ld(placement() + AREA_SCROLL_PART_PLACEMENT_ROTATION + 4),
              az = ld(placement() + AREA_SCROLL_PART_PLACEMENT_ROTATION + 8);
    if (turns(ax)) m = turn_left(mm::rot_x(ax), m);
    if (turns(ay)) m = turn_left(mm::rot_y(ay), m);
    if (turns(az)) m = turn_left(mm::rot_z(az), m);
    for (u32 j = 0; j < 3; ++j) m.at(3, j) = ld(placement() + AREA_SCROLL_PART_PLACEMENT_POSITION + 4 * j);
    mm::store(sp(0), m);
  }
  reg(R_A0) = sp(0);
  reg(R_A1) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  if (kit::sext16(psp_load_u16(placement() + AREA_SCROLL_PART_PLACEMENT_U_PERIOD)) != 0) {
    const f32 u = static_cast<f32>(psp_load_u16(self() + AREA_SCROLL_PART_U_COUNTER)) *
                  (1.0f / static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(placement() + AREA_SCROLL_PART_PLACEMENT_U_PERIOD)))));
    ge_emit(GE_TEXTURE_U | kit::srl(std::bit_cast<u32>(u), 8));
  }
  if (kit::sext16(psp_load_u16(placement() + AREA_SCROLL_PART_PLACEMENT_V_PERIOD)) != 0) {
    const f32 v = static_cast<f32>(psp_load_u16(self() + AREA_SCROLL_PART_V_COUNTER)) *
                  (1.0f / static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(placement() + AREA_SCROLL_PART_PLACEMENT_V_PERIOD)))));
    ge_emit(GE_TEXTURE_V | kit::srl(std::bit_cast<u32>(v), 8));
  }
  reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(self() + AREA_SUB_RECORD_SET_RECORD);
  reg(R_A3) = psp_load_u8(placement() + AREA_SCROLL_PART_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
