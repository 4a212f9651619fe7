// Building a model animator's joint tree from a chunked skeleton block: the joints constructed
// in a caller's array, linked to parent, first child and next sibling, the roots stored, the
// layer count found, and the matrices computed once from an inverse-scale base; with the small
// accessors and the joint constructor it uses.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/skeleton_chunk.h"
#include "game_records/eboot/skeleton_data.h"

namespace game::eboot {

using kit::reg;

namespace {

// The frame: the base matrix at sp +0 (16-byte aligned), the scale at sp +100.
constexpr u32 FRAME_MATRIX = 0;
constexpr u32 FRAME_SCALE = 100;

u32 joint(u32 base, u32 n) { return base + MODEL_JOINT_SIZE * n; }

}  // namespace

// 0x088dc748 skeleton_joint_count
KIT_BODY(skeleton_joint_count) {
  KIT_ENTER(skeleton_joint_count);
  const u32 s = reg(R_A0);
  reg(R_V0) = psp_load_u32(s + SKELETON_DATA_JOINT_COUNT) - (psp_load_u32(s + SKELETON_DATA_FLAGS) >> 31);
  KIT_RETURN();
}

// 0x088dc718 skeleton_list_chunk
KIT_BODY(skeleton_list_chunk) {
  KIT_ENTER(skeleton_list_chunk);
  reg(R_V0) = reg(R_A1) + SKELETON_DATA_ROOT_CHUNK;
  KIT_RETURN();
}

// 0x088dc70c skeleton_first_joint_chunk
KIT_BODY(skeleton_first_joint_chunk) {
  KIT_ENTER(skeleton_first_joint_chunk);
  reg(R_V0) = reg(R_A1) + psp_load_u32(reg(R_A1) + SKELETON_CHUNK_SIZE);
  KIT_RETURN();
}

// 0x088dc6e8 skeleton_next_joint_chunk
KIT_BODY(skeleton_next_joint_chunk) {
  KIT_ENTER(skeleton_next_joint_chunk);
  reg(R_V0) = reg(R_A1) + psp_load_u32(reg(R_A1) + JOINT_DEFINITION_SIZE);
  KIT_RETURN();
}

// 0x088dc720 model_joint_construct
KIT_BODY(model_joint_construct) {
  KIT_ENTER(model_joint_construct);
  const u32 j = reg(R_A0);
  psp_store_u32(j, MODEL_JOINT_VTABLE);
  for (u32 o : {MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, MODEL_JOINT_CHILD, MODEL_JOINT_SIBLING, MODEL_JOINT_PARENT}) psp_store_u32(j + o, 0);
  reg(R_V0) = j;
  KIT_RETURN();
}

// 0x088dc704 model_joint_set_parent
KIT_BODY(model_joint_set_parent) {
  KIT_ENTER(model_joint_set_parent);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_PARENT, reg(R_A1));
  KIT_RETURN();
}

// 0x088dc6f4 model_joint_set_sibling
KIT_BODY(model_joint_set_sibling) {
  KIT_ENTER(model_joint_set_sibling);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SIBLING, reg(R_A1));
  KIT_RETURN();
}

// 0x088dc6fc model_joint_set_child
KIT_BODY(model_joint_set_child) {
  KIT_ENTER(model_joint_set_child);
  psp_store_u32(reg(R_A0) + MODEL_JOINT_CHILD, reg(R_A1));
  KIT_RETURN();
}

// 0x088dc6d0 matrix_identity
KIT_BODY(matrix_identity) {
  KIT_ENTER(matrix_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x088dc40c model_skeleton_build_chunked
// Across the calls: s0 the animator, s1 the joint array, s2 the skeleton block, s3 the joint
// count, s4 the loop index, s5 the joint chunk, s6 the root list chunk; the base matrix and the
// scale in the frame. 0x088dc47c constructs one joint, 0x088dc4e8 links one, 0x088dc5d4 stores
// one root and 0x088dc64c updates one root's tree.
constexpr kit::frame_layout MODEL_SKELETON_BUILD_CHUNKED_FRAME{
    128, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_RA, 92}}};
KIT_ENTRIES(model_skeleton_build_chunked, inner(0x088dc47c), inner(0x088dc4e8), inner(0x088dc5d4),
            inner(0x088dc64c));
KIT_BODY(model_skeleton_build_chunked) {
  KIT_BEGIN(model_skeleton_build_chunked);
  KIT_FRAME_OPEN(MODEL_SKELETON_BUILD_CHUNKED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (reg(R_S0) == 0) goto done;
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_SP) + FRAME_SCALE + 4 * i, guest_regs.f[12 + i]);
  KIT_CALL_NOADDR(1, model_layer_count_set);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, skeleton_joint_count);
  reg(R_S3) = reg(R_V0);
  psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT, reg(R_S3));
  reg(R_S4) = 0;
  KIT_LABEL(0x088dc47c);  // construct one joint
  for (; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {
    reg(R_A0) = MODEL_JOINT_SIZE;
    reg(R_A1) = joint(reg(R_S1), reg(R_S4));
    KIT_CALL_NOADDR(3, placement_new_08860758);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(4, model_joint_construct);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, skeleton_list_chunk);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(6, skeleton_first_joint_chunk);
  reg(R_S5) = reg(R_V0);
  psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, 0);
  reg(R_S4) = 0;
  KIT_LABEL(0x088dc4e8);  // link one joint
  for (; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {
    reg(R_A0) = joint(reg(R_S1), reg(R_S4));
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(7, model_matrix_build);
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_PARENT) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_PARENT));
      KIT_CALL_NOADDR(8, model_joint_set_parent);
    }
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_CHILD) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_CHILD));
      KIT_CALL_NOADDR(9, model_joint_set_child);
    }
    if (psp_load_u32(reg(R_S5) + JOINT_DEFINITION_SIBLING) != JOINT_DEFINITION_NONE) {
      reg(R_A0) = joint(reg(R_S1), reg(R_S4));
      reg(R_A1) = joint(reg(R_S1), psp_load_u32(reg(R_S5) + JOINT_DEFINITION_SIBLING));
      KIT_CALL_NOADDR(10, model_joint_set_sibling);
    }
    {
      const u32 layer = psp_load_u32(reg(R_S5) + JOINT_DEFINITION_LAYER);
      if (layer >= psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT))
        psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, (layer + 1) & 0xFFFF);
    }
    reg(R_A0) = joint(reg(R_S1), reg(R_S4));
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(11, skeleton_next_joint_chunk);
    reg(R_S5) = reg(R_V0);
  }
  reg(R_S4) = 0;
  KIT_LABEL(0x088dc5d4);  // store one root
  for (; reg(R_S4) < psp_load_u32(reg(R_S6) + SKELETON_CHUNK_ROOT_COUNT); reg(R_S4) += 1)
    psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S4),
                  joint(reg(R_S1), psp_load_u32(reg(R_S6) + SKELETON_CHUNK_ROOTS + 4 * reg(R_S4))));
  psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT, psp_load_u32(reg(R_S6) + SKELETON_CHUNK_ROOT_COUNT) & 0xFFFF);
  reg(R_A0) = reg(R_SP) + FRAME_MATRIX;
  KIT_CALL_NOADDR(12, matrix_identity);
  for (u32 i = 0; i < 3; ++i) {
    const u32 m = reg(R_SP) + FRAME_MATRIX + 20 * i;   // the diagonal element of row i
    psp_store_float(m, psp_load_float(m) / psp_load_float(reg(R_SP) + FRAME_SCALE + 4 * i));
  }
  reg(R_S4) = 0;
  KIT_LABEL(0x088dc64c);  // one root's tree
  for (; reg(R_S4) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S4) += 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S4));
    reg(R_A1) = reg(R_SP) + FRAME_MATRIX;
    KIT_CALL_NOADDR(13, joint_tree_matrices_update);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(14, model_layer_frame_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, model_halfword288_call);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
