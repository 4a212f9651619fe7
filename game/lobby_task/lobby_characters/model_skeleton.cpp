// A village character's live skeleton: its ModelJoint records built in a joint array from the
// skeleton part of the character's model file, linked into a tree, its roots bound in the
// ModelAnimator and their rest matrices composed under the inverse of the character's scale.
// The small routines below are the lobby's own copies of the joint and chunk accessors.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/skeleton_chunk.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/globals.h"

namespace game::lobby_task {
namespace {


// model_skeleton_setup's 112-byte frame: the base matrix at +0, s0-s6 at +64..+88, ra at +92
// and the scale the caller passed at +96..+104 (it is read after the calls).
constexpr u32 FRAME = 112;
constexpr u32 MATRIX = 0;
constexpr u32 SCALE_SLOT = 96;

u32 joint_at(u32 array, u32 index) { return kit::add(array, kit::mul(MODEL_JOINT_SIZE, index)); }

}  // namespace

// 0x09adbaa8 matrix_set_identity: the 64 bytes at a0 become the 4 x 4 identity.
KIT_BODY(matrix_set_identity) {
  KIT_ENTER(matrix_set_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09adbac0 skeleton_next_chunk: v0 = a1 + the chunk's size word (a0 is not read).
KIT_BODY(skeleton_next_chunk) {
  KIT_ENTER(skeleton_next_chunk);
  reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(reg(R_A1) + SKELETON_CHUNK_SIZE));
  KIT_RETURN();
}

// 0x09adbae8 psp_func_09ADBAE8: the second, identical copy of skeleton_next_chunk.
KIT_BODY(psp_func_09ADBAE8) {
  KIT_ENTER(psp_func_09ADBAE8);
  reg(R_V0) = kit::add(reg(R_A1), psp_load_u32(reg(R_A1) + SKELETON_CHUNK_SIZE));
  KIT_RETURN();
}

// 0x09adbad0 joint_set_sibling: a0 the joint, a1 its next sibling.
KIT_BODY(joint_set_sibling) {
  KIT_ENTER(joint_set_sibling);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SIBLING, reg(R_A1));
  KIT_RETURN();
}

// 0x09adbad8 joint_set_child: a0 the joint, a1 its first child.
KIT_BODY(joint_set_child) {
  KIT_ENTER(joint_set_child);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_CHILD, reg(R_A1));
  KIT_RETURN();
}

// 0x09adbae0 joint_set_parent: a0 the joint, a1 its parent.
KIT_BODY(joint_set_parent) {
  KIT_ENTER(joint_set_parent);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_PARENT, reg(R_A1));
  KIT_RETURN();
}

// 0x09adbaf8 skeleton_first_chunk: v0 = the root chunk of the skeleton part at a1 (a0 is not read).
KIT_BODY(skeleton_first_chunk) {
  KIT_ENTER(skeleton_first_chunk);
  reg(R_V0) = kit::add(reg(R_A1), SKELETON_DATA_ROOT_CHUNK);
  KIT_RETURN();
}

// 0x09adbb00 model_joint_construct: a0 the joint; v0 = a0.
KIT_BODY(model_joint_construct) {
  KIT_ENTER(model_joint_construct);
  psp_store_u32(reg(R_A0), MODEL_JOINT_VTABLE);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, 0);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, 0);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_CHILD, 0);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SIBLING, 0);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_PARENT, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09adbb28 skeleton_joint_count: a0 the skeleton part; v0 = its joint count.
KIT_BODY(skeleton_joint_count) {
  KIT_ENTER(skeleton_joint_count);
  reg(R_V0) = kit::sub(psp_load_u32(reg(R_A0) + SKELETON_DATA_JOINT_COUNT),
                       kit::srl(psp_load_u32(reg(R_A0) + SKELETON_DATA_FLAGS), 31));
  KIT_RETURN();
}

// 0x09adb7e0 model_skeleton_setup: a0 the ModelAnimator, a1 the joint array (592 bytes a joint),
// a2 the skeleton part, f12/f13/f14 the scale. v0 = 1, or 0 for a null animator.
// s0 animator, s1 array, s2 skeleton, s3 joint count, s4 index, s5 joint record, s6 root chunk.
// The animator has room for four roots; a skeleton part with more is not expected, and its
// further roots are neither bound nor composed.
constexpr kit::frame_layout MODEL_SKELETON_SETUP_FRAME{
    FRAME, {{R_RA, 92}, {R_S6, 88}, {R_S5, 84}, {R_S4, 80}, {R_S3, 76}, {R_S2, 72}, {R_S1, 68}, {R_S0, 64}}};
KIT_ENTRIES(model_skeleton_setup);
KIT_BODY(model_skeleton_setup) {
  KIT_BEGIN(model_skeleton_setup);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MODEL_SKELETON_SETUP_FRAME);
  for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_SP) + SCALE_SLOT + 4 * k, freg(12 + k));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_skeleton_clear);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, skeleton_joint_count);
  reg(R_S3) = reg(R_V0);
  psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT, reg(R_S3));
  for (reg(R_S4) = 0; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {
    reg(R_A0) = MODEL_JOINT_SIZE;
    reg(R_A1) = joint_at(reg(R_S1), reg(R_S4));
    KIT_CALL_NOADDR(3, eboot::model_joint_placement);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(4, model_joint_construct);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, skeleton_first_chunk);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(6, skeleton_next_chunk);
  reg(R_S5) = reg(R_V0);
  psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, 0);
  for (reg(R_S4) = 0; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {
    reg(R_A0) = joint_at(reg(R_S1), reg(R_S4));
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(7, eboot::model_matrix_build);
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_PARENT) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint_at(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint_at(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_PARENT));
      KIT_CALL_NOADDR(8, joint_set_parent);
    }
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_CHILD) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint_at(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint_at(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_CHILD));
      KIT_CALL_NOADDR(9, joint_set_child);
    }
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_SIBLING) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint_at(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint_at(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_SIBLING));
      KIT_CALL_NOADDR(10, joint_set_sibling);
    }
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_LAYER) >= psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT)) {
      psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, kit::add(psp_load_u32(reg(R_S5) + JOINT_DEFINITION_LAYER), 1) & 0xFFFF);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(11, skeleton_next_chunk);
    reg(R_S5) = reg(R_V0);
  }
  {
    const u32 roots = psp_load_u32(reg(R_S6) + SKELETON_CHUNK_ROOT_COUNT);
    for (u32 k = 0; k < roots && k < 4; ++k) {
      psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * k,
                    joint_at(reg(R_S1), psp_load_u32(reg(R_S6) + SKELETON_CHUNK_ROOTS + 4 * k)));
    }
    psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT, roots < 4 ? roots : 4);
  }
  reg(R_A0) = reg(R_SP) + MATRIX;
  KIT_CALL_NOADDR(12, matrix_set_identity);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(reg(R_SP) + MATRIX + 20 * k, 1.0f / psp_load_float(reg(R_SP) + SCALE_SLOT + 4 * k));
  }
  for (reg(R_S4) = 0; reg(R_S4) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S4) += 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S4));
    reg(R_A1) = reg(R_SP) + MATRIX;
    KIT_CALL_NOADDR(13, eboot::joint_tree_compose);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  freg(12) = 1.0f;
  freg(13) = 1.0f;
  freg(14) = 1.0f;
  KIT_CALL_NOADDR(14, eboot::model_layer_frame_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, eboot::model_halfword288_call);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
