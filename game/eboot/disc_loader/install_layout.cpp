// Where each member lies in the installed copy of the data: members whose digest entry differs
// from the reference record are packed in file-id order, whole sector spans, into a series of
// files of at most 0x370000 bytes. The install screens repeat the same arithmetic when they write
// the files, so this table must keep agreeing with them, overfull files included.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/install_table_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 DIGEST_SIZE = 20;
constexpr u32 FILE_IDS = 6657;
constexpr u32 INSTALLED_FILE_LIMIT = 0x370000;

}  // namespace

// 0x0884f3fc file_digest_entry_differs: a1 file id (low 16 bits); v0 1 when its digest entry
// differs from the reference record. Frame of 16: ra +0.
constexpr kit::frame_layout FILE_DIGEST_ENTRY_DIFFERS_FRAME{16, {{R_RA, 0}}};
KIT_BODY(file_digest_entry_differs) {
  KIT_BEGIN(file_digest_entry_differs);
  KIT_FRAME_OPEN(FILE_DIGEST_ENTRY_DIFFERS_FRAME);
  reg(R_A0) = DIGEST_TABLE + DIGEST_SIZE * (reg(R_A1) & 0xFFFF);
  reg(R_A1) = REFERENCE_RECORD;
  reg(R_A2) = DIGEST_SIZE;
  KIT_CALL_NOADDR(1, memcmp);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884f440 loader_install_table_build: a0 FileSystem; fills its InstallTable. Frame of 32:
// s0-s4 at +0 to +16, ra +20. At the loop head s0 is the object, s1 the file id, s2 the installed
// file number, s3 the bytes used in it.
constexpr kit::frame_layout LOADER_INSTALL_TABLE_BUILD_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(loader_install_table_build, inner(0x0884f478));
KIT_BODY(loader_install_table_build) {
  KIT_BEGIN(loader_install_table_build);
  KIT_FRAME_OPEN(LOADER_INSTALL_TABLE_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  KIT_LABEL(0x0884f478);  // one file id
  for (; reg(R_S1) < FILE_IDS; reg(R_S1) += 1) {
    reg(R_S4) = reg(R_S0) + FILE_SYSTEM_INSTALL_TABLE + INSTALL_TABLE_ENTRY_SIZE * reg(R_S1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, file_digest_entry_differs);
    if (reg(R_V0) == 0) {
      psp_store_u16(reg(R_S4) + INSTALL_TABLE_ENTRY_FILE_NUMBER, FILE_SYSTEM_NO_FILE);
      psp_store_u16(reg(R_S4) + INSTALL_TABLE_ENTRY_START_SECTOR, 0);
      continue;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + FILE_SYSTEM_VT_FILE_SPAN));
    if (reg(R_S3) + reg(R_V0) > INSTALLED_FILE_LIMIT) {
      reg(R_S2) = (reg(R_S2) + 1) & 0xFFFF;
      reg(R_S3) = 0;
    }
    psp_store_u16(reg(R_S4) + INSTALL_TABLE_ENTRY_FILE_NUMBER, reg(R_S2));
    psp_store_u16(reg(R_S4) + INSTALL_TABLE_ENTRY_START_SECTOR, reg(R_S3) >> 11);
    reg(R_S3) += reg(R_V0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
