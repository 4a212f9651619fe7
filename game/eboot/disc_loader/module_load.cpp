// Firmware modules stored as members of the data file: the member is opened as a file of its own
// through the firmware's raw-sector path (its absolute disc sector and size), loaded from that
// descriptor into a memory partition, started, and the descriptor closed. Opens and loads are
// retried until they succeed, as the game does for all of its disc I/O.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RETRY_DELAY_US = 10000;

// ModuleLoadOption on the stack.
constexpr u32 OPTION = 0;  // 20 bytes
constexpr u32 OPTION_SIZE = 20;
constexpr u32 OPTION_TEXT_PARTITION = 4;
constexpr u32 OPTION_DATA_PARTITION = 8;
constexpr u32 OPTION_POSITION = 16;
constexpr u32 OPTION_ACCESS = 17;
constexpr u32 START_STATUS = 20;

}  // namespace

// 0x0884f2e0 loader_module_load: a0 FileSystem, a1 file id, a2 partition; v0 the module id.
// Frame of 48: the option block +0, the start status +20, s0 (object) +24, s1 (file id, then
// the descriptor) +28, s2 (partition, then the module id) +32, ra +36. At the open loop head
// s0 holds the object and s1 still the file id; at 0x0884f398 v0 is the open descriptor; at the
// load loop head s1 is the descriptor.
KIT_ENTRIES(loader_module_load, resume(0x0884f370), inner(0x0884f398), inner(0x0884f39c));
KIT_BODY(loader_module_load) {
  KIT_BEGIN(loader_module_load);
  kit::frame_open(48);
  kit::save(R_S0, 24);
  kit::save(R_S1, 28);
  kit::save(R_S2, 32);
  kit::save(R_RA, 36);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + OPTION;
  reg(R_A1) = 0;
  reg(R_A2) = OPTION_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u32(reg(R_SP) + OPTION, OPTION_SIZE);
  psp_store_u8(reg(R_SP) + OPTION_ACCESS, 1);
  psp_store_u32(reg(R_SP) + OPTION_TEXT_PARTITION, reg(R_S2));
  psp_store_u32(reg(R_SP) + OPTION_DATA_PARTITION, reg(R_S2));
  psp_store_u8(reg(R_SP) + OPTION_POSITION, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A3) = reg(R_V0);
  reg(R_A2) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DATA_FILE_LBN) +
              psp_load_u32(reg(R_S0) + FILE_SYSTEM_SECTOR_TABLE + 4 * (reg(R_S1) & 0xFFFF));
  reg(R_A0) = reg(R_S0) + FILE_SYSTEM_LBN_PATH;
  reg(R_A1) = LBN_PATH_FORMAT;
  KIT_CALL(0x0884f368, sprintf);  // resumes at 0x0884f370, the open loop
  for (;;) {
    reg(R_A0) = reg(R_S0) + FILE_SYSTEM_LBN_PATH;
    reg(R_A1) = 1;  // read only
    reg(R_A2) = 0;
    KIT_IMPORT_NOADDR(4, sceIoOpen);
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(5, sceKernelDelayThreadCB);
  }
  KIT_LABEL(0x0884f398);
  reg(R_S1) = reg(R_V0);
  KIT_LABEL(0x0884f39c);  // the load loop
  for (;;) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_SP) + OPTION;
    KIT_IMPORT_NOADDR(6, sceKernelLoadModuleByID);
    if (static_cast<s32>(reg(R_V0)) >= 0) break;
    reg(R_A0) = RETRY_DELAY_US;
    KIT_IMPORT_NOADDR(7, sceKernelDelayThreadCB);
  }
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP) + START_STATUS;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(8, sceKernelStartModule);  // its answer is not examined
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(9, sceIoClose);
  reg(R_V0) = reg(R_S2);
  kit::restore(R_S0, 24);
  kit::restore(R_S1, 28);
  kit::restore(R_S2, 32);
  kit::restore(R_RA, 36);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
