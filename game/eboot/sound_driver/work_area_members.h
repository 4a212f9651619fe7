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

// The members' offsets in the WorkArea (at WORK_AREA_BASE), in the order of construction.
constexpr u32 WORK_AREA_BASE = 0x08A8C500;
constexpr u32 WORK_AREA_PROCESS_SCHEDULER = 0x801A4;
constexpr u32 WORK_AREA_INPUT_SYSTEM = 0x941DC;
constexpr u32 WORK_AREA_FILE_SYSTEM = 0x94200;
constexpr u32 WORK_AREA_RESOURCE_SLOTS = 0xC3E00;
constexpr u32 WORK_AREA_SOUND_MANAGER = 0xC4A80;
constexpr u32 WORK_AREA_MEMORY_OBJECT = 0x626F00;
constexpr u32 WORK_AREA_RENDER_SYSTEM = 0x6A7368;
constexpr u32 WORK_AREA_RESOURCE_REGISTRY = 0x6A7590;
constexpr u32 WORK_AREA_TEXT_SYSTEM = 0xEE4DC0;
constexpr u32 WORK_AREA_TEXT_DECODER = 0xF0AAB8;
constexpr u32 WORK_AREA_INPUT_BLOCK = 0xF0AABC;
constexpr u32 WORK_AREA_MEMBER_1FDDC = 0xF0AB38;
constexpr u32 WORK_AREA_LOBBY_SESSION = 0xF0AB48;
constexpr u32 WORK_AREA_MEMBER_1DAEC = 0xF0C6B0;
constexpr u32 WORK_AREA_CAMERA = 0xF0C830;
constexpr u32 WORK_AREA_MEMBER_C58 = 0xF0D600;
constexpr u32 WORK_AREA_GAME_STATE = 0xF0D760;
constexpr u32 WORK_AREA_MENU_CONTEXT = 0xF786A0;
constexpr u32 WORK_AREA_QUEST_STATE = 0xF798C0;
constexpr u32 WORK_AREA_MEMBER_CB4 = 0xF7A168;
constexpr u32 WORK_AREA_ITEM_STORAGE = 0xF7A298;
constexpr u32 WORK_AREA_EQUIPMENT_DATA = 0xF7A299;
constexpr u32 WORK_AREA_MEMBER_4F06C = 0xF7A29C;
constexpr u32 WORK_AREA_OBJECT_SLOTS = 0xF7A33C;
constexpr u32 WORK_AREA_MEMBER_44C60 = 0xF7A590;

// The Camera's six 416-byte elements at +0xB0 and their element destructor.
constexpr u32 CAMERA_ELEMENTS = 0xB0;
constexpr u32 CAMERA_ELEMENT_SIZE = 416;
constexpr u32 CAMERA_ELEMENT_COUNT = 6;
constexpr u32 CAMERA_ELEMENT_DESTROY = 0x088129b8;
