// The skeleton of an actor's model: one joint object per record of the package's joint section,
// built in storage the caller allocated, linked into a tree, its layers counted, its roots kept in
// the animator, its bind pose computed under an inverse-scale root matrix and posed once.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/skeleton_chunk.h"
#include "game_records/eboot/skeleton_data.h"

namespace game::game_task {
namespace {

// The code works on guest registers and memory: small helpers each do one step, and the
// SKELETON_BUILD macro strings them into two builders that differ only in the joint constructor. A
// builder resets the animator, constructs all joints in one loop, then walks the records in a
// second loop to fill matrices and links. The split matters because links may point to joints with
// higher indexes, and construction clears link fields. Roots are stored next, then bind poses are
// computed for each root, and only then are the pose and the joint matrices updated.
constexpr u32 FRAME_MATRIX = 0;  // 16 x f32
// The matrix fills bytes 0 to 0x3F, so the saved registers start at 0x40; the last one, at 0x68,
// ends at 0x6C, inside the 112 bytes. The saved registers carry the builder's values across its
// calls. The frame is opened only after the check for a null animator, so that path returns 0 with
// nothing saved or written.
constexpr kit::frame_layout SKELETON_BUILD_FRAME{
    112, {{R_S0, 0x40}, {R_S1, 0x44}, {R_S2, 0x48}, {R_S3, 0x4C}, {R_S4, 0x50}, {R_S5, 0x54}, {R_S6, 0x58},
          {R_RA, 0x5C}, {kit::float_reg(20), 0x60}, {kit::float_reg(21), 0x64}, {kit::float_reg(22), 0x68}}};

// The address depends on s1, so it is valid only once the builder has put the joint storage there.
// Index 2 gives storage + 2 * MODEL_JOINT_SIZE. There is no range check: indexes read from records
// and from the root list must be below the joint count, and JOINT_DEFINITION_NONE has to be tested
// for before the call, as the builder does for parent, child and sibling.
u32 joint(u32 index) { return reg(R_S1) + MODEL_JOINT_SIZE * index; }

}  // namespace

// 0x09ab42b0 matrix_identity_store: a0 = a 4 x 4 float matrix.
KIT_BODY(matrix_identity_store) {
  KIT_ENTER(matrix_identity_store);
  // Elements 0, 5, 10 and 15 are the diagonal, at byte offsets 0, 20, 40 and 60. The builder then
  // overwrites the first three, at 20 * i, with 1 / scale and leaves the last at 1: a scale of 2
  // on every axis gives 0.5, 0.5, 0.5, 1. Each scale component must be nonzero for the matrix to
  // stay finite.
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09ab42c8 joint_record_next: a1 = a joint record; v0 = the record after it.
KIT_BODY(joint_record_next) {
  KIT_ENTER(joint_record_next);
  // Records vary in length: the word at offset JOINT_DEFINITION_SIZE holds the distance in bytes
  // from the start of this record to the next. A value of 0x60 in a record at 0x1000 leads to
  // 0x1060. The builder calls this after the last joint too, so the last record also needs a
  // readable word there, though the resulting address is not used.
  reg(R_V0) = reg(R_A1) + word(reg(R_A1) + JOINT_DEFINITION_SIZE);
  KIT_RETURN();
}

// 0x09ab42d8 joint_set_sibling: a0 = joint, a1 = its next sibling.
KIT_BODY(joint_set_sibling) {
  KIT_ENTER(joint_set_sibling);
  // Only this one field changes; no other joint is updated to match. The builder skips the call
  // when the record has no sibling, so the 0 left by construction ends the sibling chain.
  psp_store_u32(reg(R_A0) + MODEL_JOINT_SIBLING, reg(R_A1));
  KIT_RETURN();
}

// 0x09ab42e0 joint_set_child: a0 = joint, a1 = its first child.
KIT_BODY(joint_set_child) {
  KIT_ENTER(joint_set_child);
  // The child may have a higher index than the joint being linked. That works because its address
  // is computed from the index and the construction loop has already passed over it, so nothing
  // clears the link later.
  psp_store_u32(reg(R_A0) + MODEL_JOINT_CHILD, reg(R_A1));
  KIT_RETURN();
}

// 0x09ab42e8 joint_set_parent: a0 = joint, a1 = its parent.
KIT_BODY(joint_set_parent) {
  KIT_ENTER(joint_set_parent);
  // Parent and child links are written independently, each from its own record's indexes, so the
  // tree is consistent only if the records agree. A joint without a parent keeps 0 here, but the
  // animator's roots are not found that way: they come from the index list in the joint table.
  psp_store_u32(reg(R_A0) + MODEL_JOINT_PARENT, reg(R_A1));
  KIT_RETURN();
}

// 0x09ab42f0 joint_table_first_record: a1 = the joint table; v0 = its first record.
KIT_BODY(joint_table_first_record) {
  KIT_ENTER(joint_table_first_record);
  // The word is an offset from the start of the table, not an address, so the data needs no fixing
  // up wherever it is loaded. From this record on, the builder takes one record per joint and
  // raises the layer count whenever a record's layer is not below it: layers 0, 1, 1, 2 give 1, 2,
  // 2, 3.
  reg(R_V0) = reg(R_A1) + word(reg(R_A1) + SKELETON_CHUNK_SIZE);
  KIT_RETURN();
}

// 0x09ab4300 joint_section_table: a1 = the joint section; v0 = its joint table.
KIT_BODY(joint_section_table) {
  KIT_ENTER(joint_section_table);
  // The table is embedded in the section, so this is a plain addition with no load. The builder
  // keeps the result in s6 for the whole build, because the root count and root indexes are read
  // from the same table after the record loop.
  reg(R_V0) = reg(R_A1) + SKELETON_DATA_ROOT_CHUNK;
  KIT_RETURN();
}

// 0x09ab4308 model_joint_alt_construct: a0 = joint storage; the ModelJoint base, then the
// subclass's table; v0 = a0.
KIT_BODY(model_joint_alt_construct) {
  // The builder passes in the address returned by construct_in_place and skips the call when that
  // is 0. It does not use the value returned here.
  KIT_ENTER(model_joint_alt_construct);
  psp_store_u32(reg(R_A0), MODEL_JOINT_VTABLE);
  // The links must start at 0 because the builder writes only those a record really has. Other
  // fields of the joint are not touched here, so storage that is reused keeps their old values
  // until a later step writes them.
  for (const u32 field : {MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, MODEL_JOINT_CHILD, MODEL_JOINT_SIBLING, MODEL_JOINT_PARENT})
    psp_store_u32(reg(R_A0) + field, 0);
  // This replaces the table stored above, as a derived class constructor does once its base has
  // run. Of the two stores only this one is visible to the caller, so their order must stay.
  psp_store_u32(reg(R_A0), TRANSFORM_NODE_VTABLE);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09ab4340 joint_section_count: a0 = the joint section; v0 = its joint count.
KIT_BODY(joint_section_count) {
  KIT_ENTER(joint_section_count);
  // The top bit of the flags word, shifted down to 0 or 1, takes one joint off the stored count: a
  // count of 20 gives 19 with the bit set and 20 without. The result is saved in the animator and
  // bounds both joint loops, so it also fixes how much storage the caller must supply: the result
  // times MODEL_JOINT_SIZE.
  reg(R_V0) = word(reg(R_A0) + SKELETON_DATA_JOINT_COUNT) - (word(reg(R_A0) + SKELETON_DATA_FLAGS) >> 31);
  KIT_RETURN();
}

// The skeleton build: a0 = ModelAnimator (s0), a1 = joint storage (s1), a2 = joint section (s2),
// f12..f14 = the model's scale (kept in f20..f22); v0 = 1, or 0 for no animator. s3 holds the
// count, s4 the joint index, s5 the record, s6 the joint table. The root matrix lies at +0 of the
// frame. CONSTRUCT is the joint class's constructor.
#define SKELETON_BUILD(F, CONSTRUCT)                                                                \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    if (reg(R_A0) == 0) {                                                                           \
      reg(R_V0) = 0;                                                                                \
      KIT_RETURN();                                                                                 \
    }                                                                                               \
    KIT_FRAME_OPEN(SKELETON_BUILD_FRAME);                                                           \
    reg(R_S0) = reg(R_A0);                                                                          \
    reg(R_S1) = reg(R_A1);                                                                          \
    reg(R_S2) = reg(R_A2);                                                                          \
    for (u32 i = 0; i < 3; ++i) guest_regs.f[20 + i] = guest_regs.f[12 + i];                        \
    KIT_CALL_NOADDR(1, eboot::animator_skeleton_reset);                                             \
    reg(R_A0) = reg(R_S2);                                                                          \
    KIT_CALL_NOADDR(2, joint_section_count);                                                        \
    reg(R_S3) = reg(R_V0);                                                                          \
    psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT, reg(R_S3));                                     \
    for (reg(R_S4) = 0; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {                           \
      reg(R_A0) = MODEL_JOINT_SIZE;                                                                       \
      reg(R_A1) = joint(reg(R_S4));                                                                 \
      KIT_CALL_NOADDR(3, eboot::construct_in_place);                                                \
      if (reg(R_V0) != 0) {                                                                         \
        reg(R_A0) = reg(R_V0);                                                                      \
        KIT_CALL_NOADDR(4, CONSTRUCT);                                                              \
      }                                                                                             \
    }                                                                                               \
    reg(R_A0) = reg(R_S1);                                                                          \
    reg(R_A1) = reg(R_S2);                                                                          \
    KIT_CALL_NOADDR(5, joint_section_table);                                                        \
    reg(R_S6) = reg(R_V0);                                                                          \
    reg(R_A0) = reg(R_S1);                                                                          \
    reg(R_A1) = reg(R_S6);                                                                          \
    KIT_CALL_NOADDR(6, joint_table_first_record);                                                   \
    reg(R_S5) = reg(R_V0);                                                                          \
    psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, 0);                                             \
    for (reg(R_S4) = 0; kit::slt(reg(R_S4), reg(R_S3)); reg(R_S4) += 1) {                           \
      reg(R_A0) = joint(reg(R_S4));                                                                 \
      reg(R_A1) = reg(R_S5);                                                                        \
      KIT_CALL_NOADDR(7, eboot::model_matrix_build);                                                \
      if (word(reg(R_S5) + JOINT_DEFINITION_PARENT) != JOINT_DEFINITION_NONE) {                                            \
        reg(R_A0) = joint(reg(R_S4));                                                               \
        reg(R_A1) = joint(word(reg(R_S5) + JOINT_DEFINITION_PARENT));                                         \
        KIT_CALL_NOADDR(8, joint_set_parent);                                                       \
      }                                                                                             \
      if (word(reg(R_S5) + JOINT_DEFINITION_CHILD) != JOINT_DEFINITION_NONE) {                                             \
        reg(R_A0) = joint(reg(R_S4));                                                               \
        reg(R_A1) = joint(word(reg(R_S5) + JOINT_DEFINITION_CHILD));                                          \
        KIT_CALL_NOADDR(9, joint_set_child);                                                        \
      }                                                                                             \
      if (word(reg(R_S5) + JOINT_DEFINITION_SIBLING) != JOINT_DEFINITION_NONE) {                                           \
        reg(R_A0) = joint(reg(R_S4));                                                               \
        reg(R_A1) = joint(word(reg(R_S5) + JOINT_DEFINITION_SIBLING));                                        \
        KIT_CALL_NOADDR(10, joint_set_sibling);                                                     \
      }                                                                                             \
      if (word(reg(R_S5) + JOINT_DEFINITION_LAYER) >= psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT))        \
        psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, (word(reg(R_S5) + JOINT_DEFINITION_LAYER) + 1) & 0xFFFF); \
      reg(R_A0) = joint(reg(R_S4));                                                                 \
      reg(R_A1) = reg(R_S5);                                                                        \
      KIT_CALL_NOADDR(11, joint_record_next);                                                       \
      reg(R_S5) = reg(R_V0);                                                                        \
    }                                                                                               \
    for (u32 k = 0; k < word(reg(R_S6) + SKELETON_CHUNK_ROOT_COUNT); ++k)                                    \
      psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * k, joint(word(reg(R_S6) + SKELETON_CHUNK_ROOTS + 4 * k))); \
    psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT, word(reg(R_S6) + SKELETON_CHUNK_ROOT_COUNT) & 0xFFFF);    \
    reg(R_A0) = reg(R_SP) + FRAME_MATRIX;                                                           \
    KIT_CALL_NOADDR(12, matrix_identity_store);                                                     \
    for (u32 i = 0; i < 3; ++i)                                                                     \
      psp_store_float(reg(R_SP) + FRAME_MATRIX + 20 * i, 1.0f / guest_regs.f[20 + i]);              \
    for (reg(R_S4) = 0; reg(R_S4) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S4) += 1) { \
      reg(R_A0) = word(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S4));                                 \
      reg(R_A1) = reg(R_SP) + FRAME_MATRIX;                                                         \
      KIT_CALL_NOADDR(13, eboot::joint_bind_pose);                                                  \
    }                                                                                               \
    reg(R_A0) = reg(R_S0);                                                                          \
    reg(R_A1) = 0;                                                                                  \
    for (u32 i = 0; i < 3; ++i) guest_regs.f[12 + i] = 1.0f;                                        \
    KIT_CALL_NOADDR(14, eboot::animator_pose_update);                                               \
    reg(R_A0) = reg(R_S0);                                                                          \
    KIT_CALL_NOADDR(15, eboot::animator_joint_matrices_update);                                     \
    reg(R_V0) = 1;                                                                                  \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// 0x09ab3fe8 skeleton_build_alt: joints of the ModelJointAlt class.
SKELETON_BUILD(skeleton_build_alt, model_joint_alt_construct)
// 0x09ab4368 skeleton_build: joints of the ModelJoint class.
SKELETON_BUILD(skeleton_build, model_joint_construct)

#undef SKELETON_BUILD

}  // namespace game::game_task
