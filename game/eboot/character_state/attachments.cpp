// Placing and drawing a character's attached models: model A on a body joint with its kind's
// offset, angles and joint changes, model B for the kinds that carry one, then model A's part
// groups with the character's opacity, the kind's hidden materials and the group's material
// controllers.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/character_param_record.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

constexpr u32 LAST_CASE_KIND = 10;
constexpr f32 PI = 3.14159274f;

// The frame: the placement matrices PA at +16 and PB at +80; s0 +144 the character, s1 +148 the
// part group, s2 +152 its material count, s3 +156 its material list, s4 +160 the list entry,
// ra +172.
constexpr u32 FRAME = 176;
constexpr u32 FRAME_PA = 16, FRAME_PB = 80;

u32 kind_of(u32 c) { return psp_load_u8(c + PLAYER_CHARACTER_KIND); }
u32 body_local(u32 c, u32 n) { return psp_load_u32(c + PLAYER_CHARACTER_JOINTS) + MODEL_JOINT_SIZE * n + MODEL_JOINT_MODEL; }
u32 a_joint(u32 c, u32 n) { return psp_load_u32(c + PLAYER_CHARACTER_FIRST_EQUIP_MODEL) + MODEL_JOINT_SIZE * n + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL; }

struct vec3 {
  f32 x, y, z;
};
vec3 load3(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }

// Euler(x, y, z) = Rx(x) Ry(y) Rz(z), its rows as the guest forms them.
mm::mat4 euler(vec3 e) {
  const f32 sx = mm::sin(e.x), cx = mm::cos(e.x), sy = mm::sin(e.y), cy = mm::cos(e.y);
  const f32 sz = mm::sin(e.z), cz = mm::cos(e.z);
  mm::mat4 r = mm::identity();
  r.at(0, 0) = cy * cz;
  r.at(0, 1) = cy * sz;
  r.at(0, 2) = -sy;
  r.at(1, 0) = sx * sy * cz - cx * sz;
  r.at(1, 1) = sx * sy * sz + cx * cz;
  r.at(1, 2) = sx * cy;
  r.at(2, 0) = cx * sy * cz + sx * sz;
  r.at(2, 1) = cx * sy * sz - sx * cz;
  r.at(2, 2) = cx * cy;
  return r;
}
// The joint matrix's 3 x 3 part := Euler(e), the rest kept.
void set_rotation(u32 joint, vec3 e) {
  mm::mat4 m = mm::load(joint);
  const mm::mat4 r = euler(e);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m.at(i, j) = r.at(i, j);
  mm::store(joint, m);
}
// The identity scaled by (a, b, c), the joint's translation row kept.
void set_scale(u32 joint, f32 a, f32 b, f32 c) {
  mm::mat4 m = mm::identity();
  m.at(0, 0) = a;
  m.at(1, 1) = b;
  m.at(2, 2) = c;
  for (u32 j = 0; j < 4; ++j) m.at(3, j) = psp_load_float(joint + 48 + 4 * j);
  mm::store(joint, m);
}
// The placement matrix at `to`: a copy of `from`, its translation moved by R(rotation) o.
void place(u32 to, u32 from, u32 rotation, vec3 o) {
  mm::mat4 p = mm::load(from);
  const mm::mat4 r = mm::load(rotation);
  for (u32 j = 0; j < 3; ++j) p.at(3, j) = p.at(3, j) + (o.x * r.at(0, j) + o.y * r.at(1, j) + o.z * r.at(2, j));
  mm::store(to, p);
}
vec3 degrees(f32 x, f32 y, f32 z) { return {x * PI / 180.0f, y * PI / 180.0f, z * PI / 180.0f}; }

// Model A's placement and its joints' kind changes (the steps before the kind's case).
void place_model_a(u32 c, u32 pa) {
  const u32 kind = kind_of(c);
  const u32 placement = psp_load_u8(psp_load_u32(c + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT);
  u32 offset = KIND_POSE_STATE_2 + 24 * kind;
  if (kind == 10) offset = SUBKIND10_DEGREES + 80 * placement + 48;
  if (kind == 6) offset = KIND6_PLACEMENTS + 144 * placement + 80;
  const u32 angles = offset + (kind == 10 || kind == 6 ? 16 : 12);
  place(pa, body_local(c, kind == 4 || kind == 6 ? 9 : 10), body_local(c, kind == 6 ? 9 : 10), load3(offset));
  f32 f = 0.8f;
  if (kind == 3) {
    f = 0.9f;
    set_scale(a_joint(c, 2), 1.0f, 1.0f, 0.45f);
  } else if (kind == 5) {
    f = 1.0f;
    set_scale(a_joint(c, 3), 1.0f, 0.0f, 3.0f);
    set_scale(a_joint(c, 2), 1.0f, 1.0f, 0.5f);
  } else if (kind == 1 || kind == 10) {
    set_scale(a_joint(c, 3), 1.0f, 0.0f, 3.0f);
  } else if (kind == 4 || kind == 6) {
    f = 1.0f;
  }
  mm::mat4 m = euler(load3(angles));
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m.at(i, j) = m.at(i, j) * f;
  mm::store(a_joint(c, 0), m);
}

// Model B's placement body joint, offset and angles by kind; false for kinds without one.
bool model_b_placement(u32 c, u32& joint, vec3& offset, vec3& angles) {
  const u32 kind = kind_of(c);
  if (kind == 3) {
    joint = 17, offset = {-18.0f, 2.0f, -14.0f}, angles = degrees(21.0f, -172.0f, -2.5f);
  } else if (kind == 4) {
    joint = 17, offset = {-21.0f, 2.2f, 5.0f}, angles = degrees(-26.0f, -3.0f, 8.0f);
  } else if (kind == 6) {
    const u32 r = KIND6_PLACEMENTS + 144 * psp_load_u8(psp_load_u32(c + PLAYER_CHARACTER_DESCRIPTOR) + CHARACTER_PARAM_RECORD_PLACEMENT);
    joint = 9, offset = load3(r + 112), angles = load3(r + 128);
  } else if (kind == 9) {
    joint = 17, offset = {-18.0f, 2.0f, -14.0f}, angles = degrees(21.0f, 172.0f, -2.5f);
  } else if (kind == 10) {
    joint = 2, offset = {8.5f, 0.5f, -20.0f}, angles = degrees(-10.0f, 0.0f, -16.0f);
  } else {
    return false;
  }
  return true;
}

void joint_build_args(u32 c, u32 joint0, u32 placement) {
  reg(R_A0) = joint0;
  reg(R_A1) = c + PLAYER_CHARACTER_ORIENTATION_ROWS;
  reg(R_A2) = placement;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
}

u32 group_material(u32 c) {
  return psp_load_u32(c + PLAYER_CHARACTER_WEAPON_MODEL + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S3) + reg(R_S4));
}

}  // namespace

// 0x088d3f68 character_attachments_update: a0 the character; places model A (and model B for
// kinds 3, 4, 6, 9, 10), runs model A's joint controllers, builds both models' joints, loads the
// character's matrix and draws model A group by group.
constexpr kit::frame_layout CHARACTER_ATTACHMENTS_UPDATE_FRAME{
    FRAME, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}, {R_S3, 156}, {R_S4, 160}, {R_RA, 172}}};
KIT_ENTRIES(character_attachments_update, inner(0x088d4560), inner(0x088d45b0), inner(0x088d47b8),
            inner(0x088d48a0), inner(0x088d48fc), inner(0x088d4cb8), inner(0x088d4f24), inner(0x088d50e4),
            inner(0x088d5904), inner(0x088d5930), inner(0x088d5a38), inner(0x088d5b24));
KIT_BODY(character_attachments_update) {
  KIT_BEGIN(character_attachments_update);
  KIT_FRAME_OPEN(CHARACTER_ATTACHMENTS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  place_model_a(reg(R_S0), reg(R_SP) + FRAME_PA);
  if (kind_of(reg(R_S0)) > LAST_CASE_KIND) goto controllers;
  KIT_JUMP(psp_load_u32(ATTACHMENTS_KIND_CASES + 4 * kind_of(reg(R_S0))));

  KIT_LABEL(0x088d4560);
  set_scale(a_joint(reg(R_S0), 3), 1.0f, 1.0f, 1.0f);
  goto controllers;

  KIT_LABEL(0x088d45b0);
  set_rotation(a_joint(reg(R_S0), 2), {0.0f, 0.0f, 0.0f});
  set_scale(a_joint(reg(R_S0), 3), 1.0f, 1.0f, 1.0f);
  goto controllers;

  KIT_LABEL(0x088d47b8);
  set_scale(a_joint(reg(R_S0), 2), 1.0f, 1.0f, 0.73f);
  set_scale(a_joint(reg(R_S0), 3), 1.0f, 1.0f, 1.0f);
  goto controllers;

  KIT_LABEL(0x088d48a0);
  set_scale(a_joint(reg(R_S0), 2), 1.0f, 1.0f, 0.45f);
  goto controllers;

  KIT_LABEL(0x088d48fc);
  set_rotation(a_joint(reg(R_S0), 1), {0.0f, 0.0f, 0.0f});
  if (kind_of(reg(R_S0)) == 1)
    set_rotation(a_joint(reg(R_S0), 2), {0.0f, 0.0f, 0.0f});
  else if (kind_of(reg(R_S0)) != 5)
    set_rotation(a_joint(reg(R_S0), 2), {PI, 0.0f, 0.0f});
  if (kind_of(reg(R_S0)) == 5)
    set_scale(a_joint(reg(R_S0), 3), 1.0f, 0.4f, 2.2f);
  else
    set_scale(a_joint(reg(R_S0), 3), -0.5f, 1.0f, 3.0f);
  goto controllers;

  KIT_LABEL(0x088d4cb8);
  set_rotation(a_joint(reg(R_S0), 2), {PI, 0.0f, 0.0f});
  set_rotation(a_joint(reg(R_S0), 3), {0.0f, 0.0f, 0.0f});
  goto controllers;

  KIT_LABEL(0x088d4f24);
  set_rotation(a_joint(reg(R_S0), 2), {0.0f, 0.0f, 0.0f});
  set_scale(a_joint(reg(R_S0), 3), 1.0f, 1.0f, 1.0f);

controllers:
  KIT_LABEL(0x088d50e4);  // no joint changes: the controllers and the joints' build
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_byte1554_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
  reg(R_A2) = 32;
  KIT_CALL_NOADDR(2, object_record_step_b);
  joint_build_args(reg(R_S0), psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_FIRST_EQUIP_MODEL), reg(R_SP) + FRAME_PA);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + 12));
  reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_FIRST_EQUIP_MODEL);
  KIT_CALL_NOADDR(4, model_list_walk);
  {
    u32 joint = 0;
    vec3 offset{}, angles{};
    if (model_b_placement(reg(R_S0), joint, offset, angles)) {
      const u32 b0 = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SECOND_EQUIP_MODEL) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
      if (kind_of(reg(R_S0)) == 6 || kind_of(reg(R_S0)) == 9 || kind_of(reg(R_S0)) == 10) mm::store(b0, mm::identity());
      set_rotation(b0, angles);
      place(reg(R_SP) + FRAME_PB, body_local(reg(R_S0), joint), body_local(reg(R_S0), joint), offset);
      reg(R_S1) = 1;  // model B is built below
    } else {
      reg(R_S1) = 0;
    }
  }
  if (reg(R_S1) != 0) {
    joint_build_args(reg(R_S0), psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SECOND_EQUIP_MODEL), reg(R_SP) + FRAME_PB);
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_A0)) + 12));
    reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SECOND_EQUIP_MODEL);
    KIT_CALL_NOADDR(6, model_list_walk);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS;
  KIT_CALL_NOADDR(7, ge_load_world_matrix);
  reg(R_S1) = 0;
  if (psp_load_u16(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL) + MODEL_DATA_BLOCK_PARTS) == 0) goto out;
  do {
    KIT_LABEL(0x088d5904);  // one part group: its material count and list
    reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, model_record_byte16);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(9, model_group_index_list);
    reg(R_S3) = reg(R_V0);
    if (kit::slt(reg(R_S2), 1) != 0) goto group_end;
    reg(R_S4) = 0;
    do {
      KIT_LABEL(0x088d5930);  // one listed material
      psp_store_u8(group_material(reg(R_S0)) + 3, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA));
      if (reg(R_S1) == 0) {
        if ((kind_of(reg(R_S0)) == 1 || kind_of(reg(R_S0)) == 5) && reg(R_S4) == 1) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(10, character_equip_flag20_test);
          if (reg(R_V0) == 0) psp_store_u8(group_material(reg(R_S0)) + 3, 0);
        } else if (kind_of(reg(R_S0)) == 1 && reg(R_S4) == 2) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(11, character_equip_kind1_flag80_test);
          if (reg(R_V0) == 0) psp_store_u8(group_material(reg(R_S0)) + 3, 0);
        } else if (kind_of(reg(R_S0)) == 5 && reg(R_S4) == 2) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(12, character_equip_kind5_flag10_test);
          if (reg(R_V0) == 0) psp_store_u8(group_material(reg(R_S0)) + 3, 0);
        } else if (kind_of(reg(R_S0)) == 7 && reg(R_S4) != 0 && reg(R_S4) != 3 && reg(R_S4) != 4) {
          psp_store_u8(group_material(reg(R_S0)) + 3, 0);
        }
      }
      reg(R_S4) += 1;
    } while (kit::slt(reg(R_S4), reg(R_S2)) != 0);
  group_end:
    KIT_LABEL(0x088d5a38);  // the group's controllers, its draw and the state words
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 32;
    KIT_CALL_NOADDR(13, object_material_effect_update);
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL;
    reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_WEAPON_ANIMATOR;
    reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_WEAPON_TEXTURES;
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(14, model_draw_posed);
    ge_emit(0x4A000000);
    ge_emit(0x4B000000);
    ge_emit(0xE0FFFFFF);
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA) == 255) {
      ge_emit(0x21000000);
      ge_emit(0xDBFFC007);
    }
    reg(R_S1) += 1;
  } while (reg(R_S1) < psp_load_u16(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_WEAPON_MODEL) + MODEL_DATA_BLOCK_PARTS));
out:
  KIT_LABEL(0x088d5b24);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
