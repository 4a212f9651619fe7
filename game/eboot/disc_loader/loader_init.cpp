// Bringing the disc loader up: the base class's semaphore, the disc, the data file kept open,
// its sector and size tables loaded and de-scrambled as one key run, the file's disc sector, the
// installed-data layout, an empty ring, and the loader thread with its two workers. Every wait and
// I/O step is retried every 10 ms until it succeeds, as the game does for all of its disc I/O.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RETRY_DELAY_US = 10000;
constexpr u32 DRIVE_READY = 0x20;

constexpr u32 LOADER_THREAD_ENTRY = 0x0884DE3C;
constexpr u32 DESCRAMBLE_WORKER_ENTRY = 0x0884E5B4;
constexpr u32 COPY_WORKER_ENTRY = 0x0884E678;
constexpr u32 THREAD_STACK = 0x1000;
constexpr u32 EVENT_FLAG_ATTRIBUTES = 0x200;

constexpr u32 SECTOR_TABLE_BYTES = 0x6808;
constexpr u32 SECTOR_TABLE_CACHE_BYTES = 0x6840;
constexpr u32 SIZE_TABLE_BYTES = 0x1968;
constexpr u32 SIZE_TABLE_CACHE_BYTES = 0x1980;

// The frame: s0 +0x00, ra +0x04, the sceIoGetstat record +0x10 (0x58 bytes; its first private
// word, the file's first disc sector, at +0x40), the threads' argument word +0x6C.
constexpr u32 FRAME = 0x70;
constexpr u32 STATUS = 0x10;
constexpr u32 STATUS_FIRST_SECTOR = 0x40;
constexpr u32 THREAD_ARGUMENT = 0x6C;

}  // namespace

// 0x0884d878 disc_loader_init: a0 FileSystem. s0 holds the object throughout. Loop heads:
// 0x0884d89c the UMD error wait, 0x0884d8bc the drive wait (0x0884d8c4 its ready test, after the call), 0x0884d8e0 the
// open, 0x0884d920 the sector table read, 0x0884d97c the size table read, 0x0884d9bc the status.
KIT_ENTRIES(disc_loader_init, resume(0x0884d89c), inner(0x0884d8bc), resume(0x0884d8c4), inner(0x0884d8e0),
            resume(0x0884d920), resume(0x0884d97c), resume(0x0884d9bc));
KIT_BODY(disc_loader_init) {
  KIT_BEGIN(disc_loader_init);
  kit::frame_open(FRAME);
  kit::save(R_S0, 0x00);
  kit::save(R_RA, 0x04);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, loader_base_init);
  reg(R_A0) = 1;
  reg(R_A1) = DRIVE_NAME;
  KIT_IMPORT(0x0884d894, sceUmdActivate);  // resumes at 0x0884d89c, the UMD error wait
  for (;;) {
    KIT_IMPORT_NOADDR(3, sceUmdGetErrorStat);
    if (reg(R_V0) == 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(4, sceKernelDelayThreadCB);
  }
  KIT_LABEL(0x0884d8bc);  // the drive wait: its head is the call, 0x0884d8c4 the ready test
  for (;;) {
    KIT_IMPORT(0x0884d8bc, sceUmdGetDriveStat);
    if ((reg(R_V0) & DRIVE_READY) != 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(6, sceKernelDelayThreadCB);
  }
  KIT_LABEL(0x0884d8e0);  // the open, from the path
  for (;;) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, loader_data_file_path);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 1;  // read only
    reg(R_A2) = 0;
    KIT_IMPORT_NOADDR(8, sceIoOpen);
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD, reg(R_V0));
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(9, sceKernelDelayThreadCB);
  }
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE;
  reg(R_A1) = SECTOR_TABLE_CACHE_BYTES;
  KIT_IMPORT(0x0884d918, sceKernelDcacheInvalidateRange);  // resumes at 0x0884d920, the sector table read
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A1) = reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE;
    reg(R_A2) = SECTOR_TABLE_BYTES;
    KIT_IMPORT_NOADDR(11, sceIoRead);
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(12, sceKernelDelayThreadCB);
  }
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE;
  reg(R_A1) = SECTOR_TABLE_CACHE_BYTES;
  KIT_IMPORT_NOADDR(13, sceKernelDcacheWritebackRange);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, loader_key_seed);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE;
  reg(R_A2) = SECTOR_TABLE_BYTES;
  KIT_CALL_NOADDR(15, disc_data_descramble);
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_SIZE_TABLE;
  reg(R_A1) = SIZE_TABLE_CACHE_BYTES;
  KIT_IMPORT(0x0884d974, sceKernelDcacheInvalidateRange);  // resumes at 0x0884d97c, the size table read
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A1) = reg(R_S0) + FILE_SYSTEM_SIZE_TABLE;
    reg(R_A2) = SIZE_TABLE_BYTES;
    KIT_IMPORT_NOADDR(17, sceIoRead);
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(18, sceKernelDelayThreadCB);
  }
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_SIZE_TABLE;
  reg(R_A1) = SIZE_TABLE_CACHE_BYTES;
  KIT_IMPORT_NOADDR(19, sceKernelDcacheWritebackRange);
  reg(R_A0) = reg(R_S0);  // the key run continues from the sector table
  reg(R_A1) = reg(R_S0) + FILE_SYSTEM_SIZE_TABLE;
  reg(R_A2) = SIZE_TABLE_BYTES;
  KIT_CALL(0x0884d9b4, disc_data_descramble);  // resumes at 0x0884d9bc, the status, from the path
  for (;;) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, loader_data_file_path);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_SP) + STATUS;
    KIT_IMPORT_NOADDR(22, sceIoGetstat);
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(23, sceKernelDelayThreadCB);
  }
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_DATA_FILE_LBN, psp_load_u32(reg(R_SP) + STATUS + STATUS_FIRST_SECTOR));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(24, loader_install_table_build);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(25, request_ring_reset);

  psp_store_u8(reg(R_S0) + FILE_SYSTEM_STREAM_ACTIVE, 0);
  reg(R_A0) = LOADER_THREAD_NAME;
  reg(R_A1) = LOADER_THREAD_ENTRY;
  reg(R_A2) = 0x30;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(26, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_LOADER_THREAD_ID, reg(R_V0));
  psp_store_u32(reg(R_SP) + THREAD_ARGUMENT, reg(R_S0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADER_THREAD_ID);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + THREAD_ARGUMENT;
  KIT_IMPORT_NOADDR(27, sceKernelStartThread);

  reg(R_A0) = DESCRAMBLE_FLAG_NAME;
  reg(R_A1) = EVENT_FLAG_ATTRIBUTES;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(28, sceKernelCreateEventFlag);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, reg(R_V0));
  reg(R_A0) = DESCRAMBLE_THREAD_NAME;
  reg(R_A1) = DESCRAMBLE_WORKER_ENTRY;
  reg(R_A2) = 0x31;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(29, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_THREAD_ID, reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_THREAD_ID);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + THREAD_ARGUMENT;
  KIT_IMPORT_NOADDR(30, sceKernelStartThread);
  {
    // Published so that the main program can change the worker's priority.
    const u32 work_area = psp_load_u32(WORK_AREA_PTR);
    psp_store_u32(work_area + WORK_AREA_LOADER_THREAD, psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_THREAD_ID));
    psp_store_u8(work_area + WORK_AREA_CLEARED_BYTE, 1);
  }

  reg(R_A0) = COPY_FLAG_NAME;
  reg(R_A1) = EVENT_FLAG_ATTRIBUTES;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(31, sceKernelCreateEventFlag);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_COPY_EVENT_FLAG, reg(R_V0));
  reg(R_A0) = COPY_THREAD_NAME;
  reg(R_A1) = COPY_WORKER_ENTRY;
  reg(R_A2) = 0x13;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(32, sceKernelCreateThread);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_COPY_THREAD_ID, reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_COPY_THREAD_ID);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + THREAD_ARGUMENT;
  KIT_IMPORT_NOADDR(33, sceKernelStartThread);

  psp_store_u8(reg(R_S0) + FILE_SYSTEM_DATA_SCRAMBLED, 1);
  psp_store_u8(reg(R_S0) + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_ERROR_STATE, 0);
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_ERROR_SHOWN, 0);
  kit::restore(R_S0, 0x00);
  kit::restore(R_RA, 0x04);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x0884dba8 loader_thread_delete: a0 FileSystem; v0 the answer of sceKernelDeleteThread for the
// loader thread (a tail call).
KIT_BODY(loader_thread_delete) {
  KIT_BEGIN(loader_thread_delete);
  reg(R_A0) = psp_load_u32(reg(R_A0) + FILE_SYSTEM_LOADER_THREAD_ID);
  KIT_TAIL_IMPORT(sceKernelDeleteThread);
  KIT_END();
}

// 0x0884de34 loader_nop: returns at once.
KIT_BODY(loader_nop) {
  KIT_ENTER(loader_nop);
  KIT_RETURN();
}

}  // namespace game::eboot
