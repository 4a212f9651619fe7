// The village characters' model files: one per character kind, held in the resource loader's
// entries 16 to 20, and a character's model (model block, texture data, joints, part-2 table and
// motion-code table) built from the loaded file of its kind.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/tagged_pack.h"
#include "game_records/eboot/texture_record.h"

namespace game::lobby_task {
namespace {


// The resource loader's entry of kind 0; kind k uses the entry after it by k.
constexpr u32 FIRST_MODEL_ENTRY = 16;
constexpr u32 CACHE_ENTRY_STRIDE = 12;
constexpr u32 KIND_COUNT = 5;
// Kind k's file is FIRST_MODEL_FILE + k; kind 4 has variants, each its own file after it.
constexpr u32 FIRST_MODEL_FILE = 5387;
constexpr u32 VARIANT_KIND = 4;
constexpr u32 VARIANT_BUFFER_SIZE = 0x43000;
// The model file's parts; part 2 is the texture pack, one TextureRecord of buffer per entry.
constexpr u32 PART_SKELETON = 0, PART_MODEL = 1, PART_TABLE = 2, PART_MOTIONS = 3;
// Kind 0's texture data is copied once into this texture slot and shared by every kind-0 model.
constexpr u32 KIND0_TEXTURE_SLOT = 41;
constexpr u32 SLOT_UNUSED = 0xFFFFFFFF;
constexpr u32 EXTRA_BYTES = 16;

u32 loader() { return psp_load_u32(FILE_CACHE_PTR); }
u32 model_heap() { return kit::add(psp_load_u32(MEMORY_OBJECT_PTR), MODEL_MEMORY_HEAP); }
u32 texture_slots() { return psp_load_u32(TEXTURE_SLOT_TABLE_PTR); }

}  // namespace

// 0x09adb410 lobby_model_res_load: a1 the kind (a0 is not read). Starts the kind's model file
// loading into its entry. 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_MODEL_RES_LOAD_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_model_res_load);
KIT_BODY(lobby_model_res_load) {
  KIT_BEGIN(lobby_model_res_load);
  KIT_FRAME_OPEN(LOBBY_MODEL_RES_LOAD_FRAME);
  {
    const u32 kind = reg(R_A1) & 0xFF;
    reg(R_A0) = loader();
    reg(R_A1) = kit::add(FIRST_MODEL_ENTRY, kind);
    reg(R_A2) = kit::add(FIRST_MODEL_FILE, kind);
    reg(R_A3) = 0;
    if (kind == VARIANT_KIND) {
      reg(R_A2) = kit::add(reg(R_A2), psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_VARIANT_4));
      reg(R_A3) = VARIANT_BUFFER_SIZE;
    }
  }
  KIT_CALL_NOADDR(1, eboot::file_entry_load);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb4b0 lobby_model_res_load_all: a0 the caller's record (passed on, not read). Loads the
// files of kinds 0 to 4 in order. 16-byte frame: s0 +8 (the kind), ra +12.
constexpr kit::frame_layout LOBBY_MODEL_RES_LOAD_ALL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_model_res_load_all);
KIT_BODY(lobby_model_res_load_all) {
  KIT_BEGIN(lobby_model_res_load_all);
  KIT_FRAME_OPEN(LOBBY_MODEL_RES_LOAD_ALL_FRAME);
  for (reg(R_S0) = 0; reg(R_S0) < KIND_COUNT; reg(R_S0) += 1) {
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_model_res_load);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb4f8 lobby_model_res_release: a1 the kind. Releases the kind's entry.
KIT_ENTRIES(lobby_model_res_release);
KIT_BODY(lobby_model_res_release) {
  KIT_BEGIN(lobby_model_res_release);
  reg(R_A1) = kit::add(FIRST_MODEL_ENTRY, reg(R_A1) & 0xFF);
  reg(R_A0) = loader();
  KIT_TAIL(eboot::resource_record_release);
  KIT_END();
}

// 0x09adb508 lobby_model_res_release_all: a0 the caller's record (kept in s0, passed on).
// Releases kinds 0 to 4 in order. 16-byte frame: s0 +4, s1 +8 (the kind), ra +12.
constexpr kit::frame_layout LOBBY_MODEL_RES_RELEASE_ALL_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(lobby_model_res_release_all);
KIT_BODY(lobby_model_res_release_all) {
  KIT_BEGIN(lobby_model_res_release_all);
  KIT_FRAME_OPEN(LOBBY_MODEL_RES_RELEASE_ALL_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < KIND_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, lobby_model_res_release);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb550 lobby_char_model_build: a1 the character, a2 its kind (a0 is not read). Builds the
// character's model from the loaded file of its kind; the caller has loaded it. 48-byte frame:
// s0-s7 at +12..+40, ra +44. s0 the character, s1 the kind, s2 the file, s3 the model block,
// s4 the work buffer, s5 the texture data, s6 the texture section's size, s7 the part.
constexpr kit::frame_layout LOBBY_CHAR_MODEL_BUILD_FRAME{
    48, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(lobby_char_model_build);
KIT_BODY(lobby_char_model_build) {
  KIT_BEGIN(lobby_char_model_build);
  KIT_FRAME_OPEN(LOBBY_CHAR_MODEL_BUILD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFF;
  {
    const u32 entry = kit::add(loader(), kit::mul(CACHE_ENTRY_STRIDE, kit::add(FIRST_MODEL_ENTRY, reg(R_S1))));
    reg(R_S2) = (psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0
                    ? psp_load_u32(entry + FILE_CACHE_ENTRY_BUFFER) : 0;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = PART_MODEL;
  KIT_CALL_NOADDR(1, eboot::list8_word4_get);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = model_heap();
  reg(R_A1) = kit::add(kit::mul(16, psp_load_u16(reg(R_S3) + MODEL_DATA_BLOCK_MATERIALS)),
                       kit::mul(8, psp_load_u16(reg(R_S3) + MODEL_DATA_BLOCK_PARTS)));
  reg(R_A2) = EXTRA_BYTES;
  KIT_CALL_NOADDR(2, eboot::heap_alloc);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S1) == 0) {
    reg(R_A0) = texture_slots();
    reg(R_A1) = KIND0_TEXTURE_SLOT;
    KIT_CALL_NOADDR(3, eboot::texture_slot_address);
    reg(R_S5) = reg(R_V0);
    if (reg(R_S5) == SLOT_UNUSED) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(4, eboot::model_data_tail_size);
      reg(R_S6) = reg(R_V0);
      reg(R_A0) = texture_slots();
      reg(R_A1) = KIND0_TEXTURE_SLOT;
      reg(R_A2) = reg(R_S6);
      reg(R_A3) = SLOT_UNUSED;
      KIT_CALL_NOADDR(5, eboot::texture_slot_alloc);
      reg(R_A1) = reg(R_V0) & 0xFF;
      reg(R_A0) = texture_slots();
      KIT_CALL_NOADDR(6, eboot::texture_slot_address);
      reg(R_S5) = reg(R_V0);
      KIT_IMPORT_NOADDR(7, sceKernelDcacheWritebackInvalidateAll);
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(8, eboot::model_data_section_ptr);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S5);
      reg(R_A2) = reg(R_S6);
      KIT_IMPORT_NOADDR(9, sceDmacMemcpy);
    }
  } else {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(10, eboot::model_data_section_ptr);
    reg(R_S5) = reg(R_V0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S5);
  KIT_CALL_NOADDR(11, eboot::model_setup_at_80);

  reg(R_A0) = reg(R_S2);
  reg(R_A1) = PART_SKELETON;
  KIT_CALL_NOADDR(12, eboot::list8_word4_get);
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = model_heap();
  reg(R_A1) = kit::mul(MODEL_JOINT_SIZE,
                       kit::sub(psp_load_u32(reg(R_S7) + SKELETON_DATA_JOINT_COUNT),
                                kit::srl(psp_load_u32(reg(R_S7) + SKELETON_DATA_FLAGS), 31)));
  reg(R_A2) = EXTRA_BYTES;
  KIT_CALL_NOADDR(13, eboot::heap_alloc);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
  reg(R_A2) = reg(R_S7);
  for (u32 k = 0; k < 3; ++k) freg(12 + k) = psp_load_float(reg(R_S0) + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_SCALE + 4 * k);
  KIT_CALL_NOADDR(14, model_skeleton_setup);

  reg(R_A0) = reg(R_S2);
  reg(R_A1) = PART_TABLE;
  KIT_CALL_NOADDR(15, eboot::list8_word4_get);
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = model_heap();
  reg(R_A1) = kit::mul(TEXTURE_RECORD_SIZE, psp_load_u32(reg(R_S7) + TAGGED_PACK_COUNT));
  reg(R_A2) = EXTRA_BYTES;
  KIT_CALL_NOADDR(16, eboot::heap_alloc);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S7);
  KIT_CALL_NOADDR(17, eboot::model_table_install);

  reg(R_A0) = reg(R_S2);
  reg(R_A1) = PART_MOTIONS;
  KIT_CALL_NOADDR(18, eboot::list8_word4_get);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_MOTION_BANK, reg(R_V0));
    if (reg(R_S1) == 1 || reg(R_S1) == 2 || reg(R_S1) == 4) psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_LAYER_COUNT, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
