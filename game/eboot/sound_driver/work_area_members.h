// The work area's members: the guest words their constructors publish their addresses in, and
// the FileSystem's virtual tables.
#pragma once

#include "game/eboot/records/main_loop_globals.h"
#include "game/eboot/records/process_table.h"
#include "game/eboot/records/work_area.h"
#include "host/core/types.h"

constexpr u32 MEMBER_44C60_PTR = 0x09A44C60;
constexpr u32 MEMBER_4F06C_PTR = 0x09A4F06C;
constexpr u32 EQUIPMENT_DATA_PTR = 0x08A62C54;
constexpr u32 ITEM_STORAGE_PTR = 0x08A62C50;
constexpr u32 MEMBER_CB4_PTR = 0x08A62CB4;
constexpr u32 QUEST_STATE_MEMBER_PTR = 0x08A62C7C;
constexpr u32 MEMBER_1DAEC_PTR = 0x09A1DAEC;
constexpr u32 LOBBY_SESSION_PTR = 0x09A0B544;
constexpr u32 LOBBY_SESSION_ACTIVE = 4;  // u8
constexpr u32 INPUT_BLOCK_PTR = 0x08A62C60;
constexpr u32 INPUT_BLOCK_BYTE_116 = 116;
constexpr u32 TEXT_DECODER_PTR = 0x089CBBE8;

constexpr u32 FILE_SYSTEM_VT_ROOT = 0x089BAC20;
constexpr u32 FILE_SYSTEM_VT_MIDDLE = 0x089BAAA8;
constexpr u32 FILE_SYSTEM_VT_DERIVED = 0x089BABAC;
constexpr u32 PROCESS_TABLE_ARENA_SIZE = 0x14000;
