// The drawing of one element of class 0x06: the element's base matrix from its scale, Z turn
// and the slot's position, the variant's case (camera facing or two turns, the model part, the
// part mode), and the common draw; variant 7 draws a coloured column of its own. Game code:
// only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 CLASS06_DRAW_CASE_COUNT = 14;

constexpr u32 VARIANT_COLUMN = 7;
constexpr u32 VARIANT_OPAQUE = 5;
constexpr u32 VARIANT_PART_124 = 12;
constexpr u32 COLUMN_PART_COLOURED = 61, COLUMN_PART_WHITE = 143;
constexpr u32 MODE_NORMAL = 1, MODE_ADDITIVE = 2;

constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_ALPHA_HALF = 0xDBFF8007;
constexpr u32 GE_TEXTURE_V = 0x4B000000;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// ManagedClass06Record fields this draw reads.

// The 160-byte frame: s0 (slot) +8, s1 (object) +12, s2 (element) +16, s3 (part) +20, s4 (part
// mode) +24, ra +28, the rotation vector +32, the scale vector +48, the matrix +64, scratch
// +132 to +148, the column's two colour words +152 and +156.
constexpr u32 FRAME_SIZE = 160;
constexpr u32 FRAME_ROTATION = 32, FRAME_SCALE = 48, FRAME_MATRIX = 64, FRAME_ALPHA = 152, FRAME_COLOUR = 156;

f32 ld(u32 address) { return psp_load_float(address); }
u32 element(u32 field) { return kit::reg(R_S2) + field; }
f32 radians(u32 angle) { return static_cast<f32>(angle & 0xFFFF) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

mm::mat4 matrix() { return mm::load(kit::reg(R_SP) + FRAME_MATRIX); }
void store_matrix(const mm::mat4& m) { mm::store(kit::reg(R_SP) + FRAME_MATRIX, m); }

// Rows 0-2 times the camera's view rows; the translation and the fourth floats stay.
void face_camera() {
  const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  const mm::mat4 l = matrix();
  mm::mat4 out = l;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      out.at(i, j) = l.at(i, 0) * ld(k + 4 * j) + l.at(i, 1) * ld(k + 16 + 4 * j) + l.at(i, 2) * ld(k + 32 + 4 * j);
    }
  }
  store_matrix(out);
}
// The X turn by +46, then the Y turn by +48 (each angle kept in a frame word, as the guest does).
void turn_x_then_y(u32 x_word, u32 y_word) {
  psp_store_float(kit::reg(R_SP) + x_word, radians(psp_load_u16(element(MANAGED_CLASS06_RECORD_ANGLE_X))));
  psp_store_float(kit::reg(R_SP) + y_word, radians(psp_load_u16(element(MANAGED_CLASS06_RECORD_ANGLE_Y))));
  store_matrix(mm::rotate3(matrix(), mm::rot_x(ld(kit::reg(R_SP) + x_word))));
  store_matrix(mm::rotate3(matrix(), mm::rot_y(ld(kit::reg(R_SP) + y_word))));
}
u32 part_selector() { return kit::sext16(psp_load_u16(kit::reg(R_S2) + MANAGED_CLASS06_RECORD_STATE)); }

}  // namespace

// 0x09c611a0 class06_draw_element (virtual +16): a0 object, a1 the element's slot. The cases,
// the common step and the return share the frame above; s0 slot, s1 object, s2 element, s3
// part, s4 part mode, and v1 the variant entering the common step.
constexpr kit::frame_layout CLASS06_DRAW_ELEMENT_FRAME{FRAME_SIZE, {
    {R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(class06_draw_element, inner(0x09c61484), inner(0x09c61560), inner(0x09c616ec), inner(0x09c61770),
            inner(0x09c61820), inner(0x09c618c8), inner(0x09c61a74), inner(0x09c61b2c), inner(0x09c61bac),
            inner(0x09c61bb0), inner(0x09c61c9c), inner(0x09c61ca0));
KIT_BODY(class06_draw_element) {
  KIT_BEGIN(class06_draw_element);
  KIT_FRAME_OPEN(CLASS06_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_S1) + MANAGED_CLASS06_RECORDS + MANAGED_CLASS06_RECORD_SIZE * psp_load_u8(reg(R_S0) + MANAGED_SLOT_INDEX);
  reg(R_S4) = MODE_NORMAL;
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + FRAME_ROTATION + i, 0);
  if (psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == VARIANT_COLUMN) goto column;
  {
    const f32 size = ld(element(MANAGED_CLASS06_RECORD_SCALE));
    for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_SP) + FRAME_SCALE + 4 * k, ld(element(MANAGED_CLASS06_RECORD_FACTORS + 4 * k)) * size);
    psp_store_float(reg(R_SP) + FRAME_ROTATION + 8, radians(psp_load_u16(element(MANAGED_CLASS06_RECORD_ANGLE_Z))));
  }
  reg(R_A0) = reg(R_SP) + FRAME_SCALE;
  reg(R_A1) = reg(R_SP) + FRAME_ROTATION;
  reg(R_A2) = reg(R_S0) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 3;
  reg(R_T0) = reg(R_SP) + FRAME_MATRIX;
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  reg(R_V1) = psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT);
  if (reg(R_V1) < CLASS06_DRAW_CASE_COUNT) KIT_JUMP(psp_load_u32(CLASS06_DRAW_CASES + 4 * reg(R_V1)));
  goto common;

  KIT_LABEL(0x09c61484);  // class06_draw_billboard_84
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  if (part_selector() == 0) {
    reg(R_S3) = 84;
  } else if (part_selector() == 1) {
    reg(R_S3) = 37;
    ge_emit(GE_TEXTURE_V | (std::bit_cast<u32>(0.125f) >> 8));
  } else if (part_selector() == 2) {
    reg(R_S3) = 88;
  }
  goto join;

  KIT_LABEL(0x09c61560);  // class06_draw_turned_38
  turn_x_then_y(144, 140);
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  reg(R_S3) = 38;
  goto join;

  KIT_LABEL(0x09c616ec);  // class06_draw_billboard_37
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  reg(R_S3) = 37;
  goto join;

  KIT_LABEL(0x09c61770);  // class06_draw_billboard_74
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  if (part_selector() == 0) {
    reg(R_S3) = 74;
  } else {
    reg(R_S3) = kit::sext16(kit::add(part_selector(), psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == VARIANT_PART_124 ? 124 : 44));
  }
  goto join;

  KIT_LABEL(0x09c61820);  // class06_draw_billboard_39
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  reg(R_S3) = part_selector() == 0 ? 39 : (part_selector() == 1 ? 48 : kit::sext16(kit::add(part_selector(), 43)));
  goto join;

  KIT_LABEL(0x09c618c8);  // class06_draw_turned_scrolled_49: depth writes stay on
  turn_x_then_y(136, 132);
  reg(R_S3) = 49;
  ge_emit(GE_TEXTURE_V | (std::bit_cast<u32>(0.03125f * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(element(MANAGED_CLASS06_RECORD_PHASE)))))) >> 8));
  goto join;

  KIT_LABEL(0x09c61a74);  // class06_draw_billboard_64
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  if (part_selector() == 0) {
    reg(R_S3) = 66;
  } else if (part_selector() == 1 || part_selector() == 2) {
    reg(R_S3) = 64;
  } else {
    goto leave;
  }
  goto join;

  KIT_LABEL(0x09c61b2c);  // class06_draw_billboard_81
  face_camera();
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = MODE_ADDITIVE;
  reg(R_S3) = 81;

join:
  KIT_LABEL(0x09c61bac);  // class06_draw_case_join
  reg(R_V1) = psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT);
common:
  KIT_LABEL(0x09c61bb0);  // class06_draw_element_common
  if (reg(R_V1) == VARIANT_OPAQUE) {
    ge_emit(GE_ALPHA_HALF);
    psp_store_u32(reg(R_SP) + FRAME_COLOUR, 0xFFFFFFFF);
    reg(R_A0) = reg(R_SP) + FRAME_MATRIX;
    reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL) + 16;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
    reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S3) & 0xFFFF;
    reg(R_A2) = 255;
    reg(R_A3) = 255;
    reg(R_T0) = 255;
    KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
    reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S3) & 0xFFFF;
    reg(R_A2) = 255;
    KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
    reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A3) = reg(R_S3) & 0xFF;
    KIT_CALL_NOADDR(5, eboot::model_draw);
  } else {
    reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A2) = reg(R_SP) + FRAME_MATRIX;
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_S4);
    reg(R_T1) = psp_load_u32(element(MANAGED_CLASS06_RECORD_COLOUR));
    KIT_CALL_NOADDR(6, eboot::model_part_draw_tinted);
  }
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEXTURE_V);
  goto leave;

column:
  // Variant 7: a column in the colour set +41 (1 to 3; any other draws nothing), its height by
  // +56, turned by +48 taken as radians.
  if (psp_load_u8(reg(R_S1) + MANAGED_CLASS06_LEVEL) < 1 || psp_load_u8(reg(R_S1) + MANAGED_CLASS06_LEVEL) > 3) goto leave;
  ge_emit(GE_DEPTH_WRITES_OFF);
  if (part_selector() == 0) {
    reg(R_S3) = COLUMN_PART_COLOURED;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(CLASS06_DRAW_COLOUR_SETS + 4 * (psp_load_u8(reg(R_S1) + MANAGED_CLASS06_LEVEL) - 1));
    reg(R_A2) = kit::sext16(psp_load_u16(element(MANAGED_CLASS06_RECORD_PHASE)));
    reg(R_A3) = reg(R_SP) + FRAME_COLOUR;
    KIT_CALL_NOADDR(7, eboot::key_lerp_rgba);
  } else {
    reg(R_S3) = COLUMN_PART_WHITE;
    psp_store_u32(reg(R_SP) + FRAME_COLOUR, 0xFFFFFFFF);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ALPHA_KEYS;
  reg(R_A2) = psp_load_u16(element(MANAGED_CLASS06_RECORD_INDEX));
  reg(R_A3) = reg(R_SP) + FRAME_ALPHA;
  KIT_CALL_NOADDR(8, eboot::key_lerp_rgba);
  psp_store_u32(reg(R_SP) + FRAME_COLOUR, (psp_load_u32(reg(R_SP) + FRAME_ALPHA) & 0xFF000000) |
                                              (psp_load_u32(reg(R_SP) + FRAME_COLOUR) & 0x00FFFFFF));
  {
    const f32 size = ld(element(MANAGED_CLASS06_RECORD_SCALE));
    psp_store_float(reg(R_SP) + FRAME_SCALE, size);
    psp_store_float(reg(R_SP) + FRAME_SCALE + 4, static_cast<f32>(psp_load_u16(element(MANAGED_CLASS06_RECORD_INDEX))) * size / 60.0f);
    psp_store_float(reg(R_SP) + FRAME_SCALE + 8, size);
    psp_store_float(reg(R_SP) + FRAME_ROTATION + 4, static_cast<f32>(psp_load_u16(element(MANAGED_CLASS06_RECORD_ANGLE_Y))));
  }
  reg(R_A0) = reg(R_SP) + FRAME_SCALE;
  reg(R_A1) = reg(R_SP) + FRAME_ROTATION;
  reg(R_A2) = reg(R_S0) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 2;
  reg(R_T0) = reg(R_SP) + FRAME_MATRIX;
  KIT_CALL_NOADDR(9, eboot::transform_matrix_compose);
  reg(R_A0) = reg(R_SP) + FRAME_MATRIX;
  reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(10, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = reg(R_SP) + FRAME_MATRIX;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = MODE_ADDITIVE;
  reg(R_T1) = psp_load_u32(reg(R_SP) + FRAME_COLOUR);
  KIT_CALL_NOADDR(11, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);

leave:
  KIT_LABEL(0x09c61c9c);  // class06_draw_element_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c61ca0);  // class06_draw_element_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
