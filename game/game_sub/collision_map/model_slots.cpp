// The ObjectManager's shared model slots: three fixed slots that the task start-ups load and
// four counted slots that object code acquires and releases, each a ModelMesh, ModelAnimator
// and TextureSet filled from three entries of a model archive, with the skeleton builder that
// turns a skeleton entry into a posed tree of ModelJoints. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_factories/object_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/eboot/texture_set.h"
#include "game_records/eboot/texture_record.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/skeleton_chunk.h"
#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"

namespace game::game_sub {
namespace {

constexpr u32 SLOT_ALIGNMENT = 16;
// Archive entries of the fixed and of the counted slots.
constexpr u32 FIXED_SKELETON = 0, FIXED_MODEL = 1, FIXED_TEXTURES = 2;
constexpr u32 COUNTED_SKELETON = 4, COUNTED_MODEL = 5, COUNTED_TEXTURES = 6;

u32 joint_count(u32 skeleton) {
  return psp_load_u32(skeleton + SKELETON_DATA_JOINT_COUNT) - kit::srl(psp_load_u32(skeleton + SKELETON_DATA_FLAGS), 31);
}

}  // namespace

// The loaders keep the manager in s0, the archive in s1, the slot's ModelMesh, ModelAnimator
// and TextureSet in s2, s3 and s4, the archive entry in s5 and the new block in s6 (48-byte
// frame: s0 +0 .. s7 +28, ra +32). The calls have no registered return entries; N numbers them.

// The model data entry: a mesh block of (parts x 8 + u16 +30 x 16) bytes, then the mesh set-up.
#define SLOT_LOAD_MODEL(N, ENTRY, LOADED)                                                      \
  kit::reg(R_A0) = kit::reg(R_S1);                                                             \
  kit::reg(R_A1) = (ENTRY);                                                                    \
  KIT_CALL_NOADDR(N##1, eboot::list8_word4_get);                                               \
  kit::reg(R_S5) = kit::reg(R_V0);                                                             \
  if (kit::reg(R_S5) != 0) {                                                                   \
    kit::reg(R_A0) = kit::reg(R_S5);                                                           \
    KIT_CALL_NOADDR(N##2, eboot::model_header_u16_30);                                         \
    kit::reg(R_A1) = 8 * psp_load_u16(kit::reg(R_S5) + MODEL_DATA_BLOCK_PARTS) + 16 * kit::reg(R_V0); \
    kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;                                     \
    kit::reg(R_A2) = SLOT_ALIGNMENT;                                                           \
    KIT_CALL_NOADDR(N##3, eboot::heap_alloc);                                                  \
    kit::reg(R_S6) = kit::reg(R_V0);                                                           \
    kit::reg(R_A0) = kit::reg(R_S5);                                                           \
    KIT_CALL_NOADDR(N##4, eboot::model_data_section_ptr);                                      \
    kit::reg(R_A3) = kit::reg(R_V0);                                                           \
    kit::reg(R_A0) = kit::reg(R_S2);                                                           \
    kit::reg(R_A1) = kit::reg(R_S6);                                                           \
    kit::reg(R_A2) = kit::reg(R_S5);                                                           \
    KIT_CALL_NOADDR(N##5, eboot::model_mesh_setup);                                            \
    LOADED                                                                                     \
  }

// The skeleton entry: a joint array, the animator reset, the tree built at the mesh's scale,
// then posed (roots at scale 1, each joint's +80 from its +16 and +144).
#define SLOT_LOAD_SKELETON(N, ENTRY, LOADED)                                       \
  kit::reg(R_A0) = kit::reg(R_S1);                                                 \
  kit::reg(R_A1) = (ENTRY);                                                        \
  KIT_CALL_NOADDR(N##1, eboot::list8_word4_get);                                   \
  kit::reg(R_S5) = kit::reg(R_V0);                                                 \
  if (kit::reg(R_S5) != 0) {                                                       \
    kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;                         \
    kit::reg(R_A1) = MODEL_JOINT_SIZE * joint_count(kit::reg(R_S5));               \
    kit::reg(R_A2) = SLOT_ALIGNMENT;                                               \
    KIT_CALL_NOADDR(N##2, eboot::heap_alloc);                                      \
    kit::reg(R_S6) = kit::reg(R_V0);                                               \
    kit::reg(R_A0) = kit::reg(R_S3);                                               \
    KIT_CALL_NOADDR(N##3, eboot::model_skeleton_reset);                            \
    for (u32 k = 0; k < 3; ++k) guest_regs.f[12 + k] = psp_load_float(kit::reg(R_S2) + MODEL_INSTANCE_SCALE + 4 * k); \
    kit::reg(R_A0) = kit::reg(R_S3);                                               \
    kit::reg(R_A1) = kit::reg(R_S5);                                               \
    kit::reg(R_A2) = kit::reg(R_S6);                                               \
    KIT_CALL_NOADDR(N##4, skeleton_build);                                         \
    kit::reg(R_A0) = kit::reg(R_S3);                                               \
    kit::reg(R_A1) = 0;                                                            \
    for (u32 k = 0; k < 3; ++k) guest_regs.f[12 + k] = 1.0f;                       \
    KIT_CALL_NOADDR(N##5, eboot::model_roots_update);                              \
    kit::reg(R_A0) = kit::reg(R_S3);                                               \
    KIT_CALL_NOADDR(N##6, eboot::model_halfword288_call);                          \
    LOADED                                                                         \
  }

// The textures entry: a block of 32 bytes per texture, then the texture set-up.
#define SLOT_LOAD_TEXTURES(N, ENTRY, LOADED)                                                   \
  kit::reg(R_A0) = kit::reg(R_S1);                                                             \
  kit::reg(R_A1) = (ENTRY);                                                                    \
  KIT_CALL_NOADDR(N##1, eboot::list8_word4_get);                                               \
  kit::reg(R_S5) = kit::reg(R_V0);                                                             \
  if (kit::reg(R_S5) != 0) {                                                                   \
    kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;                                     \
    kit::reg(R_A1) = TEXTURE_RECORD_SIZE * psp_load_u32(kit::reg(R_S5) + TEXTURE_SET_COUNT);   \
    kit::reg(R_A2) = SLOT_ALIGNMENT;                                                           \
    KIT_CALL_NOADDR(N##2, eboot::heap_alloc);                                                  \
    kit::reg(R_A1) = kit::reg(R_V0);                                                           \
    kit::reg(R_A0) = kit::reg(R_S4);                                                           \
    kit::reg(R_A2) = kit::reg(R_S5);                                                           \
    kit::reg(R_A3) = 0;                                                                        \
    KIT_CALL_NOADDR(N##3, eboot::model_textures_setup);                                        \
    LOADED                                                                                     \
  }

constexpr kit::frame_layout SLOT_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 32}}};

// The records of a slot: s2 mesh, s3 animator, s4 texture set, from the three family bases.
#define SLOT_RECORDS(MODELS, ANIMATORS, THIRDS, SLOT)                                     \
  kit::reg(R_S2) = kit::reg(R_S0) + (MODELS) + MODEL_SET_MODEL_SIZE * (SLOT);             \
  kit::reg(R_S3) = kit::reg(R_S0) + (ANIMATORS) + MODEL_SET_ANIMATOR_SIZE * (SLOT);       \
  kit::reg(R_S4) = kit::reg(R_S0) + (THIRDS) + MODEL_SET_THIRD_SIZE * (SLOT)

// 0x09c34018 model_slot_load: a0 manager, a1 model archive, a2 fixed slot (byte, 0 to 2).
// Entries 1 (model data), 0 (skeleton) and 2 (textures), each skipped when absent; the slot
// is overwritten with fresh blocks each time.
KIT_ENTRIES(model_slot_load);
KIT_BODY(model_slot_load) {
  KIT_BEGIN(model_slot_load);
  KIT_FRAME_OPEN(SLOT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  SLOT_RECORDS(OBJECT_MANAGER_SET1_MODELS, OBJECT_MANAGER_SET1_ANIMATORS, OBJECT_MANAGER_SET1_DRAWS,
               kit::reg(R_A2) & 0xFF);
  SLOT_LOAD_MODEL(1, FIXED_MODEL, )
  SLOT_LOAD_SKELETON(2, FIXED_SKELETON, )
  SLOT_LOAD_TEXTURES(3, FIXED_TEXTURES, )
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c339d8 model_slot_acquire: a0 manager, a1 model archive, a2 counted slot (byte, 0 to 3).
// A slot in use only counts one more user; an empty one loads entries 5 (model data), 4
// (skeleton) and 6 (textures) and counts 1 once any of them is loaded. The count byte's address
// in s7.
KIT_ENTRIES(model_slot_acquire);
KIT_BODY(model_slot_acquire) {
  KIT_BEGIN(model_slot_acquire);
  KIT_FRAME_OPEN(SLOT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S7) = kit::reg(R_S0) + OBJECT_MANAGER_SET_STATES + (kit::reg(R_A2) & 0xFF);
  if (psp_load_u8(kit::reg(R_S7)) != 0) {
    psp_store_u8(kit::reg(R_S7), psp_load_u8(kit::reg(R_S7)) + 1);
  } else {
    SLOT_RECORDS(OBJECT_MANAGER_SET2_MODELS, OBJECT_MANAGER_SET2_ANIMATORS, OBJECT_MANAGER_SET2_DRAWS,
                 kit::reg(R_A2) & 0xFF);
    SLOT_LOAD_MODEL(1, COUNTED_MODEL, psp_store_u8(kit::reg(R_S7), 1);)
    SLOT_LOAD_SKELETON(2, COUNTED_SKELETON, psp_store_u8(kit::reg(R_S7), 1);)
    SLOT_LOAD_TEXTURES(3, COUNTED_TEXTURES, psp_store_u8(kit::reg(R_S7), 1);)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c33ee0 model_slot_release: a0 manager, a1 counted slot (byte). The last release gives
// back the mesh block, the joint array and the texture block (those that were loaded) and
// zero-fills the three records. The manager in s0, the slot's records in s2 to s4.
KIT_ENTRIES(model_slot_release);
KIT_BODY(model_slot_release) {
  KIT_BEGIN(model_slot_release);
  KIT_FRAME_OPEN(SLOT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = kit::reg(R_S0) + OBJECT_MANAGER_SET_STATES + (kit::reg(R_A1) & 0xFF);
  if (psp_load_u8(kit::reg(R_V1)) != 0) {
    psp_store_u8(kit::reg(R_V1), psp_load_u8(kit::reg(R_V1)) - 1);
    if (psp_load_u8(kit::reg(R_V1)) == 0) {
      SLOT_RECORDS(OBJECT_MANAGER_SET2_MODELS, OBJECT_MANAGER_SET2_ANIMATORS, OBJECT_MANAGER_SET2_DRAWS,
                   kit::reg(R_A1) & 0xFF);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S2) + MODEL_INSTANCE_MATERIALS);
      if (kit::reg(R_A1) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;
        KIT_CALL_NOADDR(1, eboot::heap_free);
      }
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S3) + MODEL_ANIMATOR_ROOTS);
      if (kit::reg(R_A1) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;
        KIT_CALL_NOADDR(2, eboot::heap_free);
      }
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S4) + TEXTURE_SET_TABLE);
      if (kit::reg(R_A1) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;
        KIT_CALL_NOADDR(3, eboot::heap_free);
      }
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = MODEL_SET_MODEL_SIZE;
      KIT_CALL_NOADDR(4, eboot::memset);
      kit::reg(R_A0) = kit::reg(R_S3);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = MODEL_SET_ANIMATOR_SIZE;
      KIT_CALL_NOADDR(5, eboot::memset);
      kit::reg(R_A0) = kit::reg(R_S4);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = MODEL_SET_THIRD_SIZE;
      KIT_CALL_NOADDR(6, eboot::memset);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {
// skeleton_build's frame: the inverse-scale matrix at +16 (64 bytes), s0 +80 .. s5 +100, ra
// +104, f20 to f22 (the scale) at +108 to +116.
constexpr u32 SKELETON_FRAME = 128;
constexpr u32 SKELETON_MATRIX = 16;
}  // namespace

// 0x09c33c48 skeleton_build: a0 ModelAnimator, a1 skeleton entry, a2 joint array, f12-f14 the
// scale. Constructs the joints in place, builds each from its record and links the tree, finds
// the layer count and the roots, then poses every root under diag(1/sx, 1/sy, 1/sz, 1). The
// animator in s0, the entry in s1, the array in s2, the joint count in s3, the index in s4,
// the joint record in s5, the scale in f20 to f22.
constexpr kit::frame_layout SKELETON_BUILD_FRAME{
    SKELETON_FRAME, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_RA, 104}}};
KIT_ENTRIES(skeleton_build);
KIT_BODY(skeleton_build) {
  KIT_BEGIN(skeleton_build);
  KIT_FRAME_OPEN(SKELETON_BUILD_FRAME);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(kit::reg(R_SP) + 108 + 4 * k, guest_regs.f[20 + k]);
    guest_regs.f[20 + k] = guest_regs.f[12 + k];
  }
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = joint_count(kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT, kit::reg(R_S3));
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) != kit::reg(R_S3); kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = MODEL_JOINT_SIZE;
    kit::reg(R_A1) = kit::reg(R_S2) + MODEL_JOINT_SIZE * kit::reg(R_S4);
    KIT_CALL_NOADDR(1, eboot::placement_construct);
    if (kit::reg(R_V0) != 0) {
      psp_store_u32(kit::reg(R_V0), MODEL_JOINT_VTABLE);
      psp_store_u32(kit::reg(R_V0) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, 0);
      psp_store_u32(kit::reg(R_V0) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, 0);
      psp_store_u32(kit::reg(R_V0) + MODEL_JOINT_CHILD, 0);
      psp_store_u32(kit::reg(R_V0) + MODEL_JOINT_SIBLING, 0);
      psp_store_u32(kit::reg(R_V0) + MODEL_JOINT_PARENT, 0);
    }
  }
  psp_store_u16(kit::reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, 0);
  kit::reg(R_S5) = kit::reg(R_S1) + 12 + psp_load_u32(kit::reg(R_S1) + SKELETON_DATA_ROOT_CHUNK + SKELETON_CHUNK_SIZE);
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) != kit::reg(R_S3); kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = kit::reg(R_S2) + MODEL_JOINT_SIZE * kit::reg(R_S4);
    kit::reg(R_A1) = kit::reg(R_S5);
    KIT_CALL_NOADDR(2, eboot::model_matrix_build);
    {
      const u32 joint = kit::reg(R_S2) + MODEL_JOINT_SIZE * kit::reg(R_S4);
      const u32 record = kit::reg(R_S5);
      const u32 parent = psp_load_u32(record + JOINT_DEFINITION_PARENT);
      const u32 child = psp_load_u32(record + JOINT_DEFINITION_CHILD);
      const u32 sibling = psp_load_u32(record + JOINT_DEFINITION_SIBLING);
      if (parent != JOINT_DEFINITION_NONE) psp_store_u32(joint + MODEL_JOINT_PARENT, kit::reg(R_S2) + MODEL_JOINT_SIZE * parent);
      if (child != JOINT_DEFINITION_NONE) psp_store_u32(joint + MODEL_JOINT_CHILD, kit::reg(R_S2) + MODEL_JOINT_SIZE * child);
      if (sibling != JOINT_DEFINITION_NONE) psp_store_u32(joint + MODEL_JOINT_SIBLING, kit::reg(R_S2) + MODEL_JOINT_SIZE * sibling);
      const u32 layer = psp_load_u32(record + JOINT_DEFINITION_LAYER);
      if (layer >= psp_load_u16(kit::reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT))
        psp_store_u16(kit::reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, layer + 1);
      kit::reg(R_S5) = record + psp_load_u32(record + JOINT_DEFINITION_SIZE);
    }
  }
  {
    const u32 roots = psp_load_u32(kit::reg(R_S1) + SKELETON_DATA_ROOT_CHUNK + SKELETON_CHUNK_ROOT_COUNT);
    for (u32 q = 0; q < roots; ++q) {
      psp_store_u32(kit::reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * q,
                    kit::reg(R_S2) + MODEL_JOINT_SIZE * psp_load_u32(kit::reg(R_S1) + SKELETON_DATA_ROOT_CHUNK + SKELETON_CHUNK_ROOTS + 4 * q));
    }
    psp_store_u16(kit::reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT, roots);
    const u32 m = kit::reg(R_SP) + SKELETON_MATRIX;
    for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 20 * k, kit::div_s(1.0f, guest_regs.f[20 + k]));
  }
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) < psp_load_u16(kit::reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * kit::reg(R_S4));
    kit::reg(R_A1) = kit::reg(R_SP) + SKELETON_MATRIX;
    KIT_CALL_NOADDR(3, eboot::joint_tree_update);
  }
  for (u32 k = 0; k < 3; ++k) guest_regs.f[20 + k] = psp_load_float(kit::reg(R_SP) + 108 + 4 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
