// The character's model-pose routine: the first equipment model placed on a joint of the
// skeleton by kind and sequence state, its root joint turned and scaled, the kind cases that
// shape its joints 2 to 4 while a motion plays, then both equipment models submitted, and the
// two drawing passes over the body model's parts (each material's alpha, then the part with its
// GE state words) with the second placement of a kind-7 character's first equipment model
// between them. One guest routine with a 1024-byte frame that the body-part passes go on using
// (s0 = the equipment model, s1 = the body model instance, s2 = the character, s7 = the
// sequence state, f20 = 1.0). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

f32& fpr(int n) { return guest_regs.f[n]; }
f32 word_f(u32 bits) { return std::bit_cast<f32>(bits); }

constexpr u32 POSE_SLOT_JOINTS = 68;
constexpr u32 KIND_POSE_SIZE = 24;
constexpr u32 KIND_CASES = 11;

// Frame slots of the pose.
constexpr u32 SCALE_MATRIX = 80;
constexpr u32 IDENTITY_MATRIX = 144;
constexpr u32 PLACEMENT = 208;
constexpr u32 PLACEMENT_POSITION = 256;
constexpr u32 SCALE_VECTOR_B = 272;  // x, y, z, w
constexpr u32 SCALE_VECTOR = 288;
constexpr u32 JOINT2_Z_SCALE = 296;
constexpr u32 TURNED_OFFSET = 304;
constexpr u32 ANGLES = 320;
constexpr u32 SAVED_POSITION = 336;
constexpr u32 OFFSET = 352;
constexpr u32 SAVED_POSITION_B = 352;

// Equipment model joints: 4x4 matrices 592 bytes apart from +336, the position row at +48.
constexpr u32 MODEL_JOINT0 = 336;
constexpr u32 MODEL_JOINT1 = 928;
constexpr u32 MODEL_JOINT2 = 1520;
constexpr u32 MODEL_JOINT3 = 2112;
constexpr u32 MODEL_JOINT4 = 2704;
constexpr u32 MATRIX_POSITION = 48;

// Record sizes of the game-data tables indexed by the equipment record's placement number.
constexpr u32 KIND6_RECORD_SIZE = 144;
constexpr u32 KIND10_RECORD_SIZE = 80;
constexpr u32 REST_TURN_SIZE = 32;

constexpr u32 STATE_TWO = 2;
constexpr u32 MOTION_413 = 413;
constexpr u32 FLAG_POSED = 0x8;           // in PLAYER_CHARACTER_ACTION_FLAGS
constexpr f32 DEPTH_073 = std::bit_cast<f32>(0x3F3AE148u);
constexpr f32 SCALE_045 = std::bit_cast<f32>(0x3EE66666u);
constexpr f32 SCALE_08 = std::bit_cast<f32>(0x3F4CCCCDu);
constexpr f32 SCALE_09 = std::bit_cast<f32>(0x3F666666u);

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 pc() { return reg(R_S2); }
u32 kind() { return psp_load_u8(pc() + PLAYER_CHARACTER_KIND); }
u32 motion() { return psp_load_u16(pc() + PLAYER_CHARACTER_MOTION_ID); }
bool gated() { return psp_load_u8(pc() + PLAYER_CHARACTER_LAYER0_GATE) != 0; }
u32 placement_number() {
  return psp_load_u8(psp_load_u32(pc() + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT);
}
// The posed flag outside sequence state 2.
bool flag_test() {
  return (psp_load_u32(pc() + PLAYER_CHARACTER_ACTION_FLAGS) & FLAG_POSED) != 0 && reg(R_S7) != STATE_TWO;
}
u32 joint_matrix(u32 joint) {
  return kit::add(psp_load_u32(frame_at(POSE_SLOT_JOINTS)), kit::add(kit::mul(joint, MODEL_JOINT_SIZE), MODEL_JOINT_MODEL));
}
void copy_words(u32 dst, u32 src, u32 bytes) {
  for (u32 i = 0; i < bytes; i += 4) psp_store_u32(dst + i, psp_load_u32(src + i));
}
void store_vector(u32 dst, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(dst, x);
  psp_store_float(dst + VEC4_Y, y);
  psp_store_float(dst + VEC4_Z, z);
  psp_store_float(dst + VEC4_W, w);
}
// (x, y, z, 0.0) from three floats of a record into a frame quad, assembled on the way in the
// scratch words `scratch` + 12, + 8, + 4, + 0.
void store_triple(u32 dst, u32 src, u32 scratch) {
  const f32 x = psp_load_float(src), y = psp_load_float(src + VEC4_Y), z = psp_load_float(src + VEC4_Z);
  store_vector(scratch, 0.0f, z, y, x);
  store_vector(dst, x, y, z, 0.0f);
}
f32 radians(f32 degrees) { return degrees / 360.0f * 6.2831855f; }

// The offset at sp+352 turned by the rows of the matrix at `rows`: stored at sp+304 (its fourth
// word the offset's) and added to the placement matrix's position row.
void place_offset(u32 rows) {
  const f32 ox = psp_load_float(frame_at(OFFSET)), oy = psp_load_float(frame_at(OFFSET + 4));
  const f32 oz = psp_load_float(frame_at(OFFSET + 8));
  for (u32 c = 0; c < 12; c += 4) {
    const f32 t = ox * psp_load_float(rows + c) + oy * psp_load_float(rows + MATRIX4_ROW_1 + c) + oz * psp_load_float(rows + MATRIX4_ROW_2 + c);
    psp_store_float(frame_at(TURNED_OFFSET + c), t);
    psp_store_float(frame_at(PLACEMENT_POSITION + c), psp_load_float(frame_at(PLACEMENT_POSITION + c)) + t);
  }
  psp_store_u32(frame_at(TURNED_OFFSET + 12), psp_load_u32(frame_at(OFFSET + 12)));
}

// The turn of the kind cases and the second model: about x by ax, then y, then z, products in
// this order; the fourth floats and row 3 keep their values.
void write_turn_rows_b(u32 m, f32 ax, f32 ay, f32 az) {
  const f32 sx = vfpu_sin(ax), cx = vfpu_cos(ax);
  const f32 sy = vfpu_sin(ay), cy = vfpu_cos(ay);
  const f32 sz = vfpu_sin(az), cz = vfpu_cos(az);
  const f32 rows[3][3] = {
      {cy * cz, cy * sz, -sy},
      {sx * sy * cz - cx * sz, cx * cz + sx * sy * sz, sx * cy},
      {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy},
  };
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(m + MATRIX4_ROW_SIZE * r + 4 * c, rows[r][c]);
  }
}
void turn_joint(u32 joint_offset, f32 ax, f32 ay, f32 az) { write_turn_rows_b(reg(R_S0) + joint_offset, ax, ay, az); }

void save_position(u32 joint_offset, u32 slot) {
  copy_words(frame_at(slot), reg(R_S0) + joint_offset + MATRIX_POSITION, 12);
}
void restore_position(u32 joint_offset, u32 slot) {
  copy_words(reg(R_S0) + joint_offset + MATRIX_POSITION, frame_at(slot), 12);
}
// diag(x, y, z, 1) at the position saved in `slot`.
void scale_write(u32 joint_offset, f32 x, f32 y, f32 z, u32 slot) {
  const u32 m = reg(R_S0) + joint_offset;
  store_identity(m);
  psp_store_float(m, x);
  psp_store_float(m + MATRIX4_ROW_1 + 4 * 1, y);
  psp_store_float(m + MATRIX4_ROW_2 + 4 * 2, z);
  restore_position(joint_offset, slot);
}
// The pose's reset of a joint: its position saved at sp+336, then diag(x, y, z, 1) there.
void reset_joint(u32 joint_offset, f32 x, f32 y, f32 z) {
  save_position(joint_offset, SAVED_POSITION);
  scale_write(joint_offset, x, y, z, SAVED_POSITION);
}
void scale_write_slots(u32 joint_offset, u32 vector, u32 slot) {
  scale_write(joint_offset, psp_load_float(frame_at(vector)), psp_load_float(frame_at(vector + VEC4_Y)),
              psp_load_float(frame_at(vector + VEC4_Z)), slot);
}

// The model's submit entry: a0 = model, a1 = the character's world matrix, a2 = the placement.
void submit_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(pc(), PLAYER_CHARACTER_ORIENTATION_ROWS);
  reg(R_A2) = frame_at(PLACEMENT);
  fpr(12) = fpr(13) = fpr(14) = 1.0f;
}
u32 submit_target() { return psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_JOINT_VT_WORLD_UPDATE); }

void curve_args(u32 table) {
  reg(R_A0) = pc();
  reg(R_A1) = table;
}
void vector_args(u32 table, u32 slot) {
  curve_args(table);
  reg(R_A2) = frame_at(slot);
}

// Kind-5 state-2 curves by motion: offset table, angle table (degrees).
bool kind5_curves(u32 code, u32& offsets, u32& angles) {
  if (code == 1010) { offsets = 0x089ae210; angles = 0x089ae170; return true; }
  if (code == 1009) { offsets = 0x089ae0d0; angles = 0x089ae030; return true; }
  if (code == 1003) { offsets = 0x089adf70; angles = 0x089adeb0; return true; }
  if (code == 1002 || code == 1422 || code == 1423) { offsets = 0x089ade20; angles = 0x089add90; return true; }
  return false;
}

// The body-part passes.
constexpr u32 KIND_SEVEN = 7;
constexpr u32 SEQUENCE_STATE_TWO = 2;
constexpr f32 SECOND_PLACEMENT_SCALE = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
constexpr f32 JOINT2_DEPTH = 0.73f;
constexpr u32 PART_FLAG_MASK_FULL = 48;  // joint effect update masks: with and without bit 0x10
constexpr u32 PART_FLAG_MASK = 32;

}  // namespace

// 0x09a932c0 player_model_pose: a0 = the character. Poses the first equipment model and jumps to
// the kind case; the cases end in 0x09a95d88 player_kind_models_submit, which submits both models
// and starts the body-part loop 0x09a966c0 player_body_part_loop. The two body-part passes, the
// second placement between them and the way out (0x09a96e8c player_model_pose_return) are
// entries of this body; the way out frees the frame at the end of the last pass.
constexpr kit::frame_layout PLAYER_MODEL_POSE_FRAME{
    POSE_FRAME_SIZE, {{R_RA, POSE_SLOT_RA}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36},
                      {R_S2, 32}, {R_S1, 28}, {R_S0, 24}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(player_model_pose, inner(0x09a93e00), inner(0x09a93f0c), inner(0x09a942f4), inner(0x09a944bc),
            inner(0x09a94a88), inner(0x09a95040), inner(0x09a95d88), inner(0x09a966c0), inner(0x09a966ec),
            inner(0x09a96830), inner(0x09a96984), inner(0x09a96988), inner(0x09a96d0c), inner(0x09a96d5c),
            inner(0x09a96da0), inner(0x09a96e8c), inner(0x09a96e90));
KIT_BODY(player_model_pose) {
  KIT_BEGIN(player_model_pose);
  KIT_FRAME_OPEN(PLAYER_MODEL_POSE_FRAME);
  psp_store_u32(frame_at(POSE_SLOT_JOINTS), psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_JOINTS));
  reg(R_S2) = reg(R_A0);
  reg(R_S7) = kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_SEQUENCE_STATE));
  psp_store_u32(frame_at(POSE_SLOT_OBJECT_A), kit::add(pc(), PLAYER_CHARACTER_WEAPON_ANIMATOR));
  psp_store_u32(frame_at(POSE_SLOT_OBJECT_B), kit::add(pc(), PLAYER_CHARACTER_WEAPON_TEXTURES));
  fpr(20) = 1.0f;
  reg(R_S0) = psp_load_u32(pc() + PLAYER_CHARACTER_FIRST_EQUIP_MODEL);
  reg(R_S1) = kit::add(pc(), PLAYER_CHARACTER_WEAPON_MODEL);
  fpr(3) = 1.0f;
  if (reg(R_S7) != STATE_TWO) {
    const u32 k = kind(), r = placement_number();
    const u32 kind6 = KIND6_PLACEMENTS + KIND6_RECORD_SIZE * r;
    const u32 kind10 = SUBKIND10_DEGREES + KIND10_RECORD_SIZE * r;
    const u32 j = k == 6 ? psp_load_u16(kind6) : (reg(R_S7) != 0 ? 14 : 18);
    copy_words(frame_at(PLACEMENT), joint_matrix(j), 64);
    if (k == 10) {
      copy_words(frame_at(OFFSET), kind10 + 16, 16);
      copy_words(frame_at(ANGLES), kind10 + 32, 16);
    } else if (k == 6) {
      copy_words(frame_at(OFFSET), kind6 + 16, 16);
      copy_words(frame_at(ANGLES), kind6 + 32, 16);
    } else {
      u32 p = (reg(R_S7) == 0 ? KIND_POSE_STATE_0 : KIND_POSE_STATE_1) + KIND_POSE_SIZE * k;
      if (motion() == MOTION_413) p = KIND_POSE_MOTION_413 + KIND_POSE_SIZE * k;
      store_triple(frame_at(OFFSET), p, frame_at(1008));
      store_triple(frame_at(ANGLES), p + 12, frame_at(992));
    }
    place_offset(joint_matrix(j));
    store_identity(frame_at(IDENTITY_MATRIX));
    if (k == 3 || k == 5) reset_joint(MODEL_JOINT2, 1.0f, 1.0f, 1.0f);
  } else {
    const u32 k = kind(), r = placement_number();
    copy_words(frame_at(PLACEMENT), joint_matrix(k == 6 || k == 4 ? 9 : 10), 64);
    u32 offsets = 0, angles = 0;
    if (k == 10) {
      copy_words(frame_at(OFFSET), SUBKIND10_DEGREES + KIND10_RECORD_SIZE * r + 48, 16);
      copy_words(frame_at(ANGLES), SUBKIND10_DEGREES + KIND10_RECORD_SIZE * r + 64, 16);
      reg(R_S3) = 10;
    } else if (k == 6) {
      copy_words(frame_at(OFFSET), KIND6_PLACEMENTS + KIND6_RECORD_SIZE * r + 80, 16);
      copy_words(frame_at(ANGLES), KIND6_PLACEMENTS + KIND6_RECORD_SIZE * r + 96, 16);
      reg(R_S3) = 9;
    } else if (k == 5 && kind5_curves(motion(), offsets, angles) && !gated()) {
      // The angle table waits in a1 of the second call: kept in s4 across the first.
      reg(R_S4) = angles;
      vector_args(offsets, OFFSET);
      KIT_CALL_NOADDR(1, eboot::motion_curve_vector);
      vector_args(reg(R_S4), ANGLES);
      KIT_CALL_NOADDR(2, eboot::motion_curve_vector);
      {
        const f32 x = radians(psp_load_float(frame_at(ANGLES)));
        const f32 y = radians(psp_load_float(frame_at(ANGLES + 4)));
        const f32 z = radians(psp_load_float(frame_at(ANGLES + 8)));
        store_vector(frame_at(976), 0.0f, z, y, x);
        store_vector(frame_at(ANGLES), x, y, z, 0.0f);
      }
      reg(R_S3) = 10;
    } else {
      const u32 p = KIND_POSE_STATE_2 + KIND_POSE_SIZE * k;
      store_triple(frame_at(OFFSET), p, frame_at(960));
      store_triple(frame_at(ANGLES), p + 12, frame_at(944));
      reg(R_S3) = 10;
    }
    place_offset(joint_matrix(reg(R_S3)));
    {
      const u32 k2 = kind();
      f32 s = SCALE_08;
      if (k2 == 3) {
        reset_joint(MODEL_JOINT2, 1.0f, 1.0f, SCALE_045);
        s = SCALE_09;
      } else if (k2 == 5) {
        reset_joint(MODEL_JOINT3, 1.0f, 0.0f, 3.0f);
        reset_joint(MODEL_JOINT2, 1.0f, 1.0f, 0.5f);
        s = 1.0f;
      } else if (k2 == 10 || k2 == 1) {
        reset_joint(MODEL_JOINT3, 1.0f, 0.0f, 3.0f);
      } else if (k2 == 4 || k2 == 6) {
        s = 1.0f;
      }
      fpr(3) = s;
    }
  }
  {
    // The root joint: the turn of the angles, scaled by f3 through the scale matrix.
    const u32 m = reg(R_S0) + MODEL_JOINT0;
    store_identity(m);
    psp_store_u32(frame_at(940), psp_load_u32(frame_at(ANGLES)));
    psp_store_u32(frame_at(936), psp_load_u32(frame_at(ANGLES + 4)));
    psp_store_u32(frame_at(932), psp_load_u32(frame_at(ANGLES + 8)));
    write_turn_rows(m, psp_load_float(frame_at(940)), psp_load_float(frame_at(936)), psp_load_float(frame_at(932)));
    store_identity(frame_at(SCALE_MATRIX));
    for (u32 i = 0; i <= 40; i += 20) psp_store_float(frame_at(SCALE_MATRIX + i), fpr(3));
    for (u32 row = 0; row < 48; row += 16) {
      for (u32 c = 0; c < 12; c += 4) psp_store_float(m + row + c, psp_load_float(m + row + c) * fpr(3));
    }
  }
  reg(R_A0) = kind();
  if (reg(R_A0) < KIND_CASES) KIT_JUMP(psp_load_u32(POSE_KIND_CASES + 4 * reg(R_A0)));
  goto submit;

  // ---- Kind cases: scales and turns of the first model's joints while a motion plays ----

  KIT_LABEL(0x09a93e00);  // player_pose_case_joint3_scale: joint 3 a uniform scale
  save_position(MODEL_JOINT3, SAVED_POSITION);
  psp_store_float(frame_at(SCALE_VECTOR), fpr(20));
  reg(R_S3) = reg(R_S0) + MODEL_JOINT3;
  {
    const u32 h = kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_KIND_TIMER));
    if (kit::as_signed(h) >= 1 && kit::as_signed(h) / 30 >= 2) psp_store_float(frame_at(SCALE_VECTOR), 1.5f);
  }
  if (motion() == 1406 || motion() == 1404) {
    if (gated()) {
      psp_store_float(frame_at(SCALE_VECTOR), 1.5f);
    } else {
      curve_args(motion() == 1406 ? 0x089ae3c0 : 0x089ae3f0);
      KIT_CALL_NOADDR(3, player_motion_curve_value);
      psp_store_float(frame_at(SCALE_VECTOR), fpr(0));
    }
  }
  {
    const f32 s = psp_load_float(frame_at(SCALE_VECTOR));
    scale_write(MODEL_JOINT3, s, s, s, SAVED_POSITION);
  }
  goto submit;

  KIT_LABEL(0x09a93f0c);  // player_pose_case_joint23_scale: joint 2 along z, joint 3 by a vector
  save_position(MODEL_JOINT2, SAVED_POSITION);
  save_position(MODEL_JOINT3, SAVED_POSITION_B);
  if (flag_test()) {
    store_vector(frame_at(900), 0.0f, 2.5f, fpr(20), 2.6f);
    store_vector(frame_at(SCALE_VECTOR_B), 2.6f, fpr(20), 2.5f, 0.0f);
  } else {
    store_vector(frame_at(916), 0.0f, 1.0f, 1.0f, 1.0f);
    store_vector(frame_at(SCALE_VECTOR_B), 1.0f, 1.0f, 1.0f, 0.0f);
  }
  {
    const u32 m = motion();
    u32 z_curve = 0, pair = 0;
    if (m == 1017) { z_curve = 0x089ae4c0; pair = 0x089ae630; }
    if (m == 1003) { z_curve = 0x089ae480; pair = 0x089ae5e8; }
    if (m == 1410) { z_curve = 0x089ae500; pair = 0x089ae678; }
    if (m == 1431 || m == 1002) { z_curve = 0x089ae448; pair = 0x089ae5a0; }
    if (m == MOTION_413) { z_curve = 0x089ae420; pair = 0x089ae528; }
    if (z_curve == 0) {
      psp_store_float(frame_at(JOINT2_Z_SCALE), flag_test() ? fpr(20) : DEPTH_073);
    } else if (gated()) {
      if (m == 1017 || m == 1003) {
        psp_store_float(frame_at(JOINT2_Z_SCALE), 1.0f);
        store_vector(frame_at(868), 0.0f, 2.5f, 1.0f, 2.6f);
        store_vector(frame_at(SCALE_VECTOR_B), 2.6f, 1.0f, 2.5f, 0.0f);
      } else {
        psp_store_float(frame_at(JOINT2_Z_SCALE), DEPTH_073);
        if (m != MOTION_413) {
          store_vector(frame_at(884), 0.0f, 1.0f, 1.0f, 1.0f);
          store_vector(frame_at(SCALE_VECTOR_B), 1.0f, 1.0f, 1.0f, 0.0f);
        }
      }
    } else {
      // The pair table waits in s4 across the curve call.
      reg(R_S4) = pair;
      curve_args(z_curve);
      KIT_CALL_NOADDR(4, player_motion_curve_value);
      psp_store_float(frame_at(JOINT2_Z_SCALE), fpr(0));
      curve_args(reg(R_S4));
      reg(R_A2) = frame_at(SCALE_VECTOR_B);
      reg(R_A3) = frame_at(SCALE_VECTOR_B + 8);
      KIT_CALL_NOADDR(5, eboot::motion_curve_pair);
    }
  }
  if (kind() == 7) psp_store_float(frame_at(JOINT2_Z_SCALE), flag_test() ? fpr(20) : DEPTH_073);
  scale_write(MODEL_JOINT2, 1.0f, 1.0f, psp_load_float(frame_at(JOINT2_Z_SCALE)), SAVED_POSITION);
  scale_write_slots(MODEL_JOINT3, SCALE_VECTOR_B, SAVED_POSITION_B);
  goto submit;

  KIT_LABEL(0x09a942f4);  // player_pose_case_joint2_scale: joint 2 along z
  save_position(MODEL_JOINT2, SAVED_POSITION);
  reg(R_S3) = reg(R_S0) + MODEL_JOINT2;
  {
    const u32 m = motion();
    u32 table = 0;
    f32 gated_value = SCALE_045;
    if (m == 1018) table = 0x089ae390;
    if (m == 1009) { table = 0x089ae338; gated_value = fpr(20); }
    if (m == 1003) { table = 0x089ae308; gated_value = fpr(20); }
    if (m == 1010) table = 0x089ae368;
    if (m == 1002) table = 0x089ae2d8;
    if (m == MOTION_413) table = 0x089ae2b0;
    if (table == 0) {
      psp_store_float(frame_at(JOINT2_Z_SCALE), flag_test() ? fpr(20) : SCALE_045);
    } else if (gated()) {
      psp_store_float(frame_at(JOINT2_Z_SCALE), gated_value);
    } else {
      curve_args(table);
      KIT_CALL_NOADDR(6, player_motion_curve_value);
      psp_store_float(frame_at(JOINT2_Z_SCALE), fpr(0));
    }
  }
  scale_write(MODEL_JOINT2, 1.0f, 1.0f, psp_load_float(frame_at(JOINT2_Z_SCALE)), SAVED_POSITION);
  goto submit;

  KIT_LABEL(0x09a944bc);  // player_pose_case_joint_turns: joints 2 and 3 (and 4) turned
  store_vector(frame_at(852), 0.0f, 0.0f, 0.0f, 0.0f);
  store_vector(frame_at(ANGLES), 0.0f, 0.0f, 0.0f, 0.0f);
  fpr(3) = 0.0f;
  save_position(MODEL_JOINT2, SAVED_POSITION);
  save_position(MODEL_JOINT3, SAVED_POSITION_B);
  reg(R_S3) = reg(R_S0) + MODEL_JOINT2;
  {
    const u32 m = motion();
    u32 table = 0;
    f32 gated_value = 180.0f;
    if (m == 1404) { table = 0x089af3c4; gated_value = 0.0f; }
    if (m == 1009 || m == 1003) { table = 0x089af36c; gated_value = 0.0f; }
    if (m == 1010) table = 0x089af3a4;
    if (m == 1002) table = 0x089af33c;
    if (m == MOTION_413) table = 0x089af2ec;
    if (table == 0) {
      psp_store_float(frame_at(ANGLES), flag_test() ? 0.0f : 180.0f);
    } else if (gated()) {
      psp_store_float(frame_at(ANGLES), gated_value);
    } else {
      curve_args(table);
      KIT_CALL_NOADDR(7, player_motion_curve_value);
      psp_store_float(frame_at(ANGLES), fpr(0));
    }
  }
  turn_joint(MODEL_JOINT2, radians(psp_load_float(frame_at(ANGLES))), 0.0f, 0.0f);
  restore_position(MODEL_JOINT2, SAVED_POSITION);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & GAME_STATE_EQUIP_JOINT3_REST) != 0) {
    store_vector(frame_at(ANGLES), 0.0f, 0.0f, 0.0f, 0.0f);
  } else if (kit::as_signed(kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_KIND_TIMER))) >= 1) {
    if (motion() == 1408) {
      vector_args(0x089af444, ANGLES);
      KIT_CALL_NOADDR(8, eboot::motion_curve_vector);
    } else {
      store_vector(frame_at(ANGLES), 69.0f, -43.0f, -30.0f, 0.0f);
    }
  } else if (kit::as_signed(kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_KIND7_SWITCH))) >= 1) {
    vector_args(0x089af4a4, ANGLES);
    KIT_CALL_NOADDR(9, player_countdown_track_sample);
  } else {
    store_vector(frame_at(ANGLES), 0.0f, 0.0f, 0.0f, 0.0f);
  }
  turn_joint(MODEL_JOINT3, radians(psp_load_float(frame_at(ANGLES))), radians(psp_load_float(frame_at(ANGLES + 4))),
             radians(psp_load_float(frame_at(ANGLES + 8))));
  restore_position(MODEL_JOINT3, SAVED_POSITION_B);
  if (placement_number() == 2) {
    psp_store_float(frame_at(ANGLES), psp_load_float(frame_at(ANGLES)) * -1.0f);
    psp_store_float(frame_at(ANGLES + 8), psp_load_float(frame_at(ANGLES + 8)) * -1.0f);
    turn_joint(MODEL_JOINT4, radians(psp_load_float(frame_at(ANGLES))), radians(psp_load_float(frame_at(ANGLES + 4))),
               radians(psp_load_float(frame_at(ANGLES + 8))));
  }
  goto submit;

  KIT_LABEL(0x09a94a88);  // player_pose_case_joint2_turn: joint 2 turned by a factor, joint 3 along z
  save_position(MODEL_JOINT2, SAVED_POSITION);
  save_position(MODEL_JOINT3, SAVED_POSITION_B);
  store_vector(frame_at(752), 0.0f, 1.0f, 1.0f, 1.0f);
  store_vector(frame_at(SCALE_VECTOR), 1.0f, 1.0f, 1.0f, 0.0f);
  store_vector(frame_at(ANGLES), 0.0f, 0.0f, 0.0f, 0.0f);
  reg(R_S3) = 0;
  if (!gated()) {
    const u32 m = motion();
    u32 fraction = 0, z_scale = 0, selector = 0;
    if (m == 1418) { fraction = 0x089af70c; z_scale = 0x089af95c; selector = 1; }
    if (m == 1415) { fraction = 0x089af6d4; z_scale = 0x089af934; selector = 1; }
    if (m == 1408) { fraction = 0x089af694; z_scale = 0x089af90c; selector = 1; }
    if (m == 1405) { fraction = 0x089af66c; z_scale = 0x089af8d4; selector = 1; }
    if (m == 1014) { fraction = 0x089af634; z_scale = 0x089af8a4; }
    if (m == 1012) { fraction = 0x089af5fc; z_scale = 0x089af87c; }
    if (m == 1005) { fraction = 0x089af5a4; z_scale = 0x089af84c; }
    if (m == 1003) { fraction = 0x089af54c; z_scale = 0x089af81c; }
    if (m == 1010 || m == 1002) { fraction = 0x089af514; z_scale = 0x089af7ec; }
    if (m == 1009) {
      psp_store_float(frame_at(ANGLES), word_f(0x3F46318Cu));
      psp_store_float(frame_at(JOINT2_Z_SCALE), 2.35f);
      reg(R_S3) = 1;
    } else if (fraction == 0) {
      psp_store_float(frame_at(ANGLES), flag_test() ? fpr(20) : 0.0f);
    } else {
      // The z-scale table waits in s4 across the fraction's call; the selector is s3.
      reg(R_S3) = selector;
      reg(R_S4) = z_scale;
      curve_args(fraction);
      KIT_CALL_NOADDR(10, player_motion_curve_value);
      psp_store_float(frame_at(ANGLES), fpr(0));
      curve_args(reg(R_S4));
      KIT_CALL_NOADDR(11, player_motion_curve_value);
      psp_store_float(frame_at(JOINT2_Z_SCALE), fpr(0));
    }
  } else {
    const u32 m = motion();
    f32 fraction = 0.0f;
    if (m == 1003 || m == 1005) {
      fraction = fpr(20);
    } else if (flag_test() && m != 1002) {
      fraction = fpr(20);
    }
    psp_store_float(frame_at(ANGLES), fraction);
    if (m == 1408) {
      psp_store_float(frame_at(ANGLES), word_f(0x3F35AD6Bu));
      psp_store_float(frame_at(JOINT2_Z_SCALE), 2.7f);
    }
  }
  {
    const u32 record = SUBKIND10_DEGREES + KIND10_RECORD_SIZE * placement_number();
    const f32 factor = psp_load_float(record + ((reg(R_S3) & 0xFF) == 1 ? 4 : 0));
    psp_store_float(frame_at(ANGLES), factor * psp_load_float(frame_at(ANGLES)));
  }
  if (placement_number() == 3) {
    const u32 m = motion();
    u32 table = 0;
    if (m == 1418) table = 0x089af7cc;
    if (m == 1415) table = 0x089af794;
    if (m == 1408) table = 0x089af754;
    if (m == 1405) table = 0x089af72c;
    if (table != 0) {
      curve_args(table);
      KIT_CALL_NOADDR(12, player_motion_curve_value);
      psp_store_float(frame_at(ANGLES), fpr(0));
    }
  }
  turn_joint(MODEL_JOINT2, radians(psp_load_float(frame_at(ANGLES))), 0.0f, 0.0f);
  restore_position(MODEL_JOINT2, SAVED_POSITION);
  scale_write_slots(MODEL_JOINT3, SCALE_VECTOR, SAVED_POSITION_B);
  goto submit;

  KIT_LABEL(0x09a95040);  // player_pose_case_scale_and_rest_turn: joint 3 scaled, joint 2 at rest
  save_position(MODEL_JOINT3, SAVED_POSITION_B);
  if (reg(R_A0) != 5) {
    const u32 rest = REST_TURNS + REST_TURN_SIZE * placement_number();
    turn_joint(MODEL_JOINT2, psp_load_float(rest + 16), psp_load_float(rest + 20), psp_load_float(rest + 24));
  }
  store_vector(frame_at(696), 0.0f, 1.0f, 1.0f, 1.0f);
  store_vector(frame_at(SCALE_VECTOR), 1.0f, 1.0f, 1.0f, 0.0f);
  {
    // The second value's slot: y for kind 5, x for the others; kept in s4 across the calls.
    const bool five = kind() == 5;
    reg(R_S4) = frame_at(five ? SCALE_VECTOR + 4 : SCALE_VECTOR);
    if (!gated()) {
      const u32 m = motion();
      const bool bound = psp_load_u8(pc() + PLAYER_CHARACTER_BOUND_FILL) != 0;
      u32 z_curve = 0, second = 0;
      if (m == 1401) { z_curve = five ? 0x089ad838 : 0x089ad878; second = five ? 0x089ad8b8 : 0x089ad8d8; }
      if (m == 1405 && !bound) { z_curve = five ? 0x089ad9b8 : 0x089ad9f8; second = five ? 0x089ada38 : 0x089ada58; }
      if (m == 1405 && bound) { z_curve = five ? 0x089ada78 : 0x089adab0; second = five ? 0x089adae8 : 0x089adb18; }
      if (m == 1408) { z_curve = 0x089adb48; second = 0x089adb88; }
      if (m == 1404) { z_curve = five ? 0x089ad8f8 : 0x089ad938; second = five ? 0x089ad978 : 0x089ad998; }
      if (z_curve != 0) {
        reg(R_S5) = second;
        curve_args(z_curve);
        KIT_CALL_NOADDR(13, player_motion_curve_value);
        psp_store_float(frame_at(SCALE_VECTOR + 8), fpr(0));
        curve_args(reg(R_S5));
        KIT_CALL_NOADDR(14, player_motion_curve_value);
        psp_store_float(reg(R_S4), fpr(0));
      } else if (m == 1423 || m == 1422 || m == 1002 || m == 1003 || m == 1009) {
        if (kind() == 1) {
          const u32 rest = REST_TURNS + REST_TURN_SIZE * placement_number();
          vector_args(psp_load_u32(rest + (m == 1003 || m == 1009 ? 4 : 0)), ANGLES);
          KIT_CALL_NOADDR(15, eboot::motion_curve_vector);
          turn_joint(MODEL_JOINT2, psp_load_float(frame_at(ANGLES)), psp_load_float(frame_at(ANGLES + 4)),
                     psp_load_float(frame_at(ANGLES + 8)));
          if (motion() != 1003) {
            curve_args(motion() == 1009 ? 0x089add40 : 0x089adc68);
            KIT_CALL_NOADDR(16, player_motion_curve_value);
            psp_store_float(frame_at(SCALE_VECTOR + 8), fpr(0));
          }
          curve_args(motion() == 1003 || motion() == 1009 ? 0x089add68 : 0x089adca0);
          KIT_CALL_NOADDR(17, player_motion_curve_value);
          psp_store_float(frame_at(SCALE_VECTOR), fpr(0));
        }
      } else if (!flag_test()) {
        goto zero_turn;
      } else if (bound) {
        if (kind() == 5) {
          psp_store_float(frame_at(SCALE_VECTOR + 4), 0.55f);
          psp_store_float(frame_at(SCALE_VECTOR + 8), 2.0f);
        } else {
          psp_store_float(frame_at(SCALE_VECTOR), SCALE_08);
          psp_store_float(frame_at(SCALE_VECTOR + 8), 3.0f);
        }
      }
    } else {
      const u32 m = motion();
      const bool bound = psp_load_u8(pc() + PLAYER_CHARACTER_BOUND_FILL) != 0;
      if ((bound && m != 1404) || (!bound && m == 1401)) {
        if (kind() == 5) {
          psp_store_float(frame_at(SCALE_VECTOR + 4), 0.55f);
          psp_store_float(frame_at(SCALE_VECTOR + 8), 2.0f);
        } else {
          psp_store_float(frame_at(SCALE_VECTOR), SCALE_08);
          psp_store_float(frame_at(SCALE_VECTOR + 8), 3.0f);
        }
      }
      if (m != 1003 && m != 1009 && (!flag_test() || m == 1002 || m == 1422 || m == 1423)) goto zero_turn;
    }
    goto rest_case_done;
  zero_turn: {
      turn_joint(MODEL_JOINT1, 0.0f, 0.0f, 0.0f);
      if (kind() == 1) turn_joint(MODEL_JOINT2, 0.0f, 0.0f, 0.0f);
      turn_joint(MODEL_JOINT3, 0.0f, 0.0f, 0.0f);
      if (kind() == 5) {
        psp_store_float(frame_at(SCALE_VECTOR + 4), 0.4f);
        psp_store_float(frame_at(SCALE_VECTOR + 8), 2.2f);
      } else {
        psp_store_float(frame_at(SCALE_VECTOR), -0.5f);
        psp_store_float(frame_at(SCALE_VECTOR + 8), 3.0f);
      }
    }
  }
rest_case_done:
  scale_write_slots(MODEL_JOINT3, SCALE_VECTOR, SAVED_POSITION_B);
  reg(R_V0) = reg(R_S0) + MODEL_JOINT3;

submit:
  KIT_LABEL(0x09a95d88);  // player_kind_models_submit
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(20, eboot::save_flag_6af1a_test);
  reg(R_A0) = pc();
  reg(R_A1) = psp_load_u8(pc() + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_A1) == 0 ? 48 : 32;
  KIT_CALL_NOADDR(21, eboot::object_record_step_b);
  submit_args();
  KIT_CALL_TO_NOADDR(22, submit_target());
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(23, eboot::model_list_walk);
  reg(R_V1) = kind();
  if (reg(R_V1) == 3 || reg(R_V1) == 9 || reg(R_V1) == 4 || reg(R_V1) == 6 || reg(R_V1) == 10) {
    reg(R_S0) = psp_load_u32(kit::add(psp_load_u32(frame_at(POSE_SLOT_OBJECT_A)), MODEL_ANIMATOR_ROOTS + 4));
    if (reg(R_V1) == 6) {
      reg(R_A0) = pc();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(24, player_kind_sequence_dispatch);
      reg(R_S7) = kit::sext16(reg(R_V0) & 0xFFFF);
      {
        const u32 record = KIND6_PLACEMENTS + KIND6_RECORD_SIZE * placement_number();
        const u32 joint = reg(R_S7) == STATE_TWO ? 9 : psp_load_u16(record + 2);
        copy_words(frame_at(OFFSET), record + (reg(R_S7) == STATE_TWO ? 112 : 48), 16);
        copy_words(frame_at(ANGLES), record + (reg(R_S7) == STATE_TWO ? 128 : 64), 16);
        copy_words(frame_at(PLACEMENT), joint_matrix(joint), 64);
        store_identity(reg(R_S0) + MODEL_JOINT0);
        psp_store_float(frame_at(484), psp_load_float(frame_at(ANGLES)));
        psp_store_float(frame_at(480), psp_load_float(frame_at(ANGLES + 4)));
        psp_store_float(frame_at(476), psp_load_float(frame_at(ANGLES + 8)));
        turn_joint(MODEL_JOINT0, psp_load_float(frame_at(484)), psp_load_float(frame_at(480)), psp_load_float(frame_at(476)));
      }
    } else {
      const u32 k = reg(R_V1);
      const f32 x = k == 4 ? -0.45378563f : k == 10 ? -0.17453294f : 0.36651915f;
      const f32 y = k == 4 ? -0.05235988f : k == 3 ? -3.0019665f : k == 9 ? 3.0019665f : 0.0f;
      const f32 z = k == 4 ? 0.13962635f : k == 10 ? -0.27925271f : -0.04363323f;
      if (k == 4) {
        store_vector(frame_at(OFFSET), -21.0f, 2.2f, 5.0f, 0.0f);
      } else if (k == 10) {
        store_vector(frame_at(OFFSET), 8.5f, 0.5f, -20.0f, 0.0f);
      } else {
        store_vector(frame_at(OFFSET), -18.0f, 2.0f, -14.0f, 0.0f);
      }
      copy_words(frame_at(PLACEMENT), joint_matrix(k == 10 ? 2 : 17), 64);
      if (k == 9 || k == 10) {
        store_identity(reg(R_S0) + MODEL_JOINT0);
        store_vector(frame_at(ANGLES), x, y, z, 0.0f);
      }
      turn_joint(MODEL_JOINT0, x, y, z);
    }
    place_offset(frame_at(PLACEMENT));
    submit_args();
    KIT_CALL_TO_NOADDR(25, submit_target());
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(26, eboot::model_list_walk);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = kit::add(pc(), PLAYER_CHARACTER_ORIENTATION_ROWS);
  KIT_CALL_NOADDR(27, eboot::ge_load_world_matrix);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S6) = 0;
  if (psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS) == 0) goto parts_done;

part_loop:
  KIT_LABEL(0x09a966c0);  // player_body_part_loop: a0 = the body model data, s6 = the part
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(28, eboot::model_record_byte16);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_FP) = reg(R_V0) & 0xFF;
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(29, eboot::model_part_entry_list_address);
  reg(R_S5) = reg(R_V0);
  reg(R_S4) = 0;
  if (kit::slt(reg(R_FP), 1)) goto part_draw;
  reg(R_A0) = psp_load_u8(reg(R_S5));

  // 0x09a966ec player_body_part_entries: one entry of the first pass's list per run (a0 = the
  // entry byte, s4 = its position, s5 = the next byte, s6 = the part, fp = the count): the
  // material's alpha, with part 0's hiding rules by kind.
part_entries:
  KIT_LABEL(0x09a966ec);  // player_body_part_entries
  for (;;) {
    reg(R_S3) = psp_load_u32(reg(R_S1) + MODEL_INSTANCE_MATERIALS) + MATERIAL_RECORD_SIZE * reg(R_A0);
    psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA));
    reg(R_S5) += 1;
    if (reg(R_S6) == 0) {
      const u32 kind = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
      if (kind == 1 || kind == 5) {
        if (reg(R_S4) == 1) {
          reg(R_A0) = reg(R_S2);
          KIT_CALL_NOADDR(101, eboot::actor_halfword1260_check);
          if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, 0);
        } else if (reg(R_S4) == 2) {
          reg(R_A0) = reg(R_S2);
          if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND) == 1) {
            KIT_CALL_NOADDR(102, eboot::actor_halfword1260_kind_test);
          } else {
            KIT_CALL_NOADDR(103, eboot::actor_halfword1260_kind_check);
          }
          if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, 0);
        }
      } else if (kind == KIND_SEVEN) {
        const u32 pos = reg(R_S4);
        const bool shown = reg(R_S7) == SEQUENCE_STATE_TWO ? (pos == 0 || pos == 3 || pos == 4) : pos <= 2;
        psp_store_u8(reg(R_S3) + MODEL_MATERIAL_ALPHA, shown ? psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA) : 0);
      }
    }
    reg(R_S4) += 1;
    if (!kit::slt(reg(R_S4), reg(R_FP))) break;
    reg(R_A0) = psp_load_u8(reg(R_S5));
  }

  // 0x09a96830 player_body_part_draw: the joint effect update and the draw of part s6, then the
  // next part (the loop head 0x09a966c0) or the end of the pass. A kind-7 character outside state
  // 2 whose equipment places record 1 stops the pass after part 0.
part_draw:
  KIT_LABEL(0x09a96830);  // player_body_part_draw
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(201, eboot::save_flag_6af1a_test);
  reg(R_A3) = (reg(R_V0) & 0xFF) == 0 ? PART_FLAG_MASK_FULL : PART_FLAG_MASK;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(202, eboot::object_joint_effect_update);
  reg(R_A0) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
  if (reg(R_A0) == KIND_SEVEN && kit::as_signed(reg(R_S6)) > 0 && reg(R_S7) != SEQUENCE_STATE_TWO &&
      psp_load_u8(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) == 1) {
    goto parts_done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_A);
  reg(R_A2) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_B);
  reg(R_A3) = reg(R_S6);
  KIT_CALL_NOADDR(203, eboot::model_draw_posed);
  body_part_state_words(reg(R_S2));
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S6) += 1;
  if (kit::slt(reg(R_S6), psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS))) goto part_loop;

  // 0x09a96984 player_body_parts_done: a0 = the kind, into the second pass.
parts_done:
  KIT_LABEL(0x09a96984);  // player_body_parts_done
  reg(R_A0) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);

  // 0x09a96988 player_body_second_pass: a0 = kind. A kind-7 character outside sequence state 2
  // gets its first equipment model (s0) placed again on joint 10 with its kind's state-2 pose
  // record, turned and scaled by 0.8, its joints 2 and 3 reset to plain scales at their own
  // positions; then the second pass over the parts. 0x09a96d0c is that pass's loop head (a0 = the
  // model data, s3 = the part), which walks part 0's list before every part.
second_pass:
  KIT_LABEL(0x09a96988);  // player_body_second_pass
  if (reg(R_A0) != KIND_SEVEN || reg(R_S7) == SEQUENCE_STATE_TWO) goto pose_return;
  {
    const u32 sp = reg(R_SP);
    const u32 joint = psp_load_u32(sp + POSE_SLOT_JOINTS) + 10 * MODEL_JOINT_SIZE + MODEL_JOINT_MODEL;
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(sp + 208 + i, psp_load_u32(joint + i));
    const u32 pose = KIND_POSE_STATE_2 + KIND_POSE_SIZE * reg(R_A0);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(sp + 352 + i, psp_load_u32(pose + i));
      psp_store_u32(sp + 320 + i, psp_load_u32(pose + 12 + i));
    }
    psp_store_u32(sp + 364, 0);
    psp_store_u32(sp + 332, 0);
    const f32 ox = psp_load_float(sp + 352), oy = psp_load_float(sp + 356), oz = psp_load_float(sp + 360);
    for (u32 r = 0; r < 12; r += 4) {
      const f32 d = ox * psp_load_float(sp + 208 + r) + oy * psp_load_float(sp + 224 + r) +
                    oz * psp_load_float(sp + 240 + r);
      psp_store_float(sp + 304 + r, d);
      psp_store_float(sp + 256 + r, psp_load_float(sp + 256 + r) + d);
    }
    psp_store_u32(sp + 316, 0);

    const u32 m = reg(R_S0) + MODEL_JOINT0;
    store_identity(m);
    write_turn_rows(m, psp_load_float(sp + 320), psp_load_float(sp + 324), psp_load_float(sp + 328));
    store_identity(sp + 80);
    for (u32 i = 80; i <= 120; i += 20) psp_store_float(sp + i, SECOND_PLACEMENT_SCALE);
    for (u32 row = 0; row < 48; row += 16) {
      for (u32 c = 0; c < 12; c += 4) psp_store_float(m + row + c, psp_load_float(m + row + c) * SECOND_PLACEMENT_SCALE);
    }

    const u32 j2 = reg(R_S0) + MODEL_JOINT2, j3 = reg(R_S0) + MODEL_JOINT3;
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(sp + 336 + i, psp_load_u32(j2 + 48 + i));
      psp_store_u32(sp + 352 + i, psp_load_u32(j3 + 48 + i));
      psp_store_float(sp + 272 + i, 1.0f);
    }
    psp_store_u32(sp + 284, 0);
    psp_store_float(sp + 296, JOINT2_DEPTH);
    store_identity(j2);
    psp_store_float(j2 + 40, JOINT2_DEPTH);
    store_identity(j3);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(j2 + 48 + i, psp_load_u32(sp + 336 + i));
      psp_store_u32(j3 + 48 + i, psp_load_u32(sp + 352 + i));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2) + PLAYER_CHARACTER_ORIENTATION_ROWS;
  reg(R_A2) = reg(R_SP) + 208;
  reg(R_A3) = reg(R_SP) + 272;
  fpr(12) = fpr(13) = fpr(14) = 1.0f;
  KIT_CALL_TO_NOADDR(401, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(402, eboot::model_list_walk);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S3) = 0;
  if (psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS) == 0) goto pose_return;
second_loop:
  KIT_LABEL(0x09a96d0c);  // player_second_part_loop
  if (kit::as_signed(reg(R_S3)) > 0 &&
      psp_load_u8(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT) != 1) {
    goto pose_return;
  }
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(403, eboot::model_record_byte16);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(404, eboot::model_part_entry_list_address);
  reg(R_T0) = 0;
  if (kit::slt(reg(R_S0), 1)) goto second_draw;
  reg(R_A0) = 3;
  reg(R_A1) = 4;
  reg(R_A3) = psp_load_u8(reg(R_V0));

  // 0x09a96d5c player_second_part_entries: one entry of part 0's list per run (a3 = the entry
  // byte, t0 = its position, v0 = the next byte, s0 = the count): only positions 3 and 4 keep
  // the character's alpha.
second_entries:
  KIT_LABEL(0x09a96d5c);  // player_second_part_entries
  for (;;) {
    reg(R_A2) = psp_load_u32(reg(R_S1) + MODEL_INSTANCE_MATERIALS) + MATERIAL_RECORD_SIZE * reg(R_A3);
    psp_store_u8(reg(R_A2) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA));
    reg(R_V0) += 1;
    const bool shown = reg(R_T0) == reg(R_A1) || reg(R_T0) == reg(R_A0);
    psp_store_u8(reg(R_A2) + MODEL_MATERIAL_ALPHA, shown ? psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_DRAW_ALPHA) : 0);
    reg(R_T0) += 1;
    if (!kit::slt(reg(R_T0), reg(R_S0))) break;
    reg(R_A3) = psp_load_u8(reg(R_V0));
  }

  // 0x09a96da0 player_second_part_draw: part s3 of the second pass, then the loop head or the
  // way out. 0x09a96e8c (player_model_pose_return) reloads ra; 0x09a96e90 restores the saved
  // registers and releases the pose routine's frame.
second_draw:
  KIT_LABEL(0x09a96da0);  // player_second_part_draw
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = PART_FLAG_MASK;
  KIT_CALL_NOADDR(601, eboot::object_joint_effect_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_A);
  reg(R_A2) = psp_load_u32(reg(R_SP) + POSE_SLOT_OBJECT_B);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(602, eboot::model_draw_posed);
  body_part_state_words(reg(R_S2));
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_S3) += 1;
  if (kit::slt(reg(R_S3), psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS))) goto second_loop;
pose_return:
  KIT_LABEL(0x09a96e8c);  // player_model_pose_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a96e90);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
