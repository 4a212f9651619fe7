// The display models' presentation poses: per kind, the joints of the active skeleton moved to
// table positions, turned to fixed angles or scaled, or for one kind the attachments applied; then
// the skeletons recomputed. One guest routine with a 240-byte frame (s2 = the model, s1 = the
// active animator, s0 = its first skeleton) whose kind cases are reached through the kind table.
// Guest thread of the lobby task only (the menu screens that show a display model).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace mm = eboot::model_math;
f32 from_bits(u32 x) { return std::bit_cast<f32>(x); }

constexpr u32 FRAME = 240;
constexpr u32 ROOT_MATRIX = 16;
constexpr u32 KINDS = 7;
constexpr u32 FIRST_WEAPON_KIND = 5;

constexpr u32 TRANSLATIONS_C = 0x09b08420;  // joints 1..6

u32 joint(u32 j) { return kit::add(reg(R_S0), kit::mul(j, MODEL_JOINT_SIZE)); }
// A joint's local matrix: the three axes, then the translation (MODEL_JOINT_LOCAL_TRANSLATION).
u32 joint_local(u32 j) { return joint(j) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL; }

// The joint's axis rows from turns about X, then Y, then Z; the w words and the translation stay.
void set_turn(u32 j, f32 x, f32 y, f32 z) {
  const f32 cx = mm::cos(x), sx = mm::sin(x);
  const f32 cy = mm::cos(y), sy = mm::sin(y);
  const f32 cz = mm::cos(z), sz = mm::sin(z);
  const u32 m = joint_local(j);
  psp_store_float(m + 0, cz * cy);
  psp_store_float(m + 4, sz * cy);
  psp_store_float(m + 8, -sy);
  psp_store_float(m + 16, sx * sy * cz - sz * cx);
  psp_store_float(m + 20, cx * cz + sx * sy * sz);
  psp_store_float(m + 24, sx * cy);
  psp_store_float(m + 32, sx * sz + cx * sy * cz);
  psp_store_float(m + 36, cx * sy * sz - sx * cz);
  psp_store_float(m + 40, cx * cy);
}

void set_translations(u32 table, u32 joints) {
  for (u32 j = 1; j <= joints; ++j) {
    const u32 row = table + 16 * (j - 1);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(joint(j) + MODEL_JOINT_LOCAL_TRANSLATION + i, psp_load_u32(row + i));
  }
}

}  // namespace

#define SKELETON_RECOMPUTE_CALL(N)                                                  \
  reg(R_A0) = reg(R_S0);                                                            \
  reg(R_A1) = reg(R_SP) + ROOT_MATRIX;                                              \
  reg(R_A2) = reg(R_SP) + ROOT_MATRIX;                                              \
  freg(12) = freg(13) = freg(14) = 1.0f;                                            \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(kit::add(psp_load_u32(reg(R_S0)), MODEL_JOINT_VT_WORLD_UPDATE)))

// 0x09ab7428 model_build_matrix: a0 = the DisplayModel.
constexpr kit::frame_layout MODEL_BUILD_MATRIX_FRAME{FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(model_build_matrix, inner(0x09ab74a0), inner(0x09ab74d0), inner(0x09ab757c), inner(0x09ab787c),
            inner(0x09ab78e0), inner(0x09ab7c9c), inner(0x09ab7d00), inner(0x09ab7ddc), inner(0x09ab804c),
            inner(0x09ab8050));
KIT_BODY(model_build_matrix) {
  KIT_BEGIN(model_build_matrix);
  KIT_FRAME_OPEN(MODEL_BUILD_MATRIX_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S2) + EQUIP_PREVIEW_MODEL_KIND);
  reg(R_S1) = kit::add(reg(R_S2), reg(R_V1) < FIRST_WEAPON_KIND ? PLAYER_CHARACTER_ANIMATOR
                                                                  : PLAYER_CHARACTER_WEAPON_ANIMATOR);
  reg(R_S0) = psp_load_u32(reg(R_S1) + 272);
  reg(R_A1) = reg(R_SP) + ROOT_MATRIX;
  mm::store(reg(R_A1), mm::identity());
  if (reg(R_V1) >= KINDS) {
    reg(R_V0) = std::bit_cast<u32>(1.0f);
    goto pose_finish;
  }
  KIT_JUMP(psp_load_u32(DISPLAY_MODEL_POSE_POSE_CASES + 4 * reg(R_V1)));

  // model_pose_lift: joints 0..2 raised by 15.
  KIT_LABEL(0x09ab74a0);  // model_pose_lift
  for (u32 j = 0; j < 3; ++j) {
    const u32 y = joint(j) + MODEL_JOINT_LOCAL_TRANSLATION + 4;
    psp_store_float(y, psp_load_float(y) + 15.0f);
  }
  goto pose_done;

  // model_pose_attach: joint 1 placed, the skeleton recomputed around the attachments.
  KIT_LABEL(0x09ab74d0);  // model_pose_attach
  psp_store_u32(joint(1) + MODEL_JOINT_LOCAL_TRANSLATION, 0);
  psp_store_u32(joint(1) + MODEL_JOINT_LOCAL_TRANSLATION + 4, 0xC22ACCC9);  // -42.699986
  psp_store_u32(joint(1) + MODEL_JOINT_LOCAL_TRANSLATION + 8, 0x405FFFFC);  // 3.499999
  SKELETON_RECOMPUTE_CALL(201);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = joint(3) + MODEL_JOINT_WORLD;
  reg(R_A3) = joint(1) + MODEL_JOINT_WORLD;
  KIT_CALL_NOADDR(202, eboot::object_attachments_apply);
  SKELETON_RECOMPUTE_CALL(203);
  goto pose_done;

  // model_pose_turn_a: joints 4..7 turned about Z by -20, -70, +20, +70 degrees.
  KIT_LABEL(0x09ab757c);  // model_pose_turn_a
  set_turn(4, 0.0f, 0.0f, from_bits(0xBEB2B8C3));
  set_turn(5, 0.0f, 0.0f, from_bits(0xBF9C61AB));
  set_turn(6, 0.0f, 0.0f, from_bits(0x3EB2B8C3));
  set_turn(7, 0.0f, 0.0f, from_bits(0x3F9C61AB));

  // model_pose_table_a: joints 1..9 placed from the first translation table.
  KIT_LABEL(0x09ab787c);  // model_pose_table_a
  set_translations(TRANSLATIONS_A, 9);
  goto pose_done;

  // model_pose_turn_b: joints 1, 2, 3, 6, 7 turned.
  KIT_LABEL(0x09ab78e0);  // model_pose_turn_b
  {
    const f32 right_angle = from_bits(0x3FC90FDB);
    set_turn(1, 0.0f, 0.0f, 0.0f);
    set_turn(2, 0.0f, 0.0f, from_bits(0xBEB2B8C3));
    set_turn(3, right_angle, 0.0f, from_bits(0xBF9C61AB));
    set_turn(6, 0.0f, 0.0f, from_bits(0x3EB2B8C3));
    set_turn(7, right_angle, 0.0f, from_bits(0x3F9C61AB));
  }

  // model_pose_table_b: joints 1..9 placed from the second translation table.
  KIT_LABEL(0x09ab7c9c);  // model_pose_table_b
  set_translations(TRANSLATIONS_B, 9);
  goto pose_done;

  // model_pose_table_c: joints 1..6 placed from the third translation table.
  KIT_LABEL(0x09ab7d00);  // model_pose_table_c
  set_translations(TRANSLATIONS_C, 6);
  goto pose_done;

  // model_pose_by_subkind: sub-kind 0 scales joint 3, 1 and 10 turn joint 2 by the
  // shown model's variant (byte +5 of its record).
  KIT_LABEL(0x09ab7ddc);  // model_pose_by_subkind
  {
    const u32 sub_kind = psp_load_u8(reg(R_S2) + EQUIP_PREVIEW_MODEL_SUB_TYPE);
    const u32 variant = psp_load_u8(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT);
    if (sub_kind == 0) {
      mm::mat4 m = mm::load(joint_local(3));
      const mm::mat4 scaled = mm::scale(from_bits(0x40266666), 1.0f, from_bits(0x40200000));  // 2.6, 1, 2.5
      for (u32 i = 0; i < 12; ++i) m.m[i] = scaled.m[i];
      m.m[15] = 1.0f;
      mm::store(joint_local(3), m);
    } else if (sub_kind == 1) {
      const u32 row = SUBKIND1_ANGLES + 32 * variant;
      set_turn(2, psp_load_float(row), psp_load_float(row + 4), psp_load_float(row + 8));
    } else if (sub_kind == 10) {
      const f32 theta = psp_load_float(SUBKIND10_DEGREES + 80 * variant) / 360.0f * 6.2831855f;
      set_turn(2, theta, 0.0f, 0.0f);
    }
  }

  // model_pose_done: the skeleton scale 1.0 for the common end.
pose_done:
  KIT_LABEL(0x09ab804c);  // model_pose_done
  reg(R_V0) = std::bit_cast<u32>(1.0f);

  // model_pose_finish: v0 = the float bits of the skeleton scale; the skeletons
  // recomputed with an identity root, then the routine's return.
pose_finish:
  KIT_LABEL(0x09ab8050);  // model_pose_finish
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  freg(12) = freg(13) = freg(14) = from_bits(reg(R_V0));
  KIT_CALL_NOADDR(1001, eboot::model_layer_frame_set);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1002, eboot::model_halfword288_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
