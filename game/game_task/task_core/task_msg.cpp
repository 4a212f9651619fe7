// The task's message file: one file per language held in block 4 of the resource registry, loaded
// by the task's start-up sequence and read by the main executable's menus through fixed entries.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_msg_file.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 MSG_NONE = 0xFFFFFFFF;
constexpr u32 MSG_TABLE_MAIN = 0;
constexpr u32 MSG_TABLE_DATA = 1;

// The read arguments belong to the file system's request format.
constexpr u32 READ_WHOLE = 0xFFFFFFFF;
constexpr u32 READ_NOTIFY = 1;

constexpr u32 FS_VT_FILE_SIZE = 0x18;
constexpr u32 FS_VT_READ_START = 0x34;
constexpr u32 FS_VT_READ_STATUS = 0x38;

u32 fs_virtual(u32 offset) { return psp_load_u32(psp_load_u32(psp_load_u32(FILE_SYSTEM_PTR)) + offset); }

// Four bytes at any alignment, little-endian.
u32 load_u32_unaligned(u32 address) {
  return psp_load_u8(address) | psp_load_u8(address + 1) << 8 | psp_load_u8(address + 2) << 16 |
         static_cast<u32>(psp_load_u8(address + 3)) << 24;
}

}  // namespace

// 0x09a62f50 task_msg_file_load: a0 = GameTask; v0 = 1 once the file of the current language is in
// place, 0 while it is read. The wanted id in s1, GameTask in s0.
constexpr kit::frame_layout TASK_MSG_FILE_LOAD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(task_msg_file_load) {
  KIT_BEGIN(task_msg_file_load);
  KIT_FRAME_OPEN(TASK_MSG_FILE_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE) == 0) {
    reg(R_S1) = psp_load_u16(
        TASK_MSG_MSG_FILE_IDS + 2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE));
    if (psp_load_u16(reg(R_S0) + GAME_TASK_MSG_FILE_ID) == reg(R_S1)) {
      reg(R_V0) = 1;
    } else {
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
      reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
      KIT_CALL_NOADDR(1, eboot::res_registry_find);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
        reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
        KIT_CALL_NOADDR(2, eboot::res_registry_free_id);
      }
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_TO_NOADDR(3, fs_virtual(FS_VT_FILE_SIZE));
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
      reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
      reg(R_A2) = reg(R_V0);
      KIT_CALL_NOADDR(4, eboot::res_registry_alloc);
      if (reg(R_V0) == 0) {
        // No room for the file: nothing is read and the loader stays idle, to try again.
        reg(R_V0) = 0;
      } else {
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
        reg(R_A1) = reg(R_S1);
        reg(R_A3) = READ_WHOLE;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = READ_NOTIFY;
        KIT_CALL_TO_NOADDR(5, fs_virtual(FS_VT_READ_START));
        psp_store_u16(reg(R_S0) + GAME_TASK_MSG_FILE_ID, reg(R_S1));
        psp_store_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE, psp_load_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE) + 1);
        reg(R_V0) = 0;
      }
    }
  } else if (psp_load_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE) == 1) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(6, fs_virtual(FS_VT_READ_STATUS));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE, 0);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63090 task_msg_file_release: a0 = GameTask. GameTask in s0.
constexpr kit::frame_layout TASK_MSG_FILE_RELEASE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_msg_file_release) {
  KIT_BEGIN(task_msg_file_release);
  KIT_FRAME_OPEN(TASK_MSG_FILE_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_free_id);
  psp_store_u8(reg(R_S0) + GAME_TASK_MSG_LOAD_STATE, 0);
  psp_store_u16(reg(R_S0) + GAME_TASK_MSG_FILE_ID, GAME_TASK_NO_MSG_FILE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a630d0 task_msg_table_base: a1 = table number; v0 = the table's address (0 while no file is
// registered). The table number in s0.
constexpr kit::frame_layout TASK_MSG_TABLE_BASE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_msg_table_base) {
  KIT_BEGIN(task_msg_table_base);
  KIT_FRAME_OPEN(TASK_MSG_TABLE_BASE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  if (reg(R_V0) != 0) reg(R_V0) += psp_load_u32(reg(R_V0) + LOBBY_MSG_FILE_TABLE_OFFSETS + 4 * reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63118 task_msg_entry_lookup: a1 = table number, a2 = message number (low 16 bits; 0xFFFF
// none); v0 = the message's address or 0. The message number in s0.
constexpr kit::frame_layout TASK_MSG_ENTRY_LOOKUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_msg_entry_lookup) {
  KIT_BEGIN(task_msg_entry_lookup);
  KIT_FRAME_OPEN(TASK_MSG_ENTRY_LOOKUP_FRAME);
  reg(R_S0) = reg(R_A2) & 0xFFFF;
  KIT_CALL_NOADDR(1, task_msg_table_base);
  if (reg(R_V0) == 0 || reg(R_S0) == LOBBY_MSG_FILE_NO_MESSAGE) {
    reg(R_V0) = 0;
  } else {
    const u32 offset = load_u32_unaligned(reg(R_V0) + 4 * reg(R_S0));
    reg(R_V0) = offset == MSG_NONE ? 0 : reg(R_V0) + offset;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63188 task_msg_entry0_lookup: a1 = message number; task_msg_entry_lookup on table 0.
KIT_BODY(task_msg_entry0_lookup) {
  KIT_ENTER(task_msg_entry0_lookup);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = MSG_TABLE_MAIN;
  KIT_TAIL(task_msg_entry_lookup);
}

// 0x09a63198 data_block_entry_lookup: a1 = message number; task_msg_entry_lookup on table 1.
KIT_BODY(data_block_entry_lookup) {
  KIT_ENTER(data_block_entry_lookup);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = MSG_TABLE_DATA;
  KIT_TAIL(task_msg_entry_lookup);
}

}  // namespace game::game_task
