// The loader's one sequential stream over a member of the data file: open (seek to its first
// byte and seed the key streams there), read as stored, seek within the member, close. It works
// on the loader's data-file descriptor on the calling thread; the close tells the loader thread
// that the descriptor's position is no longer the one it cached.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RETRY_DELAY_US = 10000;
constexpr u32 DRIVE_READABLE = 0x20;

}  // namespace

// 0x0884f0d8 loader_stream_open: a0 FileSystem, a1 file id. Frame of 32: s0 (object) +0, s1
// (file id) +4, s2 and s3 (the 64-bit position, low and high) +8 and +12, ra +16; they hold
// these at the seek loop.
KIT_ENTRIES(loader_stream_open, inner(0x0884f120));
KIT_BODY(loader_stream_open) {
  KIT_BEGIN(loader_stream_open);
  kit::frame_open(32);
  for (u32 i = 0; i < 4; ++i) kit::save(R_S0 + static_cast<int>(i), 4 * i);
  kit::save(R_RA, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  psp_store_u8(reg(R_S0) + FILE_SYSTEM_STREAM_ACTIVE, 1);
  psp_store_u16(reg(R_S0) + FILE_SYSTEM_STREAM_FILE_ID, reg(R_S1));
  reg(R_S2) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * reg(R_S1)) * FILE_SYSTEM_SECTOR_SIZE;
  reg(R_S3) = kit::sra(reg(R_S2), 31);
  KIT_LABEL(0x0884f120);  // the seek loop
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceIoLseek);
    if (reg(R_V0) == reg(R_S2)) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(2, sceKernelDelayThreadCB);
  }
  {
    const u32 pos = psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * reg(R_S1)) * FILE_SYSTEM_SECTOR_SIZE;
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_STREAM_POS, pos);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = static_cast<u32>(static_cast<s32>(pos) / static_cast<s32>(FILE_SYSTEM_SECTOR_SIZE));
  }
  KIT_CALL_NOADDR(3, loader_key_seed);
  for (u32 i = 0; i < 4; ++i) kit::restore(R_S0 + static_cast<int>(i), 4 * i);
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0884f190 loader_stream_read: a0 FileSystem, a1 buffer, a2 count; v0 the count. Waits for a
// readable disc, then reads until the whole count arrives, as stored (no de-scrambling). Frame
// of 16: s0 (object) +0, s1 (buffer) +4, s2 (count) +8, ra +12; they hold these at the drive
// wait (0x0884f1c8, 0x0884f1ec) and the read loop (0x0884f1f0).
KIT_ENTRIES(loader_stream_read, inner(0x0884f1c8), inner(0x0884f1ec), inner(0x0884f1f0));
KIT_BODY(loader_stream_read) {
  KIT_BEGIN(loader_stream_read);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_LABEL(0x0884f1c8);  // the drive wait
  for (;;) {
    KIT_IMPORT_NOADDR(1, sceUmdGetDriveStat);
    if ((reg(R_V0) & DRIVE_READABLE) != 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(2, sceKernelDelayThreadCB);
  }
  KIT_LABEL(0x0884f1ec, 0x0884f1f0);  // the drive wait's exit, which is the read loop's head
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_IMPORT_NOADDR(3, sceIoRead);
    if (reg(R_V0) == reg(R_S2)) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(4, sceKernelDelayThreadCB);
  }
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_STREAM_POS, psp_load_u32(reg(R_S0) + FILE_SYSTEM_STREAM_POS) + reg(R_S2));
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0884f244 loader_stream_seek: a0 FileSystem, a1 offset within the member. The key streams
// stay where they are. Frame of 16: s0 (object) +0, s1 and s2 (the 64-bit position, low and
// high) +4 and +8, ra +12; they hold these at the seek loop.
KIT_ENTRIES(loader_stream_seek, inner(0x0884f27c));
KIT_BODY(loader_stream_seek) {
  KIT_BEGIN(loader_stream_seek);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  {
    const u32 id = psp_load_u16(reg(R_S0) + FILE_SYSTEM_STREAM_FILE_ID);
    reg(R_S1) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * id) * FILE_SYSTEM_SECTOR_SIZE + reg(R_A1);
  }
  reg(R_S2) = kit::sra(reg(R_S1), 31);
  KIT_LABEL(0x0884f27c);  // the seek loop
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceIoLseek);
    if (reg(R_V0) == reg(R_S1)) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(2, sceKernelDelayThreadCB);
  }
  psp_store_u32(reg(R_S0) + FILE_SYSTEM_STREAM_POS, reg(R_S1));
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0884f2cc loader_stream_close: a0 FileSystem. The stream is closed and the loader thread's
// cached position invalidated.
KIT_BODY(loader_stream_close) {
  KIT_ENTER(loader_stream_close);
  psp_store_u8(reg(R_A0) + FILE_SYSTEM_STREAM_ACTIVE, 0);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_DATA_FILE_POS, 0);
  KIT_RETURN();
}

}  // namespace game::eboot
