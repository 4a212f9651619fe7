// Models into the open GE list: rigid drawing of a part (render state, texture scale, material,
// texture and sub-list call per draw record), of every part under a scaled world matrix, one
// part at an alpha or in a colour; skinned drawing with the joints' skin matrices as bones; the
// transform composition and the scaled world matrix. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_draw_record.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_part_record.h"
#include "game_records/eboot/part_state.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/texture_record.h"
#include "game_records/eboot/texture_set.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

u32 part_record(u32 block, u32 n) { return block + psp_load_u32(block + MODEL_DATA_BLOCK_PART_TABLE) + MODEL_PART_RECORD_SIZE * n; }

constexpr u32 TEXTURE_OFF = 0x1E000000, TEXTURE_ON = 0x1E000001, TEXMODE_SWIZZLED = 0xC2000001,
              TEXFLUSH = 0xCB000000, COLOR_TEST_OFF = 0x27000000, ALPHA_TEST_ANY = 0xDBFF0006,
              ALPHA_TEST_USUAL = 0xDBFF8007, SAME_MATERIAL = 0xFF000000;

// The part's render state, texture scale and the first draw record, slots and record count
// into s3 (records), s4 (count) and s5 (slots); a0 instance, part n.
void part_begin(u32 instance, u32 n) {
  const u32 block = psp_load_u32(instance + MODEL_INSTANCE_BLOCK);
  const u32 part = part_record(block, n);
  reg(R_S3) = block + psp_load_u32(block + MODEL_DATA_BLOCK_DRAW_TABLE) + MODEL_DRAW_RECORD_SIZE * psp_load_u16(part + MODEL_PART_RECORD_FIRST_DRAW);
  reg(R_S4) = psp_load_u16(part + MODEL_PART_RECORD_DRAW_COUNT);
  reg(R_S5) = block + psp_load_u32(block + MODEL_DATA_BLOCK_SLOT_TABLE) + psp_load_u16(part + MODEL_PART_RECORD_FIRST_SLOT);
}
void texture_scale(u32 instance, u32 n) {
  const u32 part = part_record(psp_load_u32(instance + MODEL_INSTANCE_BLOCK), n);
  ge_emit(0x48000000 | (psp_load_u32(part + MODEL_PART_RECORD_TEX_SCALE_U) >> 8));
  ge_emit(0x49000000 | (psp_load_u32(part + MODEL_PART_RECORD_TEX_SCALE_V) >> 8));
}
void material_words(u32 material) {
  const auto rgb = [](u32 m) { return psp_load_u8(m + 2) << 16 | psp_load_u8(m + 1) << 8 | psp_load_u8(m); };
  ge_emit(0x53000003);
  ge_emit(0x56000000 | rgb(material + MODEL_MATERIAL_DIFFUSE));
  ge_emit(0x58000000 | psp_load_u8(material + MODEL_MATERIAL_ALPHA));
  ge_emit(0x55000000 | rgb(material + MODEL_MATERIAL_AMBIENT));
}
void sublist_call(u32 instance, u32 record) {
  const u32 address = psp_load_u32(instance + MODEL_INSTANCE_SUBLISTS) + psp_load_u32(record + MODEL_DRAW_RECORD_SUBLIST);
  ge_emit(0x10000000 | ((address >> 8) & 0x00FF0000));
  ge_emit(0x13000000);
  ge_emit(0x0A000000 | (address & 0x00FFFFFF));
}
// One rotation step of the transform cases on the output t0 by the angle a1[axis].
void turn(mm::mat4 (*rot)(f32), u32 axis) {
  mm::store(reg(R_T0), mm::rotate3(mm::load(reg(R_T0)), rot(psp_load_float(reg(R_A1) + 4 * axis))));
}
u32 record_material(u32 /*instance*/, u32 slots, u32 record) {
  return psp_load_u8(slots + kit::sext8(psp_load_u8(record + MODEL_DRAW_RECORD_SLOT)));
}

}  // namespace

// 0x0886171c model_draw: a0 instance, a2 texture set, a3 part (low 16 bits). The instance in
// s0, the texture set in s1, the part in s2, the next draw record in s3, the records left in
// s4, the slots in s5 and the last texture in s6 (-1 none yet).
constexpr kit::frame_layout MODEL_DRAW_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(model_draw, inner(0x08861950));
KIT_BODY(model_draw) {
  KIT_BEGIN(model_draw);
  KIT_FRAME_OPEN(MODEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFFFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_INSTANCE_STATES) + PART_STATE_SIZE * reg(R_S2);
  KIT_CALL_NOADDR(1, material_ge_state_write);
  texture_scale(reg(R_S0), reg(R_S2));
  part_begin(reg(R_S0), reg(R_S2));
  reg(R_S6) = 0xFFFFFFFF;
  for (; reg(R_S4) != 0; reg(R_S4) -= 1, reg(R_S3) += MODEL_DRAW_RECORD_SIZE) {
    KIT_LABEL(0x08861950);  // the draw-record loop
    {
      const u32 m = record_material(reg(R_S0), reg(R_S5), reg(R_S3));
      const u32 material = psp_load_u32(reg(R_S0) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * m;
      if (psp_load_u8(material + MODEL_MATERIAL_ALPHA) == 0) continue;
      material_words(material);
      const u32 t = psp_load_u8(material + MODEL_MATERIAL_TEXTURE);
      if (t == 0xFF) {
        ge_emit(TEXTURE_OFF);
        reg(R_S6) = 0xFF;
      } else if (t != reg(R_S6)) {
        ge_emit(TEXTURE_ON);
        ge_emit(TEXMODE_SWIZZLED);
        const u32 words = psp_load_u32(reg(R_S1) + TEXTURE_SET_TABLE) + TEXTURE_RECORD_SIZE * t;
        for (u32 k = 0; k < 8; ++k) ge_emit(psp_load_u32(words + 4 * k));
        ge_emit(TEXFLUSH);
        reg(R_S6) = t;
      }
      sublist_call(reg(R_S0), reg(R_S3));
    }
  }
  ge_emit(COLOR_TEST_OFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_RA{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};

// 0x08861694 model_parts_draw: a0 instance, a1 animator (passed on), a2 texture set, a3 world
// matrix; the scaled world matrix, then every part (the low 8 bits of the counter). The
// instance in s0, the animator in s1, the texture set in s2, the counter in s3.
KIT_ENTRIES(model_parts_draw, inner(0x088616d8), inner(0x08861700));
KIT_BODY(model_parts_draw) {
  KIT_BEGIN(model_parts_draw);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_A3);
  reg(R_A1) = reg(R_S0) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, world_matrix_scaled_load);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x088616d8);  // the part loop
    if (kit::slt(reg(R_S3), psp_load_u16(psp_load_u32(reg(R_S0) + MODEL_INSTANCE_BLOCK) + MODEL_DATA_BLOCK_PARTS)) == 0) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3) & 0xFF;
    KIT_CALL_NOADDR(2, model_draw);
    reg(R_S3) += 1;
  }
  KIT_LABEL(0x08861700);  // exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886167c scene_object_draw_rigid: a0 SceneObject; its model drawn without skinning.
KIT_BODY(scene_object_draw_rigid) {
  KIT_ENTER(scene_object_draw_rigid);
  reg(R_A3) = reg(R_A0) + SCENE_OBJECT_WORLD;
  reg(R_A2) = reg(R_A0) + SCENE_OBJECT_TEXTURES;
  reg(R_A1) = reg(R_A0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A0) = reg(R_A0) + SCENE_OBJECT_INSTANCE;
  KIT_TAIL(model_parts_draw);
}

constexpr kit::frame_layout MODEL_PART_DRAW_WITH_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
// One part drawn under the alpha test with the part's blend mode and its materials changed
// first: a0 instance, a1 texture set, a2 world matrix, a3 part, t0 blend mode, t1 the value.
// The instance in s0, the texture set in s1, the part in s2, t1 in s3, the matrix in s4.
#define MODEL_PART_DRAW_WITH(N, SET_MATERIALS)           \
  KIT_FRAME_OPEN(MODEL_PART_DRAW_WITH_FRAME);            \
  reg(R_S0) = reg(R_A0);                                 \
  reg(R_S1) = reg(R_A1);                                 \
  reg(R_S4) = reg(R_A2);                                 \
  reg(R_S2) = reg(R_A3) & 0xFFFF;                        \
  reg(R_S3) = reg(R_T1);                                 \
  reg(R_A1) = reg(R_S2);                                 \
  reg(R_A2) = reg(R_T0) & 0xFFFF;                        \
  KIT_CALL_NOADDR(N##1, model_set_word4);                \
  ge_emit(ALPHA_TEST_ANY);                               \
  reg(R_A0) = reg(R_S4);                                 \
  reg(R_A1) = reg(R_S0) + MODEL_INSTANCE_SCALE;                \
  KIT_CALL_NOADDR(N##2, world_matrix_scaled_load);       \
  SET_MATERIALS;                                         \
  reg(R_A0) = reg(R_S0);                                 \
  reg(R_A1) = 0;                                         \
  reg(R_A2) = reg(R_S1);                                 \
  reg(R_A3) = reg(R_S2);                                 \
  KIT_CALL_NOADDR(N##3, model_draw);                     \
  ge_emit(ALPHA_TEST_USUAL);                             \
  KIT_FRAME_RETURN()

// 0x08861c7c model_part_draw_alpha: the part at alpha t1 with a white ambient colour.
KIT_BODY(model_part_draw_alpha) {
  KIT_BEGIN(model_part_draw_alpha);
  MODEL_PART_DRAW_WITH(1, KIT_CALL_NOADDR_WITH(4, model_part_alpha_set, reg(R_S0), reg(R_S2), reg(R_S3), 0, 0);
                       KIT_CALL_NOADDR_WITH(5, model_part_color2_set, reg(R_S0), reg(R_S2), 255, 255, 255));
  KIT_END();
}

// 0x08861d7c model_part_draw_tinted: the part in the colour t1 (red bits 0-7 ... alpha 24-31).
KIT_BODY(model_part_draw_tinted) {
  KIT_BEGIN(model_part_draw_tinted);
  MODEL_PART_DRAW_WITH(1, KIT_CALL_NOADDR_WITH(4, model_part_color_set, reg(R_S0), reg(R_S2), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF);
                       KIT_CALL_NOADDR_WITH(5, model_part_color2_set, reg(R_S0), reg(R_S2), reg(R_S3) & 0xFF, (reg(R_S3) >> 8) & 0xFF, (reg(R_S3) >> 16) & 0xFF);
                       KIT_CALL_NOADDR_WITH(6, model_part_alpha_set, reg(R_S0), reg(R_S2), reg(R_S3) >> 24, 0, 0));
  KIT_END();
}

#undef MODEL_PART_DRAW_WITH

// 0x08861e9c transform_matrix_compose: a0 scale, a1 angles, a2 translation, a3 rotation order,
// t0 output; S x R x T. The cases work on the output (t0) with the angles in a1; the
// translation is kept at sp+0 of the 80-byte frame.
constexpr kit::frame_layout TRANSFORM_MATRIX_COMPOSE_FRAME{80, {}};
KIT_ENTRIES(transform_matrix_compose, inner(0x08861f0c), inner(0x08862000), inner(0x088620f4),
            inner(0x08862198), inner(0x0886223c), inner(0x08862290), inner(0x088622e4), inner(0x08862334));
KIT_BODY(transform_matrix_compose) {
  KIT_BEGIN(transform_matrix_compose);
  KIT_FRAME_OPEN(TRANSFORM_MATRIX_COMPOSE_FRAME);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_A2) + k));
  mm::store(reg(R_T0), mm::scale(psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8)));
  if ((reg(R_A3) & 0xFFFF) < 8) KIT_JUMP(psp_load_u32(TRANSFORM_CASE_TABLE + 4 * (reg(R_A3) & 0xFFFF)));
  goto finish;
  {
    KIT_LABEL(0x08861f0c);  // x, y, z
    turn(mm::rot_x, 0);
    turn(mm::rot_y, 1);
    turn(mm::rot_z, 2);
    goto finish;
    KIT_LABEL(0x08862000);  // z, x, y
    turn(mm::rot_z, 2);
    turn(mm::rot_x, 0);
    turn(mm::rot_y, 1);
    goto finish;
    KIT_LABEL(0x088620f4);  // x, y
    turn(mm::rot_x, 0);
    turn(mm::rot_y, 1);
    goto finish;
    KIT_LABEL(0x08862198);  // z, y
    turn(mm::rot_z, 2);
    turn(mm::rot_y, 1);
    goto finish;
    KIT_LABEL(0x0886223c);  // x
    turn(mm::rot_x, 0);
    goto finish;
    KIT_LABEL(0x08862290);  // y
    turn(mm::rot_y, 1);
    goto finish;
    KIT_LABEL(0x088622e4);  // z
    turn(mm::rot_z, 2);
  }
finish:
  KIT_LABEL(0x08862334);  // the translation, then out
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_T0) + 48 + k, psp_load_u32(reg(R_SP) + k));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08862354 world_matrix_scaled_load: a0 matrix M, a1 scale; diag(scale) x M at sp+16 of the
// 144-byte frame becomes the GE world matrix.
constexpr kit::frame_layout WORLD_MATRIX_SCALED_LOAD_FRAME{144, {{R_RA, 12}}};
KIT_BODY(world_matrix_scaled_load) {
  KIT_BEGIN(world_matrix_scaled_load);
  KIT_FRAME_OPEN(WORLD_MATRIX_SCALED_LOAD_FRAME);
  {
    mm::mat4 w = mm::load(reg(R_A0));
    for (u32 i = 0; i < 3; ++i) {
      const f32 s = psp_load_float(reg(R_A1) + 4 * i);
      for (u32 k = 0; k < 4; ++k) w.at(i, k) = s * w.at(i, k);
    }
    mm::store(reg(R_SP) + 16, w);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, ge_load_world_matrix);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088646b4 scene_object_draw: a0 SceneObject; the skin matrices brought up to date, then the
// skinned drawing of every part (the object in s0).
constexpr kit::frame_layout FRAME_OF_SCENE_OBJECT_DRAW{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(scene_object_draw) {
  KIT_BEGIN(scene_object_draw);
  KIT_FRAME_OPEN(FRAME_OF_SCENE_OBJECT_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(1, animator_bindings_world_update);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_INSTANCE;
  reg(R_A1) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A2) = reg(R_S0) + SCENE_OBJECT_TEXTURES;
  reg(R_A3) = reg(R_S0) + SCENE_OBJECT_WORLD;
  KIT_CALL_NOADDR(2, model_parts_draw_posed);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088646f0 model_parts_draw_posed: a0 instance, a1 animator, a2 texture set, a3 world matrix;
// the world matrix as it is, then every part under its whole number. The instance in s0, the
// animator in s1, the texture set in s2, the part in s3.
KIT_ENTRIES(model_parts_draw_posed, inner(0x08864738));
KIT_BODY(model_parts_draw_posed) {
  KIT_BEGIN(model_parts_draw_posed);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = reg(R_A3);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, ge_load_world_matrix);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x08864738);  // the part loop
    if (kit::slt(reg(R_S3), psp_load_u16(psp_load_u32(reg(R_S0) + MODEL_INSTANCE_BLOCK) + MODEL_DATA_BLOCK_PARTS)) == 0) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(2, model_draw_posed);
    reg(R_S3) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886477c model_draw_posed: a0 instance, a1 animator, a2 texture set, a3 part. The instance
// in s0, the joint array in s1, the texture set in s2, the next draw record in s3, the records
// left in s4, the slots in s5, the last material in s6, the last texture in s7; in the inner
// loops t1 counts the texture words, t2 the bones and t3 the bone matrix words.
constexpr kit::frame_layout MODEL_DRAW_POSED_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 44}}};
KIT_ENTRIES(model_draw_posed, inner(0x08864aa0), inner(0x08864d78), inner(0x08864f4c), inner(0x08864fd0));
KIT_BODY(model_draw_posed) {
  KIT_BEGIN(model_draw_posed);
  KIT_FRAME_OPEN(MODEL_DRAW_POSED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_A1) + MODEL_ANIMATOR_ROOTS);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);  // the part, until the records are found
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_INSTANCE_STATES) + PART_STATE_SIZE * reg(R_S3);
  KIT_CALL_NOADDR(1, material_ge_state_write);
  texture_scale(reg(R_S0), reg(R_S3));
  part_begin(reg(R_S0), reg(R_S3));
  reg(R_S6) = 0xFFFFFFFF;
  reg(R_S7) = 0xFFFFFFFF;
  for (; reg(R_S4) != 0; reg(R_S4) -= 1, reg(R_S3) += MODEL_DRAW_RECORD_SIZE) {
    KIT_LABEL(0x08864aa0);  // the draw-record loop
    reg(R_V1) = record_material(reg(R_S0), reg(R_S5), reg(R_S3));
    if (reg(R_V1) == reg(R_S6)) {
      ge_emit(SAME_MATERIAL);
    } else {
      reg(R_T4) = psp_load_u32(reg(R_S0) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * reg(R_V1);
      if (psp_load_u8(reg(R_T4) + MODEL_MATERIAL_ALPHA) == 0) continue;
      material_words(reg(R_T4));
      reg(R_T5) = psp_load_u8(reg(R_T4) + MODEL_MATERIAL_TEXTURE);
      if (reg(R_T5) == 0xFF) {
        ge_emit(TEXTURE_OFF);
      } else if (reg(R_T5) != reg(R_S7)) {
        ge_emit(TEXTURE_ON);
        ge_emit(TEXMODE_SWIZZLED);
        reg(R_T6) = psp_load_u32(reg(R_S2) + TEXTURE_SET_TABLE) + TEXTURE_RECORD_SIZE * reg(R_T5);
        for (reg(R_T1) = 0; reg(R_T1) < 8; reg(R_T1) += 1) {
          KIT_LABEL(0x08864d78);  // the texture record's words
          ge_emit(psp_load_u32(reg(R_T6) + 4 * reg(R_T1)));
        }
        ge_emit(TEXFLUSH);
      }
      reg(R_S7) = reg(R_T5);
      reg(R_S6) = reg(R_V1);
    }
    reg(R_T7) = kit::sext8(psp_load_u8(reg(R_S3) + MODEL_DRAW_RECORD_BONE_COUNT));
    {
      const u32 block = psp_load_u32(reg(R_S0) + MODEL_INSTANCE_BLOCK);
      reg(R_T8) = block + psp_load_u32(block + MODEL_DATA_BLOCK_BONE_TABLE) + 2 * psp_load_u16(reg(R_S3) + MODEL_DRAW_RECORD_FIRST_BONE);
    }
    for (reg(R_T2) = 0; kit::slt(reg(R_T2), reg(R_T7)) != 0; reg(R_T2) += 1) {
      KIT_LABEL(0x08864f4c);  // the bone loop
      ge_emit(0x2A000000 | (psp_load_u8(reg(R_T8) + 2 * reg(R_T2)) * 12));
      reg(R_T9) = reg(R_S1) + MODEL_JOINT_SIZE * psp_load_u8(reg(R_T8) + 2 * reg(R_T2) + 1) + MODEL_JOINT_SKIN;
      for (reg(R_T3) = 0; reg(R_T3) < 12; reg(R_T3) += 1) {
        KIT_LABEL(0x08864fd0);  // the bone matrix words: x, y, z of rows 0-3
        ge_emit(0x2B000000 | (psp_load_u32(reg(R_T9) + 16 * (reg(R_T3) / 3) + 4 * (reg(R_T3) % 3)) >> 8));
      }
    }
    sublist_call(reg(R_S0), reg(R_S3));
  }
  ge_emit(COLOR_TEST_OFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08865044 joint_attach_matrix_build: a0 object, a1 destination, a2 joint (low 16 bits,
// signed), a3 offset, t0 angles, t1 scale; S Rx Ry Rz Translate(offset) x the joint's world
// matrix. The destination in s0, the offset in s1, the angles in s2, the scale in s3.
KIT_BODY(joint_attach_matrix_build) {
  KIT_BEGIN(joint_attach_matrix_build);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  reg(R_S3) = reg(R_T1);
  reg(R_A1) = kit::sext16(reg(R_A2));
  KIT_CALL_NOADDR(1, actor_joint_plus208);
  {
    const mm::mat4 j = mm::load(reg(R_V0));
    const u32 off = reg(R_S1) & ~15u;
    f32 p[3];
    for (u32 k = 0; k < 3; ++k) {
      p[k] = j.at(3, k) + (psp_load_float(off) * j.at(0, k) + psp_load_float(off + 4) * j.at(1, k) +
                           psp_load_float(off + 8) * j.at(2, k));
    }
    mm::mat4 m = mm::scale(psp_load_float(reg(R_S3)), psp_load_float(reg(R_S3) + 4), psp_load_float(reg(R_S3) + 8));
    m = mm::rotate3(m, mm::rot_x(psp_load_float(reg(R_S2))));
    m = mm::rotate3(m, mm::rot_y(psp_load_float(reg(R_S2) + 4)));
    m = mm::rotate3(m, mm::rot_z(psp_load_float(reg(R_S2) + 8)));
    m = mm::rotate3(m, j);
    for (u32 k = 0; k < 3; ++k) m.at(3, k) = p[k];
    m.at(3, 3) = 1.0f;
    mm::store(reg(R_S0), m);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
