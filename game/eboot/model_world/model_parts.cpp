// Models built from the model pool's loaded files: the skeleton build, the part models (six
// parts and an extra part per pool group) and the edit task's and the lobby's single models,
// and the release of their pool-heap blocks. Game thread only.
#include "game/kit/prelude.h"

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/pool_region.h"
#include "game_records/eboot/slot_descriptor.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/texture_set.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/tagged_pack.h"
#include "game_records/eboot/texture_record.h"

namespace game::eboot {
namespace {

constexpr u32 NO_INDEX = 0xFFFFFFFF;
constexpr u32 HEAP_EXTRA = 16;
constexpr u32 TEXTURE_GROUP_SLOT = 7;
constexpr u32 REGION_A_KIND = 1;
constexpr u32 EXTRA_TEXTURE_BYTES = 0x3800;
constexpr u32 PART0_TEXTURE_SLOT = 41;

// The records of part k (0..5; 6 = the extra part): mesh 32 bytes, animator 320, textures 16.
u32 mesh_ref(u32 obj, u32 k) { return k == 0 ? obj + PLAYER_CHARACTER_BODY_MODEL : k == MODEL_MEMORY_EXTRA_PART ? obj + PLAYER_CHARACTER_WEAPON_MODEL : obj + PLAYER_CHARACTER_PART_MODELS + MODEL_INSTANCE_SIZE * (k - 1); }
u32 animator(u32 obj, u32 k) { return k == 0 ? obj + PLAYER_CHARACTER_ANIMATOR : k == MODEL_MEMORY_EXTRA_PART ? obj + PLAYER_CHARACTER_WEAPON_ANIMATOR : obj + PLAYER_CHARACTER_PART_ANIMATORS + MODEL_ANIMATOR_SIZE * (k - 1); }
u32 texture_ref(u32 obj, u32 k) { return k == 0 ? obj + PLAYER_CHARACTER_BODY_TEXTURES : k == MODEL_MEMORY_EXTRA_PART ? obj + PLAYER_CHARACTER_WEAPON_TEXTURES : obj + PLAYER_CHARACTER_PART_TEXTURES + TEXTURE_SET_SIZE * (k - 1); }
// Record j (0 mesh, 1 animator, 2 textures) of part k: its address, size and block field.
u32 part_record(u32 obj, u32 k, u32 j) { return j == 0 ? mesh_ref(obj, k) : j == 1 ? animator(obj, k) : texture_ref(obj, k); }
constexpr u32 RECORD_SIZES[] = {MODEL_INSTANCE_SIZE, MODEL_ANIMATOR_SIZE, TEXTURE_SET_SIZE};
constexpr u32 RECORD_BLOCKS[] = {MODEL_INSTANCE_MATERIALS, MODEL_ANIMATOR_ROOTS, TEXTURE_SET_TABLE};

u32 slot_data(u32 pool, u32 s) { return psp_load_u32(pool + MODEL_MEMORY_SLOT_DATA + 4 * s); }
u32 joint_count(u32 skeleton) {
  const u32 n = psp_load_u32(skeleton + 4);
  return (psp_load_u32(skeleton) & SKELETON_DATA_LAST_UNUSED) != 0 ? n - 1 : n;
}
void set_args(u32 a0, u32 a1, u32 a2 = 0, u32 a3 = 0) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
  reg(R_A2) = a2;
  reg(R_A3) = a3;
}
void set_heap_args(u32 pool, u32 bytes) { set_args(pool + MODEL_MEMORY_HEAP, bytes, HEAP_EXTRA); }
void set_scale(f32 x, f32 y, f32 z) {
  guest_regs.f[12] = x;
  guest_regs.f[13] = y;
  guest_regs.f[14] = z;
}

}  // namespace

// 0x0886789c model_skeleton_build: the joints of skeleton a1 constructed in the array a2,
// linked, the animator a0's roots filled and given the inverse of the scale f12..f14. s0
// animator, s1 section, s2 joints, s3 index, s4 record. 0x0886790c the construction,
// 0x0886797c the record walk, 0x08867a54 the roots, 0x08867ae0 the root transform.
// 112-byte frame: the matrix +16, s0 +80, s1 +84, s2 +88, s3 +92, s4 +96, ra +100.
constexpr kit::frame_layout MODEL_SKELETON_BUILD_FRAME{
    112, {{R_RA, 100}, {R_S4, 96}, {R_S3, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_ENTRIES(model_skeleton_build, inner(0x0886790c), inner(0x0886797c), inner(0x08867a54), inner(0x08867ae0));
KIT_BODY(model_skeleton_build) {
  KIT_BEGIN(model_skeleton_build);
  KIT_FRAME_OPEN(MODEL_SKELETON_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  // The roots' parent transform: the identity with 1/x, 1/y, 1/z on the diagonal.
  for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_SP) + 16 + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  psp_store_float(reg(R_SP) + 16, 1.0f / guest_regs.f[12]);
  psp_store_float(reg(R_SP) + 16 + 20, 1.0f / guest_regs.f[13]);
  psp_store_float(reg(R_SP) + 16 + 40, 1.0f / guest_regs.f[14]);
  psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT, joint_count(reg(R_S1)));
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x0886790c);
    if (!kit::slt(reg(R_S3), psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT))) break;
    set_args(MODEL_JOINT_SIZE, reg(R_S2) + MODEL_JOINT_SIZE * reg(R_S3));
    KIT_CALL_NOADDR(1, placement_new_at);
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_V0), MODEL_JOINT_VTABLE);
      for (const u32 field : {MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, MODEL_JOINT_CHILD, MODEL_JOINT_SIBLING, MODEL_JOINT_PARENT}) psp_store_u32(reg(R_V0) + field, 0);
    }
    reg(R_S3) += 1;
  }
  reg(R_S4) = reg(R_S1) + 12 + psp_load_u32(reg(R_S1) + 12 + 8);
  psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, 0);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x0886797c);
    if (!kit::slt(reg(R_S3), psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_JOINT_COUNT))) break;
    set_args(reg(R_S2) + MODEL_JOINT_SIZE * reg(R_S3), reg(R_S4));
    KIT_CALL_NOADDR(2, model_matrix_build);
    {
      const u32 joint = reg(R_S2) + MODEL_JOINT_SIZE * reg(R_S3);
      const u32 LINKS[][2] = {{16, MODEL_JOINT_PARENT}, {20, MODEL_JOINT_CHILD}, {24, MODEL_JOINT_SIBLING}};
      for (const auto& link : LINKS) {
        const u32 index = psp_load_u32(reg(R_S4) + link[0]);
        if (index != NO_INDEX) psp_store_u32(joint + link[1], reg(R_S2) + MODEL_JOINT_SIZE * index);
      }
      const u32 palette = psp_load_u32(reg(R_S4) + 80);
      if (!(palette < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT))) psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT, palette + 1);
    }
    reg(R_S4) += psp_load_u32(reg(R_S4) + 8);
    reg(R_S3) += 1;
  }
  if (psp_load_u32(reg(R_S1) + 12 + 4) != 0) {
    reg(R_S3) = 0;
    for (;;) {
      KIT_LABEL(0x08867a54);
      if (reg(R_S3) >= psp_load_u32(reg(R_S1) + 12 + 4)) break;
      psp_store_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S3),
                    reg(R_S2) + MODEL_JOINT_SIZE * psp_load_u32(reg(R_S1) + 12 + 12 + 4 * reg(R_S3)));
      reg(R_S3) += 1;
    }
    psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT, psp_load_u32(reg(R_S1) + 12 + 4));
  }
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x08867ae0);
    if (reg(R_S3) >= psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT)) break;
    set_args(psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S3)), reg(R_SP) + 16);
    KIT_CALL_NOADDR(3, joint_tree_transform);
    reg(R_S3) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME48_RA_S7_S6_S5_S4_S3_S2_S1_S0{
    48, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};

// 0x08867f34 model_pool_part_setup: part a3 (0..5) of the part model a1 from slot
// a2 x 8 + a3: its mesh (the data section copied into region A's texture memory for a region-A
// slot), its skeleton, and two texture blocks (its own list, then the group's slot-7 file).
// s0 pool, s1 object, s2 group, s3 part, s4 the file, s5 mesh or skeleton, s6 mesh block or
// joints, s7 the data section. 48-byte frame: s0 +12, s1..s7 +16..+40, ra +44.
KIT_BODY(model_pool_part_setup) {
  KIT_BEGIN(model_pool_part_setup);
  KIT_FRAME_OPEN(FRAME48_RA_S7_S6_S5_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_S4) = slot_data(reg(R_S0), (reg(R_S2) * 8 + reg(R_S3)) & 0xFF);
  set_args(reg(R_S4), 0);
  KIT_CALL_NOADDR(1, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_PARTS) * 8 + psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_MATERIALS) * 16);
  KIT_CALL_NOADDR(2, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_S7) = reg(R_S5) + psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS);
  if (psp_load_u8(reg(R_S0) + MODEL_MEMORY_DESCRIPTORS + SLOT_DESCRIPTOR_SIZE * ((reg(R_S2) * 8 + reg(R_S3)) & 0xFF)) == REGION_A_KIND) {
    set_args(reg(R_S0), reg(R_S2), reg(R_S3));
    KIT_CALL_NOADDR(3, model_pool_region_a_vram_address);
    reg(R_S7) = reg(R_V0);
    KIT_IMPORT_NOADDR(4, sceKernelDcacheWritebackInvalidateAll);
    set_args(reg(R_S7), reg(R_S5) + psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS),
             psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SIZE) - psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS));
    KIT_IMPORT_NOADDR(5, sceDmacMemcpy);
  }
  set_args(mesh_ref(reg(R_S1), reg(R_S3)), reg(R_S6), reg(R_S5), reg(R_S7));
  KIT_CALL_NOADDR(6, mesh_record_setup);
  set_args(reg(R_S4), 1);
  KIT_CALL_NOADDR(7, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), joint_count(reg(R_S5)) * MODEL_JOINT_SIZE);
  KIT_CALL_NOADDR(8, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = animator(reg(R_S1), reg(R_S3));
  KIT_CALL_NOADDR(9, model_root_joints_reset);
  set_args(animator(reg(R_S1), reg(R_S3)), reg(R_S5), reg(R_S6));
  set_scale(psp_load_float(mesh_ref(reg(R_S1), reg(R_S3)) + MODEL_INSTANCE_SCALE),
            psp_load_float(mesh_ref(reg(R_S1), reg(R_S3)) + MODEL_INSTANCE_SCALE + 4),
            psp_load_float(mesh_ref(reg(R_S1), reg(R_S3)) + MODEL_INSTANCE_SCALE + 8));
  KIT_CALL_NOADDR(10, model_skeleton_build);
  set_args(animator(reg(R_S1), reg(R_S3)), 0);
  set_scale(1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR(11, model_root_joints_transform);
  reg(R_A0) = animator(reg(R_S1), reg(R_S3));
  KIT_CALL_NOADDR(12, model_root_joints_walk);
  set_args(reg(R_S4), 2);
  KIT_CALL_NOADDR(13, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), 64);
  KIT_CALL_NOADDR(14, heap_alloc);
  reg(R_S6) = reg(R_V0);
  set_args(texture_ref(reg(R_S1), reg(R_S3)), reg(R_S6), reg(R_S5), 0);
  KIT_CALL_NOADDR(15, texture_list_setup);
  set_args(texture_ref(reg(R_S1), reg(R_S3)), reg(R_S6), slot_data(reg(R_S0), (reg(R_S2) * 8 + TEXTURE_GROUP_SLOT) & 0xFF), 1);
  KIT_CALL_NOADDR(16, texture_list_setup);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08867ec8 model_pool_parts_setup: parts 0 to 5 of group a2. s0 pool, s1 object, s2 group,
// s3 part; 0x08867ef4 is the part loop. 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout MODEL_POOL_PARTS_SETUP_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(model_pool_parts_setup, inner(0x08867ef4));
KIT_BODY(model_pool_parts_setup) {
  KIT_BEGIN(model_pool_parts_setup);
  KIT_FRAME_OPEN(MODEL_POOL_PARTS_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x08867ef4);
    if (reg(R_S3) >= 6) break;
    set_args(reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3));
    KIT_CALL_NOADDR(1, model_pool_part_setup);
    reg(R_S3) += 1;
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868234 model_pool_extra_part_setup: the extra part from slot a2 x 8 + 6; 0 when a
// section is missing (what was built before stays). s0 pool, s1 object, s2 group, s4 the file,
// s5 section, s6 block, s7 data section. Frame as model_pool_part_setup's.
KIT_BODY(model_pool_extra_part_setup) {
  KIT_BEGIN(model_pool_extra_part_setup);
  KIT_FRAME_OPEN(FRAME48_RA_S7_S6_S5_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S4) = slot_data(reg(R_S0), (reg(R_S2) * 8 + MODEL_MEMORY_EXTRA_PART) & 0xFF);
  set_args(reg(R_S4), 0);
  KIT_CALL_NOADDR(1, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) goto missing;
  set_heap_args(reg(R_S0), psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_PARTS) * 8 + psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_MATERIALS) * 16);
  KIT_CALL_NOADDR(2, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_S7) = reg(R_S5) + psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS);
  if (psp_load_u8(reg(R_S0) + MODEL_MEMORY_DESCRIPTORS + SLOT_DESCRIPTOR_SIZE * ((reg(R_S2) * 8 + MODEL_MEMORY_EXTRA_PART) & 0xFF)) == REGION_A_KIND) {
    set_args(reg(R_S0), reg(R_S2), MODEL_MEMORY_EXTRA_PART);
    KIT_CALL_NOADDR(3, model_pool_region_a_vram_address);
    reg(R_S7) = reg(R_V0);
    KIT_IMPORT_NOADDR(4, sceKernelDcacheWritebackInvalidateAll);
    set_args(reg(R_S7), reg(R_S5) + psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS),
             psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SIZE) - psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS));
    KIT_IMPORT_NOADDR(5, sceDmacMemcpy);
  }
  set_args(mesh_ref(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_S6), reg(R_S5), reg(R_S7));
  KIT_CALL_NOADDR(6, mesh_record_setup);
  set_args(reg(R_S4), 1);
  KIT_CALL_NOADDR(7, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) goto missing;
  set_heap_args(reg(R_S0), joint_count(reg(R_S5)) * MODEL_JOINT_SIZE);
  KIT_CALL_NOADDR(8, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART);
  KIT_CALL_NOADDR(9, model_root_joints_reset);
  set_args(animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_S5), reg(R_S6));
  set_scale(psp_load_float(reg(R_S1) + 3952), psp_load_float(reg(R_S1) + 3956), psp_load_float(reg(R_S1) + 3960));
  KIT_CALL_NOADDR(10, model_skeleton_build);
  set_args(animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART), 0);
  set_scale(1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR(11, model_root_joints_transform);
  reg(R_A0) = animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART);
  KIT_CALL_NOADDR(12, model_root_joints_walk);
  set_args(reg(R_S4), 2);
  KIT_CALL_NOADDR(13, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) goto missing;
  set_heap_args(reg(R_S0), psp_load_u32(reg(R_S5) + TAGGED_PACK_COUNT) * TEXTURE_RECORD_SIZE);
  KIT_CALL_NOADDR(14, heap_alloc);
  set_args(texture_ref(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_V0), reg(R_S5), 0);
  KIT_CALL_NOADDR(15, texture_list_setup);
  reg(R_V0) = 1;
  goto done;
missing:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME48_RA_S6_S5_S4_S1_S0{
    48, {{R_RA, 44}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S1, 16}, {R_S0, 12}}};

// The single models of the edit task (slot a2 x 8, its own textures) and of the lobby (slot
// a2 + 8, its textures and slot 7's file): the object's own records (+80, +128, +112) with its
// scale at +96. s0 pool, s1 object, s4 the file, s5 section, s6 block. 48-byte frame as above.
// 0x088676d8 model_pool_model_setup.
KIT_BODY(model_pool_model_setup) {
  KIT_BEGIN(model_pool_model_setup);
  KIT_FRAME_OPEN(FRAME48_RA_S6_S5_S4_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = slot_data(reg(R_S0), ((reg(R_A2) & 0xFF) * 8) & 0xFF);
  set_args(reg(R_S4), 0);
  KIT_CALL_NOADDR(1, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(2, model_header_u16_30);
  set_heap_args(reg(R_S0), psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_PARTS) * 8 + reg(R_V0) * 16);
  KIT_CALL_NOADDR(3, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(4, model_data_section_ptr);
  set_args(reg(R_S1) + SCENE_OBJECT_INSTANCE, reg(R_S6), reg(R_S5), reg(R_V0));
  KIT_CALL_NOADDR(5, mesh_record_setup);
  set_args(reg(R_S4), 1);
  KIT_CALL_NOADDR(6, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), joint_count(reg(R_S5)) * MODEL_JOINT_SIZE);
  KIT_CALL_NOADDR(7, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S1) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(8, model_root_joints_reset);
  set_args(reg(R_S1) + SCENE_OBJECT_ANIMATOR, reg(R_S5), reg(R_S6));
  set_scale(psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE), psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE + 4),
            psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE + 8));
  KIT_CALL_NOADDR(9, model_skeleton_build);
  set_args(reg(R_S1) + SCENE_OBJECT_ANIMATOR, 0);
  set_scale(1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR(10, model_root_joints_transform);
  reg(R_A0) = reg(R_S1) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(11, model_root_joints_walk);
  set_args(reg(R_S4), 2);
  KIT_CALL_NOADDR(12, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), psp_load_u32(reg(R_S5) + TAGGED_PACK_COUNT) * TEXTURE_RECORD_SIZE);
  KIT_CALL_NOADDR(13, heap_alloc);
  set_args(reg(R_S1) + SCENE_OBJECT_TEXTURES, reg(R_V0), reg(R_S5), 0);
  KIT_CALL_NOADDR(14, texture_list_setup);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08867b34 model_pool_model_setup_b: v0 the second texture set-up's answer.
KIT_BODY(model_pool_model_setup_b) {
  KIT_BEGIN(model_pool_model_setup_b);
  KIT_FRAME_OPEN(FRAME48_RA_S6_S5_S4_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = slot_data(reg(R_S0), ((reg(R_A2) & 0xFF) + 8) & 0xFF);
  set_args(reg(R_S4), 0);
  KIT_CALL_NOADDR(1, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(2, model_header_u16_30);
  set_heap_args(reg(R_S0), psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_PARTS) * 8 + reg(R_V0) * 16);
  KIT_CALL_NOADDR(3, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(4, model_data_section_ptr);
  set_args(reg(R_S1) + SCENE_OBJECT_INSTANCE, reg(R_S6), reg(R_S5), reg(R_V0));
  KIT_CALL_NOADDR(5, mesh_record_setup);
  set_args(reg(R_S4), 1);
  KIT_CALL_NOADDR(6, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), joint_count(reg(R_S5)) * MODEL_JOINT_SIZE);
  KIT_CALL_NOADDR(7, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S1) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(8, model_root_joints_reset);
  set_args(reg(R_S1) + SCENE_OBJECT_ANIMATOR, reg(R_S5), reg(R_S6));
  set_scale(psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE), psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE + 4),
            psp_load_float(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_SCALE + 8));
  KIT_CALL_NOADDR(9, model_skeleton_build);
  set_args(reg(R_S1) + SCENE_OBJECT_ANIMATOR, 0);
  set_scale(1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR(10, model_root_joints_transform);
  reg(R_A0) = reg(R_S1) + SCENE_OBJECT_ANIMATOR;
  KIT_CALL_NOADDR(11, model_root_joints_walk);
  set_args(reg(R_S4), 2);
  KIT_CALL_NOADDR(12, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), 64);
  KIT_CALL_NOADDR(13, heap_alloc);
  reg(R_S6) = reg(R_V0);
  set_args(reg(R_S1) + SCENE_OBJECT_TEXTURES, reg(R_S6), reg(R_S5), 0);
  KIT_CALL_NOADDR(14, texture_list_setup);
  set_args(reg(R_S1) + SCENE_OBJECT_TEXTURES, reg(R_S6), slot_data(reg(R_S0), TEXTURE_GROUP_SLOT), 1);
  KIT_CALL_NOADDR(15, texture_list_setup);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08867d10 model_pool_extra_part_setup_group1: the extra part of group 1 (slot 14) for the
// lobby, without the section and slot-kind tests (the data section stays in the file); v0 the
// texture set-up's answer. Registers and frame as model_pool_extra_part_setup's.
KIT_BODY(model_pool_extra_part_setup_group1) {
  KIT_BEGIN(model_pool_extra_part_setup_group1);
  KIT_FRAME_OPEN(FRAME48_RA_S6_S5_S4_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = slot_data(reg(R_S0), 8 + MODEL_MEMORY_EXTRA_PART);
  set_args(reg(R_S4), 0);
  KIT_CALL_NOADDR(1, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_PARTS) * 8 + psp_load_u16(reg(R_S5) + MODEL_DATA_BLOCK_MATERIALS) * 16);
  KIT_CALL_NOADDR(2, heap_alloc);
  set_args(mesh_ref(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_V0), reg(R_S5), reg(R_S5) + psp_load_u32(reg(R_S5) + MODEL_DATA_BLOCK_SUBLISTS));
  KIT_CALL_NOADDR(3, mesh_record_setup);
  set_args(reg(R_S4), 1);
  KIT_CALL_NOADDR(4, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), joint_count(reg(R_S5)) * MODEL_JOINT_SIZE);
  KIT_CALL_NOADDR(5, heap_alloc);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART);
  KIT_CALL_NOADDR(6, model_root_joints_reset);
  set_args(animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_S5), reg(R_S6));
  set_scale(psp_load_float(reg(R_S1) + 3952), psp_load_float(reg(R_S1) + 3956), psp_load_float(reg(R_S1) + 3960));
  KIT_CALL_NOADDR(7, model_skeleton_build);
  set_args(animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART), 0);
  set_scale(1.0f, 1.0f, 1.0f);
  KIT_CALL_NOADDR(8, model_root_joints_transform);
  reg(R_A0) = animator(reg(R_S1), MODEL_MEMORY_EXTRA_PART);
  KIT_CALL_NOADDR(9, model_root_joints_walk);
  set_args(reg(R_S4), 2);
  KIT_CALL_NOADDR(10, list8_word4_get);
  reg(R_S5) = reg(R_V0);
  set_heap_args(reg(R_S0), psp_load_u32(reg(R_S5) + TAGGED_PACK_COUNT) * TEXTURE_RECORD_SIZE);
  KIT_CALL_NOADDR(11, heap_alloc);
  set_args(texture_ref(reg(R_S1), MODEL_MEMORY_EXTRA_PART), reg(R_V0), reg(R_S5), 0);
  KIT_CALL_NOADDR(12, texture_list_setup);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The releases: each record of a part gives its pool-heap block back (when it has one) and is
// cleared through memset. s0 pool, s1 object, s2 the walk (part x 3 + record), s3 its end,
// s4 the part offset (6 = the extra part). 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8,
// s1 +4, s0 +0.

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S4_S3_S2_S1_S0{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08868498 model_pool_parts_release: parts 0 to 5; 0x088684c0 is the record walk.
KIT_ENTRIES(model_pool_parts_release, inner(0x088684c0));
KIT_BODY(model_pool_parts_release) {
  KIT_BEGIN(model_pool_parts_release);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088684c0);
    if (reg(R_S2) >= 18) break;
    {
      const u32 record = part_record(reg(R_S1), reg(R_S2) / 3, reg(R_S2) % 3);
      if (psp_load_u32(record + RECORD_BLOCKS[reg(R_S2) % 3]) != 0) {
        set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(record + RECORD_BLOCKS[reg(R_S2) % 3]));
        KIT_CALL_NOADDR(1, heap_free);
      }
    }
    set_args(part_record(reg(R_S1), reg(R_S2) / 3, reg(R_S2) % 3), 0, RECORD_SIZES[reg(R_S2) % 3]);
    KIT_CALL_NOADDR(2, memset);
    reg(R_S2) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868680 model_pool_extra_part_release: the extra part (a region-A slot 6 also gives its
// 0x3800 texture bytes back), then word +428 cleared.
KIT_BODY(model_pool_extra_part_release) {
  KIT_BEGIN(model_pool_extra_part_release);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = MODEL_MEMORY_EXTRA_PART;
  if (psp_load_u32(mesh_ref(reg(R_S1), MODEL_MEMORY_EXTRA_PART) + MODEL_INSTANCE_MATERIALS) != 0 &&
      psp_load_u8(reg(R_S0) + MODEL_MEMORY_DESCRIPTORS +
                  SLOT_DESCRIPTOR_SIZE * (8 * psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX) + MODEL_MEMORY_EXTRA_PART) +
                  SLOT_DESCRIPTOR_KIND) == REGION_A_KIND) {
    const u32 used = reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED;
    psp_store_u32(used, psp_load_u32(used) - EXTRA_TEXTURE_BYTES);
  }
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {  // the part's three records
    reg(R_S3) = part_record(reg(R_S1), reg(R_S4), reg(R_S2));
    if (psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]) != 0) {
      set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]));
      KIT_CALL_NOADDR(1, heap_free);
    }
    set_args(reg(R_S3), 0, RECORD_SIZES[reg(R_S2)]);
    KIT_CALL_NOADDR(2, memset);
  }
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_FILE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868778 model_pool_part_release_by_byte4337: part 0 when byte +4337 is below 5, else the
// extra part.
KIT_BODY(model_pool_part_release_by_byte4337) {
  KIT_BEGIN(model_pool_part_release_by_byte4337);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MODEL_KIND) < 5 ? 0 : MODEL_MEMORY_EXTRA_PART;
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {  // the part's three records
    reg(R_S3) = part_record(reg(R_S1), reg(R_S4), reg(R_S2));
    if (psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]) != 0) {
      set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]));
      KIT_CALL_NOADDR(1, heap_free);
    }
    set_args(reg(R_S3), 0, RECORD_SIZES[reg(R_S2)]);
    KIT_CALL_NOADDR(2, memset);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088688c8 model_pool_part0_release: part 0.
KIT_BODY(model_pool_part0_release) {
  KIT_BEGIN(model_pool_part0_release);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = 0;
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) += 1) {  // the part's three records
    reg(R_S3) = part_record(reg(R_S1), reg(R_S4), reg(R_S2));
    if (psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]) != 0) {
      set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S3) + RECORD_BLOCKS[reg(R_S2)]));
      KIT_CALL_NOADDR(1, heap_free);
    }
    set_args(reg(R_S3), 0, RECORD_SIZES[reg(R_S2)]);
    KIT_CALL_NOADDR(2, memset);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08868678 scene_object_word428_clear.
KIT_BODY(scene_object_word428_clear) {
  KIT_ENTER(scene_object_word428_clear);
  psp_store_u32(reg(R_A1) + PLAYER_CHARACTER_FILE, 0);
  KIT_RETURN();
}

// 0x08868968 model_pool_part0_blocks_free: part 0's three blocks freed, the records kept; a
// kind-0 object also gives texture slot 41 back. s0 pool, s1 object. 16-byte frame: ra +12,
// s1 +8, s0 +4.
constexpr kit::frame_layout MODEL_POOL_PART0_BLOCKS_FREE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(model_pool_part0_blocks_free) {
  KIT_BEGIN(model_pool_part0_blocks_free);
  KIT_FRAME_OPEN(MODEL_POOL_PART0_BLOCKS_FREE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_MATERIALS) != 0) {
    set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S1) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_MATERIALS));
    KIT_CALL_NOADDR(1, heap_free);
    if (psp_load_u8(reg(R_S1) + MODEL_OBJECT_KIND) == 0) {
      set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), PART0_TEXTURE_SLOT);
      KIT_CALL_NOADDR(2, texture_slot_release);
    }
  }
  if (psp_load_u32(reg(R_S1) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS) != 0) {
    set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S1) + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS));
    KIT_CALL_NOADDR(3, heap_free);
  }
  if (psp_load_u32(reg(R_S1) + SCENE_OBJECT_TEXTURES + TEXTURE_SET_TABLE) != 0) {
    set_args(reg(R_S0) + MODEL_MEMORY_HEAP, psp_load_u32(reg(R_S1) + SCENE_OBJECT_TEXTURES + TEXTURE_SET_TABLE));
    KIT_CALL_NOADDR(4, heap_free);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
