// The second half of the display models' draw routine: the shared part of layout 17, the second
// placement of kind 5 / sub-kind 7 models, and the camera and GE state put back. Pieces of the
// draw routine's 624-byte frame (s4 = the model, s3 = the active model instance, s7 = the active
// animator, fp = the alpha-test word, f20 = the zoom factor, sp+192 = an identity matrix, the
// camera's eye, target and up saved at sp+336, sp+320, sp+304).
// Guest thread of the lobby task only (the menu screens that show a display model).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/model_layout_record.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace mm = eboot::model_math;
u32& reg(int r) { return kit::reg(r); }
f32& freg(int r) { return guest_regs.f[r]; }
f32 from_bits(u32 x) { return std::bit_cast<f32>(x); }

constexpr u32 FRAME = 624;
constexpr u32 IDENTITY = 192;
constexpr u32 SAVED_UP = 304, SAVED_TARGET = 320, SAVED_EYE = 336;
constexpr u32 WORLD_COPY = 80;  // translation row at +128

constexpr u32 OPAQUE = 255;
constexpr u32 FIRST_WEAPON_KIND = 5;
constexpr u32 TWICE_KIND = 5, TWICE_SUB_KIND = 7;

constexpr u32 GE_TEXTURE_U0 = 0x4A000000, GE_TEXTURE_V0 = 0x4B000000;
constexpr u32 GE_BLEND_OFF = 0x21000000;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

u32 model() { return reg(R_S4); }
u32 kind() { return psp_load_u8(model() + EQUIP_PREVIEW_MODEL_KIND); }
u32 sub_kind() { return psp_load_u8(model() + EQUIP_PREVIEW_MODEL_SUB_TYPE); }
bool drawn_twice() { return kind() == TWICE_KIND && sub_kind() == TWICE_SUB_KIND; }
u32 record_variant() {
  return psp_load_u8(psp_load_u32(model() + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT);
}
u32 draw_block() {
  return model() + (kind() < FIRST_WEAPON_KIND ? EQUIP_PREVIEW_MODEL_BODY_DRAW_RECORD
                                                : EQUIP_PREVIEW_MODEL_WEAPON_DRAW_RECORD);
}
u32 part_count() { return psp_load_u16(psp_load_u32(reg(R_S3)) + MODEL_DATA_BLOCK_PARTS); }
u32 layout() {
  return DISPLAY_MODEL_DRAW_LAYOUTS + MODEL_LAYOUT_RECORD_SIZE * psp_load_u8(model() + EQUIP_PREVIEW_MODEL_PLACEMENT);
}
f32 layout_float(u32 offset) { return psp_load_float(layout() + offset); }

// A rotation word's 16-bit turn in radians.
f32 turn_radians(u32 word) { return static_cast<f32>(word & 0xFFFF) * from_bits(0x38C90FDB); }

}  // namespace

// 0x09ab64d4 model_parts_drawn
KIT_BODY(model_parts_drawn) {
  KIT_ENTER(model_parts_drawn);
  reg(R_V1) = psp_load_u8(model() + EQUIP_PREVIEW_MODEL_PLACEMENT);
  KIT_TAIL(model_draw_extras);
}

// 0x09ab64d8 model_draw_extras: v1 = the layout index. Layout 17's shared part, then for kind 5 /
// sub-kind 7 the first three materials of part 0 hidden ahead of the second placement.
KIT_BODY(model_draw_extras) {
  KIT_BEGIN(model_draw_extras);
  if (reg(R_V1) == MODEL_LAYOUT_RECORD_TURNING) {
    {
    for (u32 i = 0; i < 64; i += 4) {
      psp_store_u32(reg(R_SP) + WORLD_COPY + i, psp_load_u32(model() + PLAYER_CHARACTER_ORIENTATION_ROWS + i));
    }
    const f32 a = psp_load_float(SHARED_PART_A), b = psp_load_float(SHARED_PART_B);
    const f32 angle = 360.0f * static_cast<f32>(kit::as_signed(psp_load_u32(model() + PLAYER_CHARACTER_YAW))) /
                          65536.0f / 360.0f * 6.2831855f +
                      psp_load_float(DISPLAY_MODEL_DRAW_LAYOUTS + MODEL_LAYOUT_RECORD_SIZE * MODEL_LAYOUT_RECORD_TURNING +
                                     MODEL_LAYOUT_RECORD_ROTATION + 4);
    const f32 c = mm::cos(angle), s = mm::sin(angle);
    const u32 t = reg(R_SP) + WORLD_COPY + 48;
    psp_store_float(t, psp_load_float(t) + (0.0f * c + b * s));
    psp_store_float(t + 4, psp_load_float(t + 4) + a);
    psp_store_float(t + 8, psp_load_float(t + 8) + (b * c - 0.0f * s));
    }
    reg(R_A0) = reg(R_SP) + WORLD_COPY;
    reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS + 16;
    KIT_CALL_NOADDR(1, eboot::world_matrix_scale_load);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;
    reg(R_A3) = kit::add(psp_load_u8(model() + PLAYER_CHARACTER_MOTION_SELECT), 17) & 0xFF;
    KIT_CALL_NOADDR(2, eboot::model_draw);
  }
  reg(R_S0) = psp_load_u32(reg(R_S7) + MODEL_ANIMATOR_ROOTS);
  if (!drawn_twice()) KIT_TAIL(model_draw_finish);
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, eboot::model_part_material_count);
  reg(R_S1) = reg(R_V0);  // the count, across the list's call
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, eboot::model_part_material_list);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = 0;
  KIT_TAIL(model_lead_materials_loop);
  KIT_END();
}

// 0x09ab6690 model_lead_materials_loop: t1 = the position, s1 = the count, t2 = the index list;
// positions 0..2 hidden, the others shown.
KIT_BODY(model_lead_materials_loop) {
  KIT_ENTER(model_lead_materials_loop);
  while (kit::slt(reg(R_T1), reg(R_S1))) {
    const u32 index = psp_load_u8(kit::add(reg(R_T2), reg(R_T1)));
    psp_store_u8(kit::add(psp_load_u32(reg(R_S3) + 8), kit::mul(index, 16)) + 3, kit::slt(reg(R_T1), 3) ? 0 : 255);
    reg(R_T1) = kit::add(reg(R_T1), 1);
  }
  KIT_TAIL(model_second_placement);
}

// 0x09ab66c4 model_second_placement: the world matrix of the second placement by the model id,
// loaded into the root joint, and the skeletons recomputed from it.
KIT_BODY(model_second_placement) {
  KIT_BEGIN(model_second_placement);
  {
    const f32 s = layout_float(MODEL_LAYOUT_RECORD_SCALE);
    const u32 scale = model() + PLAYER_CHARACTER_SIZE_X;
    mm::mat4 m = mm::scale(s * psp_load_float(scale), s * psp_load_float(scale + 4), s * psp_load_float(scale + 8));
    f32 ax = turn_radians(psp_load_u32(model() + PLAYER_CHARACTER_ANGLES));
    f32 ay = turn_radians(psp_load_u32(model() + PLAYER_CHARACTER_ANGLES + 4));
    f32 az = turn_radians(psp_load_u32(model() + PLAYER_CHARACTER_ANGLES + 8));
    const u32 id = psp_load_u16(model() + EQUIP_PREVIEW_MODEL_MODEL_ID);
    const u32 angle_row = SECOND_ANGLES + 32 * sub_kind();
    const u32 offset_row = SECOND_OFFSETS + 32 * sub_kind() + 16;
    f32 ox, oy, oz;
    if (id == 224) {
      ax = ax + from_bits(0x3FB2B8C3);
      ay = ay + from_bits(0xBEB2B8C3);
      az = az + from_bits(0x3F97E9D9);
      ox = -50.0f, oy = -50.0f, oz = 0.0f;
    } else if (id == 378 || id == 379) {
      ax = ax + from_bits(0x3FC90FDB);
      ay = ay + 0.0f;
      az = az + from_bits(id == 378 ? 0x3F9C61AB : 0x3FA5514E);
      ox = id == 378 ? -75.0f : -80.0f, oy = id == 378 ? -55.0f : -70.0f, oz = 10.0f;
    } else {
      ax = ax + psp_load_float(angle_row);
      ay = ay + psp_load_float(angle_row + 4);
      az = az + psp_load_float(angle_row + 8);
      if (id == 353 || id == 388 || id == 515) {
        ay = ay + from_bits(0x40490FDB);  // a half turn
        ox = -84.0f, oy = -60.0f, oz = 2.0f;
      } else {
        ox = psp_load_float(offset_row), oy = psp_load_float(offset_row + 4), oz = psp_load_float(offset_row + 8);
      }
    }
    m = mm::rotate3(m, mm::rot_x(ax));
    m = mm::rotate3(m, mm::rot_y(ay));
    m = mm::rotate3(m, mm::rot_z(az));
    const u32 pan = model() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET;
    const u32 position = model() + PLAYER_CHARACTER_POSITION_QUAD;
    const f32 offsets[3] = {ox, oy, oz};
    for (u32 i = 0; i < 3; ++i) {
      m.at(3, i) = (offsets[i] * freg(20) + psp_load_float(pan + 4 * i) + layout_float(MODEL_LAYOUT_RECORD_OFFSET + 4 * i)) *
                       layout_float(MODEL_LAYOUT_RECORD_SCALE) +
                   psp_load_float(position + 4 * i);
    }
    m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    mm::store(model() + PLAYER_CHARACTER_ORIENTATION_ROWS, m);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + IDENTITY;
  KIT_CALL_NOADDR(1, eboot::ge_load_world_matrix);
  for (u32 i = 0; i < 64; i += 4) {
    psp_store_u32(reg(R_S0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + i, psp_load_u32(model() + PLAYER_CHARACTER_ORIENTATION_ROWS + i));
  }
  reg(R_A0) = model();
  reg(R_A1) = psp_load_u8(model() + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = 32;
  KIT_CALL_NOADDR(2, eboot::object_record_step_b);
  reg(R_A0) = reg(R_S7);
  reg(R_A1) = 0;
  freg(12) = freg(13) = freg(14) = 1.0f;
  KIT_CALL_NOADDR(3, eboot::model_layer_frame_set);
  reg(R_A0) = reg(R_S7);
  KIT_CALL_NOADDR(4, eboot::model_halfword288_call);
  reg(R_S0) = 0;
  if (part_count() != 0) KIT_TAIL(model_second_placement_parts);
  KIT_TAIL(model_draw_finish);
  KIT_END();
}

// 0x09ab6eac model_second_placement_parts: s0 = the part; part 0, and the others when the model
// record's byte +5 is 1, drawn at the second placement.
KIT_BODY(model_second_placement_parts) {
  KIT_BEGIN(model_second_placement_parts);
  for (;;) {
    if (reg(R_S0) >= 1 && record_variant() != 1) break;
    reg(R_A0) = model();
    reg(R_A1) = psp_load_u8(model() + PLAYER_CHARACTER_STATE_BYTE);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 32;
    KIT_CALL_NOADDR(1, eboot::object_material_effect_update);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = draw_block();
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::model_draw_posed);
    ge_word(GE_TEXTURE_U0);
    ge_word(GE_TEXTURE_V0);
    if (psp_load_u8(model() + PLAYER_CHARACTER_DRAW_ALPHA) == OPAQUE) {
      ge_word(GE_BLEND_OFF);
      ge_word(reg(R_FP));
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (!kit::slt(reg(R_S0), part_count())) break;
  }
  KIT_TAIL(model_draw_finish);
  KIT_END();
}

// 0x09ab6f9c model_draw_finish: the camera and the GE state put back, then the draw routine's
// return (f20 at sp+16, s0..s7 at sp+24..+52, fp at +56, ra at +60).
KIT_BODY(model_draw_finish) {
  KIT_BEGIN(model_draw_finish);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = reg(R_SP) + SAVED_EYE;
  reg(R_A2) = reg(R_SP) + SAVED_TARGET;
  reg(R_A3) = reg(R_SP) + SAVED_UP;
  KIT_CALL_NOADDR(1, eboot::camera_set_look);
  for (u32 word : {0x22000000u, 0xDBFF8007u, 0xD4000000u, 0xD50441E0u, 0x23000000u, 0xE0FFFFFFu, 0xE7000001u}) {
    ge_word(word);
  }
  kit::restore(R_RA, 60);
  kit::restore(R_FP, 56);
  kit::restore(R_S7, 52);
  kit::restore(R_S6, 48);
  kit::restore(R_S5, 44);
  kit::restore(R_S4, 40);
  kit::restore(R_S3, 36);
  kit::restore(R_S2, 32);
  kit::restore(R_S1, 28);
  kit::restore(R_S0, 24);
  freg(20) = psp_load_float(reg(R_SP) + 16);
  kit::frame_close(FRAME);
  // The frame is the draw routine's, so sp is above this piece's entry value.
  kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::lobby_task
