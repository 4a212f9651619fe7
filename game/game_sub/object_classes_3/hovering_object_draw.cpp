// The hovering object's per-slot draw: its model turned to face along its last move (the arc
// tangent of the level direction, as the overlay's VFPU routine computes it), scaled, tinted by
// the area, and drawn. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/hovering_object.h"

namespace game::game_sub {
namespace {

// The frame (112 bytes): the matrix +0, the direction (x, z) +64 and +68, the angle +72, the
// yaw +76; s0 (object) +80, s1 (model record) +84, ra +92.
constexpr u32 FRAME = 112;
constexpr u32 F_MATRIX = 0, F_DIR_X = 64, F_DIR_Z = 68, F_ANGLE = 72, F_YAW = 76;
constexpr u32 MODEL_RECORD_SCALE = 16;
constexpr u32 AREA_DIM = 46, AREA_WHITE = 13;

// The inline steps work in S010 and take their constants into S030.
constexpr eboot::vfpu_scalar::Scratch V{0x01, 0x03};

u32 frame(u32 offset) { return reg(R_SP) + offset; }
f32 obj(u32 offset) { return psp_load_float(reg(R_S0) + offset); }
void row(u32 r, f32 a, f32 b, f32 c, f32 d) {
  psp_store_float(frame(F_MATRIX + 16 * r), a);
  psp_store_float(frame(F_MATRIX + 16 * r + 4), b);
  psp_store_float(frame(F_MATRIX + 16 * r + 8), c);
  psp_store_float(frame(F_MATRIX + 16 * r + 12), d);
}
u32 part() { return psp_load_u16(reg(R_S0) + HOVERING_OBJECT_MODEL_PART); }

}  // namespace

// 0x09ca75f8 hovering_object_draw_slot: a0 object (a1 its slot, not read).
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_DRAW_SLOT{FRAME, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(hovering_object_draw_slot, inner(0x09ca76fc), inner(0x09ca7748), inner(0x09ca775c), inner(0x09ca7778),
            inner(0x09ca7790), inner(0x09ca77b4), inner(0x09ca77c0), resume(0x09ca785c), inner(0x09ca7874),
            resume(0x09ca7944), resume(0x09ca7968), inner(0x09ca797c), inner(0x09ca7984), resume(0x09ca7998),
            inner(0x09ca79a8), inner(0x09ca79ac), resume(0x09ca79bc));
KIT_BODY(hovering_object_draw_slot) {
  KIT_BEGIN(hovering_object_draw_slot);
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_DRAW_SLOT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  {
    // The level direction of the last move, to length 1 (a standing object keeps 0).
    const f32 dx = obj(MANAGED_OBJECT_POSITION) - obj(HOVERING_OBJECT_PREVIOUS);
    const f32 dz = obj(MANAGED_OBJECT_POSITION + 8) - obj(HOVERING_OBJECT_PREVIOUS + 8);
    const f32 length2 = dx * dx + 0.0f * 0.0f + dz * dz;
    const f32 r = length2 == 0.0f ? 0.0f : V.unary(eboot::vfpu_scalar::VRSQ, length2);
    psp_store_float(frame(F_DIR_X), dx * r);
    psp_store_float(frame(F_DIR_Z), dz * r);
  }
  KIT_LABEL(0x09ca76fc);  // the arc tangent of (-z, x)
  psp_store_float(frame(F_ANGLE), eboot::vfpu_scalar::atan2_radians(V, -psp_load_float(frame(F_DIR_Z)),
                                                                   psp_load_float(frame(F_DIR_X))));
  KIT_LABEL(0x09ca7748);  // in angle units
  psp_store_u32(frame(F_YAW), kit::trunc_w(psp_load_float(frame(F_ANGLE)) * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF);
  KIT_LABEL(0x09ca775c);  // a quarter turn on: the model's +z along the move
  psp_store_u32(frame(F_YAW), kit::add(psp_load_u32(frame(F_YAW)), 0x4000) & 0xFFFF);
  KIT_LABEL(0x09ca7778);
  psp_store_float(frame(F_ANGLE), static_cast<f32>(psp_load_u32(frame(F_YAW))) * 360.0f / 65536.0f / 360.0f * 6.2831855f);
  KIT_LABEL(0x09ca7790);  // the matrix: scale s, turned by the yaw, at the position
  psp_store_float(frame(F_DIR_X), eboot::model_math::cos(psp_load_float(frame(F_ANGLE))));
  psp_store_float(frame(F_DIR_Z), eboot::model_math::sin(psp_load_float(frame(F_ANGLE))));
  KIT_LABEL(0x09ca77b4);
  row(0, obj(HOVERING_OBJECT_SCALE) * psp_load_float(frame(F_DIR_X)), 0.0f,
      obj(HOVERING_OBJECT_SCALE) * -psp_load_float(frame(F_DIR_Z)), 0.0f);
  row(1, 0.0f, obj(HOVERING_OBJECT_SCALE), 0.0f, 0.0f);
  KIT_LABEL(0x09ca77c0);
  row(2, obj(HOVERING_OBJECT_SCALE) * psp_load_float(frame(F_DIR_Z)), 0.0f,
      obj(HOVERING_OBJECT_SCALE) * psp_load_float(frame(F_DIR_X)), 0.0f);
  row(3, obj(MANAGED_OBJECT_POSITION), obj(MANAGED_OBJECT_POSITION + 4), obj(MANAGED_OBJECT_POSITION + 8), 1.0f);
  reg(R_A0) = frame(F_MATRIX);
  reg(R_A1) = reg(R_S1) + MODEL_RECORD_SCALE;
  KIT_CALL(0x09ca7854, eboot::world_matrix_scaled_load);
  KIT_LABEL(0x09ca7874);  // the area's tint
  if (psp_load_u16(reg(R_S0) + HOVERING_OBJECT_AREA) == AREA_WHITE) goto white;
  if (psp_load_u16(reg(R_S0) + HOVERING_OBJECT_AREA) != AREA_DIM) goto untinted;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = part();
  reg(R_A2) = 64;
  reg(R_A3) = 64;
  reg(R_T0) = 64;
  KIT_CALL(0x09ca793c, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = part();
  reg(R_A2) = 255;
  KIT_CALL(0x09ca7960, eboot::model_part_alpha_set);
  goto untinted;
  KIT_LABEL(0x09ca797c);  // area 13: white
  white:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = part();
  KIT_LABEL(0x09ca7984);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL(0x09ca7990, eboot::model_part_color2_set);
  KIT_LABEL(0x09ca79a8);  // the draw
  untinted:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_LABEL(0x09ca79ac);
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = part() & 0xFF;
  KIT_CALL(0x09ca79b4, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
