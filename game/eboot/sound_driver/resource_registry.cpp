// The resource registry: blocks of the work area's arena allocated, found and released by a
// small integer id, entries always searched from entry 0 upward.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/resource_registry.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

u32 entry_at(u32 registry, u32 n) { return registry + RESOURCE_REGISTRY_ENTRIES + RESOURCE_ENTRY_SIZE * n; }
u32 entries_end(u32 registry) { return entry_at(registry, RESOURCE_REGISTRY_ENTRY_COUNT); }

}  // namespace

// 0x08898530 res_registry_construct: publishes the registry's address.
KIT_BODY(res_registry_construct) {
  KIT_ENTER(res_registry_construct);
  psp_store_u32(RESOURCE_REGISTRY_PTR, kit::reg(R_A0));
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08898540 res_registry_destroy: a1 the delete flag (s16). Clears the published address and
// releases the storage only for a flag above 0; no block is released. v0 = a0. Frame of 16
// bytes: ra +12, s0 +8 the registry.
KIT_BODY(res_registry_destroy) {
  KIT_BEGIN(res_registry_destroy);
  kit::reg(R_V0) = kit::reg(R_A0);
  if (kit::reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(RESOURCE_REGISTRY_PTR, 0);
  if (kit::slt(0, kit::sext16(kit::reg(R_A1)))) KIT_CALL_NOADDR(1, operator_delete);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898590 res_registry_init: a1 the arena size. The heap over the arena, then every entry
// free with no block (sizes kept). Frame of 16 bytes: ra +12, s0 +8 the registry; the clearing
// loop (v1 the entry, v0 the passes left, eight entries a pass) is an entry.
KIT_ENTRIES(res_registry_init, inner(0x088985b4));
KIT_BODY(res_registry_init) {
  KIT_BEGIN(res_registry_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A2) = kit::reg(R_A1);
  kit::reg(R_A1) = kit::reg(R_A0) + RESOURCE_REGISTRY_ARENA;
  KIT_CALL_NOADDR(1, heap_init);
  kit::reg(R_V1) = entry_at(kit::reg(R_S0), 0);
  kit::reg(R_V0) = RESOURCE_REGISTRY_ENTRY_COUNT / 8;
  KIT_LABEL(0x088985b4);
  while (kit::reg(R_V0) != 0) {
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(kit::reg(R_V1) + RESOURCE_ENTRY_SIZE * i + RESOURCE_ENTRY_ID, RESOURCE_ENTRY_ID_FREE);
      psp_store_u32(kit::reg(R_V1) + RESOURCE_ENTRY_SIZE * i + RESOURCE_ENTRY_DATA, 0);
    }
    kit::reg(R_V1) += 8 * RESOURCE_ENTRY_SIZE;
    kit::reg(R_V0) -= 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898694 res_registry_alloc: a1 id, a2 size. v0 = the new block (16-byte aligned), or 0
// with the chosen entry left free. Frame of 32 bytes: ra +28, s0 +24 the registry, s1 +20 the
// id, s2 +16 the size, s3 +12 the entry.
constexpr kit::frame_layout RES_REGISTRY_ALLOC_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(res_registry_alloc) {
  KIT_BEGIN(res_registry_alloc);
  KIT_FRAME_OPEN(RES_REGISTRY_ALLOC_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  KIT_CALL_NOADDR(1, res_registry_find_free);
  if (kit::reg(R_V0) == RESOURCE_ENTRY_ID_FREE) {
    kit::reg(R_V0) = 0;
  } else {
    kit::reg(R_S3) = entry_at(kit::reg(R_S0), kit::reg(R_V0));
    kit::reg(R_A0) = kit::reg(R_S0) + RESOURCE_REGISTRY_HEAP;
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = RES_BLOCK_ALIGN;
    KIT_CALL_NOADDR(2, heap_alloc);
    psp_store_u32(kit::reg(R_S3) + RESOURCE_ENTRY_DATA, kit::reg(R_V0));
    if (kit::reg(R_V0) != 0) {
      psp_store_u32(kit::reg(R_S3) + RESOURCE_ENTRY_REQUESTED_SIZE, kit::reg(R_S2));
      psp_store_u32(kit::reg(R_S3) + RESOURCE_ENTRY_ID, kit::reg(R_S1));
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_S3) + RESOURCE_ENTRY_DATA);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898748 res_registry_free_id: a1 id; every entry of the id released. The id of free
// entries releases nothing (their blocks are stale). Frame of 16 bytes: ra +12, s0 +8 the
// registry, s1 +4 the id, s2 +0 the entry; the walk's head is an entry.
constexpr kit::frame_layout RES_REGISTRY_FREE_ID_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(res_registry_free_id, inner(0x08898770));
KIT_BODY(res_registry_free_id) {
  KIT_BEGIN(res_registry_free_id);
  if (kit::reg(R_A1) == RESOURCE_ENTRY_ID_FREE) KIT_RETURN();
  KIT_FRAME_OPEN(RES_REGISTRY_FREE_ID_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = entry_at(kit::reg(R_S0), 0);
  KIT_LABEL(0x08898770);
  for (; kit::reg(R_S2) != entries_end(kit::reg(R_S0)); kit::reg(R_S2) += RESOURCE_ENTRY_SIZE) {
    if (psp_load_u32(kit::reg(R_S2) + RESOURCE_ENTRY_ID) != kit::reg(R_S1)) continue;
    kit::reg(R_A0) = kit::reg(R_S0) + RESOURCE_REGISTRY_HEAP;
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S2) + RESOURCE_ENTRY_DATA);
    KIT_CALL_NOADDR(1, heap_free);
    psp_store_u32(kit::reg(R_S2) + RESOURCE_ENTRY_ID, RESOURCE_ENTRY_ID_FREE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088987d4 res_registry_free_ptr: a1 a block; the lowest live entry holding it released.
// Released entries keep their pointer, so they are passed over: the block is never released
// twice. Frame of 16 bytes (ra +12); v1 walks the entries; the walk's head is an entry.
KIT_ENTRIES(res_registry_free_ptr, inner(0x088987ec));
KIT_BODY(res_registry_free_ptr) {
  KIT_BEGIN(res_registry_free_ptr);
  kit::reg(R_V1) = entry_at(kit::reg(R_A0), 0);
  KIT_LABEL(0x088987ec);
  for (; kit::reg(R_V1) != entries_end(kit::reg(R_A0)); kit::reg(R_V1) += RESOURCE_ENTRY_SIZE) {
    if (psp_load_u32(kit::reg(R_V1) + RESOURCE_ENTRY_DATA) != kit::reg(R_A1)) continue;
    if (psp_load_u32(kit::reg(R_V1) + RESOURCE_ENTRY_ID) == RESOURCE_ENTRY_ID_FREE) continue;
    psp_store_u32(kit::reg(R_V1) + RESOURCE_ENTRY_ID, RESOURCE_ENTRY_ID_FREE);
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::reg(R_A0) += RESOURCE_REGISTRY_HEAP;
    KIT_CALL_NOADDR(1, heap_free);
    kit::restore(R_RA, 12);
    kit::frame_close(16);
    break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0889885c res_registry_find_free: v0 = the lowest free entry's index, or -1. The walk (a0
// the cursor, a1 the id sought, v0 the cursor's index) is an entry.
KIT_ENTRIES(res_registry_find_free, inner(0x08898864));
KIT_BODY(res_registry_find_free) {
  KIT_BEGIN(res_registry_find_free);
  kit::reg(R_A1) = RESOURCE_ENTRY_ID_FREE;
  kit::reg(R_V0) = 0;
  kit::reg(R_A0) += RESOURCE_REGISTRY_ENTRIES;
  KIT_LABEL(0x08898864);
  for (; kit::reg(R_V0) < RESOURCE_REGISTRY_ENTRY_COUNT; kit::reg(R_V0) += 1, kit::reg(R_A0) += RESOURCE_ENTRY_SIZE) {
    if (psp_load_u32(kit::reg(R_A0) + RESOURCE_ENTRY_ID) == kit::reg(R_A1)) KIT_RETURN();
  }
  kit::reg(R_V0) = RESOURCE_ENTRY_ID_FREE;
  KIT_RETURN();
  KIT_END();
}

// 0x08898898 res_registry_find: a1 id; v0 = the block of the lowest entry of the id, or 0. v1
// walks the entries; the walk's head is an entry.
KIT_ENTRIES(res_registry_find, inner(0x088988a0));
KIT_BODY(res_registry_find) {
  KIT_BEGIN(res_registry_find);
  kit::reg(R_V1) = entry_at(kit::reg(R_A0), 0);
  KIT_LABEL(0x088988a0);
  for (; kit::reg(R_V1) != entries_end(kit::reg(R_A0)); kit::reg(R_V1) += RESOURCE_ENTRY_SIZE) {
    if (psp_load_u32(kit::reg(R_V1) + RESOURCE_ENTRY_ID) == kit::reg(R_A1)) {
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_V1) + RESOURCE_ENTRY_DATA);
      KIT_RETURN();
    }
  }
  kit::reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
