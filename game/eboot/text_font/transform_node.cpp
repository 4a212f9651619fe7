// The transform node: a node of a tree (child and sibling links) that recomputes its two result
// matrices from its scale, its local matrix and the two matrices its parent hands down, and
// passes the update on.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/destructor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::eboot {
namespace {

// A TransformNode is a ModelJoint: its two result matrices are the joint's MODEL and WORLD, its
// local matrix and scale those of pose slot 0.

// game_sub's angle source for kinds 33 to 36: the object behind this word holds at +4640 the
// address of a table of angles in 1/65536 turn.

struct Mat4 {
  f32 m[16];
};

Mat4 load(u32 at) {
  Mat4 r;
  for (u32 i = 0; i < 16; ++i) r.m[i] = psp_load_float(at + 4 * i);
  return r;
}

void store(u32 at, const Mat4& a) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, a.m[i]);
}

// a x b of row-stored matrices, each element summed from 0 in order as the VFPU's product does.
Mat4 product(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      f32 acc = 0.0f;
      for (u32 k = 0; k < 4; ++k) acc += a.m[4 * i + k] * b.m[4 * k + j];
      r.m[4 * i + j] = acc;
    }
  }
  return r;
}

f32 vfpu_unary(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

// Rows 0 to 2 turned about the vertical axis; row 3 kept.
void turn(u32 at, f32 c, f32 s) {
  for (u32 r = 0; r < 3; ++r) {
    const u32 row = at + 16 * r;
    const f32 x = psp_load_float(row), z = psp_load_float(row + 8);
    psp_store_float(row, c * x + s * z);
    psp_store_float(row + 8, -s * x + c * z);
    psp_store_float(row + 12, 0.0f);
  }
}

}  // namespace

// 0x088efc14 transform_node_update: a0 = the node, a1 = parent matrix P1, a2 = parent matrix P2.
// A = S x L x P1 and B = S x L x P2 (S the scale); kinds 33 to 36 then turn both by their angle
// from game_sub. The child is updated with (A, B), then the sibling with (P1, P2), each through
// its table's slot +12 with f12 = f13 = f14 = 1.0. The node in s0, P1 in s1, P2 in s2; 16-byte
// frame, s0 +0, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout TRANSFORM_NODE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(transform_node_update) {
  KIT_BEGIN(transform_node_update);
  KIT_FRAME_OPEN(TRANSFORM_NODE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 node = reg(R_S0);
    Mat4 scale{};
    for (u32 i = 0; i < 16; ++i) scale.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    scale.m[0] = psp_load_float(node + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE);
    scale.m[5] = psp_load_float(node + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4);
    scale.m[10] = psp_load_float(node + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 8);
    const Mat4 sl = product(scale, load(node + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL));
    store(node + MODEL_JOINT_WORLD, product(sl, load(reg(R_S1))));
    store(node + MODEL_JOINT_MODEL, product(sl, load(reg(R_S2))));
    const u32 kind = psp_load_u16(node + MODEL_JOINT_ID);
    if (kind >= 33 && kind <= 36) {
      // Joints of kinds 36 down to 33 turn by the chain angles of the actor in task slot 0.
      const u32 actor = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS);
      if (actor != 0) {
        const u32 n = psp_load_u32(actor + GAME_ACTOR_CHAIN + 4 * (36 - kind));
        f32 theta = static_cast<f32>(n) * 360.0f;
        theta = theta / 65536.0f;
        theta = theta / 360.0f;
        theta = theta * 6.2831855f;
        const f32 quarter_turns = theta * std::bit_cast<f32>(0x3F22F983u);  // 2 / pi
        const f32 c = vfpu_unary(9, quarter_turns);
        const f32 s = vfpu_unary(8, quarter_turns);
        turn(node + MODEL_JOINT_WORLD, c, s);
        turn(node + MODEL_JOINT_MODEL, c, s);
      }
    }
  }
  if (psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_CHILD);
    reg(R_A1) = reg(R_S0) + MODEL_JOINT_WORLD;
    reg(R_A2) = reg(R_S0) + MODEL_JOINT_MODEL;
    guest_regs.f[12] = 1.0f;
    guest_regs.f[13] = 1.0f;
    guest_regs.f[14] = 1.0f;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  }
  if (psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_JOINT_SIBLING);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    guest_regs.f[12] = 1.0f;
    guest_regs.f[13] = 1.0f;
    guest_regs.f[14] = 1.0f;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088eff1c transform_node_destroy: a0 = the node or 0, a1 = release flag (signed low half);
// v0 = a0. The class's table, then the base's (its destructor folded in); the base's release
// step, which does nothing, runs for a flag above 0.
GAME_DESTRUCTOR_BODY(transform_node_destroy,
                     (psp_store_u32(reg(R_S0), TRANSFORM_NODE_VTABLE),
                      psp_store_u32(reg(R_S0), MODEL_JOINT_VTABLE)),
                     delete_noop)

}  // namespace game::eboot
