// The blocking read of a whole member (or its first bytes): exclusive with the loader thread's
// service of a chunk through the request semaphore, seek and read retried until they succeed,
// then the keys seeded at the member's sector and the buffer de-scrambled in place.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RETRY_DELAY_US = 10000;
constexpr u32 WHOLE_FILE = 0xFFFFFFFF;

}  // namespace

// 0x0884edc8 loader_read_file: a0 FileSystem, a1 file id, a2 buffer, a3 count or -1 for the
// whole member; v0 the count. Frame of 32: s0 (object) +0, s1 (file id) +4, s2 (buffer) +8, s3
// (count) +12, s4 and s5 (the 64-bit position, low and high) +16 and +20, ra +24. They hold
// these at the seek loop (0x0884ee2c) and the read loop (0x0884ee7c).
constexpr kit::frame_layout LOADER_READ_FILE_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(loader_read_file, inner(0x0884ee2c), inner(0x0884ee7c));
KIT_BODY(loader_read_file) {
  KIT_BEGIN(loader_read_file);
  KIT_FRAME_OPEN(LOADER_READ_FILE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_REQUEST_SEMA);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelWaitSema);
  reg(R_S4) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * (reg(R_S1) & 0xFFFF)) * FILE_SYSTEM_SECTOR_SIZE;
  reg(R_S5) = kit::sra(reg(R_S4), 31);
  KIT_LABEL(0x0884ee2c);  // the seek loop
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5);
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(2, sceIoLseek);
    if (reg(R_V0) == reg(R_S4)) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(3, sceKernelDelayThreadCB);
  }
  if (reg(R_S3) == WHOLE_FILE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_S3) = reg(R_V0);
  }
  KIT_LABEL(0x0884ee7c);  // the read loop
  for (;;) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FD);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_IMPORT_NOADDR(5, sceIoRead);
    if (reg(R_V0) == reg(R_S3)) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(6, sceKernelDelayThreadCB);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = static_cast<u32>(static_cast<s32>(reg(R_S4)) / static_cast<s32>(FILE_SYSTEM_SECTOR_SIZE));
  KIT_CALL_NOADDR(7, loader_key_seed);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, disc_data_descramble);
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_REQUEST_SEMA);
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(9, sceKernelSignalSema);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
