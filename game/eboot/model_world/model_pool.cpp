// The model pool's object lists, its two memory regions and its 48 file-backed resource slots:
// reset and list walks, region open/take/close, the per-slot load state machine with its
// wrappers, the exchange and move of slot groups, and the walk over a model's root joints.
// Game thread only.
#include "game/kit/prelude.h"

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/pool_region.h"
#include "game_records/eboot/slot_descriptor.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_animator.h"

namespace game::eboot {
namespace {

constexpr u32 RENDER_LAYER_MODELS = 5;
constexpr u32 REGION_A_REGISTRY_ID = 2;
constexpr u32 REGION_B_REGISTRY_ID = 3;
constexpr u32 REGION_A_TEXTURE_SLOT = 7;
constexpr u32 REGION_B_TEXTURE_SLOT = 8;
constexpr u32 TEXTURE_BLOCK_SIZE = 0x1A800;
constexpr u32 SLOT6_FILE_BASE = 3408;
constexpr u32 EXCHANGE_REGISTRY_ID = 25;
constexpr u32 EXCHANGE_BLOCK_SIZE = 0x41000;
constexpr u32 NO_FILE = 0xFFFF;

u32 slot_data(u32 pool, u32 s) { return pool + MODEL_MEMORY_SLOT_DATA + 4 * s; }
u32 slot_size(u32 pool, u32 s) { return pool + MODEL_MEMORY_SLOT_SIZE + 4 * s; }
u32 slot_state(u32 pool, u32 s) { return pool + MODEL_MEMORY_SLOT_STATE + s; }
u32 slot_file(u32 pool, u32 s) { return pool + MODEL_MEMORY_SLOT_FILE + 2 * s; }
u32 descriptor(u32 pool, u32 s) { return pool + MODEL_MEMORY_DESCRIPTORS + SLOT_DESCRIPTOR_SIZE * s; }

void set_args(u32 a0, u32 a1, u32 a2 = 0, u32 a3 = 0) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
  reg(R_A2) = a2;
  reg(R_A3) = a3;
}

// Slot s forgets its fixed memory when it is of the descriptor kind; a loaded slot keeps
// state 3 (and its file).
void clear_slot(u32 pool, u32 s, u32 kind) {
  const u32 d = descriptor(pool, s);
  if (psp_load_u32(d + SLOT_DESCRIPTOR_BYTES) == SLOT_DESCRIPTOR_SIZE_AT_LOAD || psp_load_u8(d + SLOT_DESCRIPTOR_KIND) != kind) return;
  psp_store_u32(slot_data(pool, s), 0);
  psp_store_u32(slot_size(pool, s), 0);
  if (psp_load_u8(slot_state(pool, s)) != 3) psp_store_u8(slot_state(pool, s), 0);
  psp_store_u8(d + SLOT_DESCRIPTOR_KIND, 0);
  psp_store_u32(d + SLOT_DESCRIPTOR_BYTES, 0);
}

// The request wrappers' arguments: the group's slot in a2, the file in a1.
void set_request_args(u32 file, u32 sub_slot) {
  reg(R_A2) = ((reg(R_A1) & 0xFF) * 8 + sub_slot) & 0xFF;
  reg(R_A1) = file & 0xFFFF;
}
u32 request_answer() { return (reg(R_V0) & 0xFF) == 1 ? 1 : 0; }

u32 region_take(u32 pool, u32 region, u32 bytes) {
  const u32 at = psp_load_u32(pool + region + POOL_REGION_MAIN_BASE) + psp_load_u32(pool + region + POOL_REGION_MAIN_TAKEN);
  psp_store_u32(pool + region + POOL_REGION_MAIN_TAKEN, psp_load_u32(pool + region + POOL_REGION_MAIN_TAKEN) + bytes);
  return at;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S3_S2_S1_S0{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x088665a8 model_pool_reset: every object of the 15 lists destroyed (virtual +8 with 1) and
// freed, the lists emptied and the pool heap laid over the arena again. s0 pool, s1 list, s2
// object, s3 next. 0x088665d0 list loop, 0x08866618 object loop, 0x0886664c/0x08866650 the
// list's head and tail cleared. 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(model_pool_reset, inner(0x088665d0), inner(0x08866618), inner(0x0886664c), inner(0x08866650));
KIT_BODY(model_pool_reset) {
  KIT_BEGIN(model_pool_reset);
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x088665d0);
    if (reg(R_S1) >= MODEL_MEMORY_LIST_COUNT) break;
    reg(R_S2) = psp_load_u32(reg(R_S0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_S1));
    for (;;) {
      KIT_LABEL(0x08866618);
      if (reg(R_S2) == 0) break;
      reg(R_S3) = psp_load_u32(reg(R_S2) + MODEL_OBJECT_WORLD_NEXT);
      set_args(reg(R_S2), 1);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S2)) + MODEL_OBJECT_VT_DESTROY));
      set_args(reg(R_S0) + MODEL_MEMORY_HEAP, reg(R_S2));
      KIT_CALL_NOADDR(2, heap_free);
      reg(R_S2) = reg(R_S3);
    }
    KIT_LABEL(0x0886664c);
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_S1), 0);
    KIT_LABEL(0x08866650);
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_LIST_LAST + 4 * reg(R_S1), 0);
    reg(R_S1) += 1;
  }
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_OBJECT_COUNT, 0);
  set_args(reg(R_S0) + MODEL_MEMORY_HEAP, reg(R_S0), MODEL_MEMORY_ARENA_SIZE);
  KIT_CALL_NOADDR(3, heap_init);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088666b4 model_pool_list_call_slot20: virtual +20 of every object of list a1, the next link
// read after the call. s0 the object; 0x088666e0 is the object loop. 16-byte frame: ra +12,
// s0 +8.
KIT_ENTRIES(model_pool_list_call_slot20, inner(0x088666e0));
KIT_BODY(model_pool_list_call_slot20) {
  KIT_BEGIN(model_pool_list_call_slot20);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_A1));
  for (;;) {
    KIT_LABEL(0x088666e0);
    if (reg(R_S0) == 0) break;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_OBJECT_VT_LIST_OPERATION));
    reg(R_S0) = psp_load_u32(reg(R_S0) + MODEL_OBJECT_WORLD_NEXT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866708 model_pool_list_submit: the drawn, not suppressed objects of list a1 go to the
// render system's layer 5, culled. s0 the object; 0x08866734 is the object loop, 0x08866780
// the exit. 16-byte frame: ra +12, s0 +8.
KIT_ENTRIES(model_pool_list_submit, inner(0x08866734), inner(0x08866780));
KIT_BODY(model_pool_list_submit) {
  KIT_BEGIN(model_pool_list_submit);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MODEL_MEMORY_LIST_FIRST + 4 * reg(R_A1));
  for (;;) {
    KIT_LABEL(0x08866734);
    if (reg(R_S0) == 0) break;
    if ((psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS) & 5) == 1) {
      set_args(psp_load_u32(RENDER_SYSTEM_PTR), RENDER_LAYER_MODELS, reg(R_S0), 0);
      KIT_CALL_NOADDR(1, render_submit_object);
    }
    reg(R_S0) = psp_load_u32(reg(R_S0) + MODEL_OBJECT_WORLD_NEXT);
  }
  KIT_LABEL(0x08866780);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886678c model_pool_slots_define_a: the kind-1 entries of the descriptor table a1 take their
// fixed memory from region A in slot order. s0 pool, s1 table, s2 slot; 0x088667bc is the slot
// loop. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(model_pool_slots_define_a, inner(0x088667bc));
KIT_BODY(model_pool_slots_define_a) {
  KIT_BEGIN(model_pool_slots_define_a);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088667bc);
    if (reg(R_S2) >= MODEL_MEMORY_SLOTS) break;
    if (psp_load_u8(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2)) == 1) {
      if (psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4) != SLOT_DESCRIPTOR_SIZE_AT_LOAD) {
        set_args(reg(R_S0), psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
        KIT_CALL_NOADDR(1, model_pool_region_a_take);
        psp_store_u32(slot_data(reg(R_S0), reg(R_S2)), reg(R_V0));
        psp_store_u32(slot_size(reg(R_S0), reg(R_S2)), psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
      }
      psp_store_u8(descriptor(reg(R_S0), reg(R_S2)), 1);
      psp_store_u32(descriptor(reg(R_S0), reg(R_S2)) + SLOT_DESCRIPTOR_BYTES, psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
    }
    reg(R_S2) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886691c model_pool_slots_define_b: the same for the kind-2 entries and region B.
KIT_ENTRIES(model_pool_slots_define_b, inner(0x0886694c));
KIT_BODY(model_pool_slots_define_b) {
  KIT_BEGIN(model_pool_slots_define_b);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886694c);
    if (reg(R_S2) >= MODEL_MEMORY_SLOTS) break;
    if (psp_load_u8(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2)) == 2) {
      if (psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4) != SLOT_DESCRIPTOR_SIZE_AT_LOAD) {
        set_args(reg(R_S0), psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
        KIT_CALL_NOADDR(1, model_pool_region_b_take);
        psp_store_u32(slot_data(reg(R_S0), reg(R_S2)), reg(R_V0));
        psp_store_u32(slot_size(reg(R_S0), reg(R_S2)), psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
      }
      psp_store_u8(descriptor(reg(R_S0), reg(R_S2)), 2);
      psp_store_u32(descriptor(reg(R_S0), reg(R_S2)) + SLOT_DESCRIPTOR_BYTES, psp_load_u32(reg(R_S1) + SLOT_DESCRIPTOR_SIZE * reg(R_S2) + 4));
    }
    reg(R_S2) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866864 model_pool_slots_clear_a: the fixed-size kind-1 slots forget their memory;
// 0x08866888 is the slot loop, v1 the slot there.
KIT_ENTRIES(model_pool_slots_clear_a, inner(0x08866888));
KIT_BODY(model_pool_slots_clear_a) {
  KIT_BEGIN(model_pool_slots_clear_a);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x08866888);
    if (reg(R_V1) >= MODEL_MEMORY_SLOTS) break;
    clear_slot(reg(R_A0), reg(R_V1), 1);
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088669f4 model_pool_slots_clear_b: the same for kind 2; 0x08866a18 is the slot loop.
KIT_ENTRIES(model_pool_slots_clear_b, inner(0x08866a18));
KIT_BODY(model_pool_slots_clear_b) {
  KIT_BEGIN(model_pool_slots_clear_b);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x08866a18);
    if (reg(R_V1) >= MODEL_MEMORY_SLOTS) break;
    clear_slot(reg(R_A0), reg(R_V1), 2);
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x08866aac model_pool_region_a_open: a1 main bytes from registry id 2, a2 texture bytes in
// texture slot 7. s0 pool, s1 texture bytes. 16-byte frame: ra +12, s1 +8, s0 +4.
KIT_BODY(model_pool_region_a_open) {
  KIT_BEGIN(model_pool_region_a_open);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_SIZE, reg(R_A1));
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), REGION_A_REGISTRY_ID, reg(R_A1));
  KIT_CALL_NOADDR(1, res_registry_alloc);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_BASE, reg(R_V0));
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_TAKEN, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_SIZE, reg(R_S1));
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_A_TEXTURE_SLOT, reg(R_S1), 0xFFFFFFFF);
  KIT_CALL_NOADDR(2, texture_slot_alloc);
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_A_TEXTURE_SLOT);
  KIT_CALL_NOADDR(3, texture_slot_address);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_BASE, reg(R_V0));
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866c04 model_pool_region_b_open: as region A with registry id 3 and texture slot 8; a main
// size of 0 or less keeps the main words as they are. Same frame.
KIT_BODY(model_pool_region_b_open) {
  KIT_BEGIN(model_pool_region_b_open);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  if (kit::slt(0, reg(R_A1))) {
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_SIZE, reg(R_A1));
    set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), REGION_B_REGISTRY_ID, reg(R_A1));
    KIT_CALL_NOADDR(1, res_registry_alloc);
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE, reg(R_V0));
    psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_TAKEN, 0);
  }
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_SIZE, reg(R_S1));
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_B_TEXTURE_SLOT, reg(R_S1), 0xFFFFFFFF);
  KIT_CALL_NOADDR(2, texture_slot_alloc);
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_B_TEXTURE_SLOT);
  KIT_CALL_NOADDR(3, texture_slot_address);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_BASE, reg(R_V0));
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_USED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866cb8 model_pool_region_a_close: registry blocks of id 2 freed, texture slot 7 given
// back, all six words 0. 16-byte frame: ra +12, s0 +8.
KIT_BODY(model_pool_region_a_close) {
  KIT_BEGIN(model_pool_region_a_close);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), REGION_A_REGISTRY_ID);
  KIT_CALL_NOADDR(1, res_registry_free_id);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_BASE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_SIZE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_MAIN_TAKEN, 0);
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_A_TEXTURE_SLOT);
  KIT_CALL_NOADDR(2, texture_slot_release);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_BASE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_SIZE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866d40 model_pool_region_b_close: the same with id 3 and texture slot 8.
KIT_BODY(model_pool_region_b_close) {
  KIT_BEGIN(model_pool_region_b_close);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), REGION_B_REGISTRY_ID);
  KIT_CALL_NOADDR(1, res_registry_free_id);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_BASE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_SIZE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_MAIN_TAKEN, 0);
  set_args(psp_load_u32(TEXTURE_SLOT_TABLE_PTR), REGION_B_TEXTURE_SLOT);
  KIT_CALL_NOADDR(2, texture_slot_release);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_BASE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_SIZE, 0);
  psp_store_u32(reg(R_S0) + MODEL_MEMORY_REGION_B + POOL_REGION_TEX_USED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866b5c model_pool_region_a_take: a1 bytes bumped off region A; no alignment, no bound.
KIT_BODY(model_pool_region_a_take) {
  KIT_ENTER(model_pool_region_a_take);
  reg(R_V0) = region_take(reg(R_A0), MODEL_MEMORY_REGION_A, reg(R_A1));
  KIT_RETURN();
}

// 0x08866bd4 model_pool_region_b_take.
KIT_BODY(model_pool_region_b_take) {
  KIT_ENTER(model_pool_region_b_take);
  reg(R_V0) = region_take(reg(R_A0), MODEL_MEMORY_REGION_B, reg(R_A1));
  KIT_RETURN();
}

// 0x08866b8c model_pool_region_a_vram_address: block a1 of region A's texture memory plus the
// offset of piece a2.
KIT_BODY(model_pool_region_a_vram_address) {
  KIT_ENTER(model_pool_region_a_vram_address);
  reg(R_V0) = psp_load_u32(reg(R_A0) + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_BASE) + reg(R_A1) * TEXTURE_BLOCK_SIZE +
              psp_load_u32(TEXTURE_OFFSETS + 4 * reg(R_A2));
  KIT_RETURN();
}

// 0x088673cc model_pool_slot_request: drives slot a2 towards holding file a1: size and memory,
// start of the read, then polls; 1 once loaded (or for no file). s0 pool, s1 file, s2 slot,
// s3 the file's size. 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_BODY(model_pool_slot_request) {
  KIT_BEGIN(model_pool_slot_request);
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_V0) = 1;
  if ((reg(R_S1) & 0xFFFF) == NO_FILE) goto done;
  {
    const u32 state = psp_load_u8(slot_state(reg(R_S0), reg(R_S2)));
    if (state == 3) goto done;
    if (state == 2) goto poll;
    if (state == 1) goto start;
    reg(R_V0) = 0;
    if (state != 0) goto done;
  }
  set_args(psp_load_u32(FILE_SYSTEM_PTR), reg(R_S1));
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_S3) = reg(R_V0);
  if (psp_load_u32(descriptor(reg(R_S0), reg(R_S2)) + SLOT_DESCRIPTOR_BYTES) == SLOT_DESCRIPTOR_SIZE_AT_LOAD) {
    if (psp_load_u8(descriptor(reg(R_S0), reg(R_S2))) == 2) {
      set_args(reg(R_S0), reg(R_S3));
      KIT_CALL_NOADDR(2, model_pool_region_b_take);
      psp_store_u32(slot_data(reg(R_S0), reg(R_S2)), reg(R_V0));
    } else if (psp_load_u8(descriptor(reg(R_S0), reg(R_S2))) == 1) {
      set_args(reg(R_S0), reg(R_S3));
      KIT_CALL_NOADDR(3, model_pool_region_a_take);
      psp_store_u32(slot_data(reg(R_S0), reg(R_S2)), reg(R_V0));
    }
    psp_store_u32(slot_size(reg(R_S0), reg(R_S2)), reg(R_S3));
  }
  psp_store_u8(slot_state(reg(R_S0), reg(R_S2)), psp_load_u8(slot_state(reg(R_S0), reg(R_S2))) + 1);
  reg(R_V0) = 0;
  goto done;
start:
  set_args(psp_load_u32(FILE_SYSTEM_PTR), reg(R_S1), psp_load_u32(slot_data(reg(R_S0), reg(R_S2))), 0xFFFFFFFF);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  // The wake flag is set: the loader thread sleeps while its ring is empty, and a slot read
  // queued without waking it waits until some other request does, for ever when none comes
  // (a task whose only pending read is a player's model).
  reg(R_T2) = 1;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  if (reg(R_V0) == 0) goto done;  // not started now: tried again on the next call
  psp_store_u8(slot_state(reg(R_S0), reg(R_S2)), 2);
poll:
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u8(slot_state(reg(R_S0), reg(R_S2)), 3);
  psp_store_u16(slot_file(reg(R_S0), reg(R_S2)), reg(R_S1));
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088675bc model_pool_slot_release: the slot back to empty; memory taken at load time goes
// back to its region (its size is lowered off the taken count). The pointer stays.
KIT_BODY(model_pool_slot_release) {
  KIT_ENTER(model_pool_slot_release);
  const u32 pool = reg(R_A0);
  const u32 s = reg(R_A1) & 0xFFFF;
  const u32 state = psp_load_u8(slot_state(pool, s));
  if (state == 0) KIT_RETURN();
  if (state == 4) {
    psp_store_u32(slot_size(pool, s), 0);
  } else if (psp_load_u32(descriptor(pool, s) + SLOT_DESCRIPTOR_BYTES) == SLOT_DESCRIPTOR_SIZE_AT_LOAD) {
    const u32 kind = psp_load_u8(descriptor(pool, s));
    if (kind == 2 || kind == 1) {
      const u32 taken = pool + (kind == 2 ? MODEL_MEMORY_REGION_B : MODEL_MEMORY_REGION_A) + POOL_REGION_MAIN_TAKEN;
      psp_store_u32(taken, psp_load_u32(taken) - psp_load_u32(slot_size(pool, s)));
    }
    psp_store_u32(slot_size(pool, s), 0);
  }
  psp_store_u8(slot_state(pool, s), 0);
  psp_store_u16(slot_file(pool, s), NO_FILE);
  KIT_RETURN();
}

// The request wrappers below: a1 group, the slot (group x 8 + sub-slot) taken modulo 256;
// they answer 1 when the request answered 1 in its low byte. 16-byte frame: ra +12.

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x08866dc8 model_pool_request_slot0_by_table: file = the edit task's id table entry a2.
KIT_BODY(model_pool_request_slot0_by_table) {
  KIT_BEGIN(model_pool_request_slot0_by_table);
  KIT_FRAME_OPEN(FRAME16_RA);
  set_request_args(psp_load_u16(EDIT_FILE_IDS + 2 * (reg(R_A2) & 0xFF)), 0);
  KIT_CALL_NOADDR(1, model_pool_slot_request);
  reg(R_V0) = request_answer();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866f6c model_pool_request_slot6: file = a2 + 3408.
KIT_BODY(model_pool_request_slot6) {
  KIT_BEGIN(model_pool_request_slot6);
  KIT_FRAME_OPEN(FRAME16_RA);
  set_request_args((reg(R_A2) & 0xFF) + SLOT6_FILE_BASE, 6);
  KIT_CALL_NOADDR(1, model_pool_slot_request);
  reg(R_V0) = request_answer();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08866fb0 model_pool_request_slot7: file = the part id table's entry a2, plus a3.
KIT_BODY(model_pool_request_slot7) {
  KIT_BEGIN(model_pool_request_slot7);
  KIT_FRAME_OPEN(FRAME16_RA);
  set_request_args(psp_load_u16(PART_FILE_IDS + 2 * (reg(R_A2) & 0xFF)) + (reg(R_A3) & 0xFF), 7);
  KIT_CALL_NOADDR(1, model_pool_slot_request);
  reg(R_V0) = request_answer();
  KIT_FRAME_RETURN();
  KIT_END();
}

// The release wrappers: a tail into model_pool_slot_release with the slot in a1.
// 0x08867008 model_pool_release_group_slot: sub-slot a2.
KIT_BODY(model_pool_release_group_slot) {
  KIT_ENTER(model_pool_release_group_slot);
  reg(R_A1) = ((reg(R_A1) & 0xFF) * 8 + (reg(R_A2) & 0xFF)) & 0xFF;
  KIT_TAIL(model_pool_slot_release);
}

// 0x08867020 model_pool_release_slot7.
KIT_BODY(model_pool_release_slot7) {
  KIT_ENTER(model_pool_release_slot7);
  reg(R_A1) = ((reg(R_A1) & 0xFF) * 8 + 7) & 0xFF;
  KIT_TAIL(model_pool_slot_release);
}

// 0x08867034 model_pool_release_slot6.
KIT_BODY(model_pool_release_slot6) {
  KIT_ENTER(model_pool_release_slot6);
  reg(R_A1) = ((reg(R_A1) & 0xFF) * 8 + 6) & 0xFF;
  KIT_TAIL(model_pool_slot_release);
}

// 0x08867048 model_pool_release_slot0.
KIT_BODY(model_pool_release_slot0) {
  KIT_ENTER(model_pool_release_slot0);
  reg(R_A1) = ((reg(R_A1) & 0xFF) * 8) & 0xFF;
  KIT_TAIL(model_pool_slot_release);
}

// 0x08867058 model_pool_groups_swap: the files of groups a1 and a2 exchange places through a
// temporary registry block (id 25), with their ids and states; a3 = 1 skips pairs with an empty
// side. s0 pool, s1 slot of A, s2 slot of B, s3 pairs left, s4 switch, s5 the block;
// 0x088670d0 is the pair loop. 32-byte frame: ra +28, s5 +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout MODEL_POOL_GROUPS_SWAP_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(model_pool_groups_swap, inner(0x088670d0));
KIT_BODY(model_pool_groups_swap) {
  KIT_BEGIN(model_pool_groups_swap);
  KIT_FRAME_OPEN(MODEL_POOL_GROUPS_SWAP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = (reg(R_A1) & 31) * 8;
  reg(R_S2) = (reg(R_A2) & 31) * 8;
  reg(R_S4) = (reg(R_A3) & 0xFF) == 1 ? 1 : 0;
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), EXCHANGE_REGISTRY_ID, EXCHANGE_BLOCK_SIZE);
  KIT_CALL_NOADDR(1, res_registry_alloc);
  reg(R_S5) = reg(R_V0);
  reg(R_S3) = 8;
  for (;;) {
    KIT_LABEL(0x088670d0);
    if (reg(R_S3) == 0) break;
    if (reg(R_S4) == 0 || (psp_load_u16(slot_file(reg(R_S0), reg(R_S1))) != NO_FILE &&
                           psp_load_u16(slot_file(reg(R_S0), reg(R_S2))) != NO_FILE)) {
      set_args(reg(R_S5), psp_load_u32(slot_data(reg(R_S0), reg(R_S1))), psp_load_u32(slot_size(reg(R_S0), reg(R_S1))));
      KIT_CALL_NOADDR(2, memcpy);
      set_args(psp_load_u32(slot_data(reg(R_S0), reg(R_S1))), psp_load_u32(slot_data(reg(R_S0), reg(R_S2))),
               psp_load_u32(slot_size(reg(R_S0), reg(R_S1))));
      KIT_CALL_NOADDR(3, memcpy);
      set_args(psp_load_u32(slot_data(reg(R_S0), reg(R_S2))), reg(R_S5), psp_load_u32(slot_size(reg(R_S0), reg(R_S1))));
      KIT_CALL_NOADDR(4, memcpy);
      {
        const u32 file = psp_load_u16(slot_file(reg(R_S0), reg(R_S1)));
        const u32 state = psp_load_u8(slot_state(reg(R_S0), reg(R_S1)));
        psp_store_u16(slot_file(reg(R_S0), reg(R_S1)), psp_load_u16(slot_file(reg(R_S0), reg(R_S2))));
        psp_store_u16(slot_file(reg(R_S0), reg(R_S2)), file);
        psp_store_u8(slot_state(reg(R_S0), reg(R_S1)), psp_load_u8(slot_state(reg(R_S0), reg(R_S2))));
        psp_store_u8(slot_state(reg(R_S0), reg(R_S2)), state);
      }
    }
    reg(R_S1) = (reg(R_S1) + 1) & 0xFF;
    reg(R_S2) = (reg(R_S2) + 1) & 0xFF;
    reg(R_S3) -= 1;
  }
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), EXCHANGE_REGISTRY_ID);
  KIT_CALL_NOADDR(5, res_registry_free_id);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08867260 model_pool_group_move: the loaded files of group a2 move into group a1 (as many
// bytes as each destination slot holds); the source slots are marked empty. The temporary
// block is taken and freed as by the exchange, unused. s0 pool, s1 destination slot, s2 source
// slot, s3 slots left; 0x088672bc is the slot loop. 32-byte frame: ra +28, s3 +12, s2 +8,
// s1 +4, s0 +0.
constexpr kit::frame_layout MODEL_POOL_GROUP_MOVE_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(model_pool_group_move, inner(0x088672bc));
KIT_BODY(model_pool_group_move) {
  KIT_BEGIN(model_pool_group_move);
  KIT_FRAME_OPEN(MODEL_POOL_GROUP_MOVE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = (reg(R_A1) & 31) * 8;
  reg(R_S2) = (reg(R_A2) * 8) & 0xFF;
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), EXCHANGE_REGISTRY_ID, EXCHANGE_BLOCK_SIZE);
  KIT_CALL_NOADDR(1, res_registry_alloc);
  reg(R_S3) = 8;
  for (;;) {
    KIT_LABEL(0x088672bc);
    if (reg(R_S3) == 0) break;
    if (psp_load_u16(slot_file(reg(R_S0), reg(R_S2))) != NO_FILE) {
      set_args(psp_load_u32(slot_data(reg(R_S0), reg(R_S1))), psp_load_u32(slot_data(reg(R_S0), reg(R_S2))),
               psp_load_u32(slot_size(reg(R_S0), reg(R_S1))));
      KIT_CALL_NOADDR(2, memcpy);
      psp_store_u16(slot_file(reg(R_S0), reg(R_S1)), psp_load_u16(slot_file(reg(R_S0), reg(R_S2))));
      psp_store_u8(slot_state(reg(R_S0), reg(R_S1)), 3);
      psp_store_u16(slot_file(reg(R_S0), reg(R_S2)), NO_FILE);
      psp_store_u8(slot_state(reg(R_S0), reg(R_S2)), 0);
    }
    reg(R_S1) = (reg(R_S1) + 1) & 0xFF;
    reg(R_S2) = (reg(R_S2) + 1) & 0xFF;
    reg(R_S3) -= 1;
  }
  set_args(psp_load_u32(RESOURCE_REGISTRY_PTR), EXCHANGE_REGISTRY_ID);
  KIT_CALL_NOADDR(3, res_registry_free_id);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
