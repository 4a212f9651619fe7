// A player character's pose for the frame (bounds, the upper-body twist, the pose pass), the
// world position of a joint of its sixth model, the choice of its swinging joint chains by
// equipment, and the plane test that keeps a chain joint in front of the body.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/records/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

constexpr u32 WORLD_MATRIX = 16;        // 4 x 4
constexpr u32 BODY_ANIMATOR = 128;
constexpr u32 BODY_JOINTS = 400;        // u32 joint array of the body
constexpr u32 ROLL_ANGLE = 1050;        // u16, 65,536 to a turn
constexpr u32 TWIST_ANGLE = 1676;       // s16, 0: no twist
constexpr u32 SIXTH_JOINTS = 4240;      // u32 joint array of the model at +3968
constexpr u32 JOINT_SIZE = 592;
constexpr u32 JOINT_LOCAL = 144;        // 4 x 4, row 3 the position in the model
constexpr u32 JOINT_REST = 336;         // 4 x 4 local matrix of the joint
constexpr f32 TURN = 6.2831855f;

constexpr u32 CHAIN_FLAGS = 1040;       // bit 0x200: the character has a chain
constexpr u32 CHAIN_FLAG = 0x200;
constexpr u32 PLAYER_NUMBER = 486;      // u16
constexpr u32 BODY_BYTE = 1248;         // u8
constexpr u32 CHAIN_KEY = 1338;         // u16
constexpr u32 CHAIN_COUNT = 1744;       // u32, 0..4
constexpr u32 CHAIN_DESCS = 1748;       // 4 x u32 JointChainDesc
constexpr u32 CHAIN_STATES = 1776;      // 4 x 64-byte JointChainState
constexpr u32 CHAIN_STATE_SIZE = 64;
constexpr u32 CHAIN_MAX = 4;
constexpr u32 CHAIN_MODEL_JOINT_COUNT = 2868;  // u32, the chain model's animator +292
constexpr u32 CHAIN_LIST_TABLES = 0x089B70AC;  // 4 x u32 chain-list tables
constexpr u32 CHAIN_DESC_TABLE = 0x089B73DC;   // 18-byte JointChainDesc records
constexpr u32 CHAIN_DESC_SIZE = 18;
constexpr u32 LIST_END = 0xFFFFFFFF;

// Angle units (65,536 to a turn) to radians, each step rounded as the guest does it.
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * TURN; }

void twist_joint(u32 joints, u32 n, f32 yaw) {
  const u32 at = joints + JOINT_SIZE * n + JOINT_REST;
  mm::store(at, mm::rotate3(mm::load(at), mm::rot_y(yaw)));
}

// The state of chain k, at the start: warm-up byte and its neighbours, the two velocities.
void clear_chain_state(u32 c, u32 k) {
  const u32 s = c + CHAIN_STATES + CHAIN_STATE_SIZE * k;
  for (u32 i = 0; i < 4; ++i) psp_store_u8(s + i, 0);
  for (u32 i = 0; i < 8; ++i) psp_store_u32(s + 16 + 4 * i, 0);
}

}  // namespace

// 0x088d2894 character_pose_finish: a0 the character; bounds, twist, then the body's pose pass
// under the character's world matrix. 16-byte frame: s0 +0 the character, ra +12.
KIT_BODY(character_pose_finish) {
  KIT_BEGIN(character_pose_finish);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_bounds_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, character_twist_joints_apply);
  reg(R_A0) = reg(R_S0) + BODY_ANIMATOR;
  reg(R_A1) = reg(R_S0) + WORLD_MATRIX;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, model_pose_pass);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d28dc character_twist_joints_apply: a0 the character; turns body joints 9, 10, 19 and 20
// about y by shares of the twist angle (joint 9 then rolls about z), nothing without a twist.
KIT_BODY(character_twist_joints_apply) {
  KIT_ENTER(character_twist_joints_apply);
  if (psp_load_u16(reg(R_A0) + TWIST_ANGLE) != 0) {
    const u32 joints = psp_load_u32(reg(R_A0) + BODY_JOINTS);
    const f32 a = radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + TWIST_ANGLE)))));
    const f32 b = radians(static_cast<f32>(psp_load_u16(reg(R_A0) + ROLL_ANGLE)));
    twist_joint(joints, 9, 0.3f * a);
    {
      const u32 at = joints + JOINT_SIZE * 9 + JOINT_REST;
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
KIT_BODY(character_joint_world_position) {
  KIT_BEGIN(character_joint_world_position);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, character_joint_record_get);
  {
    const mm::mat4 w = mm::load(reg(R_S0) + WORLD_MATRIX);
    const f32 j[3] = {psp_load_float(reg(R_V0) + 48), psp_load_float(reg(R_V0) + 52), psp_load_float(reg(R_V0) + 56)};
    for (u32 i = 0; i < 3; ++i)
      psp_store_float(reg(R_S1) + 4 * i, j[0] * w.at(0, i) + j[1] * w.at(1, i) + j[2] * w.at(2, i) + w.at(3, i));
    psp_store_float(reg(R_S1) + 12, 0.0f);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d2bec character_joint_record_get: a0 the character, a1 joint (a signed halfword); v0 the
// address of that joint's +144 matrix in the sixth model. No bounds check.
KIT_BODY(character_joint_record_get) {
  KIT_ENTER(character_joint_record_get);
  reg(R_V0) = kit::add(psp_load_u32(reg(R_A0) + SIXTH_JOINTS),
                       kit::add(kit::mul(JOINT_SIZE, kit::sext16(reg(R_A1))), JOINT_LOCAL));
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
  psp_store_u32(reg(R_S0) + CHAIN_FLAGS, psp_load_u32(reg(R_S0) + CHAIN_FLAGS) & ~CHAIN_FLAG);
  psp_store_u32(reg(R_S0) + CHAIN_COUNT, 0);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x088d2c58);  // the clearing of one chain state
    for (u32 i = 0; i < 4; ++i) psp_store_u8(reg(R_S0) + CHAIN_STATES + CHAIN_STATE_SIZE * reg(R_S1) + i, 0);
    KIT_LABEL(0x088d2c6c);  // its velocities, then the next state or the list choice
    clear_chain_state(reg(R_S0), reg(R_S1));
    reg(R_S1) += 1;
  } while (reg(R_S1) < CHAIN_MAX);
  if (psp_load_u32(reg(R_S0) + CHAIN_MODEL_JOINT_COUNT) < 5) goto done;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_NUMBER);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(1, player_equip_model_id_get);
  reg(R_S2) = psp_load_u32(CHAIN_LIST_TABLES +
                           4 * (psp_load_u8(reg(R_S0) + BODY_BYTE) + ((reg(R_V0) & 0xFF) == 1 ? 2 : 0)));
  for (;; reg(R_S2) += 8) {
    KIT_LABEL(0x088d2d50);  // one entry of the list table
    if (psp_load_u32(reg(R_S2)) == LIST_END) goto done;
    if (psp_load_u32(reg(R_S2)) == psp_load_u16(reg(R_S0) + CHAIN_KEY)) break;
  }
  KIT_LABEL(0x088d2d6c);  // found: the descriptor-index list, 0 for none
  if (psp_load_u32(reg(R_S2) + 4) == 0) goto done;
  reg(R_S2) = psp_load_u32(reg(R_S2) + 4);
  reg(R_S3) = 0;
  for (; reg(R_S3) < CHAIN_MAX; reg(R_S3) += 1, reg(R_S2) += 2) {
    KIT_LABEL(0x088d2d88);  // one descriptor
    if (psp_load_u16(reg(R_S2)) == 0xFFFF) break;
    psp_store_u32(reg(R_S0) + CHAIN_DESCS + 4 * reg(R_S3),
                  kit::add(CHAIN_DESC_TABLE, kit::mul(CHAIN_DESC_SIZE, kit::sext16(psp_load_u16(reg(R_S2))))));
    psp_store_u32(reg(R_S0) + CHAIN_COUNT, reg(R_S3) + 1);
  }
  if (psp_load_u32(reg(R_S0) + CHAIN_COUNT) != 0)
    psp_store_u32(reg(R_S0) + CHAIN_FLAGS, psp_load_u32(reg(R_S0) + CHAIN_FLAGS) | CHAIN_FLAG);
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

}  // namespace game::eboot
