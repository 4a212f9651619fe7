// The file cache: set-up and tear-down, loading one entry from the file system into a registry
// block or the pool, releasing it, the per-frame update that locks the pool and marks finished
// reads, giving the pool up; and the uses of loaded entries: single DMA copies out of an entry,
// the pool lookup by file id and the four key slots.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/monster_queue.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 POOL_READ_TAG = 1;
constexpr u32 HEAP_READ_TAG = 0;
constexpr u32 READ_CANCELLED = 1;
constexpr u32 SUSPEND_HANDLER = 0x088DE560;
constexpr u32 RESUME_HANDLER = 0x088DE6A0;
constexpr u32 WHOLE_FILE = 0xFFFFFFFF;

// Key slots: entries 9 to 12 hold the keyed files, 22 to 25 their preloaded pool copies.
constexpr u32 KEY_SLOT_FIRST = 9;
constexpr u32 POOL_KEY_SLOT_FIRST = 22;
constexpr u32 KEY_SLOTS = 4;
constexpr u32 KEY_FILE_BASE = 6111;
constexpr u32 ANY_KEY_SLOT = 0xFFFFFFFF;

// The state object whose bytes reserve the first key slots.

u32 entry(u32 cache, u32 i) { return cache + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * i; }
u32 flags(u32 e) { return psp_load_u16(e + FILE_CACHE_ENTRY_FLAGS); }
bool loaded(u32 e) { return (flags(e) & FILE_CACHE_ENTRY_LOADED) != 0; }
bool busy(u32 e) { return (flags(e) & (FILE_CACHE_ENTRY_LOADING | FILE_CACHE_ENTRY_LOADED)) != 0; }
u32 key_file(u32 key) { return (key & 0xFF) + KEY_FILE_BASE; }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_slot(u32 offset) { return psp_load_u32(psp_load_u32(file_system()) + offset); }

// The key slots below this number are never chosen by a search: one per monster queue with
// entries, the second only while its first kind differs from the first queue's.
u32 reserved_key_slots() {
  const u32 q0 = psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_MONSTER_QUEUES, q1 = q0 + MONSTER_QUEUE_SIZE;
  const u32 r1 = kit::as_signed(kit::sext8(psp_load_u8(q0 + MONSTER_QUEUE_COUNT))) > 0 ? 1 : 0;
  const u32 r2 = kit::as_signed(kit::sext8(psp_load_u8(q1 + MONSTER_QUEUE_COUNT))) >= 1 &&
                         psp_load_u8(q1 + MONSTER_QUEUE_KINDS) != psp_load_u8(q0 + MONSTER_QUEUE_KINDS)
                     ? 1
                     : 0;
  return r1 + r2;
}

// The pool entries lose their loaded bit when the pool is locked anew or given up.
void pool_entries_unload(u32 cache) {
  for (u32 i = FILE_CACHE_FIRST_POOL_ENTRY; i <= FILE_CACHE_LAST_POOL_ENTRY; ++i)
    psp_store_u16(entry(cache, i), flags(entry(cache, i)) & ~FILE_CACHE_ENTRY_LOADED);
}

// The pool taken back whole: held 0, remaining = size, cursor = base.
void pool_rewind(u32 cache) {
  psp_store_u8(cache + FILE_CACHE_POOL_HELD, 0);
  psp_store_u32(cache + FILE_CACHE_POOL_REMAINING, psp_load_u32(cache + FILE_CACHE_POOL_SIZE));
  psp_store_u32(cache + FILE_CACHE_POOL_CURSOR, psp_load_u32(cache + FILE_CACHE_POOL_BASE));
}

void pool_fields_clear(u32 cache) {
  psp_store_u32(cache + FILE_CACHE_POOL_SIZE, 0);
  psp_store_u32(cache + FILE_CACHE_POOL_BASE, 0);
  psp_store_u32(cache + FILE_CACHE_POOL_CURSOR, 0);
  psp_store_u32(cache + FILE_CACHE_POOL_REMAINING, 0);
}

}  // namespace

// 0x088dd7d8 file_cache_construct
KIT_BODY(file_cache_construct) {
  KIT_ENTER(file_cache_construct);
  psp_store_u32(FILE_CACHE_PTR, reg(R_A0));
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088dd7e8 file_cache_destroy
// s0 the cache across the delete.
KIT_ENTRIES(file_cache_destroy);
KIT_BODY(file_cache_destroy) {
  KIT_BEGIN(file_cache_destroy);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(FILE_CACHE_PTR, 0);
    if (kit::as_signed(kit::sext16(reg(R_A1))) > 0) KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd7c4 cache_entry_reset
KIT_BODY(cache_entry_reset) {
  KIT_ENTER(cache_entry_reset);
  psp_store_u16(reg(R_A0) + FILE_CACHE_ENTRY_FLAGS, 0);
  psp_store_u16(reg(R_A0) + FILE_CACHE_ENTRY_FILE_ID, 0xFFFF);
  psp_store_u32(reg(R_A0) + FILE_CACHE_ENTRY_BUFFER, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088dd8a8 file_cache_reset
// s0 the cache, s1 the entry number across the calls.
KIT_ENTRIES(file_cache_reset, inner(0x088dd8c8));
KIT_BODY(file_cache_reset) {
  KIT_BEGIN(file_cache_reset);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dd8c8);  // one entry
  for (; reg(R_S1) < FILE_CACHE_ENTRY_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = entry(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(1, cache_entry_reset);
  }
  pool_fields_clear(reg(R_S0));
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_ENABLE, 1);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_HELD, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd838 file_cache_init
// s0 the cache across the reset.
KIT_ENTRIES(file_cache_init);
KIT_BODY(file_cache_init) {
  KIT_BEGIN(file_cache_init);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, file_cache_reset);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_ENABLE, 0);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_ALLOWED, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd868 file_cache_register_handlers
// s0 the cache across the calls.
KIT_ENTRIES(file_cache_register_handlers);
KIT_BODY(file_cache_register_handlers) {
  KIT_BEGIN(file_cache_register_handlers);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = SUSPEND_HANDLER;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, net_handler_register);
  reg(R_A0) = RESUME_HANDLER;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, net_handler_register);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ddbd8 file_entry_load
// Across the calls: s0 the cache, s1 the entry number, s2 the file id, s3 the byte count and
// then the buffer size, s4 the entry, s5 the read tag.
constexpr kit::frame_layout FILE_ENTRY_LOAD_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(file_entry_load);
KIT_BODY(file_entry_load) {
  KIT_BEGIN(file_entry_load);
  KIT_FRAME_OPEN(FILE_ENTRY_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = file_system();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_TO_NOADDR(1, file_system_slot(FILE_SYSTEM_VT_FILE_SIZE));
  if (reg(R_S3) == 0) reg(R_S3) = reg(R_V0);
  reg(R_S4) = entry(reg(R_S0), reg(R_S1));
  if (kit::as_signed(reg(R_S1)) >= static_cast<s32>(FILE_CACHE_FIRST_POOL_ENTRY) &&
      kit::as_signed(reg(R_S1)) <= static_cast<s32>(FILE_CACHE_LAST_POOL_ENTRY)) {
    // The pool is a bump allocator: exactly the size, no alignment.
    const u32 remaining = psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_REMAINING);
    if (remaining < reg(R_S3)) {
      reg(R_V0) = 0;
    } else {
      psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_REMAINING, remaining - reg(R_S3));
      reg(R_V0) = psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_CURSOR);
      psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_CURSOR, reg(R_V0) + reg(R_S3));
    }
    reg(R_S5) = POOL_READ_TAG;
  } else {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = FILE_CACHE_BLOCK_ID;
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(2, res_registry_alloc);
    reg(R_S5) = HEAP_READ_TAG;
  }
  psp_store_u32(reg(R_S4) + FILE_CACHE_ENTRY_BUFFER, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_S4) + FILE_CACHE_ENTRY_STATUS, 0);
    reg(R_A0) = file_system();
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = reg(R_S5);
    reg(R_T1) = reg(R_S4) + FILE_CACHE_ENTRY_STATUS;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(3, file_system_slot(FILE_SYSTEM_VT_READ_REQUEST));
    psp_store_u16(reg(R_S4) + FILE_CACHE_ENTRY_FLAGS, flags(reg(R_S4)) | FILE_CACHE_ENTRY_LOADING);
    psp_store_u16(reg(R_S4) + FILE_CACHE_ENTRY_FILE_ID, reg(R_S2) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ddf10 resource_record_check
KIT_BODY(resource_record_check) {
  KIT_ENTER(resource_record_check);
  const u32 f = flags(entry(reg(R_A0), reg(R_A1)));
  reg(R_V0) = (f & FILE_CACHE_ENTRY_LOADING) != 0 && (f & FILE_CACHE_ENTRY_LOADED) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088ddf50 resource_record_release
// s0 the entry across the free.
KIT_ENTRIES(resource_record_release);
KIT_BODY(resource_record_release) {
  KIT_BEGIN(resource_record_release);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = entry(reg(R_A0), reg(R_A1));
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_CACHE_ENTRY_BUFFER);
  KIT_CALL_NOADDR(1, res_registry_free_block);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, cache_entry_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x088dda44 object_update_by_state
// s0 the cache, s1 the entry number, s2 the entry across the calls. 0x088ddabc is the
// completion pass over one entry, 0x088ddb4c the step to the next, 0x088ddb50 the return.
KIT_ENTRIES(object_update_by_state, inner(0x088ddabc), inner(0x088ddb4c), inner(0x088ddb50));
KIT_BODY(object_update_by_state) {
  KIT_BEGIN(object_update_by_state);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + FILE_CACHE_POOL_ENABLE) != 0 &&
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MESSAGE_VARIANT) == 0 &&
      psp_load_u8(reg(R_S0) + FILE_CACHE_POOL_ALLOWED) != 0 &&
      psp_load_u8(reg(R_S0) + FILE_CACHE_POOL_HELD) == 0) {
    KIT_CALL_NOADDR(1, file_cache_pool_acquire);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_HELD, 1);
      psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_REMAINING, psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE));
      psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_CURSOR, psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_BASE));
      pool_entries_unload(reg(R_S0));
      reg(R_A0) = file_system();
      reg(R_A1) = POOL_READ_TAG;
      KIT_CALL_NOADDR(2, request_queue_match_current);
    }
  }
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x088ddabc);  // one entry
    reg(R_S2) = entry(reg(R_S0), reg(R_S1));
    if ((flags(reg(R_S2)) & (FILE_CACHE_ENTRY_LOADING | FILE_CACHE_ENTRY_LOADED)) == FILE_CACHE_ENTRY_LOADING) {
      reg(R_A0) = file_system();
      reg(R_A1) = psp_load_u16(reg(R_S2) + FILE_CACHE_ENTRY_FILE_ID);
      KIT_CALL_TO_NOADDR(3, file_system_slot(FILE_SYSTEM_VT_ID_PENDING));
      if (reg(R_V0) == 0) {
        if (psp_load_u32(reg(R_S2) + FILE_CACHE_ENTRY_STATUS) == READ_CANCELLED) {
          psp_store_u16(reg(R_S2) + FILE_CACHE_ENTRY_FLAGS, 0);
        } else {
          psp_store_u16(reg(R_S2) + FILE_CACHE_ENTRY_FLAGS, (flags(reg(R_S2)) & ~FILE_CACHE_ENTRY_LOADING) | FILE_CACHE_ENTRY_LOADED);
        }
      }
    }
    KIT_LABEL(0x088ddb4c);  // the next entry
    reg(R_S1) += 1;
    if (reg(R_S1) >= FILE_CACHE_ENTRY_COUNT) break;
  }
  KIT_LABEL(0x088ddb50);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd91c file_cache_pool_release
// s0 the cache, s1 the entry number across the calls. 0x088dd958 gives the held pool up,
// 0x088dd9f0 clears the enable byte, 0x088dd9fc resets one entry.
KIT_ENTRIES(file_cache_pool_release, inner(0x088dd958), inner(0x088dd9f0), inner(0x088dd9fc));
KIT_BODY(file_cache_pool_release) {
  KIT_BEGIN(file_cache_pool_release);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + FILE_CACHE_POOL_HELD) == 0) goto disable;
  KIT_LABEL(0x088dd958);  // give the held pool up
  pool_rewind(reg(R_S0));
  pool_entries_unload(reg(R_S0));
  reg(R_A0) = file_system();
  reg(R_A1) = POOL_READ_TAG;
  KIT_CALL_NOADDR(1, request_queue_match_current);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, file_cache_pool_unlock);
disable:
  KIT_LABEL(0x088dd9f0);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_ENABLE, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dd9fc);  // one entry
  for (; reg(R_S1) < FILE_CACHE_ENTRY_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = entry(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(3, cache_entry_reset);
  }
  pool_fields_clear(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ddd9c cache_entry_dma_copy
// s0 the entry, s1 the destination, s2 the byte count across the calls.
KIT_ENTRIES(cache_entry_dma_copy);
KIT_BODY(cache_entry_dma_copy) {
  KIT_BEGIN(cache_entry_dma_copy);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = entry(reg(R_A0), reg(R_A2));
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  if (reg(R_S2) == WHOLE_FILE) {
    reg(R_A0) = file_system();
    reg(R_A1) = psp_load_u16(reg(R_S0) + FILE_CACHE_ENTRY_FILE_ID);
    KIT_CALL_TO_NOADDR(1, file_system_slot(FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_S2) = reg(R_V0);
  }
  KIT_IMPORT_NOADDR(2, sceKernelDcacheWritebackInvalidateAll);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_CACHE_ENTRY_BUFFER);
  reg(R_A2) = reg(R_S2);
  KIT_IMPORT_NOADDR(3, sceDmacMemcpy);
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ddcf4 cache_entry_copy
// s0 the destination entry, s1 the source entry, s2 the size across the calls.
KIT_ENTRIES(cache_entry_copy);
KIT_BODY(cache_entry_copy) {
  KIT_BEGIN(cache_entry_copy);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = entry(reg(R_A0), reg(R_A1));
  reg(R_S1) = entry(reg(R_A0), reg(R_A2));
  reg(R_A0) = file_system();
  reg(R_A1) = psp_load_u16(reg(R_S1) + FILE_CACHE_ENTRY_FILE_ID);
  KIT_CALL_TO_NOADDR(1, file_system_slot(FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = FILE_CACHE_BLOCK_ID;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, res_registry_alloc);
  psp_store_u32(reg(R_S0) + FILE_CACHE_ENTRY_BUFFER, reg(R_V0));
  if (reg(R_V0) != 0) {
    KIT_IMPORT_NOADDR(3, sceKernelDcacheWritebackInvalidateAll);
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_CACHE_ENTRY_BUFFER);
    reg(R_A1) = psp_load_u32(reg(R_S1) + FILE_CACHE_ENTRY_BUFFER);
    reg(R_A2) = reg(R_S2);
    KIT_IMPORT_NOADDR(4, sceDmacMemcpy);
    psp_store_u16(reg(R_S0) + FILE_CACHE_ENTRY_FLAGS, flags(reg(R_S0)) | FILE_CACHE_ENTRY_LOADED);
    psp_store_u16(reg(R_S0) + FILE_CACHE_ENTRY_FILE_ID, psp_load_u16(reg(R_S1) + FILE_CACHE_ENTRY_FILE_ID));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088de014 pool_entry_find
// v0 the entry number across the loop.
KIT_ENTRIES(pool_entry_find, inner(0x088de020));
KIT_BODY(pool_entry_find) {
  KIT_BEGIN(pool_entry_find);
  reg(R_A1) &= 0xFFFF;
  reg(R_V0) = FILE_CACHE_FIRST_POOL_ENTRY;
  KIT_LABEL(0x088de020);  // one pool entry
  for (; reg(R_V0) <= FILE_CACHE_LAST_POOL_ENTRY; reg(R_V0) += 1) {
    const u32 e = entry(reg(R_A0), reg(R_V0));
    if (loaded(e) && psp_load_u16(e + FILE_CACHE_ENTRY_FILE_ID) == reg(R_A1)) KIT_RETURN();
  }
  reg(R_V0) = 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x088ddfe8 pool_has_key
KIT_ENTRIES(pool_has_key);
KIT_BODY(pool_has_key) {
  KIT_BEGIN(pool_has_key);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A1) = key_file(reg(R_A1));
  KIT_CALL_NOADDR(1, pool_entry_find);
  reg(R_V0) = reg(R_V0) != 0xFFFFFFFF ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088de060 key_slot_index_get
// v0 the key slot number across the loop.
KIT_ENTRIES(key_slot_index_get, inner(0x088de074));
KIT_BODY(key_slot_index_get) {
  KIT_BEGIN(key_slot_index_get);
  reg(R_A1) = key_file(reg(R_A1));
  reg(R_V0) = 0;
  KIT_LABEL(0x088de074);  // one key slot
  for (; reg(R_V0) < KEY_SLOTS; reg(R_V0) += 1) {
    const u32 e = entry(reg(R_A0), KEY_SLOT_FIRST + reg(R_V0));
    if (loaded(e) && psp_load_u16(e + FILE_CACHE_ENTRY_FILE_ID) == reg(R_A1)) KIT_RETURN();
  }
  reg(R_V0) = 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

// 0x088ddf94 key_slot_buffer_get
// v1 the key slot number across the loop.
KIT_ENTRIES(key_slot_buffer_get, inner(0x088ddfa8));
KIT_BODY(key_slot_buffer_get) {
  KIT_BEGIN(key_slot_buffer_get);
  reg(R_A1) = key_file(reg(R_A1));
  reg(R_V1) = 0;
  KIT_LABEL(0x088ddfa8);  // one key slot
  for (; reg(R_V1) < KEY_SLOTS; reg(R_V1) += 1) {
    const u32 e = entry(reg(R_A0), KEY_SLOT_FIRST + reg(R_V1));
    if (loaded(e) && psp_load_u16(e + FILE_CACHE_ENTRY_FILE_ID) == reg(R_A1)) {
      reg(R_V0) = psp_load_u32(e + FILE_CACHE_ENTRY_BUFFER);
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088de0b8 key_slot_load
// Across the calls: s0 the cache, s1 the key, s2 the byte count, s3 the key slot. 0x088de174
// starts the search for a free slot, 0x088de1bc tests one slot, 0x088de214 loads the slot
// found, 0x088de218 returns.
constexpr kit::frame_layout KEY_SLOT_LOAD_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(key_slot_load, inner(0x088de174), inner(0x088de1bc), inner(0x088de214), inner(0x088de218));
KIT_BODY(key_slot_load) {
  KIT_BEGIN(key_slot_load);
  KIT_FRAME_OPEN(KEY_SLOT_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (reg(R_S3) != ANY_KEY_SLOT) {
    {
      const u32 e = entry(reg(R_S0), KEY_SLOT_FIRST + reg(R_S3));
      if (loaded(e) && psp_load_u16(e + FILE_CACHE_ENTRY_FILE_ID) == key_file(reg(R_S1))) goto done;
    }
    goto load;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, key_slot_buffer_get);
  if (reg(R_V0) != 0) goto done;
  KIT_LABEL(0x088de174);  // the first free slot from the reserved ones on
  reg(R_S3) = reserved_key_slots();
  for (;;) {
    KIT_LABEL(0x088de1bc);  // one slot
    if (reg(R_S3) >= KEY_SLOTS) goto done;
    if (!busy(entry(reg(R_S0), KEY_SLOT_FIRST + reg(R_S3)))) break;
    reg(R_S3) += 1;
  }
load:
  KIT_LABEL(0x088de214);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = KEY_SLOT_FIRST + reg(R_S3);
  reg(R_A2) = key_file(reg(R_S1));
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, file_entry_load);
done:
  KIT_LABEL(0x088de218);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dde20 key_slot_fill_from_pool
// v1 the pool key slot found, then the free key slot; the copy is the only call. 0x088dde34
// tests one pool key slot, 0x088ddee4 one key slot, 0x088ddf08 returns.
KIT_ENTRIES(key_slot_fill_from_pool, inner(0x088dde34), inner(0x088ddee4), inner(0x088ddf08));
KIT_BODY(key_slot_fill_from_pool) {
  KIT_BEGIN(key_slot_fill_from_pool);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_T0) = key_file(reg(R_A1));
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x088dde34);  // one pool key slot
    if (reg(R_V1) >= KEY_SLOTS) goto done;
    {
      const u32 e = entry(reg(R_A0), POOL_KEY_SLOT_FIRST + reg(R_V1));
      if (loaded(e) && psp_load_u16(e + FILE_CACHE_ENTRY_FILE_ID) == reg(R_T0)) break;
    }
    reg(R_V1) += 1;
  }
  reg(R_A2) = POOL_KEY_SLOT_FIRST + reg(R_V1);
  reg(R_V1) = reserved_key_slots();
  for (;;) {
    KIT_LABEL(0x088ddee4);  // one key slot
    if (reg(R_V1) >= KEY_SLOTS) goto done;
    if (!busy(entry(reg(R_A0), KEY_SLOT_FIRST + reg(R_V1)))) break;
    reg(R_V1) += 1;
  }
  reg(R_A1) = KEY_SLOT_FIRST + reg(R_V1);
  KIT_CALL_NOADDR(1, cache_entry_copy);
done:
  KIT_LABEL(0x088ddf08);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
