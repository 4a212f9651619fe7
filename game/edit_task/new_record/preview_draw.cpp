// The edit task's preview model per frame: the update (animation, the facing's return, the world
// matrix from scale, angles and position, the joints posed), and the drawing (its lights, the
// render state words, the world matrix, then three mesh parts chosen by the appearance values,
// the third tinted with the colour word in the model data's own material table). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;
namespace mm = eboot::model_math;

namespace {

constexpr u32 FRAME = 16;
// Depth test on with function 5, linear mipmapped filtering, alpha test on with >= 0xC0.
constexpr u32 RENDER_WORDS[5] = {0x23000001, 0xDE000005, 0xC6000107, 0x22000001, 0xDBFFC007};
constexpr u32 COLOURED_BASE = 64, SECOND_BASE = 32;
constexpr u32 MATERIAL_BYTES = 16, MARKED_PART = 17, MARK_BASE = 155;
constexpr f32 TINT_FACTOR = 0.65f;  // 0x3F266666

u32 model(u32 field) { return kit::add(reg(R_S0), field); }
// The variant byte of the current model for the second part selector.
u32 variant() {
  const u32 table = psp_load_u32(kit::add(VARIANT_BYTE_TABLES, kit::sll(psp_load_u8(model(MODEL_OBJECT_MODEL_INDEX)), 2)));
  return psp_load_u8(kit::add(table, psp_load_u8(model(EDIT_PREVIEW_MODEL_SECOND_PART))));
}
u32 material(u32 index) { return kit::add(psp_load_u32(model(EDIT_PREVIEW_MODEL_MATERIALS)), kit::mul(MATERIAL_BYTES, index)); }
// A colour channel times 0.65, truncated toward zero.
u32 tinted(u32 channel) {
  return kit::trunc_w(static_cast<f32>(channel) * TINT_FACTOR);
}

// 2 pi / 65536: an angle word's low half, read unsigned, in radians.
constexpr u32 ANGLE_UNIT_BITS = 0x38C90FDB;
f32 angle(u32 model, u32 axis) {
  return static_cast<f32>(psp_load_u32(model + MODEL_OBJECT_ANGLES + 4 * axis) & 0xFFFF) * std::bit_cast<f32>(ANGLE_UNIT_BITS);
}

// scale x Rx(a) x Ry(b) x Rz(c), the position as row 3: scaled first, then turned about X, Y
// and Z in that order, then moved.
void world_matrix_rebuild(u32 model) {
  mm::mat4 m = mm::scale(psp_load_float(model + MODEL_OBJECT_SCALE), psp_load_float(model + MODEL_OBJECT_SCALE + 4),
                         psp_load_float(model + MODEL_OBJECT_AXIS_FACTOR));
  m = mm::rotate3(m, mm::rot_x(angle(model, 0)));
  m = mm::rotate3(m, mm::rot_y(angle(model, 1)));
  m = mm::rotate3(m, mm::rot_z(angle(model, 2)));
  for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(model + MODEL_OBJECT_POSITION + 4 * i);
  m.at(3, 3) = 1.0f;
  for (u32 i = 0; i < 16; ++i) psp_store_float(model + EDIT_PREVIEW_MODEL_WORLD_MATRIX + 4 * i, m.m[i]);
}

}  // namespace

// 0x09a664d0 edit_model_draw: a0 the model. 16-byte frame: s0 +8 the model, ra +12.
constexpr kit::frame_layout EDIT_MODEL_DRAW_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(edit_model_draw) {
  KIT_ENTER(edit_model_draw);
  KIT_FRAME_OPEN(EDIT_MODEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::light_colours_from_object);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::lighting_ge_emit_for_object);
  for (u32 word : RENDER_WORDS) {
    const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(cursor, word);
    psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
  }
  if (psp_load_u8(model(MODEL_OBJECT_BYTE560)) != 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = model(EDIT_PREVIEW_MODEL_WORLD_MATRIX);
    KIT_CALL_NOADDR(3, eboot::ge_load_world_matrix);
    KIT_CALL_NOADDR_WITH(4, eboot::model_draw_posed, model(EDIT_PREVIEW_MODEL_BINDING),
                         model(EDIT_PREVIEW_MODEL_ANIMATOR), model(EDIT_PREVIEW_MODEL_PARAMETERS),
                         kit::sub(kit::add(kit::sll(psp_load_u8(model(EDIT_PREVIEW_MODEL_FIRST_PART)), 2), 3), variant()));
    KIT_CALL_NOADDR_WITH(5, eboot::model_draw_posed, model(EDIT_PREVIEW_MODEL_BINDING),
                         model(EDIT_PREVIEW_MODEL_ANIMATOR), model(EDIT_PREVIEW_MODEL_PARAMETERS),
                         kit::add(SECOND_BASE, psp_load_u8(model(EDIT_PREVIEW_MODEL_SECOND_PART))));
    reg(R_A0) = psp_load_u32(model(EDIT_PREVIEW_MODEL_BINDING));
    reg(R_A1) = kit::add(COLOURED_BASE, psp_load_u8(model(EDIT_PREVIEW_MODEL_COLOURED_PART)));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, eboot::model_part_slot_ptr);
    if (psp_load_u8(model(MODEL_OBJECT_MODEL_INDEX)) == 0 && psp_load_u8(model(EDIT_PREVIEW_MODEL_COLOURED_PART)) == MARKED_PART)
      psp_store_u8(kit::add(material(psp_load_u8(kit::add(reg(R_V0), 1))), 8), kit::add(variant(), MARK_BASE) & 0xFF);
    reg(R_V1) = material(psp_load_u8(reg(R_V0)));
    for (u32 c = 0; c < 3; ++c) {
      const u32 channel = psp_load_u8(model(EDIT_PREVIEW_MODEL_COLOUR + c));
      psp_store_u8(kit::add(reg(R_V1), c), tinted(channel));
      psp_store_u8(kit::add(reg(R_V1), 4 + c), kit::srl(channel, 1));
    }
    KIT_CALL_NOADDR_WITH(7, eboot::model_draw_posed, model(EDIT_PREVIEW_MODEL_BINDING),
                         model(EDIT_PREVIEW_MODEL_ANIMATOR), model(EDIT_PREVIEW_MODEL_PARAMETERS),
                         kit::add(COLOURED_BASE, psp_load_u8(model(EDIT_PREVIEW_MODEL_COLOURED_PART))));
  }
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(8, eboot::iterate_entries_176);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, eboot::lighting_ge_emit_set);
  KIT_FRAME_RETURN();
}

// 0x09a66888 edit_model_update: a0 the model. 16-byte frame: s0 +8 the model, ra +12 (the frame
// of the drawing beside it).
constexpr kit::frame_layout EDIT_MODEL_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(edit_model_update) {
  KIT_ENTER(edit_model_update);
  KIT_FRAME_OPEN(EDIT_MODEL_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_layers_apply);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, edit_model_yaw_return);
  world_matrix_rebuild(reg(R_S0));
  // Every joint posed with no parent matrix and unit scale, then the per-joint finishing step.
  reg(R_A0) = model(EDIT_PREVIEW_MODEL_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, eboot::model_layer_frame_set);
  reg(R_A0) = model(EDIT_PREVIEW_MODEL_ANIMATOR);
  KIT_CALL_NOADDR(4, eboot::model_halfword288_call);
  KIT_FRAME_RETURN();
}

}  // namespace game::edit_task
