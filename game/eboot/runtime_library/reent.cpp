// The library's per-user state record: the calling thread's record (k0 + 4, else the global
// one), the registry that ties a record to the module that owns it, the record's starting
// values, and the thin entry points that fetch the record and hand it on.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/reent_registry_table.h"

namespace game::eboot {

using kit::reg;

constexpr u32 FAIL = 0xFFFFFFFFu;

namespace {

// Offset of a key's slot within a table: key % 32 (signed remainder), times 4.
inline u32 slot_offset(u32 key) { return static_cast<u32>(static_cast<s32>(key) % 32) * 4; }

}  // namespace

// 0x0880b368 current_reent: changes only v0.
KIT_BODY(current_reent) {
  KIT_ENTER(current_reent);
  reg(R_V0) = 0;
  if (reg(R_K0) != 0) reg(R_V0) = psp_load_u32(reg(R_K0) + THREAD_CONTEXT_AREA_REENT);
  if (reg(R_V0) == 0) reg(R_V0) = psp_load_u32(GLOBAL_REENT);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x0880b6b4 malloc: a0 byte count, kept in s0; continues into malloc_reent.
KIT_BODY(malloc) {
  KIT_BEGIN(malloc);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(malloc_reent);
  KIT_END();
}

// 0x0880b6e0 free: a0 block, kept in s0; continues into free_reent.
KIT_BODY(free) {
  KIT_BEGIN(free);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(free_reent);
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x0880b474 localeconv: one conventions record for every thread; a0 = the caller's record.
KIT_BODY(localeconv) {
  KIT_BEGIN(localeconv);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  KIT_FRAME_CLOSE();
  reg(R_V0) = LOCALE_CONVENTIONS;
  KIT_RETURN();
  KIT_END();
}

// 0x0880b494 lseek_reent: a0 record (kept in s1), a1 file, a2 offset, a3 whence.
constexpr kit::frame_layout LSEEK_REENT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(lseek_reent, inner(0x0880b4d4));
KIT_BODY(lseek_reent) {
  KIT_BEGIN(lseek_reent);
  KIT_FRAME_OPEN(LSEEK_REENT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  KIT_CALL_NOADDR(1, lseek);
  if (reg(R_V0) == FAIL) {
    reg(R_V1) = psp_load_u32(LOW_LEVEL_ERRNO);
    if (reg(R_V1) != 0) psp_store_u32(reg(R_S1) + REENT_RECORD_ERRNO, reg(R_V1));
  }
  KIT_LABEL(0x0880b4d4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880a498 errno_location: the record's first word is its error number.
KIT_BODY(errno_location) {
  KIT_BEGIN(errno_location);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, current_reent);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880ad50 fstat_reent: a0 record (kept in s0), a1 file, a2 status record.
KIT_ENTRIES(fstat_reent, inner(0x0880ad8c));
KIT_BODY(fstat_reent) {
  KIT_BEGIN(fstat_reent);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  KIT_CALL_NOADDR(1, fstat);
  if (reg(R_V0) == FAIL) {
    reg(R_V1) = psp_load_u32(LOW_LEVEL_ERRNO);
    if (reg(R_V1) != 0) psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, reg(R_V1));
  }
  KIT_LABEL(0x0880ad8c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880c874 reent_init: a0 record (kept in s0). The byte loops run t0 up to t1.
KIT_ENTRIES(reent_init, inner(0x0880c8b0), inner(0x0880c90c));
KIT_BODY(reent_init) {
  KIT_BEGIN(reent_init);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_STDIN, reg(R_S0) + REENT_RECORD_STREAMS);
  psp_store_u32(reg(R_S0) + REENT_RECORD_STDOUT, reg(R_S0) + REENT_RECORD_STREAMS + STREAM_RECORD_SIZE);
  psp_store_u32(reg(R_S0) + REENT_RECORD_STDERR, reg(R_S0) + REENT_RECORD_STREAMS + 2 * STREAM_RECORD_SIZE);
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_16, 0);
  reg(R_T0) = reg(R_S0) + REENT_RECORD_BYTES_20;
  reg(R_T1) = reg(R_S0) + REENT_RECORD_BYTES_20 + REENT_RECORD_BYTES_20_SIZE;
  KIT_LABEL(0x0880c8b0);
  while (reg(R_T0) != reg(R_T1)) {
    psp_store_u8(reg(R_T0), 0);
    reg(R_T0) += 1;
  }
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_48, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_TEXT, REENT_DEFAULT_TEXT);
  for (u32 off = 56; off <= 92; off += 4) psp_store_u32(reg(R_S0) + off, 0);
  psp_store_u8(reg(R_S0) + REENT_RECORD_BYTE_96, 0);
  reg(R_T0) = reg(R_S0) + REENT_RECORD_BYTES_124;
  reg(R_T1) = reg(R_S0) + REENT_RECORD_BYTES_124 + REENT_RECORD_BYTES_124_SIZE;
  KIT_LABEL(0x0880c90c);
  while (reg(R_T0) != reg(R_T1)) {
    psp_store_u8(reg(R_T0), 0);
    reg(R_T0) += 1;
  }
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_160, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_RAND, 1);
  psp_store_u32(reg(R_S0) + REENT_RECORD_RAND + 4, 0);
  {
    // The drand48 family's seed, multiplier and addend, least significant halfword first.
    constexpr u32 RAND48[7] = {13070, 43981, 4660, 58989, 57068, 5, 11};
    for (u32 i = 0; i < 7; ++i) psp_store_u16(reg(R_S0) + REENT_RECORD_RAND48 + 2 * i, RAND48[i]);
  }
  for (u32 off = 192; off <= 212; off += 4) psp_store_u32(reg(R_S0) + off, 0);
  psp_store_u8(reg(R_S0) + REENT_RECORD_BYTE_216, 0);
  psp_store_u8(reg(R_S0) + REENT_RECORD_BYTE_224, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_248, 0);
  for (u32 off = 252; off <= 288; off += 4) psp_store_u32(reg(R_S0) + off, 0);
  for (u32 off = 328; off <= 340; off += 4) psp_store_u32(reg(R_S0) + off, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_468, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_WORD_596, 0);
  for (u32 off = 600; off <= 612; off += 4) psp_store_u32(reg(R_S0) + off, 0);
  reg(R_A0) = reg(R_S0) + REENT_RECORD_STREAMS;
  reg(R_A1) = 0;
  reg(R_A2) = 3 * STREAM_RECORD_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u32(reg(R_S0) + REENT_RECORD_KEY, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880c690 reent_register: a0 key (s0), a1 record (s1); v0 = 0, or -1 when the key is
// already registered. s2 the suspension state, s3 the slot offset, s4 the last table seen;
// the walk's table is t0.
constexpr kit::frame_layout REENT_REGISTER_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(reent_register, inner(0x0880c6e8), inner(0x0880c71c));
KIT_BODY(reent_register) {
  KIT_BEGIN(reent_register);
  KIT_FRAME_OPEN(REENT_REGISTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S1) + REENT_RECORD_KEY, reg(R_S0));
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = slot_offset(reg(R_S0));
  reg(R_T0) = REGISTRY_FIRST;
  KIT_LABEL(0x0880c6e8);
  while (reg(R_T0) != 0) {
    reg(R_T1) = psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_KEYS + reg(R_S3));
    if (reg(R_T1) == 0) {
      psp_store_u32(reg(R_T0) + REENT_REGISTRY_TABLE_RECORDS + reg(R_S3), reg(R_S1));
      psp_store_u32(reg(R_T0) + REENT_REGISTRY_TABLE_KEYS + reg(R_S3), reg(R_S0));
      reg(R_A0) = reg(R_S2);
      KIT_IMPORT_NOADDR(2, sceKernelCpuResumeIntr);
      reg(R_V0) = 0;
      goto epilogue;
    }
    if (reg(R_T1) == reg(R_S0)) {
      reg(R_A0) = reg(R_S2);
      KIT_IMPORT_NOADDR(3, sceKernelCpuResumeIntr);
      reg(R_V0) = FAIL;
      goto epilogue;
    }
    reg(R_S4) = reg(R_T0);
    reg(R_T0) = psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_NEXT);
  }
  reg(R_A0) = reg(R_S2);
  KIT_IMPORT_NOADDR(4, sceKernelCpuResumeIntr);
  // A new table, allocated and cleared with interrupts enabled.
  reg(R_A0) = psp_load_u32(GLOBAL_REENT);
  reg(R_A1) = REENT_REGISTRY_TABLE_SIZE;
  KIT_CALL_NOADDR(5, malloc_reent);
  if (reg(R_V0) == 0) {  // no memory for a table: nothing is registered
    reg(R_V0) = FAIL;
    goto epilogue;
  }
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = REENT_REGISTRY_TABLE_SIZE;
  KIT_CALL_NOADDR(6, memset);
  psp_store_u32(reg(R_S2) + REENT_REGISTRY_TABLE_RECORDS + reg(R_S3), reg(R_S1));
  psp_store_u32(reg(R_S2) + REENT_REGISTRY_TABLE_KEYS + reg(R_S3), reg(R_S0));
  KIT_IMPORT_NOADDR(7, sceKernelCpuSuspendIntr);
  psp_store_u32(reg(R_S4) + REENT_REGISTRY_TABLE_NEXT, reg(R_S2));
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(8, sceKernelCpuResumeIntr);
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x0880c71c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880c7e0 reent_unregister: a0 record; v0 = its key when a slot held it, else -1. The key
// is kept in s0; during the walk a0 holds the suspension state, t0 the table, t1 the offset.
KIT_ENTRIES(reent_unregister, inner(0x0880c81c));
KIT_BODY(reent_unregister) {
  KIT_BEGIN(reent_unregister);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = psp_load_u32(reg(R_A0) + REENT_RECORD_KEY);
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_A0) = reg(R_V0);
  reg(R_T1) = slot_offset(reg(R_S0));
  reg(R_T0) = REGISTRY_FIRST;
  KIT_LABEL(0x0880c81c);
  while (reg(R_T0) != 0) {
    if (psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_KEYS + reg(R_T1)) == reg(R_S0)) {
      psp_store_u32(reg(R_T0) + REENT_REGISTRY_TABLE_KEYS + reg(R_T1), 0);
      psp_store_u32(reg(R_T0) + REENT_REGISTRY_TABLE_RECORDS + reg(R_T1), 0);
      KIT_IMPORT_NOADDR(2, sceKernelCpuResumeIntr);
      reg(R_V0) = reg(R_S0);
      goto epilogue;
    }
    reg(R_T0) = psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_NEXT);
  }
  KIT_IMPORT_NOADDR(3, sceKernelCpuResumeIntr);
  reg(R_V0) = FAIL;
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880c5a0 reent_lookup: the registered record of the calling thread, or the global record
// after one diagnostic line. During the walk a0 holds the suspension state, t0 the table, t1 the
// key and t2 its slot offset; the found record is kept in s0 across the resume.
KIT_ENTRIES(reent_lookup, inner(0x0880c5f0), resume(0x0880c630), inner(0x0880c634));
KIT_BODY(reent_lookup) {
  KIT_BEGIN(reent_lookup);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  if (reg(R_K0) == 0 || psp_load_u32(reg(R_K0) + THREAD_CONTEXT_AREA_REENT) == 0) {
    reg(R_A0) = LOOKUP_NO_RECORD_FORMAT;
    goto fallback;
  }
  reg(R_S0) = psp_load_u32(reg(R_K0) + THREAD_CONTEXT_AREA_REENT);
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_A0) = reg(R_V0);
  reg(R_T1) = psp_load_u32(reg(R_S0) + REENT_RECORD_KEY);
  reg(R_T2) = slot_offset(reg(R_T1));
  reg(R_T0) = REGISTRY_FIRST;
  KIT_LABEL(0x0880c5f0);
  while (reg(R_T0) != 0) {
    if (psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_KEYS + reg(R_T2)) == reg(R_T1)) {
      reg(R_S0) = psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_RECORDS + reg(R_T2));
      KIT_IMPORT_NOADDR(2, sceKernelCpuResumeIntr);
      reg(R_V0) = reg(R_S0);
      goto epilogue;
    }
    reg(R_T0) = psp_load_u32(reg(R_T0) + REENT_REGISTRY_TABLE_NEXT);
  }
  // Resumes at 0x0880c630, the path of a record whose key is not registered.
  KIT_IMPORT(0x0880c628, sceKernelCpuResumeIntr);
  reg(R_A0) = LOOKUP_NOT_REGISTERED_FORMAT;
fallback:
  KIT_LABEL(0x0880c634);  // a0 = the format
  reg(R_A1) = LOOKUP_TEXT;
  KIT_IMPORT_NOADDR(4, sceKernelPrintf);
  reg(R_V0) = psp_load_u32(GLOBAL_REENT);
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
