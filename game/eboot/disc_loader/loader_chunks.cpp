// Delivery of a chunk from the staging buffer: whether it may be written at all (volatile memory
// only while its lock is held), the copy, and the two workers that copy into volatile memory and
// de-scramble and hash, each driven by its event flag (0x01 start from the loader thread, 0x10
// done from the worker; start is cleared before done is set, so one hand-over runs once).
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 VOLATILE_START = 0x08400000;
constexpr u32 VOLATILE_END = 0x08800000;
// VolatileCache (its address in the guest word at 0x09A4F0D0): +0x214 is 1 while the lock is held.

constexpr u32 JOB_START = 0x01;
constexpr u32 JOB_DONE = 0x10;
constexpr u32 WAIT_ALL = 0;

// The staging address as the copy computes it.
constexpr u32 STAGING_BASE = 0x1308;
constexpr u32 STAGING_STEP = 0x7FF8;
static_assert(STAGING_BASE + STAGING_STEP == FILE_SYSTEM_STAGING_BUFFER);

inline u32 destination(u32 slot) {
  return psp_load_u32(slot + LOADER_REQUEST_BUFFER) + psp_load_u32(slot + LOADER_REQUEST_CHUNK_OFFSET);
}

}  // namespace

// 0x0884e858 range_in_volatile_memory: a1 address, a2 length; v0 1 when the range starts at or
// above 0x08400000 and ends at or below 0x08800000 (unsigned 32-bit).
KIT_BODY(range_in_volatile_memory) {
  KIT_ENTER(range_in_volatile_memory);
  reg(R_V0) = reg(R_A1) >= VOLATILE_START && reg(R_A1) + reg(R_A2) < VOLATILE_END + 1 ? 1 : 0;
  KIT_RETURN();
}

// 0x0884e7fc loader_chunk_needs_copy: a0 FileSystem, a1 slot; v0 1 while the volatile lock is
// held or the chunk's destination lies outside volatile memory. Frame of 16: ra +0.
KIT_BODY(loader_chunk_needs_copy) {
  KIT_BEGIN(loader_chunk_needs_copy);
  kit::frame_open(16);
  kit::save(R_RA, 0);
  reg(R_V0) = 1;
  if (psp_load_u8(psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_POOL_HELD) == 0) {
    reg(R_A2) = psp_load_u32(reg(R_A1) + LOADER_REQUEST_CHUNK_SIZE);
    reg(R_A1) = destination(reg(R_A1));
    KIT_CALL_NOADDR(1, range_in_volatile_memory);
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
  }
  kit::restore(R_RA, 0);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0884e788 loader_copy_chunk: a0 FileSystem, a1 slot. Copies the staged chunk to its
// destination when it may be written there; otherwise reports the slot complete. Frame of 16:
// s0 (object) +0, s1 (slot) +4, ra +8.
KIT_BODY(loader_copy_chunk) {
  KIT_BEGIN(loader_copy_chunk);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, loader_chunk_needs_copy);
  if (reg(R_V0) == 1) {
    reg(R_A0) = destination(reg(R_S1));
    reg(R_A1) = reg(R_S0) + STAGING_BASE + STAGING_STEP;
    reg(R_A2) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE);
    KIT_CALL_NOADDR(2, memcpy);
    KIT_IMPORT_NOADDR(3, sceKernelDcacheWritebackAll);
  } else if (psp_load_u32(reg(R_S1) + LOADER_REQUEST_COMPLETION_WORD) != 0) {
    psp_store_u32(psp_load_u32(reg(R_S1) + LOADER_REQUEST_COMPLETION_WORD), 1);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0884e678 loader_copy_worker: thread entry, a1 the argument block (first word the
// FileSystem). Copies each handed-over chunk that may be written. Frame of 16: s0 (object) +0,
// ra +4; at the loop head s0 holds the object.
KIT_ENTRIES(loader_copy_worker, inner(0x0884e68c));
KIT_BODY(loader_copy_worker) {
  KIT_BEGIN(loader_copy_worker);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  KIT_LABEL(0x0884e68c);  // one hand-over
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_COPY_EVENT_FLAG);
    reg(R_A1) = JOB_START;
    reg(R_A2) = WAIT_ALL;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceKernelWaitEventFlag);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
    KIT_CALL_NOADDR(2, loader_chunk_needs_copy);
    if (reg(R_V0) == 1) {
      {
        const u32 request = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
        reg(R_A0) = destination(request);
        reg(R_A1) = reg(R_S0) + FILE_SYSTEM_STAGING_BUFFER;
        reg(R_A2) = psp_load_u32(request + LOADER_REQUEST_CHUNK_SIZE);
      }
      KIT_CALL_NOADDR(3, memcpy);
      KIT_IMPORT_NOADDR(4, sceKernelDcacheWritebackAll);
    }
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_COPY_EVENT_FLAG);
    reg(R_A1) = ~JOB_START;
    KIT_IMPORT_NOADDR(5, sceKernelClearEventFlag);
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_COPY_EVENT_FLAG);
    reg(R_A1) = JOB_DONE;
    KIT_IMPORT_NOADDR(6, sceKernelSetEventFlag);
  }
  KIT_END();
}

// 0x0884e5b4 loader_descramble_worker: thread entry, a1 the argument block (first word the
// FileSystem). De-scrambles, then hashes, each handed-over chunk that may be written. Frame of
// 16: s0 (object) +0, ra +4; at the loop head s0 holds the object.
KIT_ENTRIES(loader_descramble_worker, inner(0x0884e5c8));
KIT_BODY(loader_descramble_worker) {
  KIT_BEGIN(loader_descramble_worker);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  KIT_LABEL(0x0884e5c8);  // one hand-over
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG);
    reg(R_A1) = JOB_START;
    reg(R_A2) = WAIT_ALL;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceKernelWaitEventFlag);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
    KIT_CALL_NOADDR(2, loader_chunk_needs_copy);
    if (reg(R_V0) == 1) {
      if (psp_load_u8(psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST) + LOADER_REQUEST_DESCRAMBLE) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
        KIT_CALL_NOADDR(3, loader_descramble_chunk);
      }
      if (psp_load_u8(psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST) + LOADER_REQUEST_DIGEST_CHECK) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
        KIT_CALL_NOADDR(4, loader_digest_chunk);
      }
    }
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG);
    reg(R_A1) = ~JOB_START;
    KIT_IMPORT_NOADDR(5, sceKernelClearEventFlag);
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG);
    reg(R_A1) = JOB_DONE;
    KIT_IMPORT_NOADDR(6, sceKernelSetEventFlag);
  }
  KIT_END();
}

// 0x0884e884 loader_digest_chunk: a0 FileSystem, a1 slot. One SHA-1 step over the chunk at its
// destination: the whole digest for a one-chunk member, else init on the first chunk, update on
// every chunk and final on the last. Frame of 16: s0 (object) +0, s1 (slot) +4, s2 +8, ra +12.
KIT_BODY(loader_digest_chunk) {
  KIT_BEGIN(loader_digest_chunk);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S1) + LOADER_REQUEST_FIRST_CHUNK) != 0 && psp_load_u8(reg(R_S1) + LOADER_REQUEST_LAST_CHUNK) != 0) {
    reg(R_A0) = destination(reg(R_S1));
    reg(R_A1) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE);
    reg(R_A2) = reg(R_S0) + FILE_SYSTEM_DIGEST;
    KIT_CALL_NOADDR(1, sha1_digest);
  } else {
    if (psp_load_u8(reg(R_S1) + LOADER_REQUEST_FIRST_CHUNK) != 0) {
      reg(R_A0) = reg(R_S0) + FILE_SYSTEM_DIGEST_CONTEXT;
      KIT_CALL_NOADDR(2, sha1_context_init);
    }
    reg(R_A0) = reg(R_S0) + FILE_SYSTEM_DIGEST_CONTEXT;
    reg(R_A1) = destination(reg(R_S1));
    reg(R_A2) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE);
    KIT_CALL_NOADDR(3, sha1_context_update);
    if (psp_load_u8(reg(R_S1) + LOADER_REQUEST_LAST_CHUNK) != 0) {
      reg(R_A0) = reg(R_S0) + FILE_SYSTEM_DIGEST_CONTEXT;
      reg(R_A1) = reg(R_S0) + FILE_SYSTEM_DIGEST;
      KIT_CALL_NOADDR(4, sha1_context_final);
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
