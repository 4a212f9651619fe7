// A player character's pose for the frame (bounds, the upper-body twist, the pose pass), the
// world position of a joint of its sixth model, the choice of its swinging joint chains by
// equipment, and the plane test that keeps a chain joint in front of the body.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/joint_chain_desc.h"
#include "game_records/eboot/joint_chain_state.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

constexpr f32 TURN = 6.2831855f;

constexpr u32 CHAIN_MAX = 4;
constexpr u32 LIST_END = 0xFFFFFFFF;

// Angle units (65,536 to a turn) to radians, each step rounded as the guest does it.
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * TURN; }

void twist_joint(u32 joints, u32 n, f32 yaw) {
  const u32 at = joints + MODEL_JOINT_SIZE * n + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
  mm::store(at, mm::rotate3(mm::load(at), mm::rot_y(yaw)));
}

// The state of chain k, at the start: warm-up byte and its neighbours, the two velocities.
void clear_chain_state(u32 c, u32 k) {
  const u32 s = c + PLAYER_CHARACTER_CHAIN_STATES + JOINT_CHAIN_STATE_SIZE * k;
  for (u32 i = 0; i < 4; ++i) psp_store_u8(s + JOINT_CHAIN_STATE_WARM_UP + i, 0);
  for (u32 i = 0; i < 8; ++i) psp_store_u32(s + JOINT_CHAIN_STATE_VELOCITIES + 4 * i, 0);
}

// The chain update's tables (game data) and the frame of its second entry: the target T at +16,
// the plane normal at +32, the push at +48, the frame matrix M at +64, the rest position at
// +128, the pull at +144; s0 +160 the character, s1 +164 the chain, s2 +168 the chain model's
// animator, s3 +172 reference matrix A, s4 +176 reference matrix B, s5 +180 the joint, s6 +184
// its ordinal, ra +188.
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 DYN_FRAME = 192;
constexpr u32 DYN_T = 16, DYN_NORMAL = 32, DYN_PUSH = 48, DYN_M = 64, DYN_REST = 128, DYN_PULL = 144;

struct v3 {
  f32 x, y, z;
};
v3 ld3(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }
void st3(u32 at, v3 v) {
  psp_store_float(at, v.x);
  psp_store_float(at + 4, v.y);
  psp_store_float(at + 8, v.z);
}
v3 add3(v3 a, v3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
v3 sub3(v3 a, v3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
v3 scale3(v3 a, f32 s) { return {a.x * s, a.y * s, a.z * s}; }
f32 dot3(v3 a, v3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
v3 cross3(v3 a, v3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// v scaled by the VFPU's reciprocal square root of its squared length; a zero vector stays zero.
v3 normalise3(v3 v) {
  const f32 l2 = dot3(v, v);
  return l2 == 0.0f ? v3{0.0f, 0.0f, 0.0f} : scale3(v, vfpu_inline::unary(vfpu_inline::VRSQ, l2));
}
// R(m) v: the direction v through the 3 x 3 part of the matrix at m.
v3 turn3(u32 m, v3 v) {
  return add3(add3(scale3(ld3(m), v.x), scale3(ld3(m + 16), v.y)), scale3(ld3(m + 32), v.z));
}
u32 desc_index(u32 d, u32 field) { return psp_load_u16(d + field); }
u32 chain_desc(u32 c, u32 chain) { return psp_load_u32(c + PLAYER_CHARACTER_CHAIN_DESCS + 4 * chain); }
u32 chain_state(u32 c, u32 chain) { return c + PLAYER_CHARACTER_CHAIN_STATES + JOINT_CHAIN_STATE_SIZE * chain; }

// The joint-tree pose: joint maps (game data) and the frame of both walks: the local matrix L at
// +16; s0 +80 the passed word, s1 +84 the joint, s2 +88 the source joints, s3 +92 the map index,
// s4 +96 the matrix P (the matrix variant), ra +108.
constexpr u32 POSE_FRAME = 112, POSE_L = 16;
constexpr u32 UNMAPPED_ID_LIMIT = 11;

u32 map_entry(u32 map, u32 joint) {
  return kit::sext16(psp_load_u16(psp_load_u32(JOINT_MAPS + 4 * map) + 2 * psp_load_u16(joint + MODEL_JOINT_ID)));
}
// The identity rotation with the joint's own translation.
mm::mat4 own_translation(u32 joint) {
  mm::mat4 l = mm::identity();
  for (u32 j = 0; j < 3; ++j) l.at(3, j) = psp_load_float(joint + MODEL_JOINT_MODEL + 48 + 4 * j);
  return l;
}
constexpr kit::frame_layout JOINT_CHAINS_POSE_FRAME{
    POSE_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_RA, 108}}};
void pose_args(u32 joint) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = joint;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
}

}  // namespace

// 0x088d2894 character_pose_finish: a0 the character; bounds, twist, then the body's pose pass
// under the character's world matrix. 16-byte frame: s0 +0 the character, ra +12.
constexpr kit::frame_layout CHARACTER_POSE_FINISH_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(character_pose_finish) {
  KIT_BEGIN(character_pose_finish);
  KIT_FRAME_OPEN(CHARACTER_POSE_FINISH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_bounds_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, character_twist_joints_apply);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, model_pose_pass);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d28dc character_twist_joints_apply: a0 the character; turns body joints 9, 10, 19 and 20
// about y by shares of the twist angle (joint 9 then rolls about z), nothing without a twist.
KIT_BODY(character_twist_joints_apply) {
  KIT_ENTER(character_twist_joints_apply);
  if (psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_TWIST_ANGLE) != 0) {
    const u32 joints = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_JOINTS);
    const f32 a = radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_TWIST_ANGLE)))));
    const f32 b = radians(static_cast<f32>(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_ROLL_ANGLE)));
    twist_joint(joints, 9, 0.3f * a);
    {
      const u32 at = joints + MODEL_JOINT_SIZE * 9 + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
      mm::store(at, mm::rotate3(mm::load(at), mm::rot_z(b)));
    }
    twist_joint(joints, 10, 0.3f * a);
    twist_joint(joints, 19, 0.3f * a);
    twist_joint(joints, 20, 0.1f * a);
  }
  KIT_RETURN();
}

// 0x088d2b90 character_joint_world_position: a0 the character, a1 output vector, a2 joint of the
// sixth model; the joint's position under the character's world matrix, w 0.0. 16-byte frame:
// s0 +0 the character, s1 +4 the output, ra +12.
constexpr kit::frame_layout CHARACTER_JOINT_WORLD_POSITION_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(character_joint_world_position) {
  KIT_BEGIN(character_joint_world_position);
  KIT_FRAME_OPEN(CHARACTER_JOINT_WORLD_POSITION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, character_joint_record_get);
  {
    const mm::mat4 w = mm::load(reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS);
    const f32 j[3] = {psp_load_float(reg(R_V0) + 48), psp_load_float(reg(R_V0) + 52), psp_load_float(reg(R_V0) + 56)};
    for (u32 i = 0; i < 3; ++i)
      psp_store_float(reg(R_S1) + 4 * i, j[0] * w.at(0, i) + j[1] * w.at(1, i) + j[2] * w.at(2, i) + w.at(3, i));
    psp_store_float(reg(R_S1) + 12, 0.0f);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d2bec character_joint_record_get: a0 the character, a1 joint (a signed halfword); v0 the
// address of that joint's +144 matrix in the sixth model. No bounds check.
KIT_BODY(character_joint_record_get) {
  KIT_ENTER(character_joint_record_get);
  reg(R_V0) = kit::add(psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_FIRST_EQUIP_MODEL),
                       kit::add(kit::mul(MODEL_JOINT_SIZE, kit::sext16(reg(R_A1))), MODEL_JOINT_MODEL));
  KIT_RETURN();
}

// 0x088d2c14 character_joint_chains_setup: a0 the character; clears the four chain states and
// takes up to four chain descriptors from the list its equipment key selects. 32-byte frame:
// s0 +0 the character, s1 +4 the state index, s2 +8 the list walk, s3 +12 the chains taken,
// ra +28; the inner steps keep them.
KIT_ENTRIES(character_joint_chains_setup, inner(0x088d2c58), inner(0x088d2c6c), inner(0x088d2d50),
            inner(0x088d2d6c), inner(0x088d2d88), inner(0x088d2dec), inner(0x088d2df0));
KIT_BODY(character_joint_chains_setup) {
  KIT_BEGIN(character_joint_chains_setup);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_S3, 12);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_CHAIN);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CHAIN_COUNT, 0);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x088d2c58);  // the clearing of one chain state
    for (u32 i = 0; i < 4; ++i) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_CHAIN_STATES + JOINT_CHAIN_STATE_SIZE * reg(R_S1) + i, 0);
    KIT_LABEL(0x088d2c6c);  // its velocities, then the next state or the list choice
    clear_chain_state(reg(R_S0), reg(R_S1));
    reg(R_S1) += 1;
  } while (reg(R_S1) < CHAIN_MAX);
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PART_ANIMATORS + MODEL_ANIMATOR_SIZE + MODEL_ANIMATOR_JOINT_COUNT) < 5) goto done;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(1, player_equip_model_id_get);
  reg(R_S2) = psp_load_u32(CHAIN_LIST_TABLES +
                           4 * (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) + ((reg(R_V0) & 0xFF) == 1 ? 2 : 0)));
  for (;; reg(R_S2) += 8) {
    KIT_LABEL(0x088d2d50);  // one entry of the list table
    if (psp_load_u32(reg(R_S2)) == LIST_END) goto done;
    if (psp_load_u32(reg(R_S2)) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PART2_VALUE)) break;
  }
  KIT_LABEL(0x088d2d6c);  // found: the descriptor-index list, 0 for none
  if (psp_load_u32(reg(R_S2) + 4) == 0) goto done;
  reg(R_S2) = psp_load_u32(reg(R_S2) + 4);
  reg(R_S3) = 0;
  for (; reg(R_S3) < CHAIN_MAX; reg(R_S3) += 1, reg(R_S2) += 2) {
    KIT_LABEL(0x088d2d88);  // one descriptor
    if (psp_load_u16(reg(R_S2)) == 0xFFFF) break;
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CHAIN_DESCS + 4 * reg(R_S3),
                  kit::add(CHAIN_DESC_TABLE, kit::mul(JOINT_CHAIN_DESC_SIZE, kit::sext16(psp_load_u16(reg(R_S2))))));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CHAIN_COUNT, reg(R_S3) + 1);
  }
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_CHAIN_COUNT) != 0)
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_CHAIN);
done:
  KIT_LABEL(0x088d2dec);  // the epilogue
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  KIT_LABEL(0x088d2df0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088d2e04 joint_chain_dynamics_update: a0 the character; the chains of its chain model against
// the world matrices of body joints 20 (A) and 10 (B).
KIT_BODY(joint_chain_dynamics_update) {
  KIT_ENTER(joint_chain_dynamics_update);
  reg(R_A1) = reg(R_A0) + PLAYER_CHARACTER_PART_ANIMATORS + MODEL_ANIMATOR_SIZE;
  reg(R_A2) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_JOINTS) + 20 * MODEL_JOINT_SIZE + MODEL_JOINT_WORLD;
  reg(R_A3) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_JOINTS) + 10 * MODEL_JOINT_SIZE + MODEL_JOINT_WORLD;
  KIT_TAIL(psp_func_088D2E18);
}

// 0x088d2e18 psp_func_088D2E18: a0 the character, a1 the chain model's animator, a2 reference
// matrix A, a3 reference matrix B; moves every chain once: lag, pull, plane, box, then each
// joint's rotation toward its new direction.
constexpr kit::frame_layout PSP_FUNC_088D2E18_FRAME{
    DYN_FRAME, {{R_S0, 160}, {R_S1, 164}, {R_S2, 168}, {R_S3, 172}, {R_S4, 176}, {R_S5, 180}, {R_S6, 184},
         {R_RA, 188}}};
KIT_BODY(psp_func_088D2E18) {
  KIT_BEGIN(psp_func_088D2E18);
  KIT_FRAME_OPEN(PSP_FUNC_088D2E18_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  for (reg(R_S1) = 0; reg(R_S1) < psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_CHAIN_COUNT); reg(R_S1) += 1) {
    {
      const u32 d = chain_desc(reg(R_S0), reg(R_S1)), st = chain_state(reg(R_S0), reg(R_S1));
      v3 u = turn3(reg(R_S3), ld3(PULL_DIRECTIONS + 16 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_DIRECTION))));
      u.y = u.y + psp_load_float(PULL_STRENGTHS + 4 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_STRENGTH)));
      st3(reg(R_SP) + DYN_PULL, u);
      if (psp_load_u8(st) < 2) {
        psp_store_u8(st, psp_load_u8(st) + 1);
        continue;
      }
      if (desc_index(d, JOINT_CHAIN_DESC_PLANE) != NO_INDEX)
        st3(reg(R_SP) + DYN_NORMAL, turn3(reg(R_S4), ld3(PLANE_NORMALS + 16 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_PLANE)))));
      if (psp_load_u16(JOINT_RANGES + 4 * desc_index(d, JOINT_CHAIN_DESC_RANGE) + 2) >= psp_load_u32(reg(R_S2) + MODEL_ANIMATOR_JOINT_COUNT))
        continue;
      reg(R_S5) = psp_load_u16(JOINT_RANGES + 4 * desc_index(d, JOINT_CHAIN_DESC_RANGE));
    }
    for (reg(R_S6) = 0; reg(R_S5) < psp_load_u16(JOINT_RANGES + 4 * desc_index(chain_desc(reg(R_S0), reg(R_S1)), JOINT_CHAIN_DESC_RANGE) + 2);
         reg(R_S5) += 1, reg(R_S6) += 1) {
      {
        const u32 d = chain_desc(reg(R_S0), reg(R_S1)), st = chain_state(reg(R_S0), reg(R_S1));
        const u32 j = psp_load_u32(reg(R_S2) + MODEL_ANIMATOR_ROOTS) + MODEL_JOINT_SIZE * reg(R_S5);
        const u32 m = reg(R_SP) + DYN_M;
        // The frame of reference: A for the first joint, then the parent's local matrix times it.
        if (reg(R_S6) == 0)
          mm::store(m, mm::load(reg(R_S3)));
        else
          mm::store(m, mm::mul(mm::load(psp_load_u32(j + MODEL_JOINT_PARENT) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL), mm::load(m)));
        const v3 rest = add3(ld3(m + 48), turn3(m, ld3(j + MODEL_JOINT_LOCAL_TRANSLATION)));
        st3(reg(R_SP) + DYN_REST, rest);
        const v3 bone = turn3(j + MODEL_JOINT_WORLD, ld3(j + MODEL_JOINT_SIZE + MODEL_JOINT_LOCAL_TRANSLATION));
        const f32 stiffness = psp_load_float(STIFFNESSES + 4 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_STIFFNESS)));
        const v3 lagged = add3(bone, scale3(sub3(ld3(j + MODEL_JOINT_WORLD_POSITION), rest), stiffness));
        const v3 u = ld3(reg(R_SP) + DYN_PULL);
        const v3 w = normalise3(cross3(cross3(lagged, u), lagged));
        const u32 vk = st + 16 + 16 * reg(R_S6);
        st3(vk, add3(ld3(vk), scale3(w, dot3(w, u))));
        st3(reg(R_SP) + DYN_T, add3(rest, add3(lagged, ld3(vk))));
      }
      if (desc_index(chain_desc(reg(R_S0), reg(R_S1)), JOINT_CHAIN_DESC_PLANE) != NO_INDEX) {
        reg(R_A0) = reg(R_SP) + DYN_T;
        reg(R_A1) = reg(R_S4) + 48;
        reg(R_A2) = reg(R_SP) + DYN_NORMAL;
        reg(R_A3) = reg(R_SP) + DYN_PUSH;
        guest_regs.f[12] = psp_load_float(PLANE_MARGINS + 8 * kit::sext16(desc_index(chain_desc(reg(R_S0), reg(R_S1)), JOINT_CHAIN_DESC_MARGIN)) +
                                          4 * reg(R_S6));
        KIT_CALL_NOADDR(1, plane_push_out_vector);
        if (reg(R_V0) == 1) st3(reg(R_SP) + DYN_T, add3(ld3(reg(R_SP) + DYN_T), ld3(reg(R_SP) + DYN_PUSH)));
      }
      {
        const u32 d = chain_desc(reg(R_S0), reg(R_S1)), st = chain_state(reg(R_S0), reg(R_S1));
        const u32 j = psp_load_u32(reg(R_S2) + MODEL_ANIMATOR_ROOTS) + MODEL_JOINT_SIZE * reg(R_S5);
        const u32 m = reg(R_SP) + DYN_M;
        // The direction in M's frame: M's rows are orthogonal, so the inverse's columns are its
        // rows over their squared lengths.
        const v3 v = sub3(ld3(reg(R_SP) + DYN_REST), ld3(reg(R_SP) + DYN_T));
        v3 dir;
        f32* out[3] = {&dir.x, &dir.y, &dir.z};
        for (u32 i = 0; i < 3; ++i) {
          const v3 row = ld3(m + 16 * i);
          *out[i] = dot3(v, row) / dot3(row, row);
        }
        dir = normalise3(dir);
        if (desc_index(d, JOINT_CHAIN_DESC_BOX) != NO_INDEX && (reg(R_S6) == 0 || (desc_index(d, JOINT_CHAIN_DESC_FLAGS) & 1) != 0)) {
          const u32 box = DIRECTION_BOXES + 24 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_BOX));
          for (u32 i = 0; i < 3; ++i) {
            if (*out[i] < psp_load_float(box + 8 * i)) *out[i] = psp_load_float(box + 8 * i);
            if (*out[i] > psp_load_float(box + 8 * i + 4)) *out[i] = psp_load_float(box + 8 * i + 4);
          }
        }
        const f32 t1 = vfpu_inline::atan2(dir.z, dir.y);
        const f32 t2 = vfpu_inline::atan2(-dir.x, vfpu_inline::unary(vfpu_inline::VSQRT, dir.y * dir.y + dir.z * dir.z));
        const mm::mat4 l = mm::rotate3(mm::rot_z(t2), mm::rot_x(t1));
        for (u32 row = 0; row < 3; ++row)
          for (u32 col = 0; col < 3; ++col) psp_store_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + 16 * row + 4 * col, l.at(row, col));
        const u32 vk = st + 16 + 16 * reg(R_S6);
        st3(vk, scale3(ld3(vk), psp_load_float(DAMPINGS + 4 * kit::sext16(desc_index(d, JOINT_CHAIN_DESC_DAMPING)))));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d3adc plane_push_out_vector: a0 point P, a1 plane point C, a2 plane normal D, a3 output,
// f12 margin r; v0 1 with the vector that puts P r in front of the plane (w of D), 0 when P is
// already more than r in front.
KIT_BODY(plane_push_out_vector) {
  KIT_ENTER(plane_push_out_vector);
  {
    f32 n[3];
    for (u32 i = 0; i < 3; ++i) n[i] = psp_load_float(reg(R_A2) + 4 * i);
    const f32 l2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // vdot.t, vrsq.s and vscl.t, then vsat1.t; a zero normal stays zero.
    const f32 inv = l2 == 0.0f ? 0.0f : vfpu_inline::unary(vfpu_inline::VRSQ, l2);
    for (f32& v : n) {
      v = v * inv;
      v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
    }
    f32 h = n[0] * (psp_load_float(reg(R_A1)) - psp_load_float(reg(R_A0)));
    for (u32 i = 1; i < 3; ++i)
      h = h + n[i] * (psp_load_float(reg(R_A1) + 4 * i) - psp_load_float(reg(R_A0) + 4 * i));
    const f32 r = guest_regs.f[12];
    if (h <= 0.0f && -h > r) {
      reg(R_V0) = 0;
    } else {
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A3) + 4 * i, n[i] * (h + r));
      psp_store_u32(reg(R_A3) + 12, psp_load_u32(reg(R_A2) + 12));
      reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

// 0x088d3b94 joint_tree_pose_from_source: a0 a word passed on, a1 the tree's first joint, a2 the
// source joints, a3 map index (0: no map, joints of id 11 on end the walk); each joint's +80
// from its +16 and the local matrix the map chooses, then its subtree and the joints after it.
KIT_BODY(joint_tree_pose_from_source) {
  KIT_BEGIN(joint_tree_pose_from_source);
  KIT_FRAME_OPEN(JOINT_CHAINS_POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sext16(reg(R_A3));
  {
    const u32 j = reg(R_S1);
    mm::mat4 l;
    if (reg(R_S3) == 0) {
      if (psp_load_u16(j + MODEL_JOINT_ID) >= UNMAPPED_ID_LIMIT) goto out;
      l = mm::load(j + MODEL_JOINT_MODEL);
    } else {
      const u32 e = map_entry(reg(R_S3), j);
      if (kit::slt(0, e) == 0) {
        l = own_translation(j);
      } else if (kit::slt(e, 64) != 0) {
        l = mm::load(reg(R_S2) + MODEL_JOINT_SIZE * e + MODEL_JOINT_MODEL);
      } else {
        l = mm::load(j + MODEL_JOINT_MODEL);
        const mm::mat4 r = mm::rotate3(mm::load(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL), mm::load(reg(R_S2) + MODEL_JOINT_SIZE * (e & 63) + MODEL_JOINT_MODEL));
        for (u32 row = 0; row < 3; ++row)
          for (u32 col = 0; col < 3; ++col) l.at(row, col) = r.at(row, col);
      }
    }
    mm::store(reg(R_SP) + POSE_L, l);
    mm::store(j + MODEL_JOINT_SKIN, mm::mul(mm::load(j + MODEL_JOINT_INVERSE_BIND), l));
  }
  if (psp_load_u32(reg(R_S1) + MODEL_JOINT_CHILD) != 0) {
    pose_args(psp_load_u32(reg(R_S1) + MODEL_JOINT_CHILD));
    KIT_CALL_NOADDR(1, joint_tree_pose_from_source);
  }
  if (psp_load_u32(reg(R_S1) + MODEL_JOINT_SIBLING) != 0) {
    pose_args(psp_load_u32(reg(R_S1) + MODEL_JOINT_SIBLING));
    KIT_CALL_NOADDR(2, joint_tree_pose_from_source);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d3dbc joint_tree_pose_from_source_with_matrix: as joint_tree_pose_from_source with t0 a
// matrix P: the map is read for every index, an entry of 64 or more takes the joint's +336
// times P, and the joints below a joint receive its local matrix as their P.
KIT_BODY(joint_tree_pose_from_source_with_matrix) {
  KIT_BEGIN(joint_tree_pose_from_source_with_matrix);
  KIT_FRAME_OPEN(JOINT_CHAINS_POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sext16(reg(R_A3));
  reg(R_S4) = reg(R_T0);
  {
    const u32 j = reg(R_S1);
    const u32 e = map_entry(reg(R_S3), j);
    mm::mat4 l;
    if (kit::slt(0, e) == 0)
      l = own_translation(j);
    else if (kit::slt(e, 64) != 0)
      l = mm::load(reg(R_S2) + MODEL_JOINT_SIZE * e + MODEL_JOINT_MODEL);
    else
      l = mm::mul(mm::load(j + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL), mm::load(reg(R_S4)));
    mm::store(reg(R_SP) + POSE_L, l);
    mm::store(j + MODEL_JOINT_SKIN, mm::mul(mm::load(j + MODEL_JOINT_INVERSE_BIND), l));
  }
  if (psp_load_u32(reg(R_S1) + MODEL_JOINT_CHILD) != 0) {
    pose_args(psp_load_u32(reg(R_S1) + MODEL_JOINT_CHILD));
    reg(R_T0) = reg(R_SP) + POSE_L;
    KIT_CALL_NOADDR(1, joint_tree_pose_from_source_with_matrix);
  }
  if (psp_load_u32(reg(R_S1) + MODEL_JOINT_SIBLING) != 0) {
    pose_args(psp_load_u32(reg(R_S1) + MODEL_JOINT_SIBLING));
    reg(R_T0) = reg(R_S4);
    KIT_CALL_NOADDR(2, joint_tree_pose_from_source_with_matrix);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
