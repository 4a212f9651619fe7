// The loader thread: serves the request ring one chunk at a time through its states (0 begin,
// 1 install read, 7 seek, 10 drive check, 8 read), delivers each chunk through the copy and
// de-scramble workers and frees its slot under suspended dispatch. Reads of the installed copy
// fall back to the disc at the first failure and report it; a member whose digest does not match
// is queued again whole so that every chunk of it comes from the disc.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/install_table_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 STATE_BEGIN = 0;
constexpr u32 STATE_INSTALL_READ = 1;
constexpr u32 STATE_SEEK = 7;
constexpr u32 STATE_READ = 8;
constexpr u32 STATE_DRIVE_CHECK = 10;

constexpr u32 RETRY_DELAY_US = 10000;
constexpr u32 INSTALL_OPEN_DELAY_US = 100000;
constexpr u32 INSTALL_OPEN_ATTEMPTS = 31;
constexpr u32 DRIVE_READY = 0x20;
constexpr u32 RING_MASK = 0x7F;
constexpr u32 CHUNK = 0x20000;

constexpr u32 DIGEST_SIZE = 20;

constexpr u32 JOB_START = 0x01;
constexpr u32 JOB_DONE = 0x10;

// The thread's frame: s0 +0x0C, s1 +0x10, s2 +0x14, s3 +0x18, ra +0x1C, the path +0x20.
constexpr u32 FRAME = 0x60;
constexpr u32 PATH = 0x20;

inline u32 ring_slot(u32 object, u32 index) {
  return object + FILE_SYSTEM_REQUEST_RING + LOADER_REQUEST_SIZE * index;
}
inline u32 destination(u32 slot) {
  return psp_load_u32(slot + LOADER_REQUEST_BUFFER) + psp_load_u32(slot + LOADER_REQUEST_CHUNK_OFFSET);
}
inline void set_state(u32 object, u32 state) { psp_store_u32(object + FILE_SYSTEM_LOADER_STATE, state); }

}  // namespace

// The macros below make several calls without a site; their numbers are N with one digit
// appended per call (N0, N1, ...), so two uses with different N never collide.

// Hand the chunk in CurrentRequest to the worker with event flag at FLAG and wait until it is
// done: clear done, set start, wait for done.
#define LOADER_HAND_OVER(FLAG, N)                                  \
  do {                                                            \
    reg(R_A0) = psp_load_u32(reg(R_S3) + (FLAG));                 \
    reg(R_A1) = ~JOB_DONE;                                        \
    KIT_IMPORT_NOADDR(N##0, sceKernelClearEventFlag);              \
    reg(R_A0) = psp_load_u32(reg(R_S3) + (FLAG));                 \
    reg(R_A1) = JOB_START;                                        \
    KIT_IMPORT_NOADDR(N##1, sceKernelSetEventFlag);            \
    reg(R_A0) = psp_load_u32(reg(R_S3) + (FLAG));                 \
    reg(R_A1) = JOB_DONE;                                         \
    reg(R_A2) = 0;                                                \
    reg(R_A3) = 0;                                                \
    reg(R_T0) = 0;                                                \
    KIT_IMPORT_NOADDR(N##2, sceKernelWaitEventFlag);           \
  } while (0)

// Free the slot in service under suspended dispatch and give the semaphore back.
#define LOADER_FINISH(N)                                          \
  do {                                                            \
    KIT_IMPORT_NOADDR(N##0, sceKernelSuspendDispatchThread);       \
    reg(R_S2) = reg(R_V0);                                        \
    reg(R_A0) = reg(R_S3);                                        \
    KIT_CALL_NOADDR(N##1, request_ring_pop);                   \
    reg(R_A0) = reg(R_S2);                                        \
    KIT_IMPORT_NOADDR(N##2, sceKernelResumeDispatchThread);    \
    reg(R_A0) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_REQUEST_SEMA); \
    reg(R_A1) = 1;                                                \
    KIT_IMPORT_NOADDR(N##3, sceKernelSignalSema);              \
  } while (0)

// Deliver the chunk in s1: outside volatile memory this thread copies it; inside, the copy
// worker does (on the install path only when the chunk may be written there).
#define LOADER_DELIVER(N, CHECK_FIRST)                                                \
  do {                                                                                \
    reg(R_A0) = reg(R_S3);                                                            \
    reg(R_A1) = destination(reg(R_S1));                                               \
    reg(R_A2) = psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE);                  \
    KIT_CALL_NOADDR(N##0, range_in_volatile_memory);                                   \
    if (reg(R_V0) == 0) {                                                             \
      reg(R_A0) = reg(R_S3);                                                          \
      reg(R_A1) = reg(R_S1);                                                          \
      KIT_CALL_NOADDR(N##1, loader_copy_chunk);                                    \
    } else {                                                                          \
      reg(R_V0) = 1;                                                                  \
      if (CHECK_FIRST) {                                                              \
        reg(R_A0) = reg(R_S3);                                                        \
        reg(R_A1) = reg(R_S1);                                                        \
        KIT_CALL_NOADDR(N##2, loader_chunk_needs_copy);                            \
      }                                                                               \
      if (reg(R_V0) == 1) LOADER_HAND_OVER(FILE_SYSTEM_COPY_EVENT_FLAG, N##3);      \
    }                                                                                 \
  } while (0)

// 0x0884de3c loader_thread_main: thread entry, a1 the argument block (first word the
// FileSystem). Never returns. s3 holds the object, s1 the slot in service, s0 the installed
// file's descriptor, s2 a count, a result or the suspended dispatch state.
constexpr kit::frame_layout LOADER_THREAD_MAIN_FRAME{
    FRAME, {{R_S0, 0x0C}, {R_S1, 0x10}, {R_S2, 0x14}, {R_S3, 0x18}, {R_RA, 0x1C}}};
KIT_ENTRIES(loader_thread_main, inner(0x0884de5c), inner(0x0884de64), inner(0x0884de68), inner(0x0884df40),
            inner(0x0884e204), inner(0x0884e28c), inner(0x0884e2b8));
KIT_BODY(loader_thread_main) {
  KIT_BEGIN(loader_thread_main);
  KIT_FRAME_OPEN(LOADER_THREAD_MAIN_FRAME);
  reg(R_S3) = psp_load_u32(reg(R_A1));
  for (;;) {
    KIT_LABEL(0x0884de64);  // the loop head
    reg(R_S1) = ring_slot(reg(R_S3), psp_load_u32(reg(R_S3) + FILE_SYSTEM_READ_INDEX));
    if (psp_load_u16(reg(R_S1) + LOADER_REQUEST_STATE) == 0) {
      KIT_LABEL(0x0884de5c);  // the ring is empty: sleep until a request wakes the thread
      KIT_IMPORT_NOADDR(1, sceKernelSleepThread);
      continue;
    }
    KIT_LABEL(0x0884de68);  // the state dispatch
    reg(R_V1) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_LOADER_STATE);
    if (reg(R_V1) == STATE_READ) goto read;
    if (reg(R_V1) == STATE_DRIVE_CHECK) goto drive_check;
    if (reg(R_V1) == STATE_SEEK) goto seek;
    if (reg(R_V1) == STATE_INSTALL_READ) goto install_read;
    if (reg(R_V1) != STATE_BEGIN) continue;
    reg(R_A0) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_REQUEST_SEMA);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_IMPORT_NOADDR(2, sceKernelWaitSema);
    set_state(reg(R_S3), psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON) != 0
                             ? STATE_INSTALL_READ
                             : STATE_SEEK);
    continue;

  seek:
    KIT_LABEL(0x0884e204);  // state 7: to the chunk, unless the file is at the member's start
    {
      const u32 start = psp_load_u32(reg(R_S3) + FILE_SYSTEM_SECTOR_TABLE +
                                     4 * psp_load_u16(reg(R_S1) + LOADER_REQUEST_FILE_ID)) *
                        FILE_SYSTEM_SECTOR_SIZE;
      reg(R_S2) = start + psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_OFFSET);
      reg(R_V0) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_DATA_FILE_POS) == start ? 1 : 0;
    }
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_DATA_FD);
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = kit::sra(reg(R_S2), 31);
      reg(R_T0) = 0;
      KIT_IMPORT_NOADDR(3, sceIoLseek);
      if (static_cast<s32>(reg(R_V0)) < 0) {
        reg(R_A0) = RETRY_DELAY_US;
        KIT_IMPORT_NOADDR(4, sceKernelDelayThreadCB);
        continue;
      }
      psp_store_u32(reg(R_S3) + FILE_SYSTEM_DATA_FILE_POS, reg(R_S2));
    }
    set_state(reg(R_S3), STATE_DRIVE_CHECK);

  drive_check:
    KIT_LABEL(0x0884e28c);  // state 10
    KIT_IMPORT_NOADDR(5, sceUmdGetDriveStat);
    if ((reg(R_V0) & DRIVE_READY) == 0) {
      reg(R_A0) = RETRY_DELAY_US;
      KIT_IMPORT_NOADDR(6, sceKernelDelayThreadCB);
      continue;
    }
    set_state(reg(R_S3), STATE_READ);

  read:
    KIT_LABEL(0x0884e2b8);  // state 8
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = psp_load_u32(reg(R_S3) + FILE_SYSTEM_DATA_FD);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(7, loader_read_chunk);
    if (reg(R_V0) != psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE)) {
      reg(R_A0) = RETRY_DELAY_US;
      KIT_IMPORT_NOADDR(8, sceKernelDelayThreadCB);
      continue;
    }
    psp_store_u32(reg(R_S3) + FILE_SYSTEM_CURRENT_REQUEST, reg(R_S1));
    psp_store_u32(reg(R_S3) + FILE_SYSTEM_DATA_FILE_POS, psp_load_u32(reg(R_S3) + FILE_SYSTEM_DATA_FILE_POS) +
                                                             psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE));
    LOADER_DELIVER(9, false);  // 90..92, 930..932
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(15, loader_chunk_needs_copy);
    if (reg(R_V0) == 1) {
      LOADER_HAND_OVER(FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, 16);  // 160..162
    } else if (psp_load_u32(reg(R_S1) + LOADER_REQUEST_COMPLETION_WORD) != 0) {
      psp_store_u32(psp_load_u32(reg(R_S1) + LOADER_REQUEST_COMPLETION_WORD), 1);
    }
    LOADER_FINISH(19);  // 190..193
    continue;

  install_read:
    KIT_LABEL(0x0884df40);  // state 1
    reg(R_S2) = psp_load_u16(reg(R_S3) + FILE_SYSTEM_INSTALL_TABLE + INSTALL_TABLE_ENTRY_SIZE * psp_load_u16(reg(R_S1) + LOADER_REQUEST_FILE_ID) +
                            INSTALL_TABLE_ENTRY_FILE_NUMBER);
    if (reg(R_S2) == FILE_SYSTEM_NO_FILE) {
      set_state(reg(R_S3), STATE_SEEK);
      continue;
    }
    reg(R_A0) = reg(R_SP) + PATH;
    reg(R_A1) = INSTALLED_PATH_FORMAT;
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(23, sprintf);
    reg(R_S2) = 0;  // failed opens
    for (;;) {
      reg(R_A0) = reg(R_SP) + PATH;
      reg(R_A1) = 1;  // read only
      reg(R_A2) = 0;
      KIT_IMPORT_NOADDR(24, sceIoOpen);
      reg(R_S0) = reg(R_V0);
      if (static_cast<s32>(reg(R_S0)) >= 0) break;
      reg(R_A0) = INSTALL_OPEN_DELAY_US;
      KIT_IMPORT_NOADDR(25, sceKernelDelayThreadCB);
      reg(R_S2) += 1;
      if (reg(R_S2) >= INSTALL_OPEN_ATTEMPTS) break;
    }
    if (static_cast<s32>(reg(R_S0)) < 0) {
      set_state(reg(R_S3), STATE_SEEK);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(26, loader_error_report);
      continue;
    }
    {
      const u32 entry = reg(R_S3) + FILE_SYSTEM_INSTALL_TABLE + INSTALL_TABLE_ENTRY_SIZE * psp_load_u16(reg(R_S1) + LOADER_REQUEST_FILE_ID);
      reg(R_A2) = psp_load_u16(entry + INSTALL_TABLE_ENTRY_START_SECTOR) * FILE_SYSTEM_SECTOR_SIZE + psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_OFFSET);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A3) = kit::sra(reg(R_A2), 31);
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(27, sceIoLseek);
    if (static_cast<s32>(reg(R_V0)) < 0) {
      reg(R_S2) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      KIT_IMPORT_NOADDR(28, sceIoClose);
      set_state(reg(R_S3), STATE_SEEK);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(29, loader_error_report);
      continue;
    }
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(30, loader_read_chunk);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) != psp_load_u32(reg(R_S1) + LOADER_REQUEST_CHUNK_SIZE)) {
      set_state(reg(R_S3), STATE_SEEK);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(31, loader_error_report);
      reg(R_A0) = reg(R_S0);
      KIT_IMPORT_NOADDR(32, sceIoClose);
      continue;
    }
    psp_store_u32(reg(R_S3) + FILE_SYSTEM_CURRENT_REQUEST, reg(R_S1));
    LOADER_DELIVER(33, true);  // 330..332, 3330..3332
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(39, loader_chunk_needs_copy);
    if (reg(R_V0) == 1) LOADER_HAND_OVER(FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, 40);  // 400..402
    if (psp_load_u8(reg(R_S1) + LOADER_REQUEST_DIGEST_CHECK) != 0 && psp_load_u8(reg(R_S1) + LOADER_REQUEST_LAST_CHUNK) != 0) {
      reg(R_A0) = reg(R_S3) + FILE_SYSTEM_DIGEST;
      reg(R_A1) = DIGEST_TABLE + DIGEST_SIZE * psp_load_u16(reg(R_S1) + LOADER_REQUEST_FILE_ID);
      reg(R_A2) = DIGEST_SIZE;
      KIT_CALL_NOADDR(43, memcmp);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_IMPORT_NOADDR(44, sceIoClose);
        set_state(reg(R_S3), STATE_SEEK);
        reg(R_A0) = reg(R_S3);
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(45, loader_error_report);
        reg(R_A0) = reg(R_S3);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(46, loader_requeue_file);
        continue;
      }
    }
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(47, loader_chunk_needs_copy);
    if (reg(R_V0) == 1) {
      LOADER_FINISH(48);  // 480..483
      reg(R_A0) = reg(R_S0);
      KIT_IMPORT_NOADDR(52, sceIoClose);
      continue;
    }
    // The chunk may not be written where it is going: read it from the disc, whose path
    // reports it complete.
    set_state(reg(R_S3), STATE_SEEK);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(53, loader_error_report);
    reg(R_A0) = reg(R_S0);
    KIT_IMPORT_NOADDR(54, sceIoClose);
  }
  KIT_END();
}

#undef LOADER_DELIVER
#undef LOADER_FINISH
#undef LOADER_HAND_OVER

// 0x0884e72c loader_read_chunk: a0 FileSystem, a1 descriptor, a2 slot; v0 the answer of the
// read of the chunk's size into the staging buffer. Frame of 16: s0 (object) +0, s1
// (descriptor) +4, s2 (slot) +8, ra +12.
constexpr kit::frame_layout LOADER_READ_CHUNK_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(loader_read_chunk) {
  KIT_BEGIN(loader_read_chunk);
  KIT_FRAME_OPEN(LOADER_READ_CHUNK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_STAGING_BUFFER;
  reg(R_A1) = CHUNK;
  KIT_IMPORT_NOADDR(1, sceKernelDcacheInvalidateRange);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + FILE_SYSTEM_STAGING_BUFFER;
  reg(R_A2) = psp_load_u32(reg(R_S2) + LOADER_REQUEST_CHUNK_SIZE);
  KIT_IMPORT_NOADDR(2, sceIoRead);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884e478 loader_requeue_file: a0 FileSystem, a1 the slot of a member's last chunk. Queues the
// whole member again into the same slots from its first chunk, then moves WriteIndex past the
// slots still queued. Frame of 0x30: s0 (object) +0, ra +4, the slot's copy +0x10. At the
// write-index loop (0x0884e558) s0 is the object, v1 the count and a0 the index.
constexpr kit::frame_layout LOADER_REQUEUE_FILE_FRAME{0x30, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(loader_requeue_file, inner(0x0884e558), inner(0x0884e5a4));
KIT_BODY(loader_requeue_file) {
  KIT_BEGIN(loader_requeue_file);
  KIT_FRAME_OPEN(LOADER_REQUEUE_FILE_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < LOADER_REQUEST_SIZE; i += 4) psp_store_u32(reg(R_SP) + 0x10 + i, psp_load_u32(reg(R_A1) + i));
  {
    // The add wraps as the guest's does; the quotient is signed, truncating toward zero.
    const u32 total = psp_load_u32(reg(R_SP) + 0x10 + LOADER_REQUEST_TOTAL_SIZE);
    const u32 chunks = static_cast<u32>(kit::as_signed(kit::add(total, CHUNK - 1)) / kit::as_signed(CHUNK));
    psp_store_u16(reg(R_A1) + LOADER_REQUEST_STATE, 0);
    const u32 first = (psp_load_u32(reg(R_S0) + FILE_SYSTEM_READ_INDEX) - (chunks - 1)) & RING_MASK;
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_READ_INDEX, first);
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX, first);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_SP) + 0x10 + LOADER_REQUEST_FILE_ID);
  reg(R_A2) = psp_load_u32(reg(R_SP) + 0x10 + LOADER_REQUEST_BUFFER);
  reg(R_A3) = psp_load_u32(reg(R_SP) + 0x10 + LOADER_REQUEST_TOTAL_SIZE);
  reg(R_T0) = psp_load_u8(reg(R_SP) + 0x10 + LOADER_REQUEST_TAG);
  reg(R_T1) = psp_load_u32(reg(R_SP) + 0x10 + LOADER_REQUEST_COMPLETION_WORD);
  reg(R_T2) = 0;  // do not wake the loader thread: it is the caller
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + FILE_SYSTEM_VT_READ_REQUEST));
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX);
  reg(R_V1) = 0;
  KIT_LABEL(0x0884e558);  // past the slots still queued
  while (psp_load_u16(ring_slot(reg(R_S0), reg(R_A0)) + LOADER_REQUEST_STATE) != 0) {
    reg(R_V1) += 1;
    reg(R_A0) = (reg(R_A0) + 1) & RING_MASK;
    if (reg(R_V1) == 127) {
      reg(R_A0) = (psp_load_u32(reg(R_S0) + FILE_SYSTEM_READ_INDEX) - 1) & RING_MASK;
      break;
    }
  }
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX, reg(R_A0));
  KIT_LABEL(0x0884e5a4);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
