// The memory stick itself: the callback that keeps the SaveManager's present byte, and the
// check that the install data listed on the stick is complete.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MEMSTICK_REGISTER_CALLBACK = 0x02415821;  // the device's insert/eject callback command
constexpr u32 MEMSTICK_INSERTED = 1;
constexpr u32 MEMSTICK_REMOVED = 2;

constexpr u32 INSTALL_SYSTEM_FILES = 3;
constexpr u32 GAME_FILE_LAST_ID = 6656;
constexpr u32 INSTALL_PIECE_BYTES = 0x370000;    // at most 3,604,480 bytes of game files per data file

// Listed entry `index` holds exactly `size` bytes, the size taken as a signed 32-bit value.
bool listed_size_is(u32 manager, u32 index, u32 size) {
  const u32 entry = psp_load_u32(manager + SAVE_MANAGER_NORMAL_ENTRY_LIST) + index * SAVEDATA_FILE_ENTRY_BYTES;
  return psp_load_u32(entry + SAVEDATA_FILE_ENTRY_SIZE_LOW) == size &&
         psp_load_u32(entry + SAVEDATA_FILE_ENTRY_SIZE_HIGH) == (kit::as_signed(size) < 0 ? 0xFFFFFFFFu : 0u);
}

}  // namespace

// 0x088c0198 memstick_callback_register: a0 SaveManager. Creates the memory-stick callback
// and registers it with the device; neither result is examined. Frame: the callback id's
// buffer at sp+16; s0 the SaveManager across the calls.
constexpr kit::frame_layout MEMSTICK_CALLBACK_REGISTER_FRAME{32, {{R_S0, 20}, {R_RA, 24}}};
KIT_ENTRIES(memstick_callback_register);
KIT_BODY(memstick_callback_register) {
  KIT_BEGIN(memstick_callback_register);
  KIT_FRAME_OPEN(MEMSTICK_CALLBACK_REGISTER_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_MEMSTICK_PRESENT, 0);
  reg(R_A0) = MEMSTICK_CALLBACK_NAME;
  reg(R_A1) = memstick_callback::address;
  reg(R_A2) = reg(R_S0);
  KIT_IMPORT_NOADDR(1, sceKernelCreateCallback);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MEMSTICK_CALLBACK, reg(R_V0));
  psp_store_u32(reg(R_SP) + 16, psp_load_u32(reg(R_S0) + SAVE_MANAGER_MEMSTICK_CALLBACK));
  reg(R_A0) = MEMSTICK_DEVICE_NAME;
  reg(R_A1) = MEMSTICK_REGISTER_CALLBACK;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = 4;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(2, sceIoDevctl);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c0200 memstick_callback: a1 the notification (1 inserted, 2 removed), a2 SaveManager;
// v0 = 0.
KIT_BODY(memstick_callback) {
  KIT_ENTER(memstick_callback);
  if (reg(R_A1) == MEMSTICK_INSERTED) psp_store_u8(reg(R_A2) + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
  if (reg(R_A1) == MEMSTICK_REMOVED) psp_store_u8(reg(R_A2) + SAVE_MANAGER_MEMSTICK_PRESENT, 0);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088bfcf0 install_data_verify: a0 SaveManager; v0 = 1 when the listed install data holds
// the game's present files packed in id order into pieces of at most INSTALL_PIECE_BYTES, else
// 0. It runs on into install_data_sizes_match (0x088bfd38) and ends at the shared return
// 0x088bfe34. s0 SaveManager, s1 file id, s2 listed entry k, s3 piece size, s4 entries found.
constexpr kit::frame_layout INSTALL_DATA_VERIFY_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(install_data_verify, inner(0x088bfd38), inner(0x088bfe34));
KIT_BODY(install_data_verify) {
  KIT_BEGIN(install_data_verify);
  KIT_FRAME_OPEN(INSTALL_DATA_VERIFY_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + SAVE_MANAGER_SYSTEM_FOUND) != INSTALL_SYSTEM_FILES) {
    reg(R_V0) = 0;
    goto done;
  }
  KIT_LABEL(0x088bfd38);  // install_data_sizes_match
  reg(R_S4) = psp_load_u32(reg(R_S0) + SAVE_MANAGER_NORMAL_FOUND);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  for (reg(R_S1) = 0; reg(R_S1) <= GAME_FILE_LAST_ID; reg(R_S1) += 1) {
    if (kit::as_signed(reg(R_S2)) > kit::as_signed(reg(R_S4))) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, file_digest_entry_differs);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SPAN));
    // A file is never split: one that does not fit starts the next piece.
    if (kit::as_signed(kit::add(reg(R_S3), reg(R_V0))) <= kit::as_signed(INSTALL_PIECE_BYTES)) {
      reg(R_S3) = kit::add(reg(R_S3), reg(R_V0));
      continue;
    }
    if (!listed_size_is(reg(R_S0), reg(R_S2), reg(R_S3))) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S2) += 1;
    reg(R_S3) = reg(R_V0);
  }
  if (kit::as_signed(reg(R_S3)) >= 1) {
    if (!listed_size_is(reg(R_S0), reg(R_S2), reg(R_S3))) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S2) += 1;
  }
  reg(R_V0) = kit::as_signed(reg(R_S2)) <= kit::as_signed(reg(R_S4)) ? 1 : 0;
done:
  KIT_LABEL(0x088bfe34);  // the shared return, v0 set
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
