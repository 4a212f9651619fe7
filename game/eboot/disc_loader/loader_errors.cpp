// Load errors of the installed-data path: a missing file refined by a check of the install
// directory, then one of twelve error states by result, message switch and network play; the
// loader falls back to the disc. Runs on the loader thread.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/work_area.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ERROR_NO_SUCH_FILE = 0x80010002;
constexpr u32 ERROR_NOT_READY = 0x80020321;

}  // namespace

// 0x0884f5f4 loader_error_report: a0 FileSystem, a1 firmware result, a2/a3 the arguments of
// the install directory's path format. Frame of 80: the 64-byte path at +0, s0 (object) +64,
// s1 +68, ra +72.
constexpr kit::frame_layout LOADER_ERROR_REPORT_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 72}}};
KIT_BODY(loader_error_report) {
  KIT_BEGIN(loader_error_report);
  if (reg(R_A1) != ERROR_NO_SUCH_FILE) KIT_TAIL(loader_error_classify);
  KIT_FRAME_OPEN(LOADER_ERROR_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_T0) = 0;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = INSTALL_DIRECTORY_FORMAT;
  // a2 and a3 pass on as the format's arguments
  KIT_CALL_NOADDR(1, sprintf);
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(2, sceIoDopen);
  reg(R_S1) = reg(R_V0);
  if (static_cast<s32>(reg(R_S1)) >= 0) {
    reg(R_A0) = reg(R_S1);
    KIT_IMPORT_NOADDR(3, sceIoDclose);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_FRAME_CLOSE();
  KIT_TAIL(loader_error_classify);
  KIT_END();
}

// 0x0884f670 loader_error_classify: a0 FileSystem, a1 result; the error state by the result's
// class (not ready, missing, a directory that exists, anything else) in the column of the
// message switch and network play; then the installed data is switched off.
KIT_BODY(loader_error_classify) {
  KIT_ENTER(loader_error_classify);
  const u32 code = reg(R_A1);
  u32 row = 4;
  if (code == ERROR_NOT_READY) {
    row = 1;
  } else if (code == ERROR_NO_SUCH_FILE) {
    row = 2;
  } else if (static_cast<s32>(code) >= 0 && psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_EVENT_MONITOR_LINK_LOST) == 0) {
    row = 3;
  }
  u32 column = 0;
  if (psp_load_u8(reg(R_A0) + FILE_SYSTEM_ERROR_MESSAGES_ON) == 0) {
    column = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 ? 2 : 1;
  }
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_ERROR_STATE, row + 4 * column);
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x0884f8d4 game_state_construct: a0 the record; publishes it at GAME_STATE_PTR and writes the
// initial values; v0 = a0. Frame of 16: s0 (the record) +0, ra +4; at the loop entry t0 is
// the entry index.
KIT_ENTRIES(game_state_construct, inner(0x0884f95c));
KIT_BODY(game_state_construct) {
  KIT_BEGIN(game_state_construct);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(GAME_STATE_PTR, reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_STATE_FLAGS, 0);
  psp_store_u16(reg(R_S0) + GAME_STATE_AREA_ID, 255);  // no area
  psp_store_u8(reg(R_S0) + GAME_STATE_AREA_NUMBER, 0);
  psp_store_u16(reg(R_S0) + GAME_STATE_PLAY_DATA, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_MODE_BYTE, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_PLAYER_INDEX, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_SCENE_RUNNING, 0);
  psp_store_u16(reg(R_S0) + GAME_STATE_HALF_32, 0xFFFF);
  psp_store_u32(reg(R_S0) + GAME_STATE_WORD_1148, 0);
  psp_store_u32(reg(R_S0) + GAME_STATE_LANG_RESOURCE, 0);
  reg(R_A0) = reg(R_S0) + GAME_STATE_CHARACTER;
  reg(R_A1) = 0;
  reg(R_A2) = 436536;
  KIT_CALL_NOADDR(1, memset);
  reg(R_T0) = 0;
  KIT_LABEL(0x0884f95c);  // the equipment sets' box indices: none
  for (; reg(R_T0) < EQUIP_SET_COUNT; reg(R_T0) += 1) {
    for (u32 i = 0; i < EQUIP_SET_COLOURS; i += 2) {
      psp_store_u16(reg(R_S0) + GAME_STATE_EQUIP_SETS + EQUIP_SET_SIZE * reg(R_T0) + i, 0xFFFF);
    }
  }
  for (u32 k = 0; k < 6; ++k) {
    psp_store_u8(reg(R_S0) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * k + PLAYER_RECORD_IN_USE, 0);
  }
  psp_store_u8(reg(R_S0) + GAME_STATE_PENDING_EVENT, 0xFF);
  reg(R_A0) = reg(R_S0) + GAME_STATE_FLAG_WORDS;
  reg(R_A1) = 0;
  reg(R_A2) = 20;
  KIT_CALL_NOADDR(2, memset);
  psp_store_u8(reg(R_S0) + GAME_STATE_MESSAGE_VARIANT, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_LONG_ENDING, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_GRID_ENTRY, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_LIST_WINDOW_CURSOR, 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_RESUMED, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884fa0c game_state_destroy: a0 the record or 0, a1 the deletion flag; withdraws the
// record's address and frees it when the flag's low half is positive; v0 = a0. Frame of 16:
// s0 +0, ra +4.
KIT_BODY(game_state_destroy) {
  KIT_BEGIN(game_state_destroy);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(GAME_STATE_PTR, 0);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
