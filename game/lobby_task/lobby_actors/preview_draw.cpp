// The equipment preview model's draw: the viewport's panel and GE state, a fixed camera, one
// model matrix per skeleton record (scale, turn, placement, the camera's inverse rotation), the
// pose, per part the material rules before the part is drawn; after the last part the shared part
// of the turning layout, the second placement of kind 5 / sub-kind 7 models, and the camera and
// GE state put back. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/model_layout_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace mm = eboot::model_math;


// Overlay data.
constexpr u32 KINDS = 7, WEAPON_KINDS_FROM = 5;

constexpr u32 MODEL_FIXED_TURN = 536, MODEL_EXTRA_TURN = 224;
constexpr u32 EXTRA_TURN_X = 0x3FECCE68, EXTRA_TURN_Y = 0xBFA31565, EXTRA_TURN_Z = 0x3F860A92;  // 106, -73, 60 degrees
constexpr u32 RADIANS_PER_UNIT = 0x38C90FDB;  // 2 pi / 65536
constexpr u32 ALPHA_TEST = 0xDBFFC007;
constexpr u32 OPAQUE = 255;
constexpr u32 SUB_TYPE_THREE_SHOWN = 7, SUB_TYPE_FIVE = 5, SUB_TYPE_ONE = 1;
constexpr u32 EFFECT_FRAMES = 32;

// The frame: a copy of the world matrix +80 for the shared part; the identity +192; the camera's
// up, target and eye as they were +304, +320, +336; the fixed view's eye, target and up +352,
// +368, +384.
constexpr kit::frame_layout PREVIEW_MODEL_FRAME{
    624, {{R_RA, 60}, {R_FP, 56}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48},
          {R_S7, 52}, {kit::float_reg(20), 16}}};
constexpr u32 WORLD_COPY = 80;
constexpr u32 IDENTITY = 192, SAVED_UP = 304, SAVED_TARGET = 320, SAVED_EYE = 336;
constexpr u32 VIEW_EYE = 352, VIEW_TARGET = 368, VIEW_UP = 384;

// The loop registers: s4 the object, s7 its animator, s0 the skeleton record, t1 the skeleton
// index, f20 the offset scale, fp the alpha-test word; then s3 the model instance, s2 the part,
// s5 the part's material count, s6 its material-index list, s1 the list position, s0 the
// material entry; after the parts s1 the count and t2 the list of part 0's materials with t1 the
// position, s0 the first skeleton, then s0 the part of the second placement. Between the skeleton
// steps the turn is in f4, f5, f6 and the translation in
// f7, f8, f9 (registers picked here).
u32 object() { return reg(R_S4); }
u32 kind() { return psp_load_u8(object() + EQUIP_PREVIEW_MODEL_KIND); }
u32 sub_type() { return psp_load_u8(object() + EQUIP_PREVIEW_MODEL_SUB_TYPE); }
u32 placement() { return DISPLAY_MODEL_DRAW_LAYOUTS + MODEL_LAYOUT_RECORD_SIZE * psp_load_u8(object() + EQUIP_PREVIEW_MODEL_PLACEMENT); }
f32 placement_float(u32 offset) { return psp_load_float(placement() + offset); }
u32 skeleton_index() { return reg(R_T1); }
u32 part_matrix() { return object() + SCENE_OBJECT_WORLD; }
u32 model_data() { return psp_load_u32(reg(R_S3) + MODEL_INSTANCE_BLOCK); }
u32 part_count() { return psp_load_u16(model_data() + MODEL_DATA_BLOCK_PARTS); }
u32 draw_block() {
  return kit::add(object(), kind() < WEAPON_KINDS_FROM ? SCENE_OBJECT_TEXTURES : PLAYER_CHARACTER_WEAPON_TEXTURES);
}
bool drawn_twice() { return kind() == 5 && sub_type() == SUB_TYPE_THREE_SHOWN; }
u32 material() { return reg(R_S0); }
void set_alpha(u32 alpha) { psp_store_u8(material() + MODEL_MATERIAL_ALPHA, alpha); }

void add_turn(u32 vector) {
  freg(4) = freg(4) + psp_load_float(vector);
  freg(5) = freg(5) + psp_load_float(vector + 4);
  freg(6) = freg(6) + psp_load_float(vector + 8);
}
// M := Rz Ry Rx M on its 3 x 3 part, by the turn in f4..f6.
void turn_part_matrix() {
  mm::mat4 m = mm::load(part_matrix());
  m = mm::rotate3(m, mm::rot_x(freg(4)));
  m = mm::rotate3(m, mm::rot_y(freg(5)));
  m = mm::rotate3(m, mm::rot_z(freg(6)));
  mm::store(part_matrix(), m);
}
void store_vector(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, 0.0f);
}

}  // namespace

// 0x09ab5790 preview_model_draw: a0 the object.
KIT_ENTRIES(preview_model_draw, inner(0x09ab5cd8), inner(0x09ab5da8), inner(0x09ab5ed4), inner(0x09ab60d4),
            inner(0x09ab617c), inner(0x09ab61ec), inner(0x09ab621c), inner(0x09ab6254), inner(0x09ab626c),
            resume(0x09ab6374), inner(0x09ab6378), inner(0x09ab63bc), inner(0x09ab64d4), inner(0x09ab64d8),
            inner(0x09ab6690), inner(0x09ab66c4), inner(0x09ab6eac), inner(0x09ab6f9c));
KIT_BODY(preview_model_draw) {
  KIT_BEGIN(preview_model_draw);
  KIT_FRAME_OPEN(PREVIEW_MODEL_FRAME);
  reg(R_S4) = reg(R_A0);
  {
    const u32 slot = psp_load_u8(object() + EQUIP_PREVIEW_MODEL_VIEWPORT_SLOT);
    const u32 scissor = SCISSORS + 8 * slot, panel = PANELS + 16 * slot;
    ge_emit(0x23000001);
    ge_emit(0xC6000107);
    ge_emit(0xC9000100);
    ge_emit(0xC7000000);
    ge_emit(0xD4000000 | kit::sll(psp_load_u16(scissor + 2), 10) | psp_load_u16(scissor));
    ge_emit(0xD5000000 | kit::sll(psp_load_u16(scissor + 6), 10) | psp_load_u16(scissor + 4));
    ge_emit(0x1E000000);
    ge_emit(0xDE000001);
    ge_emit(0xDBFF0006);
    ge_emit(0x21000001);
    ge_emit(0xDF000032);
    ge_emit(0x10000000 | kit::sll(panel >> 24, 16));
    ge_emit(0x01000000 | (panel & 0xFFFFFF));
    ge_emit(0x12800118);
    ge_emit(0x04060002);
    ge_emit(0x21000000);
    ge_emit(ALPHA_TEST);
    ge_emit(0xDE000005);
    ge_emit(0x1E000001);
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), SAVED_EYE);
  KIT_CALL_NOADDR(1, eboot::camera_get_position);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), SAVED_TARGET);
  KIT_CALL_NOADDR(2, eboot::camera_get_target);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), SAVED_UP);
  KIT_CALL_NOADDR(3, eboot::camera_get_up);
  store_vector(kit::add(reg(R_SP), VIEW_EYE), 0.0f, 0.0f, 500.0f);
  store_vector(kit::add(reg(R_SP), VIEW_TARGET), 0.0f, 0.0f, 0.0f);
  store_vector(kit::add(reg(R_SP), VIEW_UP), 0.0f, 1.0f, 0.0f);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), VIEW_EYE);
  reg(R_A2) = kit::add(reg(R_SP), VIEW_TARGET);
  reg(R_A3) = kit::add(reg(R_SP), VIEW_UP);
  KIT_CALL_NOADDR(4, eboot::camera_set_look);
  reg(R_FP) = ALPHA_TEST;
  ge_emit(0x22000001);
  ge_emit(0x21000000);
  ge_emit(reg(R_FP));
  freg(20) = psp_load_u8(object() + EQUIP_PREVIEW_MODEL_OFFSET_SCALE) == 1 ? 2.0f : 1.0f;
  reg(R_S7) = kit::add(object(), kind() < WEAPON_KINDS_FROM ? PLAYER_CHARACTER_ANIMATOR : PLAYER_CHARACTER_WEAPON_ANIMATOR);
  reg(R_S0) = psp_load_u32(reg(R_S7) + MODEL_ANIMATOR_ROOTS);
  mm::store(kit::add(reg(R_SP), IDENTITY), mm::identity());
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = kit::add(reg(R_SP), IDENTITY);
  KIT_CALL_NOADDR(5, eboot::ge_load_world_matrix);
  if (reg(R_S0) == 0) goto pose_and_materials;
  reg(R_T1) = 0;

matrix_begin:
  KIT_LABEL(0x09ab5cd8);  // preview_part_matrix_begin: skeleton t1, record s0
  {
    const f32 factor = placement_float(MODEL_LAYOUT_RECORD_SCALE);
    mm::mat4 m = mm::identity();
    m.m[0] = psp_load_float(object() + PLAYER_CHARACTER_SIZE_X) * factor;
    m.m[5] = psp_load_float(object() + PLAYER_CHARACTER_SIZE_X + 4) * factor;  // the size's y: SIZE_X is the x of a 3-element vector
    m.m[10] = psp_load_float(object() + PLAYER_CHARACTER_SIZE_X + 8) * factor;  // the size's z
    mm::store(part_matrix(), m);
    const f32 unit = std::bit_cast<f32>(RADIANS_PER_UNIT);
    freg(4) = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES) & 0xFFFF) * unit;
    freg(5) = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES + 4) & 0xFFFF) * unit;
    freg(6) = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES + 8) & 0xFFFF) * unit;
    // A kind whose step leaves the translation alone places the part at the position itself.
    freg(7) = freg(8) = freg(9) = 0.0f;
  }
  if (kind() >= KINDS) goto matrix_finish;
  KIT_JUMP(psp_load_u32(PREVIEW_DRAW_PART_CASES + 4 * kind()));

  KIT_LABEL(0x09ab5da8);  // preview_part_rotate_body
  add_turn(placement() + MODEL_LAYOUT_RECORD_ROTATION);
  turn_part_matrix();
  freg(7) = psp_load_float(object() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET) + placement_float(MODEL_LAYOUT_RECORD_OFFSET);
  freg(8) = psp_load_float(object() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4) + placement_float(MODEL_LAYOUT_RECORD_OFFSET + 4);
  freg(9) = psp_load_float(object() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 8) + placement_float(MODEL_LAYOUT_RECORD_OFFSET + 8);
  goto matrix_finish;

  KIT_LABEL(0x09ab5ed4);  // preview_part_rotate_weapon
  if (psp_load_u16(object() + EQUIP_PREVIEW_MODEL_MODEL_ID) == MODEL_FIXED_TURN) {
    freg(4) = psp_load_float(FIXED_TURNS + 16 * skeleton_index());
    freg(5) = psp_load_float(FIXED_TURNS + 16 * skeleton_index() + 4);
    freg(6) = psp_load_float(FIXED_TURNS + 16 * skeleton_index() + 8);
  } else if (psp_load_u16(object() + EQUIP_PREVIEW_MODEL_MODEL_ID) == MODEL_EXTRA_TURN) {
    freg(4) = freg(4) + std::bit_cast<f32>(EXTRA_TURN_X);
    freg(5) = freg(5) + std::bit_cast<f32>(EXTRA_TURN_Y);
    freg(6) = freg(6) + std::bit_cast<f32>(EXTRA_TURN_Z);
  } else {
    add_turn(WEAPON_TURNS + 32 * sub_type() + 16 * skeleton_index());
  }
  turn_part_matrix();
  {
    const u32 offset = SECOND_OFFSETS + 32 * sub_type() + 16 * skeleton_index();
    const f32 factor = placement_float(MODEL_LAYOUT_RECORD_SCALE);
    f32 t[3];
    for (u32 k = 0; k < 3; ++k) {
      t[k] = psp_load_float(offset + 4 * k) * freg(20) +
             psp_load_float(object() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * k) +
             placement_float(MODEL_LAYOUT_RECORD_OFFSET + 4 * k);
      t[k] = t[k] * factor;
    }
    freg(7) = t[0];
    freg(8) = t[1];
    freg(9) = t[2];
  }

matrix_finish:
  KIT_LABEL(0x09ab60d4);  // preview_part_matrix_finish: the translation in f7..f9
  freg(7) = freg(7) + psp_load_float(object() + PLAYER_CHARACTER_POSITION_QUAD);
  freg(8) = freg(8) + psp_load_float(object() + PLAYER_CHARACTER_Y);
  freg(9) = freg(9) + psp_load_float(object() + PLAYER_CHARACTER_Z);
  {
    mm::mat4 m = mm::load(part_matrix());
    m.m[12] = freg(7);
    m.m[13] = freg(8);
    m.m[14] = freg(9);
    // The camera's inverse rotation turns the part, not its translation.
    m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    mm::store(part_matrix(), m);
    for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_S0) + MODEL_JOINT_SLOT0 + k, psp_load_u32(part_matrix() + k));
  }
  reg(R_S0) = psp_load_u32(reg(R_S7) + MODEL_ANIMATOR_ROOTS + 4 + 4 * skeleton_index());
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (reg(R_S0) != 0) goto matrix_begin;

pose_and_materials:
  KIT_LABEL(0x09ab617c);  // preview_pose_and_materials
  if (kind() == 5 || kind() == 6) {
    reg(R_A0) = object();
    reg(R_A1) = psp_load_u8(object() + PLAYER_CHARACTER_STATE_BYTE);
    reg(R_A2) = EFFECT_FRAMES;
    KIT_CALL_NOADDR(6, eboot::object_record_step_b);
  }
  reg(R_A0) = reg(R_S7);
  reg(R_A1) = 0;
  freg(12) = freg(13) = freg(14) = 1.0f;
  KIT_CALL_NOADDR(7, eboot::animator_bindings_transform);
  reg(R_A0) = reg(R_S7);
  KIT_CALL_NOADDR(8, eboot::animator_bindings_world_update);
  reg(R_S3) = kit::add(object(), kind() < WEAPON_KINDS_FROM ? PLAYER_CHARACTER_BODY_MODEL : PLAYER_CHARACTER_WEAPON_MODEL);
  if (part_count() == 0) {
    reg(R_V1) = psp_load_u8(object() + EQUIP_PREVIEW_MODEL_PLACEMENT);
    goto parts_drawn;
  }
  reg(R_S2) = 0;

materials_begin:
  KIT_LABEL(0x09ab61ec);  // preview_part_materials_begin: part s2
  reg(R_A0) = model_data();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(9, eboot::model_record_byte16);
  reg(R_S5) = reg(R_V0) & 0xFF;
  reg(R_A0) = model_data();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(10, eboot::model_part_slot_ptr);
  reg(R_S6) = reg(R_V0);
  reg(R_S1) = 0;
  if (reg(R_S5) == 0) goto part_step;

material_dispatch:
  KIT_LABEL(0x09ab621c);  // preview_material_dispatch: list position s1
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S3) + MODEL_INSTANCE_MATERIALS),
                       MODEL_MATERIAL_SIZE * psp_load_u8(kit::add(reg(R_S6), reg(R_S1))));
  if (kind() >= KINDS) goto no_rule;
  KIT_JUMP(psp_load_u32(MATERIAL_RULES + 4 * kind()));

  KIT_LABEL(0x09ab6254);  // preview_material_flag_rule: a flagged material hides
  if (psp_load_u8(material() + MODEL_MATERIAL_TEXTURE) == 1) set_alpha(0);
  goto material_next;

  KIT_LABEL(0x09ab626c);  // preview_material_weapon_rule
  if (sub_type() == SUB_TYPE_THREE_SHOWN) {
    set_alpha(reg(R_S1) < 3 ? 255 : 0);
  } else if ((sub_type() == SUB_TYPE_FIVE || sub_type() == SUB_TYPE_ONE) && reg(R_S2) == 0 && reg(R_S1) == 1) {
    reg(R_A0) = object();
    KIT_CALL_NOADDR(11, eboot::character_equip_flag20_test);
    if (reg(R_V0) == 0) set_alpha(0);
  } else if (sub_type() == SUB_TYPE_FIVE && reg(R_S2) == 0 && reg(R_S1) == 2) {
    reg(R_A0) = object();
    KIT_CALL_NOADDR(12, eboot::character_equip_kind5_flag10_test);
    if (reg(R_V0) == 0) set_alpha(0);
  } else if (sub_type() == SUB_TYPE_ONE && reg(R_S2) == 0 && reg(R_S1) == 2) {
    reg(R_A0) = object();
    KIT_CALL_NOADDR(13, eboot::character_equip_kind1_flag80_test);
    if (reg(R_V0) == 0) set_alpha(0);
  }
  reg(R_A0) = object();
  reg(R_A1) = psp_load_u8(object() + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = EFFECT_FRAMES;
  KIT_CALL(0x09ab636c, eboot::object_material_effect_update);  // resumes at preview_material_no_rule

no_rule:
  // preview_material_no_rule (0x09ab6374, placed by the call above)
material_next:
  KIT_LABEL(0x09ab6378);  // preview_material_next: the override colour, the next material
  if (reg(R_S1) == 1 && kind() < WEAPON_KINDS_FROM &&
      psp_load_u8(object() + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH) == 1) {
    psp_store_u32(material(), psp_load_u32(object() + EQUIP_PREVIEW_MODEL_OVERRIDE_COLOUR));
    psp_store_u32(material() + MODEL_MATERIAL_AMBIENT, psp_load_u32(object() + EQUIP_PREVIEW_MODEL_OVERRIDE_COLOUR));
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), reg(R_S5)) != 0) goto material_dispatch;

part_step:
  KIT_LABEL(0x09ab63bc);  // display_model_part_tail: draw part s2, then the next part
  if (kind() == 5 && sub_type() == 7 && kit::as_signed(reg(R_S2)) > 0 &&
      psp_load_u8(psp_load_u32(object() + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) == 1) {
    // The later parts of this combination are left to the second placement.
    reg(R_V1) = psp_load_u8(object() + EQUIP_PREVIEW_MODEL_PLACEMENT);
    goto draw_extras;
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S7);
  reg(R_A2) = draw_block();
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(14, eboot::model_draw_posed);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xE0FFFFFF);
  if (psp_load_u8(object() + PLAYER_CHARACTER_DRAW_ALPHA) == OPAQUE) {
    ge_emit(0x21000000);
    ge_emit(reg(R_FP));
  }
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < part_count()) {
    reg(R_A0) = model_data();
    goto materials_begin;
  }

parts_drawn:
  KIT_LABEL(0x09ab64d4);  // model_parts_drawn
  reg(R_V1) = psp_load_u8(object() + EQUIP_PREVIEW_MODEL_PLACEMENT);

draw_extras:
  KIT_LABEL(0x09ab64d8);  // model_draw_extras: v1 the layout index
  if (reg(R_V1) == MODEL_LAYOUT_RECORD_TURNING) {
    // Layout 17 draws one part of the shared model, placed at the object's matrix turned about y.
    {
      const u32 copy = kit::add(reg(R_SP), WORLD_COPY);
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(copy + k, psp_load_u32(object() + PLAYER_CHARACTER_ORIENTATION_ROWS + k));
      const f32 a = psp_load_float(SHARED_PART_A), b = psp_load_float(SHARED_PART_B);
      const f32 angle = 360.0f * static_cast<f32>(kit::as_signed(psp_load_u32(object() + PLAYER_CHARACTER_YAW))) /
                            65536.0f / 360.0f * 6.2831855f +
                        psp_load_float(DISPLAY_MODEL_DRAW_LAYOUTS + MODEL_LAYOUT_RECORD_SIZE * MODEL_LAYOUT_RECORD_TURNING +
                                       MODEL_LAYOUT_RECORD_ROTATION + 4);
      const f32 c = mm::cos(angle), s = mm::sin(angle);
      const u32 t = copy + 48;
      psp_store_float(t, psp_load_float(t) + (0.0f * c + b * s));
      psp_store_float(t + 4, psp_load_float(t + 4) + a);
      psp_store_float(t + 8, psp_load_float(t + 8) + (b * c - 0.0f * s));
    }
    reg(R_A0) = kit::add(reg(R_SP), WORLD_COPY);
    reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS + MODEL_INSTANCE_SCALE);
    KIT_CALL_NOADDR(15, eboot::world_matrix_scale_load);
    reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = 0;
    reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
    reg(R_A3) = kit::add(psp_load_u8(object() + PLAYER_CHARACTER_MOTION_SELECT), 17) & 0xFF;
    KIT_CALL_NOADDR(16, eboot::model_draw);
  }
  reg(R_S0) = psp_load_u32(reg(R_S7) + MODEL_ANIMATOR_ROOTS);
  if (!drawn_twice()) goto draw_finish;
  // Kind 5 / sub-kind 7: the first three materials of part 0 hidden ahead of the second placement.
  reg(R_A0) = model_data();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(17, eboot::model_part_material_count);
  reg(R_S1) = reg(R_V0);  // the count, across the list's call
  reg(R_A0) = model_data();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(18, eboot::model_part_material_list);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = 0;

  for (;;) {
    KIT_LABEL(0x09ab6690);  // model_lead_materials_loop: t1 the position, s1 the count, t2 the list
    if (!kit::slt(reg(R_T1), reg(R_S1))) break;
    reg(R_S0) = kit::add(psp_load_u32(reg(R_S3) + MODEL_INSTANCE_MATERIALS),
                         MODEL_MATERIAL_SIZE * psp_load_u8(kit::add(reg(R_T2), reg(R_T1))));
    set_alpha(kit::slt(reg(R_T1), 3) ? 0 : OPAQUE);
    reg(R_T1) = kit::add(reg(R_T1), 1);
  }

  KIT_LABEL(0x09ab66c4);  // model_second_placement: s0 the first skeleton
  {
    const f32 s = placement_float(MODEL_LAYOUT_RECORD_SCALE);
    const u32 scale = object() + PLAYER_CHARACTER_SIZE_X;
    mm::mat4 m = mm::scale(s * psp_load_float(scale), s * psp_load_float(scale + 4), s * psp_load_float(scale + 8));
    const f32 unit = std::bit_cast<f32>(RADIANS_PER_UNIT);
    f32 ax = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES) & 0xFFFF) * unit;
    f32 ay = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES + 4) & 0xFFFF) * unit;
    f32 az = static_cast<f32>(psp_load_u32(object() + PLAYER_CHARACTER_ANGLES + 8) & 0xFFFF) * unit;
    const u32 id = psp_load_u16(object() + EQUIP_PREVIEW_MODEL_MODEL_ID);
    const u32 angle_row = SECOND_ANGLES + 32 * sub_type();
    const u32 offset_row = SECOND_OFFSETS + 32 * sub_type() + 16;
    f32 ox, oy, oz;
    if (id == MODEL_EXTRA_TURN) {
      ax = ax + std::bit_cast<f32>(0x3FB2B8C3u);
      ay = ay + std::bit_cast<f32>(0xBEB2B8C3u);
      az = az + std::bit_cast<f32>(0x3F97E9D9u);
      ox = -50.0f, oy = -50.0f, oz = 0.0f;
    } else if (id == 378 || id == 379) {
      ax = ax + std::bit_cast<f32>(0x3FC90FDBu);
      ay = ay + 0.0f;
      az = az + std::bit_cast<f32>(id == 378 ? 0x3F9C61ABu : 0x3FA5514Eu);
      ox = id == 378 ? -75.0f : -80.0f, oy = id == 378 ? -55.0f : -70.0f, oz = 10.0f;
    } else {
      ax = ax + psp_load_float(angle_row);
      ay = ay + psp_load_float(angle_row + 4);
      az = az + psp_load_float(angle_row + 8);
      if (id == 353 || id == 388 || id == 515) {
        ay = ay + std::bit_cast<f32>(0x40490FDBu);  // a half turn
        ox = -84.0f, oy = -60.0f, oz = 2.0f;
      } else {
        ox = psp_load_float(offset_row), oy = psp_load_float(offset_row + 4), oz = psp_load_float(offset_row + 8);
      }
    }
    m = mm::rotate3(m, mm::rot_x(ax));
    m = mm::rotate3(m, mm::rot_y(ay));
    m = mm::rotate3(m, mm::rot_z(az));
    const u32 pan = object() + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET;
    const u32 position = object() + PLAYER_CHARACTER_POSITION_QUAD;
    const f32 offsets[3] = {ox, oy, oz};
    for (u32 i = 0; i < 3; ++i) {
      m.at(3, i) = (offsets[i] * freg(20) + psp_load_float(pan + 4 * i) + placement_float(MODEL_LAYOUT_RECORD_OFFSET + 4 * i)) *
                       placement_float(MODEL_LAYOUT_RECORD_SCALE) +
                   psp_load_float(position + 4 * i);
    }
    m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    mm::store(part_matrix(), m);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = kit::add(reg(R_SP), IDENTITY);
  KIT_CALL_NOADDR(19, eboot::ge_load_world_matrix);
  for (u32 k = 0; k < 64; k += 4) {
    psp_store_u32(reg(R_S0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + k, psp_load_u32(part_matrix() + k));
  }
  reg(R_A0) = object();
  reg(R_A1) = psp_load_u8(object() + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = EFFECT_FRAMES;
  KIT_CALL_NOADDR(20, eboot::object_record_step_b);
  reg(R_A0) = reg(R_S7);
  reg(R_A1) = 0;
  freg(12) = freg(13) = freg(14) = 1.0f;
  KIT_CALL_NOADDR(21, eboot::animator_bindings_transform);
  reg(R_A0) = reg(R_S7);
  KIT_CALL_NOADDR(22, eboot::animator_bindings_world_update);
  reg(R_S0) = 0;
  if (part_count() == 0) goto draw_finish;

  for (;;) {
    KIT_LABEL(0x09ab6eac);  // model_second_placement_parts: part s0, the later ones by the record's byte
    if (reg(R_S0) >= 1 && psp_load_u8(psp_load_u32(object() + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) != 1) {
      break;
    }
    reg(R_A0) = object();
    reg(R_A1) = psp_load_u8(object() + PLAYER_CHARACTER_STATE_BYTE);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = EFFECT_FRAMES;
    KIT_CALL_NOADDR(23, eboot::object_material_effect_update);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = draw_block();
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(24, eboot::model_draw_posed);
    ge_emit(0x4A000000);
    ge_emit(0x4B000000);
    if (psp_load_u8(object() + PLAYER_CHARACTER_DRAW_ALPHA) == OPAQUE) {
      ge_emit(0x21000000);
      ge_emit(reg(R_FP));
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (!kit::slt(reg(R_S0), part_count())) break;
  }

draw_finish:
  KIT_LABEL(0x09ab6f9c);  // model_draw_finish: the camera and the GE state put back, the frame released
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), SAVED_EYE);
  reg(R_A2) = kit::add(reg(R_SP), SAVED_TARGET);
  reg(R_A3) = kit::add(reg(R_SP), SAVED_UP);
  KIT_CALL_NOADDR(25, eboot::camera_set_look);
  ge_emit(0x22000000);
  ge_emit(0xDBFF8007);
  ge_emit(0xD4000000);
  ge_emit(0xD50441E0);
  ge_emit(0x23000000);
  ge_emit(0xE0FFFFFF);
  ge_emit(0xE7000001);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
